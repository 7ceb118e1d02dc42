#!/usr/bin/env python3
"""Writes the scenes of the two application forms, assets/scenes/LoanApplication.json
and assets/scenes/ATMApplication.json, from one description: the counter, the form
sheet, the photo studio, the pasting view and the signature panels are the same in
both and are written once here; the loan adds the bank manager's room.

Run it after changing the layout: python3 tools/form_scenes.py
"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# The scene format, for editors (bank-game --schema writes it).
SCHEMA = "../../schema/scene.schema.json"
ART = "forms/"

INK = "#2B2B2B"
TEAL = "#1F5F6B"
CREAM = "#F6EEDC"
BRASS = "#C9A24A"
RED = "#D9534F"
GREEN = "#4CAF50"
MUTED = "#6B5A3A"
# What covers any screen from 4:3 to 64:27: in world units and on the canvas.
SCREEN_WORLD = [48, 27]
SCREEN_CANVAS = [2600, 1500]
ALL_LAYERS = ["Default", "TransparentFX", "IgnoreRaycast", "Water", "UI", "Pause", "Drawing", "Ads"]


# ---- building blocks ----

def obj(name, pos=None, comps=None, children=None, active=True, tag=None, layer=None, scale=None,
        rotation=None, comment=None, prefab=None, set_=None):
    o = {"name": name}
    if prefab:
        o["prefab"] = prefab
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(v, 3) for v in (list(pos) + [0] * (3 - len(pos)))]
    if rotation is not None:
        o["rotation"] = rotation
    if scale is not None:
        o["scale"] = scale
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    if set_:
        o["set"] = set_
    if comment:
        o["comment"] = comment
    return o


def ui(name, pos=None, comps=None, children=None, layer="UI", **kw):
    return obj(name, pos, comps, children, layer=layer, **kw)


def sprite(path, size, order, color=None, pivot=None, enabled=None, flipX=None):
    c = {"type": "SpriteRenderer", "sprite": ART + path if path and "/" not in path else path,
         "size": size, "order": order}
    if not path:
        del c["sprite"]
    if color:
        c["color"] = color
    if pivot:
        c["pivot"] = pivot
    if flipX:
        c["flipX"] = True
    if enabled is False:
        c["enabled"] = False
    return c


def box(size, order, color):
    return {"type": "SpriteRenderer", "size": size, "order": order, "color": color}


# The customer's own pictures (tools/people.py draws them): the cast of the
# figure at the counter names them; the default is the form's applicant.
APPLICANT = {"loan": "diego_ramos", "atm": "omar_hassan"}


def customer_picture(kind, picture):
    return "people/%s/%s" % (APPLICANT[kind], picture)


def look(picture):
    """Shows the customer's `picture`, the one of the figure at the counter."""
    return {"type": "CustomerLook", "cast": "character/Front/Cast", "parts": [{"picture": picture}]}


def image(path, size, color=None, raycast=None):
    c = {"type": "Image", "size": size}
    if path:
        c["sprite"] = ART + path if "/" not in path else path
    if color:
        c["color"] = color
    if raycast:
        c["raycastTarget"] = True
    return c


def text(s, size, font, color=INK, align=None, bold=None, order=None, wrap=None, valign=None):
    c = {"type": "Text", "text": s, "fontSize": font, "size": size, "color": color}
    if align:
        c["align"] = align
    if valign:
        c["valign"] = valign
    if bold is not None:
        c["bold"] = bold
    if order is not None:
        c["order"] = order
    if wrap:
        c["wrap"] = True
    return c


def call(target, op, component=None, arg=None):
    c = {"target": target, "op": op}
    if component:
        c["component"] = component
    if arg is not None:
        c["arg"] = arg
    return c


def button(calls, size=None):
    c = {"type": "Button", "onClick": calls}
    if size:
        c["size"] = size
    return c


def collider(size, body=False, enabled=True, offset=None):
    c = {"type": "BoxCollider2D", "size": size}
    if body:
        c["body"] = True
    if offset:
        c["offset"] = offset
    if not enabled:
        c["enabled"] = False
    return c


def outline(enabled=False, width=0.22):
    c = {"type": "Outline", "width": width}
    if not enabled:
        c["enabled"] = False
    return c


def tween(id_, prop, to, duration, frm=None, ease=None, loops=None, loop_type=None, relative=None,
          autoplay=None, delay=None, target=None):
    t = {"id": id_, "property": prop, "to": to, "duration": duration}
    if frm is not None:
        t["from"] = frm
    if ease:
        t["ease"] = ease
    if loops is not None:
        t["loops"] = loops
    if loop_type:
        t["loopType"] = loop_type
    if relative:
        t["relative"] = True
    if autoplay:
        t["autoplay"] = True
    if delay:
        t["delay"] = delay
    if target:
        t["target"] = target
    return t


def tweens(*ts):
    return {"type": "Tweens", "tweens": list(ts)}


def particles(burst=24, rate=0, duration=0.4, loop=False, lifetime=0.9, speed=(2, 5), size=(0.25, 0.6),
              gravity=-1, radius=1.5, color="#FFE58AFF", end="#C9A24A00", picture="counter/sparkle.svg",
              order=40):
    c = {"type": "ParticleSystem", "burst": burst, "duration": duration, "lifetime": lifetime,
         "speed": list(speed), "sizeRange": list(size), "gravity": gravity, "radius": radius,
         "color": color, "endColor": end, "picture": picture, "order": order}
    if rate:
        c["rate"] = rate
    if loop:
        c["loop"] = True
    return c


def hand(name, pos, point_to, order=45, rotation=0, scale=1.0, canvas=False, active=False):
    """The pointing hand of a hint: it fades in and moves towards what to do."""
    dx, dy = point_to
    size = [150 * scale, 195 * scale] if canvas else [2.0 * scale, 2.6 * scale]
    comp = image("common/hand.svg", size) if canvas else sprite("common/hand.svg", size, order)
    t = tweens(
        tween("Appear", "alpha", [1], 0.25, frm=[0], autoplay=True),
        tween("Point", "position", [dx, dy, 0], 0.9, relative=True, ease="inOutSine", loops=-1,
              loop_type="yoyo", autoplay=True))
    make = ui if canvas else obj
    return make(name, pos, [comp, t], active=active, rotation=rotation)


def clip(length, tracks, events=None, loop=False):
    c = {"length": length, "tracks": tracks}
    if loop:
        c["loop"] = True
    if events:
        c["events"] = events
    return c


def track(prop, keys, target=None, relative=None):
    t = {"property": prop, "keys": keys}
    if target:
        t["target"] = target
    if relative:
        t["relative"] = True
    return t


def swing(target, amp, length, period):
    keys, t, k = [], 0.0, 0
    while t <= length + 1e-6:
        phase = [0, amp, 0, -amp][k % 4]
        keys.append([round(t, 3), [0, 0, phase]])
        t += period / 4
        k += 1
    return track("rotation", keys, target)


def services():
    return [obj("SoundManager", prefab="SoundService"), obj("GameSoundManager", prefab="GameSoundService"),
            obj("AdsManager", prefab="AdService"), obj("PopUpManager", prefab="PopUpService")]


def canvas(name, order, children, active=True):
    return ui(name, comps=[{"type": "Canvas", "order": order}], children=children, active=active)


def lft(x_left, w):
    """The centre of a left-aligned text box that starts at x_left."""
    return x_left + w / 2


# ---- the customer ----

def customer_figure(bubble_text):
    """The customer at the counter, in the photo studio and, seated, in the manager's room.
    The bubble rides along, so that it is next to the customer in every view."""
    front_idle = [track("active", [[0, 1]], "Front"), track("active", [[0, 0]], "Side"),
                  track("active", [[0, 1]], "Front/LegL"), track("active", [[0, 1]], "Front/LegR"),
                  track("active", [[0, 0]], "Front/SitLegs"),
                  track("position", [[0, [0, 0, 0]], [1.5, [0, 0.04, 0]], [3, [0, 0, 0]]], "Front/Upper")]
    sit = [track("active", [[0, 1]], "Front"), track("active", [[0, 0]], "Side"),
           track("active", [[0, 0]], "Front/LegL"), track("active", [[0, 0]], "Front/LegR"),
           track("active", [[0, 1]], "Front/SitLegs"),
           track("position", [[0, [0, -0.36, 0]], [1, [0, -0.33, 0]], [2, [0, -0.36, 0]]], "Front/Upper"),
           track("rotation", [[0, [0, 0, -6]]], "Front/Upper/ArmL"),
           track("rotation", [[0, [0, 0, 6]]], "Front/Upper/ArmR")]
    in_room = [track("active", [[0, 0]], "Front"), track("active", [[0, 1]], "Side"),
               track("active", [[0, 0]], "Side/LegBack"), track("active", [[0, 0]], "Side/LegFront"),
               track("active", [[0, 1]], "Side/SitLegs"),
               track("position", [[0, [0, -0.32, 0]], [1.2, [0, -0.29, 0]], [2.4, [0, -0.32, 0]]], "Side/Upper"),
               track("rotation", [[0, [0, 0, 28]]], "Side/Upper/ArmFront")]
    bubble = obj("cilentRqt", (2.55, 3.65), [
        {"type": "Animation", "clips": {"Task": clip(0.3, [track("scale", [[0, [0.75, 0.75, 1]], [0.18, [1.06, 1.06, 1]],
                                                                        [0.3, [1, 1, 1]]], "Bubble")])}}],
        [obj("Bubble", comps=[sprite("bubble.svg", [3.8, 1.0], 20)],
             children=[obj("Text", (0.05, 0.07), [text(bubble_text, [3.45, 0.62], 0.235, order=21, wrap=True)])])],
        active=False)
    return obj("character", (-8, -7.1), [
        {"type": "SortingGroup", "order": 3},
        {"type": "Animation", "clips": {"Idle": clip(3, front_idle, loop=True), "Sit": clip(2, sit, loop=True),
                                        "InRoom": clip(2.4, in_room, loop=True)}},
        {"type": "Animator", "states": [{"clip": "Sit", "when": {"Sit": True}},
                                        {"clip": "InRoom", "when": {"Walk": True}},
                                        {"clip": "Idle", "when": {}}],
         "flags": {"Sit": False, "Walk": False}}],
        [obj("Front", prefab="CustomerFront"),
         obj("Side", prefab="CustomerSide", active=False, rotation=[0, 180, 0]),
         bubble],
        scale=[3, 3, 1],
        comment="Animator flags: Sit seats the customer in the photo studio; Walk is on once the customer "
                "has walked into the manager's room (the walk itself is rCharacter's) and seats him there.")


# ---- the counter ----

def counter_view(kind):
    """The counter: the desk, the blank form on it and the place at the customer where it goes."""
    form_tag, form_flag, label = {"loan": ("Form-1", "isFormDrop", "LOAN"),
                                  "atm": ("Form-3", "isFormDropATM", "ATM CARD")}[kind]
    return [
        obj("Desk", (0, -7.65), [sprite("counter/desk.svg", [48, 11.7], 4)]),
        obj("Nameplate", (11.5, -3.4), [sprite("nameplate.svg", [6.4, 1.9], 5)], children=[
            obj("Text", (0, 0.1), [text("LOANS & CARDS", [5.6, 0.8], 0.55, CREAM, bold=True, order=6)])]),
        obj("FormDropPoint", (-8, -4.3), [sprite("give_here.svg", [5.6, 3.4], 5), collider([5.4, 3.2]),
                                         {"type": "AddDetails", "collisionParticle": "DropSparkle"}],
            active=False),
        obj("DropSparkle", (-8, -4.3), [particles(burst=28, radius=2.2)]),
        obj("Recipt", (4.5, -6.4), [
            sprite("blank_form.svg", [5.0, 6.2], 7), collider([5.0, 6.2], body=True, enabled=False), outline(),
            {"type": "spriteClickManager", form_flag: True, "isObjectDrop": True, "GetObjectPosition": True},
            tweens(tween("ReciptScale", "scale", [1, 1, 1], 0.45, frm=[0, 0, 1], ease="outBack"))],
            [obj("Title", (0, 2.42), [text(label, [4.6, 0.8], 0.54, CREAM, bold=True, order=8)])],
            tag=form_tag, scale=[0, 0, 1], rotation=-6),
        obj("FormGlow", (4.5, -6.4), [particles(burst=0, rate=14, duration=1, loop=True, lifetime=1.2,
                                                speed=(0.3, 1.0), size=(0.4, 0.9), gravity=0.6, radius=3.2,
                                                color="#FFE58AFF", end="#FFE58A00", order=9)]),
    ] + ([hand("HintForm", (3.3, -8.2), (-9.6, 3.4), order=12, rotation=40)] if kind == "loan" else [])


# ---- the form sheet ----

SHEET_Y = -14  # the sheet's centre on the canvas


def on_sheet(x, y):
    """Canvas point to a point on the sheet (a child of the sheet)."""
    return (x, y - SHEET_Y)


def label(name, x_left, y, w, s, font=28, color=MUTED, bold=False, h=44):
    return ui(name, (lft(x_left, w), y), [text(s, [w, h], font, color, align="left", bold=bold)])


def value(name, x_left, y, w, s="", font=28):
    return ui(name, (lft(x_left, w), y), [text(s, [w, 44], font, INK, align="left", bold=True)])


def field(name, x, y, w):
    return ui(name, (x, y), [
        image("entry_field.svg", [w, 56]), outline(width=0.16),
        {"type": "InputField", "text": "", "textObject": name + "/Area/Text",
         "size": [w, 56], "onEndEdit": [call("TaskController", "CountInputFeild")]}],
        [ui("Area", children=[
            ui("Underline", (0, -20), [image(None, [w - 40, 3], "#DCCFB2")]),
            ui("Text", (-12, 0), [text("", [w - 70, 46], 28, INK, align="left", bold=True)]),
            ui("Placeholder", (w / 2 - 30, 0), [image("pencil.svg", [34, 34])])])])


def tick(name, x, y, caption, others, extra_calls, w):
    return ui(name, (x, y), [
        button([call(name, "Tick")] + list(extra_calls) + [call("TaskController", "PlayButtonClickSound")],
               size=[w, 60]),
        {"type": "FormTick", "mark": name + "/Mark", "others": [o + "/Mark" for o in others]}],
        [ui("Box", (-w / 2 + 26, 0), [image("tick_box.svg", [44, 44])]),
         ui("Mark", (-w / 2 + 30, 6), [image("tick_mark.svg", [50, 46])], active=False),
         ui("Label", (-w / 2 + 58 + (w - 58) / 2, 0), [text(caption, [w - 58, 44], 28, INK, align="left")])])


def right_button(name, y, caption, icon, calls, active=False, children=()):
    return ui(name, (800, y), [image("side_button.svg", [290, 120]), button(calls)],
              [ui("Icon", (-98, 4), [image(icon, [64, 64])]),
               ui("Label", (34, 4), [text(caption, [200, 96], 29, CREAM, bold=True, wrap=True)])] + list(children),
              active=active)


def form_keys(kind):
    """The keypad of the form: only its auto-fill key, paid for with a rewarded ad."""
    request = {"loan": "AutoFillFormData_LF", "atm": "AutoFillFormData_ATM"}[kind]
    return ui("FormKeys", on_sheet(800, 330), [
        {"type": "KeyName", "writtenText": "FormKeys/Entry", "displayText": "FormKeys/Display",
         "enterNameBtn": "FormKeys/Enter", "autoFillNameBtn": "FormKeys/AutoFill",
         "autoFillBadge": "FormKeys/AutoFill/Badge",
         "inCorrectText": "FormKeys/Incorrect", "alphabetkeys": [], "numberkeys": [],
         "onClickParticle": "FormKeys/Sparkle", "isLoan": kind == "loan", "isATM": kind == "atm"}],
        [ui("Entry", comps=[text("", [10, 10], 28)], active=False),
         ui("Display", comps=[text("", [10, 10], 28)], active=False),
         ui("Enter", comps=[button([])], active=False),
         ui("Incorrect", active=False),
         ui("AutoFill", comps=[image("side_button_gold.svg", [290, 120]), button([call("FormKeys", request)])],
            children=[ui("Label", (30, 4), [text("Auto fill", [190, 50], 32, INK, bold=True)]),
                      ui("Badge", (-105, 4), [image("taskshell/ad_badge.svg", [64, 64])])]),
         ui("Sparkle", comps=[particles(burst=26, radius=60, speed=(120, 320), size=(18, 40), gravity=-60,
                                        order=30)])])


LOAN_DETAILS = {
    "customerNames": ["DIEGO RAMOS"], "customerAddress": ["12 Harbor Lane"], "customerCity": ["Riverton"],
    "customerNumber": ["0412 555 019"], "customerState": ["Westshire"], "customerZcode": ["40215"],
    "customerEmail": ["diego.r@mail.com"], "customerDOB": ["14/03/1985"],
    "companyName": ["Ramos Bakery Ltd"], "companyAddress": ["3 Market Square"], "companyNumber": ["0412 555 300"],
    "companyEmail": ["hello@ramosbakery.com"], "companyAccBalance": ["$18,450.00"],
    "companyTotalAmount": ["$42,000.00"], "companyLoanAmt": ["$25,000.00"],
}

# (controller field, label) of the applicant's two columns and the company's.
APPLICANT_A = [("customerNames", "Name:"), ("customerAddress", "Address:"), ("customerCity", "City:"),
               ("customerState", "State:")]
APPLICANT_B = [("customerNumber", "Phone:"), ("customerZcode", "Zip code:"), ("customerEmail", "Email:"),
               ("customerDOB", "Born:")]
COMPANY_A = [("companyName", "Company:"), ("companyAddress", "Address:"), ("companyNumber", "Phone:"),
             ("companyEmail", "Email:")]
COMPANY_B = [("companyAccBalance", "Account balance:"), ("companyTotalAmount", "Total amount:"),
             ("companyLoanAm", "Loan amount:")]

# The ATM form prints its details itself.
ATM_APPLICANT_A = [("Name:", "OMAR HASSAN"), ("Account:", "73108264"), ("Address:", "8 Mill Road"),
                   ("City:", "Riverton")]
ATM_APPLICANT_B = [("Phone:", "0455 210 774"), ("Email:", "omar.h@mail.com"), ("Born:", "02/11/1990"),
                   ("Branch:", "Main Street")]

ENTRIES = {
    "loan": [("Occupation:", "Baker and owner"), ("Monthly income:", "$6,200"), ("Loan purpose:", "A second oven")],
    "atm": [("Name on card:", "OMAR HASSAN"), ("Mobile number:", "0455 210 774")],
}


def applicant_rows(rows_a, rows_b, bound):
    out = []
    for k, (a, b) in enumerate(zip(rows_a, rows_b)):
        y = 335 - 46 * k
        for (col, x_label, w_label, w_value), row in (((0, -400, 150, 340), a), ((1, 110, 150, 360), b)):
            key, cap = (row[0], row[1]) if bound else (row[1], row[0])
            name = ("A" if col == 0 else "B") + str(k)
            out.append(label(name + "Label", x_label, y, w_label, cap if bound else row[0]))
            out.append(value(key if bound else name + "Value", x_label + w_label + 5, y, w_value,
                             "" if bound else row[1]))
    return out


def details(kind):
    rows = [label("ApplicantTitle", -400, 390, 400, "APPLICANT", 30, TEAL, True)]
    if kind == "loan":
        rows += applicant_rows(APPLICANT_A, APPLICANT_B, True)
        rows.append(label("CompanyTitle", -620, 140, 400, "COMPANY", 30, TEAL, True))
        for k, (key, cap) in enumerate(COMPANY_A):
            y = 92 - 46 * k
            rows += [label("CA%dLabel" % k, -620, y, 160, cap), value(key, -455, y, 460)]
        for k, (key, cap) in enumerate(COMPANY_B):
            y = 92 - 46 * k
            rows += [label("CB%dLabel" % k, 30, y, 280, cap), value(key, 315, y, 300)]
    else:
        rows += applicant_rows(ATM_APPLICANT_A, ATM_APPLICANT_B, False)
    return ui("Details", children=rows)


def entries(kind):
    out = [label("EntriesTitle", -620, -108, 600, "TO BE FILLED IN BY YOU", 30, TEAL, True)]
    for k, (cap, filled) in enumerate(ENTRIES[kind]):
        y = -158 - 62 * k
        out += [label("EntryLabel%d" % k, -620, y, 270, cap),
                field("Field%d" % k, 75, y, 650),
                ui("Fill%d" % k, (75 - 650 / 2 + 30 + 290, y), [text(filled, [580, 46], 28, "#1E5B8A", align="left",
                                                                        bold=True)], active=False)]
    return ui("Entries", children=out)


def ticks(kind):
    """The tick rows; the boxes stand in two columns on each half of the sheet."""
    col = {"L1": -425, "L2": -150, "R1": 246, "R2": 420}

    def at(name, c, y, caption, others, calls=()):
        w = 40 + 18 * len(caption) + 30
        return tick(name, col[c] + w / 2 - 26, y, caption, others, calls, w)

    if kind == "loan":
        rows = [label("GenderLabel", -620, -345, 150, "Gender:"),
                at("TickMale", "L1", -345, "Male", ["TickFemale"]),
                at("TickFemale", "L2", -345, "Female", ["TickMale"]),
                label("TermLabel", 40, -345, 180, "Loan term:"),
                at("TickShort", "R1", -345, "Short", ["TickLong"]),
                at("TickLong", "R2", -345, "Long", ["TickShort"])]
        return ui("Ticks", children=rows), ["TickMale", "TickFemale", "TickShort", "TickLong"]
    g = [call("TaskController", "G_CountTick")]
    l_ = [call("TaskController", "L_CountTick")]
    rows = [label("CardTitle", -620, 140, 400, "CARD OPTIONS", 30, TEAL, True),
            label("GenderLabel", -620, 90, 150, "Gender:"),
            at("TickMale", "L1", 90, "Male", ["TickFemale"], g),
            at("TickFemale", "L2", 90, "Female", ["TickMale"], g),
            label("TypeLabel", 40, 90, 180, "Card type:"),
            at("TickDebit", "R1", 90, "Debit", ["TickCredit"], l_),
            at("TickCredit", "R2", 90, "Credit", ["TickDebit"], l_),
            label("NetworkLabel", -620, 28, 150, "Network:"),
            at("TickMaster", "L1", 28, "Mastercard", ["TickVisa"], l_),
            at("TickVisa", "L2", 28, "Visa", ["TickMaster"], l_),
            label("ValidityLabel", 40, 28, 180, "Validity:"),
            at("TickShort", "R1", 28, "3 years", ["TickLong"], l_),
            at("TickLong", "R2", 28, "5 years", ["TickShort"], l_),
            label("AbroadLabel", -620, -34, 150, "Abroad:"),
            at("TickInter", "L1", -34, "Use the card abroad too", [], l_)]
    names = ["TickMale", "TickFemale", "TickDebit", "TickCredit", "TickMaster", "TickVisa", "TickShort",
             "TickLong", "TickInter"]
    return ui("Ticks", children=rows), names


def sheet(kind):
    title = {"loan": "LOAN APPLICATION FORM", "atm": "ATM CARD APPLICATION"}[kind]
    second = {"loan": "Manager signature", "atm": "Bank officer signature"}[kind]
    tick_rows, _ = ticks(kind)
    sheet_children = [
        form_keys(kind),                                                         # 0
        ui("PhotoStep", children=[                                               # 1
            right_button("cilentPicBtn", 120 - SHEET_Y, "Take photo", "icon_camera.svg",
                         [call("TaskController", "openPictureUI")]),
            hand("HintPhoto", (800, -70 - SHEET_Y), (0, 30), canvas=True)]),
        ui("Signed", (505, 462), [image("signed_stamp.svg", [230, 92])],                        # 2
           [ui("Text", (0, 2), [text("SIGNED", [200, 60], 40, "#2F7A33", bold=True)])], active=False, rotation=-8),
        ui("PhotoFrame", (-525, 285), [image("photo_frame.svg", [190, 230])], [  # 3
            ui("Photo", comps=[image(customer_picture(kind, "photo.svg"), [170, 210]), look("photo.svg")],
               active=False)]),
        ui("SignMark1", (-330, -410), [image("sign_mark_1.svg", [330, 86])], active=False),  # 4
        ui("SignMark2", (330, -410), [image("sign_mark_2.svg", [330, 86])], active=False),   # 5
        ui("Header", (0, 462), [text(title, [900, 64], 44, CREAM, bold=True)]),  # 6
        details(kind),                                                           # 7
        entries(kind),                                                           # 8
        tick_rows,                                                               # 9
        ui("SignLines", children=[                                               # 10
            ui("LineL", (-330, -440), [image(None, [460, 4], INK)]),
            ui("LineR", (330, -440), [image(None, [460, 4], INK)]),
            ui("LabelL", (-330, -472), [text("Customer signature", [460, 40], 28, MUTED)]),
            ui("LabelR", (330, -472), [text(second, [460, 40], 28, MUTED)])]),
    ]
    return ui("Sheet", (0, SHEET_Y), [image("form_sheet.svg", [1280, 1040]),
                                      tweens(tween("OpenForm", "scale", [1, 1, 1], 0.35, frm=[0.86, 0.86, 1],
                                                   ease="outBack"))], sheet_children)


def form_panel(kind):
    panel = canvas("formPanel", 5, [
        sheet(kind),
        right_button("mSignatureBtn", -150, "Sign the form", "icon_pen.svg",
                     [call("TaskController", "OpenMsignaturePanel")], active=False,
                     children=[hand("HintSign", (0, -160), (0, 30), canvas=True, active=True)]),
        right_button("cSignatureBtn", -150, {"loan": "Manager signs", "atm": "Second signature"}[kind],
                     "icon_pen.svg",
                     [call("TaskController", "OpenCsignaturePanel")], active=False,
                     children=[hand("HintSecondSign", (0, -160), (0, 30), canvas=True)]),
        hand("HintFormPanel", (-300, -250), (0, 30), canvas=True),
    ], active=False)
    # The backdrop is the panel's own picture: child 0 must be the sheet.
    panel["components"].append(image(None, SCREEN_CANVAS, "#12343BB0", raycast=True))
    return panel


# ---- the photo studio ----

def photo_studio(kind):
    camera_flag = {"loan": "isCameraTab", "atm": "isCameraTabAtm"}[kind]
    return obj("picPanel", children=[
        obj("Backdrop", (0.2, 0.3), [sprite("backdrop.svg", [15.4, 15.2], 1)]),                     # 0
        obj("Stool", (0.22, -6.6), [sprite("stool.svg", [4.4, 3.0], 2)]),                          # 1
        obj("LampL", (-12.5, -0.6), [sprite("lamp.svg", [6.2, 16], 2)]),                            # 2
        obj("Viewfinder", (0.22, -2.2), [sprite("viewfinder.svg", [12.5, 13.5], 6)]),               # 3
        obj("Caption", (0.2, 8.6), [sprite("caption.svg", [15.5, 1.9], 7)], [
            obj("Text", (0, 0.05), [text("Press the red button to take the photo", [14.6, 1.2], 0.6,
                                         CREAM, bold=True, order=8)])]),                           # 4
        obj("Plant", (-16.2, -6.6), [sprite("plant.svg", [3.6, 6], 2)]),                           # 5
        obj("Tripod", (12.6, -6.2), [sprite("tripod.svg", [5.2, 8.2], 3)]),                        # 6
        obj("Camera", (12.6, -0.4), children=[                                                      # 7
            obj("Body", comps=[sprite("camera.svg", [7.4, 5.2], 4)]),
            obj("cameraBtn", (1.6, 2.05), [sprite("shutter.svg", [2.3, 1.35], 5),
                                           collider([2.6, 1.9], enabled=False),
                                           {"type": "spriteClickManager", camera_flag: True}]),
            obj("Screen", (1.15, 0.05), [sprite(customer_picture(kind, "camera_screen.svg"), [3.2, 2.5], 5),
                                         look("camera_screen.svg")], active=False)]),
    ], active=False)


def pasting_view(kind):
    glue_tag, print_tag = {"loan": ("Gluetube", "PictureFrame"), "atm": ("GluetubeAtm", "PictureFrameAtm")}[kind]
    corners = [(-1.7, 2.2), (1.7, 2.2), (1.7, -2.2), (-1.7, -2.2)]
    glue_clips = {}
    for k, (x, y) in enumerate(corners):
        glue_clips["Glue_%d" % k] = clip(0.45, [
            track("position", [[0, [x + 5.5, y + 1.3, 0]]]),
            track("scale", [[0, [0.3, 0.3, 1]], [0.15, [1.15, 1.15, 1]], [0.45, [0.8, 0.8, 1]]]),
            track("alpha", [[0, 1], [0.3, 1], [0.45, 0]])])
    return [
        obj("blackImage", (0, 0, 0), [box(SCREEN_WORLD, 30, "#10262BE0")], active=False),
        obj("picpastingPanel", children=[
            obj("Mat", comps=[tweens(tween("OpenPic", "scale", [1, 1, 1], 0.4, frm=[0.5, 0.5, 1], ease="outBack"))],
                children=[
                    obj("Caption", (0, 8.3), [sprite("caption.svg", [17.5, 1.9], 31)], [
                        obj("Text", (0, 0.05), [text("Glue the photo, then stick it on the form", [16.5, 1.2],
                                                     0.6, CREAM, bold=True, order=32)])]),
                    obj("FormCorner", (-6.5, -0.6), [sprite("form_corner.svg", [10.5, 13], 32)], [
                        obj("PhotoSlot", (0.4, 1.9), [sprite("photo_slot.svg", [5.4, 6.6], 33), collider([5.2, 6.4]),
                                                      {"type": "AddDetails", "collisionParticle": "PasteSparkle"}],
                            [obj("picOnFrame", comps=[sprite(customer_picture(kind, "photo.svg"), [5.0, 6.2], 34),
                                                      look("photo.svg")], active=False)])]),
                    obj("pic", (5.5, 1.3), [
                        sprite(customer_picture(kind, "photo.svg"), [5.0, 6.2], 35), look("photo.svg"),
                        collider([5.0, 6.2], body=True, enabled=False),
                        outline(),
                        {"type": "spriteClickManager", "isGlueTube_PastePicture": True, "isObjectDrop": True,
                         "GetObjectPosition": True},
                        tweens(tween("PicScale", "scale", [1.08, 1.08, 1], 0.3, frm=[1, 1, 1], ease="inOutSine",
                                     loops=4, loop_type="yoyo"))],
                        [obj("glueFrame", comps=[collider([4.4, 5.6]),
                                                 {"type": "AddDetails", "collisionParticle": "GlueSparkle"}])] +
                        [obj("Glue%d" % k, (x, y), [sprite("glue_mark.svg", [1.5, 1.1], 36)], active=False,
                             rotation=[20, -25, 35, -15][k]) for k, (x, y) in enumerate(corners)],
                        tag=print_tag),
                    obj("glueP", (5.5, 1.3), [sprite("glue_bead.svg", [1.2, 1.2], 37, color="#FFFFFF00"),
                                              {"type": "Animation", "clips": glue_clips}]),
                ])], active=False),
        obj("glueTube", (12.8, -5.6), [
            sprite("glue_tube.svg", [2.6, 6.4], 38), collider([2.4, 6.0], body=True), outline(),
            {"type": "spriteClickManager", "isGlueTube_PastePicture": True, "isObjectDrop": True,
             "GetObjectPosition": True},
            tweens(tween("TubeIn", "position", [12.8, -5.6, 0], 0.35, frm=[26, -5.6, 0], ease="outBack"),
                   tween("TubeScale", "scale", [1.1, 1.1, 1], 0.3, frm=[1, 1, 1], ease="inOutSine", loops=4,
                         loop_type="yoyo"),
                   tween("TubeOut", "position", [10, -6, 0], 0.3, relative=True, ease="inQuad"))],
            tag=glue_tag, rotation=-28, active=False),
        obj("PasteSparkle", (-6.1, 1.3), [particles(burst=30, radius=2.6, order=40)]),
        obj("GlueSparkle", (5.5, 1.3), [particles(burst=20, radius=2.0, color="#FFFFFFFF", end="#8FD3F400",
                                                  order=40)]),
    ] + ([hand("HintGlue", (10.2, -3.2), (-3.0, 3.0), order=45, rotation=45)] if kind == "loan" else []) + [
        hand("HintPrint", (4.2, -2.6), (-7.0, 1.0), order=45, rotation=70),
    ]


# ---- the signature panels ----

def signature_panel(name, first, title, second_kind=False):
    """A pad with its colour buttons, clear and done. The first signature's pad is of the
    Drawable family, the second's of the mDrawable family; the scene's drawing hook shows
    the done button as soon as the finger draws."""
    surface, settings = ("Drawable", "DrawingSettings") if first else ("mDrawable", "mDrawingSettings")
    prefix = "" if first else "m"
    clear = "ResetCilentCanvas" if first else "ResetManagerCanvas"
    done_name = "mSignatureDone" if first else "cSignatureDone"
    close = "CloseMsignaturePanel" if first else "CloseCsignaturePanel"
    colours = [("Red", 0, "#D9534F"), ("Blue", 2, "#2F6FD6"), ("Black", 5, "#2B2B2B")]
    markers, buttons = [], []
    for k, (cname, index, col) in enumerate(colours):
        x = -470 + 120 * k
        buttons.append(ui("Colour" + cname, (x, -300), [image("colour_dot.svg", [84, 84], col),
                                                         button([call(name, prefix + "SetMarker" + cname)])],
                          [ui("Marker", comps=[image("colour_ring.svg", [112, 112])], active=index == 0)]))
    for index in range(7):
        hit = [c for c in colours if c[1] == index]
        markers.append(name + "/Card/Colour" + hit[0][0] + "/Marker" if hit else name + "/Card/Unused%d" % index)
    unused = [ui("Unused%d" % i, active=False) for i in range(7) if i not in (0, 2, 5)]
    panel = canvas(name, 6, [
        ui("Backdrop", comps=[image(None, SCREEN_CANVAS, "#12343BC8", raycast=True)]),
        ui("Card", (0, -20), [image("sign_card.svg", [1280, 860])], [
            ui("Title", (0, 350), [text(title, [1100, 70], 44, CREAM, bold=True)]),
            ui("Hint", (0, 245), [text("Sign inside the box with your finger", [1100, 50], 32, MUTED)]),
            ui("PadPaper", (0, 20), [image("pad_paper.svg", [1080, 400])]),
            ui("Pad", (0, 20), [{"type": "SpriteRenderer", "size": [1040, 370], "order": 2},
                                collider([1040, 370]),
                                {"type": surface, "Drawing_Layers": ["Drawing"], "pixelsPerUnit": 0.5}],
               layer="Drawing"),
            ui("Clear", (70, -300), [image("side_button_gold.svg", [250, 104]), button([call(name, clear)])],
               [ui("Label", (0, 4), [text("Clear", [200, 50], 32, INK, bold=True)])]),
            ui(done_name, (430, -300), [image("side_button_green.svg", [280, 110]),
                                        button([call("TaskController", close)])],
               [ui("Label", (0, 4), [text("Done", [200, 54], 36, CREAM, bold=True)])], active=False),
        ] + buttons + unused),
    ], active=False)
    panel["components"].append({"type": settings, "SelectionColorPallet": markers})
    return panel


# ---- the bank manager's room ----

def manager_room():
    walk = 2.6
    walk_tracks = [
        track("position", [[0, [13.6, -2.9, 0]], [walk, [1.0, -9.7, 0]]]),
        track("scale", [[0, [1.45, 1.45, 1]], [walk, [2.25, 2.25, 1]]]),
        swing("LegFront", 24, walk, 0.7), swing("LegBack", -24, walk, 0.7),
        swing("Upper/ArmFront", -18, walk, 0.7), swing("ArmBack", 18, walk, 0.7)]
    door_open = clip(1.2, [track("scale", [[0, [1, 1, 1]], [1.0, [0.12, 1, 1]]], "Leaf")],
                     [{"time": 0.95, "handler": "TurnRight"}])
    door_close = clip(1.0, [track("scale", [[0, [0.12, 1, 1]], [0.9, [1, 1, 1]]], "Leaf")])
    return obj("managerRoom", children=[
        obj("Door", (14.2, 1.0), [{"type": "Animation", "clips": {"DoorOpening": door_open,
                                                                   "DoorClosing": door_close}},
                                  {"type": "MRAnimationManager"}],
            [obj("Frame", comps=[sprite("door_frame.svg", [4.6, 8.4], 1)]),
             obj("Leaf", (-1.8, -0.2), [sprite("door_leaf.svg", [3.6, 7.6], 2, pivot=[0, 0.5])])]),
        obj("DoorSmoke", (13.6, -2.6), [particles(burst=26, duration=0.5, lifetime=1.4, speed=(0.6, 1.8),
                                                  size=(0.7, 1.6), gravity=0.3, radius=1.4, color="#F6EEDCDD",
                                                  end="#F6EEDC00", picture="forms/puff.svg", order=12)]),
        obj("FloorSmoke", (0.8, -8.6), [particles(burst=18, duration=0.5, lifetime=1.2, speed=(0.4, 1.4),
                                                  size=(0.6, 1.3), gravity=0.2, radius=2.2, color="#F6EEDCBB",
                                                  end="#F6EEDC00", picture="forms/puff.svg", order=12)]),
        obj("manager", (-7.2, 0.6), [sprite("manager.svg", [6.4, 9.0], 3),
                                     collider([5.0, 5.0], enabled=False, offset=[0, 1.6]),
                                     {"type": "AddDetails", "collisionParticle": "ManagerSparkle"}]),
        obj("ManagerSparkle", (-7.2, 0.6), [particles(burst=30, radius=2.6, order=40)]),
        obj("ManagerDesk", (-7.0, -4.6), [sprite("manager_desk.svg", [12.5, 5.6], 5)], [
            obj("Plate", (0.4, 0.3), [text("BANK MANAGER", [6.6, 0.7], 0.5, CREAM, bold=True, order=7)])]),
        obj("cilentChair", (0.8, -7.2), [sprite("black_chair.svg", [4.6, 6.4], 2), collider([3.6, 4.2]),
                                         {"type": "AddDetails"}]),
        obj("managerResponse", (-0.6, 6.3), [
            {"type": "Animation", "clips": {"Response": clip(0.3, [track("scale", [[0, [0.75, 0.75, 1]],
                                                                                  [0.18, [1.06, 1.06, 1]],
                                                                                  [0.3, [1, 1, 1]]], "Bubble")])}}],
            [obj("Bubble", comps=[sprite("bubble.svg", [11.4, 3.0], 20)],
                 children=[obj("Text", (0.15, 0.2), [text("", [10.4, 1.9], 0.7, order=21, wrap=True)])])],
            active=False),
        obj("rCharacter", (13.6, -2.9), [
            {"type": "SortingGroup", "order": 4}, collider([1.1, 3.7], body=True, offset=[0, 1.85]),
            {"type": "Animation", "clips": {"WalkToChair": clip(walk, walk_tracks, [
                {"time": walk, "handler": "Sitting"}, {"time": walk, "handler": "CharacterAppear"}])}},
            {"type": "Animator", "states": [{"clip": "WalkToChair", "when": {"RightWalking": True}}],
             "flags": {"RightWalking": False}},
            {"type": "MRAnimationManager"}],
            prefab="CustomerSide", tag="BlackChair", rotation=[0, 180, 0], scale=[1.45, 1.45, 1], active=False,
            comment="The customer's walk from the door to the black chair; at the chair the talk starts."),
        obj("mrForm", (-2.6, -3.4), [
            sprite("blank_form.svg", [3.6, 4.5], 8), collider([3.6, 4.5], body=True), outline(enabled=True),
            {"type": "spriteClickManager", "isObjectDrop": True, "GetObjectPosition": True},
            tweens(tween("FormScale", "scale", [1, 1, 1], 0.45, frm=[0, 0, 1], ease="outBack"))],
            [obj("Title", (0, 1.72), [text("LOAN", [3.2, 0.7], 0.52, CREAM, bold=True, order=9)])],
            tag="Form-2", scale=[0, 0, 1], rotation=8, active=False),
        hand("HintManagerForm", (-1.2, -5.8), (-4.2, 4.6), order=12, rotation=40),
    ], active=False)


# ---- the whole scene ----

def controller(kind, tick_names, entry_count):
    c = {"type": {"loan": "FormManager", "atm": "ATMManager"}[kind],
         "pauseBtn": "ShellUI/PauseButton", "pausePanel": "ShellUI/PausePanel",
         "pauseCard": "ShellUI/PausePanel/Card", "mainCamera": "Main Camera",
         "MainGame": ALL_LAYERS, "PauseGame": ["Pause", "Ads"], "clockText": "ShellUI/Clock/Text",
         "completeParticle": "FxCanvas/Confetti",
         "Recipt": "Recipt", "FormDropPoint": "FormDropPoint", "cilentRqt": "cilentRqt",
         "cilentText": "cilentRqt/Bubble/Text", "thanksText": "Thank you...!",
         "formPanel": "formPanel", "formSheet": "formPanel/Sheet", "formKeys": "formPanel/Sheet/FormKeys",
         "photoStep": "formPanel/Sheet/PhotoStep", "signedStamp": "formPanel/Sheet/Signed",
         "signMark1": "formPanel/Sheet/SignMark1", "signMark2": "formPanel/Sheet/SignMark2",
         "inputFeild": ["Field%d" % k for k in range(entry_count)],
         "inputPlaceholders": ["Field%d/Area/Placeholder" % k for k in range(entry_count)],
         "tickButton": tick_names,
         "autoFillDetail": ["Fill%d" % k for k in range(entry_count)],
         "formUI": ["mSignatureBtn", "PhotoFrame/Photo"],
         "cilentPicBtn": "cilentPicBtn", "picPanel": "picPanel", "character": "character",
         "cameraScreen": "Camera/Screen", "cameraBtn": "cameraBtn", "cameraFlash": "cameraFlash",
         "picpastingPanel": "picpastingPanel", "pastingMat": "picpastingPanel/Mat", "blackImage": "blackImage",
         "glueTube": "glueTube",
         "glueFrame": "glueFrame", "glueP": "glueP", "glueFrames": ["pic/Glue%d" % k for k in range(4)],
         "pic": "pic", "picOnFrame": "picOnFrame",
         "mSignatureBtn": "mSignatureBtn", "mSignatureUI": ["MSignaturePanel"],
         "cSignatureBtn": "cSignatureBtn", "cSignatureUI": ["CSignaturePanel"],
         "mSignatureDone": "mSignatureDone", "cSignatureDone": "cSignatureDone",
         "counterUI": ["Desk", "Nameplate", "FormDropPoint"],
         "background": "background", "defaultBg": "counter/background.svg",
         "pictureBg": ART + "studio_bg.svg", "managerRoomBg": ART + "manager_room_bg.svg",
         "tutorial": {"camera": "HintCamera", "formView": "HintFormPanel", "photo": "HintPhoto",
                      "print": "HintPrint"},
         "onClick": "FxCanvas/onClick", "tutorialParticle": "FormGlow", "test_1": 0}
    if kind == "loan":
        c.update({"customerNames": "customerNames", "customerAddress": "customerAddress",
                  "customerCity": "customerCity", "customerNumber": "customerNumber",
                  "customerState": "customerState", "customerZcode": "customerZcode",
                  "customerEmail": "customerEmail", "customerDOB": "customerDOB",
                  "companyName": "companyName", "companyAddress": "companyAddress",
                  "companyNumber": "companyNumber", "companyEmail": "companyEmail",
                  "companyAccBalance": "companyAccBalance", "companyTotalAmount": "companyTotalAmount",
                  "companyLoanAm": "companyLoanAm",
                  "managerRoom": "managerRoom", "Door": "Door",
                  "smoke": ["DoorSmoke", "FloorSmoke"], "rCharacter": "rCharacter",
                  "managerResponse": "managerResponse", "manager": "manager", "mrForm": "mrForm",
                  "cilentChair": "cilentChair", "skipBtn": "skipBtn",
                  "transition": [{"duration": 1.0, "color": TEAL, "style": "fade"}],
                  "managerText": "managerResponse/Bubble/Text", "talk": LOAN_TALK})
        c["tutorial"].update({"form": "HintForm", "glue": "HintGlue", "managerForm": "HintManagerForm",
                              "secondSign": "HintSecondSign"})
    return c


# The talk in the manager's room, line by line, each followed by its wait: a
# line with a text writes it in the speaker's bubble, one without says it
# (the bubble shows), one without "who" takes the bubbles away.
LOAN_TALK = [
    {"who": "customer", "text": "Hello Sir...!", "wait": 1.2},
    {"who": "customer", "wait": 1.5},
    {"who": "manager", "text": "Hello Sir...!", "wait": 1.5},
    {"who": "manager", "wait": 1.5},
    {"wait": 0},
    {"who": "manager", "text": "How can I help you ...?", "wait": 0.5},
    {"who": "manager", "wait": 0},
    {"who": "customer", "text": "I need loan !...", "wait": 1.5},
    {"wait": 0.5},
    {"who": "customer", "wait": 1.5},
    {"wait": 0},
    {"who": "manager", "text": "Ok! Can you give me your details?", "wait": 0.5},
    {"who": "manager", "wait": 1.5},
    {"wait": 0},
    {"who": "customer", "text": "Sure Sir ...!", "wait": 0.5},
    {"who": "customer", "wait": 1.5},
    {"wait": 0},
]


def customer_details(kind):
    marks = {"maleT": "TickMale/Mark", "femaleT": "TickFemale/Mark", "shortT": "TickShort/Mark",
             "longT": "TickLong/Mark"}
    if kind == "atm":
        marks.update({"debitT": "TickDebit/Mark", "creditT": "TickCredit/Mark", "interT": "TickInter/Mark",
                      "masterT": "TickMaster/Mark", "visaT": "TickVisa/Mark"})
    c = {"type": "CustomerDetails"}
    if kind == "loan":
        c.update(LOAN_DETAILS)
    c.update(marks)
    return obj("CustomerDetails", comps=[c])


def scene(kind):
    request = {"loan": "Hello! I would like to apply for a loan.",
               "atm": "Hello! I would like to apply for an ATM card."}[kind]
    tick_rows, tick_names = ticks(kind)
    objects = services() + [
        obj("Main Camera", comps=[{"type": "Camera", "size": 10, "background": TEAL, "cullingMask": ALL_LAYERS}],
            tag="MainCamera"),
        customer_details(kind),
        obj("TaskController", comps=[controller(kind, tick_names, len(ENTRIES[kind]))]),
        obj("background", (0, 0, 5), [sprite("counter/background.svg", SCREEN_WORLD, 0)]),
        customer_figure(request),
    ] + counter_view(kind) + [
        photo_studio(kind),
        obj("cameraFlash", comps=[box(SCREEN_WORLD, 60, "#FFFFFFF0")], active=False),
        hand("HintCamera", (14.2, 4.9), (0, -0.9), order=12, rotation=180),
    ] + pasting_view(kind)
    if kind == "loan":
        objects += [manager_room(),
                    canvas("RoomUI", 4, [right_button("skipBtn", -400, "Skip the talk", "taskshell/ad_badge.svg",
                                                      [call("TaskController", "SkipManagerCilentCon")])])]
    second_title = {"loan": "Manager, please sign the form", "atm": "Bank officer, please sign"}[kind]
    objects += [
        form_panel(kind),
        signature_panel("MSignaturePanel", True, "Customer, please sign the form"),
        signature_panel("CSignaturePanel", False, second_title),
        canvas("FxCanvas", 9, [
            ui("onClick", comps=[particles(burst=26, radius=50, speed=(120, 320), size=(16, 38), gravity=-60,
                                           order=30)]),
            ui("Confetti", (0, 350), [particles(burst=0, rate=70, duration=3, lifetime=2.2, speed=(216, 486),
                                                size=(16, 38), gravity=-324, radius=486, color="#F2C94CFF",
                                                end="#4CAF5000", order=31)])]),
        obj("ShellUI", prefab="TaskShellUI"),
    ]
    return {"$schema": SCHEMA, "objects": objects}


def main():
    for kind, name in (("loan", "LoanApplication"), ("atm", "ATMApplication")):
        path = os.path.join(ROOT, "assets", "scenes", name + ".json")
        with open(path, "w") as f:
            json.dump(scene(kind), f, indent=1)
            f.write("\n")
        print("wrote", os.path.relpath(path, ROOT))


if __name__ == "__main__":
    main()
