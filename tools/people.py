#!/usr/bin/env python3
"""Draws the bank's customers, every one from the same parts, so that a person
looks the same in the lobby, at the token machine, in the waiting area and at
the counter: assets/art/people/<id>/ holds their head, torso, arms and legs,
seen from the front and from the side, and their legs seated.

Who comes for which task is the cast (assets/prefabs/Cast.json); a person's
id is their name in small letters, words joined by "_".

Run it after changing a person: python3 tools/people.py
"""
import os
import shutil

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets", "art", "people")

INK = "#2B2B2B"
CREAM = "#F6EEDC"
BRASS = "#C9A24A"
BLUSH = "#E98A7A"

# Skin tones, with the shade of the neck and the nose.
SKIN = {
    "light": ("#F2C9A6", "#D9A47E"),
    "peach": ("#E2A878", "#C98E5E"),
    "tan": ("#C98E63", "#A9714A"),
    "brown": ("#A56B45", "#864F30"),
    "deep": ("#7A4A2E", "#5E3720"),
}
HAIR = {
    "black": "#2B2422",
    "dark": "#4A3226",
    "auburn": "#8A3B22",
    "blonde": "#D9B25A",
    "grey": "#B9B4AC",
    "white": "#E6E1D8",
}


def shade(hex_colour, f):
    """The colour darkened (f < 1) or lightened (f > 1)."""
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    if f < 1:
        r, g, b = (int(c * f) for c in (r, g, b))
    else:
        r, g, b = (int(c + (255 - c) * (f - 1)) for c in (r, g, b))
    return "#%02X%02X%02X" % (r, g, b)


class Person:
    def __init__(self, name, skin, hair, hair_colour, top, colour, accent, trousers, glasses=None, beard=None,
                 earrings=False, necklace=False, shoes=INK):
        self.id = name.lower().replace(" ", "_")
        self.skin, self.skin_shade = SKIN[skin]
        self.hair = hair
        self.hair_colour = HAIR[hair_colour]
        self.brow = shade(self.hair_colour, 0.55) if hair_colour in ("grey", "white", "blonde") else self.hair_colour
        self.top, self.colour, self.accent = top, colour, accent
        self.dark = shade(colour, 0.8)
        self.trousers, self.shoes = trousers, shoes
        self.glasses, self.beard, self.earrings, self.necklace = glasses, beard, earrings, necklace


# The customers: the names the counters' papers and the forms print.
PEOPLE = [
    # Balance inquiry; Maya applies for the loan and Omar for the ATM card.
    Person("MAYA PATEL", "tan", "long", "black", "blazer", "#1F5F6B", "#F6EEDC", "#2B3A4A", earrings=True),
    Person("OMAR HASSAN", "peach", "short", "dark", "suit", "#C9A24A", "#D9534F", "#2F6E7A"),
    Person("LUCY CHEN", "light", "bob", "black", "cardigan", "#D9534F", "#F6EEDC", "#3A3A48", glasses="#2B2B2B"),
    Person("DIEGO RAMOS", "tan", "side", "dark", "suit", "#D9534F", "#1F5F6B", "#2B3A4A", beard="moustache"),
    # Account statement.
    Person("AMARA OKAFOR", "deep", "bun", "black", "blazer", "#8A4FA0", "#F6EEDC", "#2B2B3A", earrings=True),
    Person("LEO MARTIN", "light", "curly", "blonde", "sweater", "#4CAF50", "#F6EEDC", "#5A4A3A"),
    Person("SOFIA ROSSI", "peach", "bun", "dark", "cardigan", "#4CAF50", "#F6EEDC", "#3A4A3A", glasses="#1F5F6B",
           earrings=True),
    Person("KENJI SATO", "light", "buzz", "black", "suit", "#3A4A5A", "#C9A24A", "#2B2B2B", glasses="#2B2B2B"),
    # Bill payment (Sofia Rossi pays a bill too).
    Person("NINA BROOKS", "brown", "ponytail", "dark", "sweater", "#8FD3F4", "#1F5F6B", "#2B3A4A", necklace=True),
    Person("ARJUN MEHTA", "brown", "short", "black", "vest", "#6B4A36", "#8FD3F4", "#3A3A3A", beard="full"),
    Person("LIAM WALSH", "light", "side", "auburn", "sweater", "#1F5F6B", "#C9A24A", "#6B5A3A"),
    # Cash deposit.
    Person("ELENA GARCIA", "tan", "long", "auburn", "cardigan", "#C9A24A", "#F6EEDC", "#3A3A48", necklace=True),
    Person("TOMAS NOVAK", "peach", "bald", "white", "vest", "#7A5230", "#8FD3F4", "#4A4A4A", glasses="#2B2B2B",
           beard="moustache"),
    Person("GRACE KIM", "light", "bob", "grey", "blazer", "#B0506A", "#F6EEDC", "#3A3A48", glasses="#8A3B22",
           necklace=True),
    Person("DAVID OKAFOR", "deep", "buzz", "black", "suit", "#2F4A6B", "#F6EEDC", "#2B2B2B", beard="full"),
]


def svg(w, h, body, comment):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'<!-- {comment} -->\n' + "\n".join(body) + "\n</svg>\n")


def path(d, fill, stroke=INK, width=6, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" stroke-linecap="round"' if stroke else ""
    return f'<path d="{d}" fill="{fill}"{s}{extra}/>'


def line(d, colour, width):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'


def circle(cx, cy, r, fill, stroke=INK, width=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{s}{extra}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, width=5, extra=""):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{fill}"{s}{extra}/>'


def rect(x, y, w, h, rx, fill, stroke=INK, width=6):
    s = f' stroke="{stroke}" stroke-width="{width}"' if stroke else ""
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" fill="{fill}"{s}/>'


def group(dx, dy, items):
    return [f'<g transform="translate({dx} {dy})">'] + items + ["</g>"]


# ---- heads: drawn on a 120 x 142 face grid, set 10 in and 20 down on the picture ----

HEAD_W, HEAD_H = 140, 162


def hair_behind_front(p):
    c = p.hair_colour
    if p.hair == "bob":
        return [path("M 6 112 Q -2 18 60 8 Q 122 18 114 112 Q 102 120 92 110 L 92 60 L 28 60 L 28 110 "
                     "Q 18 120 6 112 Z", c)]
    if p.hair == "long":
        return [path("M 2 132 Q -6 16 60 6 Q 126 16 118 132 Q 106 138 94 128 L 94 60 L 26 60 L 26 128 "
                     "Q 14 138 2 132 Z", c)]
    if p.hair == "bun":
        return [circle(60, -2, 17, c, width=6)]
    if p.hair == "curly":
        return [circle(x, y, 15, c, width=6) for x, y in ((12, 58), (108, 58), (16, 34), (104, 34))]
    return []


def hair_cap_front(p):
    c = p.hair_colour
    caps = {
        "short": "M 12 74 Q 6 14 60 12 Q 114 14 108 74 Q 104 50 92 40 Q 70 50 40 40 Q 22 48 12 74 Z",
        "side": "M 12 76 Q 4 12 62 10 Q 116 14 108 72 Q 104 46 90 36 Q 58 54 26 48 Q 16 58 12 76 Z",
        "buzz": "M 14 62 Q 14 16 60 15 Q 106 16 106 62 Q 96 34 60 30 Q 24 34 14 62 Z",
        "bun": "M 13 70 Q 8 14 60 14 Q 112 14 107 70 Q 100 40 60 34 Q 20 40 13 70 Z",
        "ponytail": "M 13 70 Q 8 14 60 14 Q 112 14 107 70 Q 100 40 60 34 Q 20 40 13 70 Z",
        "bob": "M 14 66 Q 10 12 60 12 Q 110 12 106 66 Q 92 44 60 42 Q 28 44 14 66 Z",
        "long": "M 14 70 Q 10 12 60 12 Q 110 12 106 70 Q 96 40 63 30 Q 60 38 57 30 Q 24 40 14 70 Z",
    }
    out = []
    if p.hair == "bald":
        out += [path("M 13 82 Q 8 52 24 40 Q 30 58 26 80 Q 20 88 13 82 Z", c),
                path("M 107 82 Q 112 52 96 40 Q 90 58 94 80 Q 100 88 107 82 Z", c)]
    elif p.hair == "curly":
        out.append(path("M 12 70 Q 8 16 60 14 Q 112 16 108 70 Q 98 44 60 40 Q 22 44 12 70 Z", c))
        out += [circle(x, y, 14, c, width=6) for x, y in ((30, 22), (60, 14), (90, 22))]
    else:
        out.append(path(caps[p.hair], c))
    if p.hair in ("short", "side", "bob", "long", "bun", "ponytail"):
        out.append(line("M 40 34 Q 56 24 72 28", shade(c, 1.25), 4))
    return out


def face_front(p, ears):
    out = []
    if ears:
        out += [ellipse(12, 78, 9, 13, p.skin), ellipse(108, 78, 9, 13, p.skin)]
    out.append(ellipse(60, 70, 48, 54, p.skin, width=6))
    return out


def features_front(p):
    out = [circle(42, 76, 6, INK, None), circle(78, 76, 6, INK, None),
           circle(44, 74, 2, "#FFFFFF", None), circle(80, 74, 2, "#FFFFFF", None),
           line("M 33 62 Q 42 57 51 62", p.brow, 4), line("M 69 62 Q 78 57 87 62", p.brow, 4),
           line("M 57 82 Q 60 90 64 84", p.skin_shade, 4),
           circle(30, 92, 7, BLUSH, None, extra=' opacity="0.55"'),
           circle(90, 92, 7, BLUSH, None, extra=' opacity="0.55"')]
    if p.beard == "full":
        out.append(path("M 14 80 Q 16 126 60 128 Q 104 126 106 80 Q 98 104 82 106 Q 60 98 38 106 "
                        "Q 22 104 14 80 Z", p.hair_colour, width=5))
    out.append(line("M 46 98 Q 60 110 74 98", INK, 5))
    if p.beard == "moustache":
        out.append(path("M 44 93 Q 52 86 60 91 Q 68 86 76 93 Q 68 99 60 95 Q 52 99 44 93 Z", p.hair_colour,
                        width=4))
    if p.glasses:
        out += [circle(42, 76, 12, "#FFFFFF", p.glasses, 4, ' fill-opacity="0.3"'),
                circle(78, 76, 12, "#FFFFFF", p.glasses, 4, ' fill-opacity="0.3"'),
                line("M 54 75 L 66 75", p.glasses, 4)]
    return out


def head_front_items(p):
    ears = p.hair not in ("bob", "long")
    items = hair_behind_front(p)
    items.append(rect(46, 100, 28, 40, 8, p.skin_shade, width=5))
    items += face_front(p, ears)
    items += hair_cap_front(p)
    items += features_front(p)
    if p.earrings:
        items += [circle(12, 93, 4, BRASS, width=3), circle(108, 93, 4, BRASS, width=3)] if ears else \
                 [circle(26, 104, 4, BRASS, width=3), circle(94, 104, 4, BRASS, width=3)]
    return items


def head_front(p):
    return svg(HEAD_W, HEAD_H, group(10, 20, head_front_items(p)), f"{p.id}: the head from the front")


def head_side(p):
    """Facing right, on a 116 x 142 grid set 10 in and 20 down."""
    c = p.hair_colour
    items = []
    if p.hair == "bun":
        items.append(circle(8, 30, 16, c, width=6))
    elif p.hair == "ponytail":
        items.append(path("M 16 42 Q -12 58 -8 112 Q 2 120 12 106 Q 8 78 26 60 Z", c))
    elif p.hair == "curly":
        items += [circle(x, y, 15, c, width=6) for x, y in ((8, 64), (10, 36))]
    items.append(rect(42, 100, 28, 40, 8, p.skin_shade, width=5))
    items.append(ellipse(56, 70, 46, 54, p.skin, width=6))
    items.append(path("M 98 62 Q 116 76 100 88", p.skin, width=5))
    ears = p.hair not in ("bob", "long")
    if ears:
        items.append(ellipse(44, 80, 9, 13, p.skin))
    caps = {
        "short": "M 10 84 Q 2 16 56 12 Q 100 12 104 52 Q 86 36 62 40 Q 50 54 48 66 Q 36 62 30 90 "
                 "Q 18 98 10 84 Z",
        "side": "M 10 86 Q 0 12 58 10 Q 106 10 106 58 Q 90 30 62 38 Q 50 52 48 66 Q 36 62 30 92 "
                "Q 18 100 10 86 Z",
        "buzz": "M 12 72 Q 8 18 56 16 Q 98 16 102 50 Q 80 34 56 36 Q 42 44 38 64 Q 26 68 12 72 Z",
        "bun": "M 10 82 Q 2 14 56 14 Q 100 14 102 50 Q 80 36 56 40 Q 44 52 44 66 Q 34 64 28 86 "
               "Q 18 94 10 82 Z",
        "ponytail": "M 10 82 Q 2 14 56 14 Q 100 14 102 50 Q 80 36 56 40 Q 44 52 44 66 Q 34 64 28 86 "
                    "Q 18 94 10 82 Z",
        # Over the back of the head and down behind where the ear is.
        "bob": "M 4 114 Q -8 14 56 8 Q 106 8 108 54 Q 86 34 62 38 Q 48 48 48 72 Q 48 98 40 112 "
               "Q 20 124 4 114 Z",
        "long": "M 0 132 Q -10 12 56 6 Q 108 8 108 54 Q 86 34 62 38 Q 48 48 48 74 Q 48 106 42 128 "
                "Q 18 142 0 132 Z",
        "curly": "M 10 80 Q 2 16 56 14 Q 100 14 104 50 Q 84 36 60 40 Q 46 52 44 66 Q 34 64 28 84 "
                 "Q 18 92 10 80 Z",
    }
    if p.hair == "bald":
        items.append(path("M 12 90 Q 4 60 16 44 Q 28 58 32 86 Q 22 98 12 90 Z", c))
    else:
        items.append(path(caps[p.hair], c))
        if p.hair == "curly":
            items += [circle(x, y, 13, c, width=6) for x, y in ((30, 18), (60, 14), (86, 24))]
    items += [circle(80, 72, 6, INK, None), circle(82, 70, 2, "#FFFFFF", None),
              line("M 72 58 Q 81 53 90 58", p.brow, 4),
              circle(74, 92, 7, BLUSH, None, extra=' opacity="0.55"')]
    if p.beard == "full":
        items.append(path("M 34 90 Q 40 128 76 128 Q 102 124 108 96 Q 98 106 86 104 Q 62 100 46 86 Z",
                          c, width=5))
    items.append(line("M 82 96 Q 92 101 99 94", INK, 5))
    if p.beard == "moustache":
        items.append(path("M 82 92 Q 92 86 102 91 Q 96 98 86 96 Z", c, width=4))
    if p.glasses:
        items += [circle(80, 72, 12, "#FFFFFF", p.glasses, 4, ' fill-opacity="0.3"'),
                  line("M 68 72 L 46 76", p.glasses, 4)]
    if p.earrings and ears:
        items.append(circle(44, 95, 4, BRASS, width=3))
    return svg(136, HEAD_H, group(10, 20, items), f"{p.id}: the head from the side, facing right")


# ---- torsos ----

def torso_front(p):
    c, d, a = p.colour, p.dark, p.accent
    body = "M 20 44 Q 20 8 52 6 L 104 6 Q 136 8 136 44 L 146 164 Q 146 176 134 176 L 22 176 Q 10 176 10 164 Z"
    items = []
    if p.top == "suit":
        items += [path(body, c),
                  path("M 56 7 L 78 74 L 100 7 Z", CREAM, width=4),
                  path("M 72 12 L 84 12 L 88 56 L 78 70 L 68 56 Z", a, width=4),
                  line("M 56 7 L 70 56 L 50 40", INK, 4), line("M 100 7 L 86 56 L 106 40", INK, 4),
                  line("M 78 76 L 78 174", d, 4),
                  circle(88, 100, 5, d, width=3), circle(88, 132, 5, d, width=3),
                  rect(24, 112, 28, 6, 3, d, None)]
    elif p.top == "blazer":
        items += [path(body, c),
                  path("M 54 7 Q 78 40 102 7 Z", a, width=4),
                  line("M 54 7 L 68 60 L 48 42", INK, 4), line("M 102 7 L 88 60 L 108 42", INK, 4),
                  line("M 78 62 L 78 174", d, 4), circle(88, 112, 5, d, width=3)]
    elif p.top == "cardigan":
        items += [path(body, c),
                  path("M 52 7 Q 78 52 104 7 Z", a, width=4),
                  line("M 78 34 L 78 174", INK, 4),
                  circle(70, 70, 5, CREAM, width=3), circle(70, 104, 5, CREAM, width=3),
                  circle(70, 138, 5, CREAM, width=3),
                  line("M 24 60 Q 16 110 22 174", INK, 4), line("M 132 60 Q 140 110 134 174", INK, 4)]
    elif p.top == "sweater":
        items += [path(body, c),
                  path("M 54 7 Q 78 30 102 7", shade(c, 0.75), width=5),
                  rect(12, 118, 132, 18, 4, a, None),
                  line("M 12 118 L 144 118 M 12 136 L 144 136", INK, 3)]
    elif p.top == "vest":
        items += [path(body, a),
                  path("M 30 20 Q 40 8 56 7 L 78 70 L 100 7 Q 116 8 126 20 L 138 164 Q 138 176 126 176 "
                       "L 30 176 Q 18 176 18 164 Z", c),
                  path("M 70 10 L 86 10 L 82 24 L 74 24 Z", "#D9534F", width=4),
                  circle(78, 96, 5, BRASS, width=3), circle(78, 124, 5, BRASS, width=3),
                  circle(78, 152, 5, BRASS, width=3)]
    if p.necklace:
        items += [line("M 60 12 Q 78 40 96 12", BRASS, 4), circle(78, 36, 6, "#8FD3F4", width=3)]
    return svg(156, 180, items, f"{p.id}: the torso from the front")


def torso_side(p):
    c, d, a = p.colour, p.dark, p.accent
    body = "M 16 34 Q 18 6 50 6 Q 84 6 90 34 L 98 164 Q 98 176 86 176 L 16 176 Q 6 176 7 164 Z"
    items = []
    if p.top == "suit":
        items += [path(body, c),
                  path("M 62 7 Q 84 10 88 30 L 76 64 Z", CREAM, width=4),
                  path("M 78 20 L 86 26 L 84 58 L 78 66 Z", a, width=3),
                  line("M 82 70 L 90 172", d, 4),
                  circle(78, 102, 5, d, width=3), circle(78, 134, 5, d, width=3)]
    elif p.top == "blazer":
        items += [path(body, c), path("M 62 7 Q 86 10 88 34 L 78 56 Z", a, width=4),
                  line("M 80 60 L 90 172", d, 4)]
    elif p.top == "cardigan":
        items += [path(body, c), path("M 60 7 Q 86 10 88 36 Q 74 34 60 7 Z", a, width=4),
                  line("M 86 40 L 94 172", INK, 4), circle(84, 80, 5, CREAM, width=3),
                  circle(86, 116, 5, CREAM, width=3)]
    elif p.top == "sweater":
        items += [path(body, c), path("M 58 7 Q 80 10 88 28", shade(c, 0.75), width=5),
                  rect(8, 118, 90, 18, 4, a, None), line("M 8 118 L 98 118 M 8 136 L 98 136", INK, 3)]
    elif p.top == "vest":
        items += [path(body, a),
                  path("M 18 30 Q 22 10 50 8 L 76 64 L 92 60 L 98 164 Q 98 176 86 176 L 18 176 "
                       "Q 8 176 9 164 Z", c),
                  circle(84, 100, 5, BRASS, width=3), circle(86, 132, 5, BRASS, width=3)]
    if p.necklace:
        items.append(line("M 64 10 Q 80 24 86 14", BRASS, 4))
    return svg(106, 180, items, f"{p.id}: the torso from the side, facing right")


# ---- arms and legs ----

def sleeve(p):
    return p.accent if p.top == "vest" else p.colour


def arm(p, w, side):
    s = sleeve(p)
    x = (w - 32) / 2
    items = [rect(x, 3, 32, 126, 16, s),
             line(f"M {x + 2} 116 L {x + 30} 116", shade(s, 0.8), 4),
             circle(w / 2, 140, 16, p.skin)]
    return svg(w, 160, items, f"{p.id}: an arm {'from the side' if side else 'from the front'}")


def leg_front(p):
    t = p.trousers
    items = [rect(8, 3, 40, 164, 16, t),
             line("M 28 40 L 28 150", shade(t, 0.8), 3),
             ellipse(30, 175, 25, 14, p.shoes, width=6),
             ellipse(22, 171, 8, 3, "#5A5A5A", None)]
    return svg(56, 192, items, f"{p.id}: a leg from the front")


def leg_side(p):
    t = p.trousers
    items = [rect(11, 3, 40, 162, 16, t),
             path("M 10 158 L 46 158 Q 62 160 60 176 Q 58 188 46 188 L 12 188 Q 4 188 4 178 Z", p.shoes),
             rect(12, 182, 44, 4, 2, "#5A5A5A", None)]
    return svg(62, 192, items, f"{p.id}: a leg from the side, the foot to the right")


def legs_sitting(p):
    t = p.trousers
    items = [rect(26, 34, 34, 84, 14, t), rect(80, 34, 34, 84, 14, t),
             ellipse(42, 124, 24, 12, p.shoes, width=6), ellipse(98, 124, 24, 12, p.shoes, width=6),
             rect(8, 6, 124, 44, 22, t),
             line("M 70 14 L 70 46", shade(t, 0.8), 3)]
    return svg(140, 140, items, f"{p.id}: the legs seated, from the front")


def legs_sitting_side(p):
    t = p.trousers
    items = [rect(13, 4, 131, 39, 18, t, width=5), rect(111, 15, 35, 129, 15, t, width=5),
             path("M 110 138 L 148 138 Q 166 139 165 154 Q 164 166 150 166 L 111 166 Q 105 166 105 159 Z",
                  p.shoes, width=5)]
    return svg(169, 170, items, f"{p.id}: the legs seated, seen from the side")


# ---- the photograph the forms take, and the camera's screen ----

def bust(p, d, cx, collar_top, collar_mid, width):
    """Head and shoulders: the shoulders path `d`, and a collar around x = cx
    from `collar_top` down to `collar_mid`."""
    c, a = p.colour, p.accent
    items = [path(d, c, width=width)]
    w = (collar_mid - collar_top) * 0.55
    if p.top in ("suit", "blazer", "vest"):
        items.append(path(f"M {cx - w:.0f} {collar_top} L {cx} {collar_mid} L {cx + w:.0f} {collar_top} Z",
                          CREAM if p.top == "suit" else a, width=width * 0.75))
        if p.top == "suit":
            t = w * 0.25
            items.append(path(f"M {cx - t:.0f} {collar_top + width} L {cx + t:.0f} {collar_top + width} "
                              f"L {cx + t * 1.4:.0f} {collar_mid - 2 * width} L {cx} {collar_mid} "
                              f"L {cx - t * 1.4:.0f} {collar_mid - 2 * width} Z", a, width=width * 0.6))
    else:
        items.append(path(f"M {cx - w:.0f} {collar_top} Q {cx} {collar_mid + 10} {cx + w:.0f} {collar_top} Z", a,
                          width=width * 0.75))
    return items


def face_at(p, cx, cy, k):
    """The front head with its face's centre at (cx, cy), scaled by k."""
    return ([f'<g transform="translate({cx - 60 * k:.1f} {cy - 70 * k:.1f}) scale({k})">'] + head_front_items(p) +
            ["</g>"])


def photo(p):
    items = [rect(8, 8, 484, 604, 18, "#FFFFFF", width=10), rect(36, 36, 428, 500, 8, "#8FD3F4", None),
             circle(250, 300, 190, "#A8DDF5", None)]
    items += bust(p, "M70 536 Q76 400 250 392 Q424 400 430 536 Z", 250, 394, 470, 8)
    items += face_at(p, 250, 238, 1.79)
    items.append(rect(36, 550, 220, 16, 8, "#E3D6B8", None))
    return svg(500, 620, items, f"{p.id}: the photograph the form takes, printed")


def camera_screen(p):
    items = [rect(6, 6, 308, 238, 16, "#8FD3F4", width=6)]
    items += bust(p, "M70 244 Q76 156 160 152 Q244 156 250 244 Z", 160, 154, 196, 5)
    items += face_at(p, 160, 100, 0.8)
    items.append(circle(284, 34, 12, "#D9534F", None))
    return svg(320, 250, items, f"{p.id}: the camera's screen, showing the customer")


PARTS = {
    "head_front.svg": head_front,
    "head_side.svg": head_side,
    "torso_front.svg": torso_front,
    "torso_side.svg": torso_side,
    "arm_front.svg": lambda p: arm(p, 40, False),
    "arm_side.svg": lambda p: arm(p, 36, True),
    "leg_front.svg": leg_front,
    "leg_side.svg": leg_side,
    "legs_sitting.svg": legs_sitting,
    "legs_sitting_side.svg": legs_sitting_side,
    "photo.svg": photo,
    "camera_screen.svg": camera_screen,
}


def main():
    ids = set()
    for p in PEOPLE:
        assert p.id not in ids, p.id
        ids.add(p.id)
        folder = os.path.join(OUT, p.id)
        os.makedirs(folder, exist_ok=True)
        for name, draw in PARTS.items():
            with open(os.path.join(folder, name), "w") as f:
                f.write(draw(p))
    # Folders of people no longer drawn go.
    for entry in os.listdir(OUT):
        full = os.path.join(OUT, entry)
        if os.path.isdir(full) and entry not in ids:
            shutil.rmtree(full)
    print(f"wrote {len(PEOPLE)} people into {os.path.relpath(OUT, ROOT)}/")


if __name__ == "__main__":
    main()
