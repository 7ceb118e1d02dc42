/*
 * Plays the locker room scene from the guard's desk to the visitor's locker by tapping and
 * dragging scene objects through the Driver. Each part is a chain of steps: wait until something
 * is visible or pressable, act on it, and return false as soon as a wait or an action fails. The
 * parts run in a fixed order, because each begins in the state the one before it ended in. The
 * number read at the key cabinet is handed on: guardDesk writes it and locker finds its locker by
 * it.
 */
#include "app/play/LockerRoomPlay.h"

#include "engine/Physics.h"

namespace bank::lockerRoomPlay {

namespace {
// An object without a collider counts as pressable once it is active in the hierarchy; one with a
// collider must have it enabled too. A wait on this therefore lasts until the collider is switched
// on, not just until the object shows.
bool pressable(Driver& d, const std::string& path) {
  SceneObject* o = d.find(path);
  if (!o || !o->activeInHierarchy()) return false;
  auto* c = o->get<Collider2D>();
  return !c || c->enabled();
}
}  // namespace

bool guardDesk(PlaySteps& play, Driver& d, std::string* label) {
  // The guard talks for half a minute before the printer lights up; a
  // player who takes rewards skips the talk.
  if (play.throughAds() && play.waitFor([&] { return d.visible("SkipButton"); }, 3, ""))
    play.takeReward("SkipButton");
  // The limit of 40 leaves room for the whole half-minute talk when it was not skipped.
  if (!play.waitFor([&] { return d.visible("Hint2") && pressable(d, "TokenMachine"); }, 40, "the token printer"))
    return false;
  if (!d.tap("TokenMachine")) return play.fail("cannot press the printer");
  if (!play.waitFor([&] { return d.visible("Hint11") && pressable(d, "TokenSlip"); }, 4, "the printed token"))
    return false;
  d.advance(0.3);
  if (!d.drag("TokenSlip", "tokenKeyCollector")) return play.fail("cannot hand over the token");
  if (!play.waitFor([&] { return pressable(d, "keycupboard"); }, 2, "the key cabinet")) return false;
  if (!d.tap("keycupboard")) return play.fail("cannot open the key cabinet");
  if (!play.waitFor([&] { return d.visible("keycodePanel"); }, 3, "the open key cabinet")) return false;
  // Read the number the cabinet asks for and press the hook whose tag says it.
  std::string number = d.text("Digit1/Text") + d.text("Digit2/Text") + d.text("Digit3/Text");
  std::string hook;
  // The tag's text decides, not the hook's name. The first match fills `hook` and so ends the
  // loop; a hook the scene lacks is passed over.
  for (int k = 101; k <= 112 && hook.empty(); ++k) {
    std::string h = "Hook" + std::to_string(k);
    if (d.find(h) && d.text(h + "/Tag/Text") == number) hook = h;
  }
  if (hook.empty()) return play.fail("no key tag says " + number);
  // Written before a key is pressed, so the caller has the number even when a later step here
  // fails.
  if (label) *label = number;
  d.advance(0.3);
  // The wrong hook lies 1 plus the pick further round the twelve, so picks of 0 to 10 can never
  // come back to the right one. For Hook112 and a pick of 0: 112 - 101 + 1 = 12, 12 % 12 = 0,
  // which gives Hook101.
  if (play.picksWrong()) {
    // The wrong key first: the cabinet's number turns red.
    std::string other = "Hook" + std::to_string(101 + (std::stoi(hook.substr(4)) - 101 + 1 + play.pick(11)) % 12);
    if (d.find(other)) d.tap(other);
  }
  if (!d.tap(hook)) return play.fail("cannot press " + hook);
  if (!play.waitFor([&] { return d.visible("key") && !d.visible("keycodePanel"); }, 3, "the picked key")) return false;
  d.advance(0.3);
  if (!d.drag("key", "tokenKeyCollector")) return play.fail("cannot hand over the key");
  // liftAndEntrance taps the entrance without a wait of its own, so this has to see it pressable
  // first.
  return play.waitFor([&] { return d.visible("Hint12") && pressable(d, "Lift/Entrance"); }, 10, "the way to the lift");
}

bool liftAndEntrance(PlaySteps& play, Driver& d) {
  if (!d.tap("Lift/Entrance")) return play.fail("cannot press the lift");
  if (!play.waitFor([&] { return pressable(d, "LiftBtn"); }, 5, "the lift's call button")) return false;
  if (!d.tap("LiftBtn")) return play.fail("cannot call the lift");
  if (!play.waitFor([&] { return d.visible("keypadUI"); }, 20, "the third floor")) return false;
  // The hint card shows the code as the floor opens.
  if (!play.waitFor([&] { return !d.text("hintPanel/Code").empty(); }, 2, "the hint card")) return false;
  // Read only once the wait above has seen text on the card; any earlier, an empty code could be
  // typed.
  std::string code = d.text("hintPanel/Code");
  d.advance(0.5);
  if (!play.typeOnKeys(code) || !play.pressEnter()) return false;
  if (!play.waitFor([&] { return d.visible("Scanner"); }, 2, "the thumb scanner")) return false;
  if (!d.tap("Scanner")) return play.fail("cannot press the scanner");
  if (!play.waitFor([&] { return pressable(d, "Door"); }, 6, "the locker room door")) return false;
  if (!d.tap("Door")) return play.fail("cannot press the door");
  if (!play.waitFor([&] { return pressable(d, "enterInLockerRoom"); }, 3, "the open door")) return false;
  if (!d.tap("enterInLockerRoom")) return play.fail("cannot go in");
  return play.waitFor([&] { return d.visible("lockerRoomInsideUI"); }, 6, "the locker hall");
}

bool locker(PlaySteps& play, Driver& d, const std::string& label) {
  const std::string mine = "Locker" + label;
  if (!play.waitFor([&] { return pressable(d, mine); }, 2, "locker " + label)) return false;
  if (!d.tap(mine)) return play.fail("cannot press " + mine);
  if (!play.waitFor([&] { return d.visible("Hint9"); }, 3, "the locker key")) return false;
  if (!d.drag("lockerOpenKey", "lockerPanel/Knob")) return play.fail("cannot put the key in the lock");
  if (!play.waitFor([&] { return pressable(d, "lockerPanel/Inside"); }, 3, "the open locker")) return false;
  if (!d.tap("lockerPanel/Inside")) return play.fail("cannot look inside");
  if (!play.waitFor([&] { return pressable(d, "ClosedBriefcase/Clasp"); }, 2, "the briefcase")) return false;
  d.advance(0.5);
  if (!d.tap("ClosedBriefcase/Clasp")) return play.fail("cannot open the briefcase");
  if (!play.waitFor([&] { return d.visible("OpenBriefcase"); }, 2, "the open briefcase")) return false;
  // Every valuable in the case goes to its outline on the shelves.
  static const char* tags[] = {"Cash_1", "Cash_2", "GoldBiscuit", "GoldCoin1", "GoldCoin2", "GoldSet", "GoldRing", "Watch"};
  int moved = 0;
  // One tag names both ends of a drag: "Watch" goes from "Valuable_Watch" to "Places/Watch". A
  // valuable that is not visible is skipped, and `moved` tells a partly filled case from one where
  // nothing was found.
  for (const char* t : tags) {
    std::string v = std::string("Valuable_") + t;
    if (!d.visible(v)) continue;
    if (!d.drag(v, std::string("Places/") + t)) return play.fail("cannot move " + v);
    ++moved;
    d.advance(0.3);
  }
  if (moved == 0) return play.fail("the briefcase is empty");
  if (!play.waitFor([&] { return pressable(d, "lockerPanel/OpenDoor"); }, 6, "the locker door to close")) return false;
  if (!d.tap("lockerPanel/OpenDoor")) return play.fail("cannot close the locker");
  if (!play.waitFor([&] { return pressable(d, "lockerPanel/KeyTurn"); }, 3, "the key to turn")) return false;
  if (!d.tap("lockerPanel/KeyTurn")) return play.fail("cannot turn the key");
  return play.waitScene("LevelComplete", 5);
}

// The && chain stops at the first part that fails, and its left-to-right order makes sure
// guardDesk has filled `label` before locker reads it.
static TaskScenePlay p("LockerRoom", [](PlaySteps& play, Driver& d) {
  std::string label;
  return guardDesk(play, d, &label) && liftAndEntrance(play, d) && locker(play, d, label);
});

}  // namespace bank::lockerRoomPlay
