// The locker room's branches in the interaction layer: its thirteen role
// flags, its three drop tags, the visiting-token check of its keypad, its
// three animation events and the reward that skips the guard's talk.
#include "ads/AdsManager.h"
#include "engine/Physics.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/LoadData.h"
#include "interaction/PressDragHandler.h"
#include "lockerroom/LockerRoomManager.h"

namespace bank {

namespace {

// Null while no locker room is live. The handlers are registered for the whole program and the
// room is not, so they test this before they touch it.
LockerRoomManager* scene() { return LockerRoomManager::instance.live(); }

void enterSound() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
}
void playBurst(LockerRoomManager& s) {
  if (s.ItemAddParticle) s.ItemAddParticle->play();
}
// Climbs from `o` through all its parents, so an outline on any of them goes off too; a null `o`
// does nothing.
void outlinesOff(SceneObject* o) {
  for (; o; o = o->parent())
    if (auto* ol = o->get<Outline>()) ol->setEnabled(false);
}

// ---- role flags: the guard desk ----

const SpriteRoleBranch tokenGenerate("isTokenGenerate", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  // activateTokenMachine() turned the collider and the press handler on when the talk ended. Both
  // go off here, so that a second press can't print another slip.
  setCollider(s->TokenMachine.get(), false);
  enterSound();
  if (auto* c = s->TokenMachine->getByTypeName("PressDragHandler")) c->setEnabled(false);
  show(s->tutorial.tokenMachine, false);
  s->tokenMachineOutline->setActive(false);
  if (auto* ol = s->tokenMachineOutline->get<Outline>()) ol->setEnabled(false);
  h.startSequence(s->GenerateVisitingToken());
});

const SpriteRoleBranch keycupboard("isKeycupboard", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  // TokenHandedOver() opened this collider; closing it keeps the panel from being opened twice.
  setCollider(s->keycupboard.get(), false);
  playBurst(*s);
  enterSound();
  outlinesOff(s->keycupboardP.get());
  show(s->tutorial.keyCabinet, false);
  h.startSequence(s->OpenKeycodePanel());
});

// ---- role flags: the lift ----

const SpriteRoleBranch walkTowardLift("isWalkTowardLift", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  // GuardInstruction() opens this collider, and the press closes it before the walk begins.
  setCollider(s->liftEntrance.get(), false);
  enterSound();
  h.startSequence(s->characterMoveTowardLift());
});

const SpriteRoleBranch liftBtn("isLiftBtn", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  setCollider(s->LiftBtn.get(), false);
  if (auto* ol = s->LiftBtnDiplay->get<Outline>()) ol->setEnabled(false);
  playBurst(*s);
  enterSound();
  show(s->tutorial.liftButton, false);
  // ActiveLiftBtn() started this tween to draw the player to the button; once pressed, it has done
  // its work.
  tweenPause(s->LiftBtn.get(), "ActiveBtn");
  h.startSequence(s->OpenLift());
});

// ---- role flags: the third floor ----

const SpriteRoleBranch scanning("isScanning", [](PressDragHandler& h) {
  // No collider is turned off here, because ScaningThumb() hides the scanner as its own first
  // step.
  auto* s = scene();
  if (!s) return;
  engine().device().vibrate();
  h.startSequence(s->ScaningThumb());
});

const SpriteRoleBranch lockerRoomDoor("isLockerRoomDoor", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  setCollider(s->lockerRoomDoor.get(), false);
  playBurst(*s);
  enterSound();
  h.startSequence(s->OpenLockerRoomInsideUI());
});

const SpriteRoleBranch enterRoom("enterInLockerRoom", [](PressDragHandler&) {
  auto* s = scene();
  if (!s) return;
  playBurst(*s);
  enterSound();
  // No sequence is needed: the call sets the walk going, and the walk's clip event
  // EnterInLockerRoom carries the visit on.
  s->GoInsideLockerRoom();
});

// ---- role flags: the locker ----

// Whichever locker is pressed, the visitor's opens.
const SpriteRoleBranch lockerNumber("isLockerNumber", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  // The drawn locker is turned off, which need not be the one pressed. An index outside the list
  // or an empty entry skips this, and the step still goes on.
  if (s->index >= 0 && s->index < int(s->Lockers.size()))
    if (SceneObject* mine = s->Lockers[size_t(s->index)].get()) {
      setCollider(mine, false);
      if (auto* ol = mine->getInChildren<Outline>()) ol->setEnabled(false);
    }
  playBurst(*s);
  enterSound();
  s->OpenLockWithKey();
  // OpenLockWithKey() brings up the locker and the key at once; ActiveKey() adds the key's hint a
  // second later.
  h.startSequence(s->ActiveKey());
});

const SpriteRoleBranch lockerInside("islockerInside", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  h.playClick();
  enterSound();
  s->OpenLockerInsideUI();
});

const SpriteRoleBranch briefcaseClose("isBreifcaseClose", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  h.playClick();
  if (auto* snd = sound()) snd->PlayBreifcaseTSound();
  s->OpenBreifcase();
});

// The first function answers the pick-up of a valuable, the second its release.
const SpriteRoleBranch item(
    "isItem",
    [](PressDragHandler& h) {
      auto* s = scene();
      if (!s) return;
      show(s->tutorial.valuables, false);
      int slot = s->valuableSlot(h.gameObject()->tag);
      // The marker goes to the place of the valuable in hand: a tag of slot 2 puts it at
      // objectKeepInLocker[2]. An unknown tag gives -1 and leaves the marker as it was.
      if (slot >= 0 && slot < int(s->objectKeepInLocker.size()) && s->objectKeepInLocker[size_t(slot)])
        if (SceneObject* marker = s->tutorial.valuablePlace.get()) {
          marker->setPosition(s->objectKeepInLocker[size_t(slot)]->position());
          marker->setActive(true);
        }
      if (auto* snd = sound()) snd->PlayDragSound();
    },
    [](PressDragHandler& h) {
      auto* s = scene();
      if (!s) return;
      int slot = s->valuableSlot(h.gameObject()->tag);
      if (slot >= 0 && slot < 7) show(s->tutorial.valuablePlace, false);
      else if (slot == 7) show(s->tutorial.valuablePlace, true);
      if (auto* snd = sound()) snd->PlayDropSound();
    });

const SpriteRoleBranch lockerOpen("isLockerOpen", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  h.playClick();
  enterSound();
  show(s->tutorial.openLocker, true);
  // closeLockerInsideUI() opened this collider; closed here, it lets CloseLockerInside() start
  // only once.
  setCollider(s->lockerDoor.get(), false);
  h.startSequence(s->CloseLockerInside());
});

const SpriteRoleBranch keyInNob("isKeyInNob", [](PressDragHandler& h) {
  auto* s = scene();
  if (!s) return;
  SceneObject* turnKey = s->lockerKeyTurn.get();
  setCollider(turnKey, false);
  h.playClickAt(turnKey);
  enterSound();
  // Only the hint's picture is switched off; its object stays active.
  if (SceneObject* marker = s->tutorial.keyInKnob.get())
    if (auto* pic = marker->get<SpriteRenderer>()) pic->setEnabled(false);
  h.startSequence(s->CloseLockerWithKey());
});

// ---- drop zones ----

const DropTagBranch visitToken("VisitToken", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  zone.playEffect();
  // The zone gets the slip before TokenHandedOver() hides it and opens the key cabinet.
  zone.store(item);
  s->TokenHandedOver();
});

const DropTagBranch lockerKey("Lockerkey", [](AddDetails& zone, SceneObject&) {
  auto* s = scene();
  if (!s) return;
  zone.playEffect();
  // Hides the key and leads, by way of an interstitial, to the guard's talk about the lift.
  s->KeyHandedOver();
});

const DropTagBranch lockerOpenKey("LockerOpenKey", [](AddDetails& zone, SceneObject&) {
  auto* s = scene();
  if (!s) return;
  zone.playEffectAt(s->lockerKnob.get());
  show(s->tutorial.lockerKey, false);
  // The loose key goes at once, and KeyInNob() shows the one in the knob half a second later.
  s->lockerOpenKey->setActive(false);
  zone.startSequence(s->KeyInNob());
});

// ---- the keypad: the visiting token ----

const KeypadOp enterVisitingToken("EnterVisitingToken", [](KeyName& k) {
  if (auto* snd = sound()) snd->PlayEnterBtnSound();
  auto* s = scene();
  if (!s) return;
  const std::string expected = s->visitingToken;
  // An empty entry leaves before the comparison, so it can't match whatever code the scene holds.
  // Both sides then go through normalise(), so they are compared in the same form.
  if (k.word.empty()) return;
  // A wrong code changes nothing: the entry stays for the player to mend.
  if (KeyName::normalise(k.word) != KeyName::normalise(expected)) return;
  // The entry is wiped only on a match, just before VisitingTokenAccepted() disables the keypad's
  // buttons.
  k.word.clear();
  if (k.writtenText) k.writtenText->text.clear();
  s->VisitingTokenAccepted();
});

// ---- animation events ----

const LoadDataHandler activeLiftBtn("ActiveLiftBtn", [](LoadData&) {
  // Raised by the walk to the lift that characterMoveTowardLift() sets going.
  if (auto* s = scene()) s->ActiveLiftBtn();
});

// Raised by the clip "LiftDoorAnimation", which OpenLift() plays. The ride up starts from this
// event and not from the end of OpenLift().
const LoadDataHandler liftDoorOpen("LiftDoorOpen", [](LoadData& ld) {
  if (auto* s = scene()) ld.startSequence(s->CloseLift());
});

// Raised by the walk that GoInsideLockerRoom() starts.
const LoadDataHandler enterInLockerRoom("EnterInLockerRoom", [](LoadData&) {
  if (auto* s = scene()) s->EnterInLockerRoom();
});

// ---- the reward ----

const RewardRegistration skipGuard("SkipGuardCilent", LockerRoomManager::instance, &LockerRoomManager::GenerateToken);

}  // namespace

}  // namespace bank
