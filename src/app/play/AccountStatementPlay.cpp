// The account statement played as a person would: the paper into the
// computer, the three details read off the paper and typed, the print
// button, the customer's signature drawn on the pad, the stamp, the goodbye
// and the statement handed back.
#include <cmath>

#include "app/PlaySteps.h"

namespace bank {

namespace {

// A wavy line across the pad, one finger move per frame.
bool signOnPad(PlaySteps& play, Driver& d) {
  SceneObject* pad = d.find("SignaturePad/Pad");
  if (!pad) return play.fail("no signature pad");
  Vec2 mid = d.screenPointOf(pad);
  float ppu = d.engine().view().pixelsPerUnit();
  Vec2 half = d.engine().view().worldToScreen(pad->worldAffine().apply({300, 0})) - mid;
  d.fingerDownAt(mid - half);
  d.step();
  const int steps = 30;
  for (int k = 1; k <= steps; ++k) {
    float t = float(k) / steps;
    Vec2 p = mid - half + half * (2 * t);
    p.y += std::sin(t * 12.0f) * ppu * 0.9f;
    d.fingerMoveTo(p);
    d.step();
  }
  d.release();
  return true;
}

bool accountStatement(PlaySteps& play, Driver& d) {
  SceneObject* paper = d.find("Recipt");
  if (!paper) return play.fail("no paper");
  if (!play.waitFor([&] { return paper->localScale().x > 0.99f; }, 4, "the paper")) return false;
  if (!d.drag("Recipt", "monitor")) return play.fail("cannot drag the paper");
  if (!play.waitFor([&] { return d.visible("DetailCanvas"); }, 3, "the detail canvas")) return false;

  // Read what the customer's paper says and type it.
  std::string name = d.text("Recipt/Name"), account = d.text("Recipt/Account"), date = d.text("Recipt/Date");
  d.advance(0.2);
  if (!play.firstEntry(name)) return false;
  for (const std::string* field : {&account, &date})
    if (!play.typeOnKeys(*field) || !play.pressEnter()) return false;

  if (!play.waitFor([&] { return d.visible("PrinterUI/printerBtn/Button"); }, 3, "the print button")) return false;
  d.advance(0.3);
  if (!d.tap("PrinterUI/printerBtn/Button")) return play.fail("cannot press the print button");
  if (!play.waitFor([&] { return d.visible("formPanel/Sheet/SignButton"); }, 5, "the printed statement")) return false;
  d.advance(0.5);
  if (!d.tap("formPanel/Sheet/SignButton")) return play.fail("cannot press the sign button");

  if (!play.waitFor([&] { return d.visible("SignaturePad/Pad"); }, 2, "the signature pad")) return false;
  d.advance(0.3);
  if (!signOnPad(play, d)) return false;
  if (!play.waitFor([&] { return d.visible("SignaturePad/Done"); }, 1, "the done button")) return false;
  if (!d.tap("SignaturePad/Done")) return play.fail("cannot press done");

  if (!play.waitFor([&] { return d.visible("stampTutorial"); }, 5, "the stamp")) return false;
  d.advance(0.3);
  if (!d.drag("stamp", "stampCollider")) return play.fail("cannot drag the stamp");
  if (!play.waitFor([&] { return d.visible("recieptPuttingPoint"); }, 3, "the hand-back tray")) return false;
  d.advance(0.3);
  if (!d.tap("userRecipt")) return play.fail("cannot press the statement");
  if (!d.drag("userRecipt", "recieptPuttingPoint")) return play.fail("cannot hand back the statement");
  return play.waitScene("LevelComplete", 5);
}

const TaskScenePlay play("AccountStatement", accountStatement);

}  // namespace

}  // namespace bank
