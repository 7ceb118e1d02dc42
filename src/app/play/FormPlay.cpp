/*
 * Plays the steps of an application form through the driver, each as a wait for something to be
 * ready, a gesture, and often a wait for what follows. The steps are meant to run in form order,
 * since each relies on the view the one before it leaves open. The waits look at visibility,
 * colliders and running tweens, so that a gesture does not land on something still moving or not
 * yet taking touches. A step that fails returns false, and the calling play stops there.
 */
#include "app/play/FormPlay.h"

#include <map>

#include "engine/Physics.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace bank::formplay {

namespace {
// An object without Tweens counts as settled, but a missing or inactive one does not, so this can
// be polled before the object appears.
bool settled(Driver& d, const std::string& path, const std::string& tween) {
  SceneObject* o = d.find(path);
  auto* t = o ? o->get<Tweens>() : nullptr;
  return o && o->activeInHierarchy() && (!t || !t->isPlaying(tween));
}
bool colliderOn(Driver& d, const std::string& path) {
  SceneObject* o = d.find(path);
  auto* c = o ? o->get<Collider2D>() : nullptr;
  return o && o->activeInHierarchy() && c && c->enabled();
}
}  // namespace

bool handOver(PlaySteps& play, Driver& d) {
  // colliderOn comes first and fails for a missing form, so the second find is not reached with
  // nothing to point to.
  if (!play.waitFor([&] { return colliderOn(d, "Recipt") && d.find("Recipt")->localScale().x > 0.99f; }, 4,
                    "the blank form"))
    return false;
  if (!d.drag("Recipt", "FormDropPoint")) return play.fail("cannot hand over the blank form");
  return play.waitFor([&] { return settled(d, "Sheet", "OpenForm"); }, 5, "the form view");
}

std::string answerFor(Driver& d, int k) {
  // The form's own details answer what it asks again; the rest is what the
  // customer would say.
  static const std::map<std::string, std::string> said = {
      {"Occupation:", "Baker"}, {"Monthly income:", "6200"}, {"Loan purpose:", "New oven"}};
  std::string label = d.text("EntryLabel" + std::to_string(k));
  if (label == "Name on card:") return d.text("A0Value");
  if (label == "Mobile number:") return d.text("B0Value");
  auto it = said.find(label);
  // A label not handled above is answered with "Yes", so a new form question still gets some text.
  return it != said.end() ? it->second : "Yes";
}

bool fillForm(PlaySteps& play, Driver& d) {
  // The rewarded auto-fill fills every field and brings up the photo button.
  if (play.takeReward("FormKeys/AutoFill", "FormKeys/AutoFill/Badge") && d.visible("cilentPicBtn")) return true;
  return fillFields(play, d);
}

bool fillFields(PlaySteps& play, Driver& d) {
  for (int k = 0;; ++k) {
    std::string path = "Field" + std::to_string(k);
    // The first missing number ends the form: with Field0 to Field2 present, k = 3 returns true.
    // Only a form without Field0 is a failure, so the numbers must run on without gaps.
    if (!d.find(path)) return k > 0 || play.fail("no entry field");
    if (!d.tap(path)) return play.fail("cannot press " + path);
    play.typeInField(answerFor(d, k));
    d.key(Key::Return);
  }
}

bool tick(PlaySteps& play, Driver& d, std::initializer_list<const char*> boxes) {
  for (const char* b : boxes)
    if (!d.tap(b)) return play.fail(std::string("cannot tick ") + b);
  return true;
}

bool takePhoto(PlaySteps& play, Driver& d) {
  if (!play.waitFor([&] { return d.visible("cilentPicBtn"); }, 3, "the photo button")) return false;
  if (!d.tap("cilentPicBtn")) return play.fail("cannot press the photo button");
  if (!play.waitFor([&] { return colliderOn(d, "cameraBtn"); }, 2, "the camera")) return false;
  if (!d.tap("cameraBtn")) return play.fail("cannot press the camera");
  // Waits until the tube has finished sliding in, because gluePhoto drags it from where it stands.
  return play.waitFor([&] { return settled(d, "glueTube", "TubeIn"); }, 6, "the glue tube");
}

bool gluePhoto(PlaySteps& play, Driver& d) {
  d.advance(0.3);
  if (!d.drag("glueTube", "glueFrame")) return play.fail("cannot drag the glue");
  // The print can be dragged only once its collider is on, after the gluing.
  if (!play.waitFor([&] { return colliderOn(d, "pic"); }, 4, "the glued print")) return false;
  d.advance(0.3);
  if (!d.drag("pic", "PhotoSlot")) return play.fail("cannot paste the print");
  return play.waitFor([&] { return d.visible("formPanel") && d.visible("mSignatureBtn"); }, 3, "the pasted form");
}

// A zigzag across the middle of the pad, in the pad's own units, so that it
// stays on the pad on a small screen too.
void drawOn(Driver& d, const std::string& pad) {
  SceneObject* o = d.find(pad);
  // Nothing is reported for a missing pad; sign goes on to its wait for the done button.
  if (!o) return;
  Vec2 c = d.screenPointOf(o);
  const View& v = d.engine().view();
  // The difference of two screen points turns 300 pad units into a screen offset that follows the
  // pad's size and turn.
  Vec2 across = v.worldToScreen(o->worldAffine().apply({300, 0})) - c;
  Vec2 up = v.worldToScreen(o->worldAffine().apply({0, 40})) - c;
  d.fingerDownAt(c - across);
  d.step();
  for (int k = 1; k <= 20; ++k) {
    float t = float(k) / 20;
    // Runs from -300 to 300 pad units in 20 moves of 30, 40 above the middle on odd moves and 40
    // below on even ones. The step after each move gives the pad a separate point.
    d.fingerMoveTo(c - across + across * (2 * t) + up * (k % 2 ? 1.0f : -1.0f));
    d.step();
  }
  d.release();
}

bool sign(PlaySteps& play, Driver& d, const std::string& button, const std::string& panel, const std::string& done) {
  if (!play.waitFor([&] { return d.visible(button); }, 3, "the signature button")) return false;
  d.advance(0.3);
  if (!d.tap(button)) return play.fail("cannot press " + button);
  if (!play.waitFor([&] { return d.visible(panel); }, 2, "the signature panel")) return false;
  // The pad is expected at Card/Pad below the panel, so a new signature panel needs the same
  // layout.
  drawOn(d, panel + "/Card/Pad");
  // Waiting for the button after drawing comes before the tap, which could otherwise miss it.
  if (!play.waitFor([&] { return d.visible(done); }, 1, "the done button")) return false;
  if (!d.tap(done)) return play.fail("cannot press done");
  return true;
}

}  // namespace bank::formplay
