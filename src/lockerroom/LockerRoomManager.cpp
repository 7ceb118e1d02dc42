/*
 * Leads the visitor from the guard desk up the lift to a locker, where valuables are put away, and
 * on to the level's end. The visit is a chain with no central loop: a step typically ends by
 * opening the collider and the hint of the next object, and the press, drop or clip event on that
 * object calls the next step. `index`, drawn in start(), ties the parts together: the key hooks,
 * the number plate, the marked locker and the talk use it. Steps with pauses are sequences, the
 * others plain methods. AddItemInLocker counts the valuables and starts closeLockerInsideUI() at
 * the fourth.
 */
#include "lockerroom/LockerRoomManager.h"

#include <algorithm>
#include <numeric>

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Physics.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "flow/HintPanel.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"
#include "interaction/KeyName.h"
#include "interaction/PressDragHandler.h"
#include "lockerroom/AddItemInLocker.h"

namespace bank {

namespace {

// The highlight of an object: its own outline, or the one of the picture
// inside it (pressable objects keep theirs on a child, so that a release
// does not light them again).
void setHighlight(SceneObject* o, bool on) {
  // The object's own outline comes first, and a child's is used only when it has none, so one call
  // switches at most one outline.
  if (!o) return;
  if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
  else if (auto* inner = o->getInChildren<Outline>()) inner->setEnabled(on);
}
// Only moves the burst. Playing it is a separate call, so it can wait at the next object until
// that one is pressed.
void moveOnto(const Ref<ParticleSystem>& p, SceneObject* target) {
  if (p && target) p->moveTo(target->position());
}
void play(const Ref<ParticleSystem>& p) {
  if (p) p->play();
}
void stop(const Ref<ParticleSystem>& p) {
  if (p) p->stop();
}

}  // namespace

// The slot is the position of the first valuable in objectInBreifcase that has this tag. If
// entries 2 and 5 shared a tag, both would give 2, so the tags have to differ. No match gives -1,
// which callers must test before they use it as an index.
int LockerRoomManager::valuableSlot(const std::string& tag) const {
  for (size_t k = 0; k < objectInBreifcase.size(); ++k)
    if (objectInBreifcase[k] && objectInBreifcase[k]->tag == tag) return int(k);
  return -1;
}

// Without a character or an Animator on it the flag is dropped silently.
void LockerRoomManager::characterFlag(const char* flag, bool on) {
  if (character)
    if (auto* a = character->get<Animator>()) a->setBool(flag, on);
}

// ---- scene start ----

void LockerRoomManager::start() {
  // The locker room becomes the instance when it starts, and logs its start
  // only once its valuables are in place.
  becomeInstance();
  // The count is static and outlives the scene: a visit left after two valuables would otherwise
  // make the next one start at 2.
  AddItemInLocker::Itemcounter = 0;
  if (auto* a = ads()) a->ShowBanner();
  // The kTalk label lets GenerateToken() stop this sequence by itself.
  startSequence(Conversation(), kTalk);
  // A locker other than the one the scene data gives.
  Random& r = engine().random();
  // The draw is repeated until it differs from the scene's index. With index 3, a drawn 3 is
  // thrown away and a 7 is taken. The range covers 0 to 11, one for each of the twelve lockers.
  int drawn = index;
  while (drawn == index) drawn = r.range(0, 12);
  index = drawn;
  i = index;
  // `index` must be final before these two calls: the first writes its label and marks its locker,
  // the second ties the right key to its hook.
  setKeyCupBoard();
  setKeyHooks();
  characterFlag("isEnter", true);
  // A negative count, or one above the length of either list, shows no valuables and logs no scene
  // start. A count equal to the length still passes.
  if (objectToOpen >= 0 && objectInBreifcase.size() >= size_t(objectToOpen) &&
      objectKeepInLocker.size() >= size_t(objectToOpen)) {
    showValuables();
    if (auto* a = ads()) a->FirebaseLogEvent(row().sceneStartEvent);
  }
}

void LockerRoomManager::showValuables() {
  std::vector<int> positions(objectInBreifcase.size());
  std::iota(positions.begin(), positions.end(), 0);
  Random& r = engine().random();
  // Shuffles by swapping each position with one from itself to the end, so no position comes up
  // twice.
  for (size_t p = 0; p < positions.size(); ++p)
    std::swap(positions[p], positions[size_t(r.range(int(p), int(positions.size())))]);
  // The first objectToOpen positions decide what is shown. If the shuffle begins 5, 0, 7, 2 and
  // the count is 4, those four valuables appear, each with the place of the same number in the
  // locker.
  for (int k = 0; k < objectToOpen; ++k) {
    show(entry(objectInBreifcase, positions[size_t(k)]), true);
    show(entry(objectKeepInLocker, positions[size_t(k)]), true);
  }
}

void LockerRoomManager::setKeyCupBoard() {
  const std::string label = lockerLabel();
  // One character for each text: "107" becomes 1, 0 and 7. substr() throws when its start lies
  // past the end, so the label needs at least two characters.
  if (text_1) text_1->text = label.substr(0, 1);
  if (text_2) text_2->text = label.substr(1, 1);
  if (text_3) text_3->text = label.substr(2, 1);
  lockerNumberText->text = label;
  SceneObject* mine = entry(Lockers, index);
  // Of the lockers, the drawn one alone is opened to presses and lit here. Its hint is only put in
  // place; EnterInLockerRoom() shows it.
  setCollider(mine, true);
  setHighlight(mine, true);
  if (mine) tutorial.visitorsLocker->setPosition(mine->position());
  moveOnto(ItemAddParticle, mine);
}

void LockerRoomManager::setKeyHooks() {
  skip = index;
  // The listeners hold this reference in place of a bare `this` and test it at each press, so a
  // press after the manager has gone does nothing.
  Ref<LockerRoomManager> self(this);
  for (size_t j = 0; j < keycodeBtn.size(); ++j) {
    auto* b = keycodeBtn[j] ? keycodeBtn[j]->get<Button>() : nullptr;
    if (!b) continue;
    // Old listeners go first, so that a repeated call can't leave an earlier right key on another
    // hook.
    b->onClick.removeAllListeners();
    if (int(j) == skip)
      b->onClick.addListener([self] {
        // One right key: a second press while the cabinet closes would hand
        // out a second key.
        if (!self || self->rightKeyTaken_) return;
        // Set before the sequence starts, since the panel stays open for another second. The same
        // flag also silences the wrong keys in that time.
        self->rightKeyTaken_ = true;
        self->startSequence(self->CloseKeycodePanel());
      });
    else
      b->onClick.addListener([self] {
        if (self && !self->rightKeyTaken_) self->WrongKey();
      });
  }
}

// ---- the conversation ----

std::vector<Speaker> LockerRoomManager::speakers() {
  // Built anew at each call from the scene's current objects. `who` is the name that ties a
  // speaker to the lines of a talk, and `voice` gets the number of the line to speak.
  return {{.who = "visitor",
           .bubble = cilentRqt.get(),
           .text = visitorText.get(),
           .clip = "Task",
           .voice = [](int n) { if (auto* snd = sound()) snd->VisitorAskingForLockerroom(n); }},
          {.who = "guard",
           .bubble = managerResponse.get(),
           .text = guardText.get(),
           .clip = "Response",
           .voice = [](int n) { if (auto* snd = sound()) snd->GuardResponses(n); }}};
}

// The bare index, not the locker's label.
std::string LockerRoomManager::filled(const std::string& text) const {
  // Replaces the first "{index}" only, 7 being the length of that marker. With index 4, "Locker
  // {index}" becomes "Locker 4"; text without the marker comes back unchanged.
  std::string out = text;
  if (size_t at = out.find("{index}"); at != std::string::npos) out.replace(at, 7, std::to_string(index));
  return out;
}

Task LockerRoomManager::Conversation() {
  // The machine opens only after the whole talk. If the talk is skipped, GenerateToken() stops
  // this sequence and calls activateTokenMachine() itself, so both ways lead to the same state.
  co_await playTalk(speakers(), conversation, [this](const std::string& t) { return filled(t); });
  activateTokenMachine();
  co_await wait(0.2);
  if (auto* snd = sound()) snd->PlayTapMachineSound();
}

void LockerRoomManager::activateTokenMachine() {
  // Both ends of the talk come through here, and there is nothing left to skip.
  show(skipBtn.get(), false);
  moveOnto(ItemAddParticle, TokenMachine.get());
  setCollider(TokenMachine.get(), true);
  if (auto* h = TokenMachine->getByTypeName("PressDragHandler")) h->setEnabled(true);
  show(tutorial.tokenMachine, true);
  setHighlight(tokenMachineOutline.get(), true);
}

void LockerRoomManager::GenerateToken() {
  // Only the talk: the shell's pause sequences on this object carry on.
  stopSequences(kTalk);
  // The talk may have been stopped in the middle of a line, so both bubbles are hidden, whichever
  // was open.
  show(cilentRqt.get(), false);
  show(managerResponse.get(), false);
  activateTokenMachine();
  if (auto* s = sound()) s->PlayTapMachineSound();
}

void LockerRoomManager::SkipGuardCilentCon() {
  if (auto* a = ads()) {
    // This call only asks for the reward. The reward registered under the same name runs
    // GenerateToken(), so the two strings must stay equal.
    a->FetchAndCheckRewardedAd("SkipGuardCilent");
    a->FirebaseLogEventInGame("LockerRoom", "ButtonClick", "Skip");
  }
}

// ---- the visiting token and the key ----

Task LockerRoomManager::GenerateVisitingToken() {
  play(ItemAddParticle);
  co_await wait(0.2);
  playClip(TokenSlip.get(), "VisitTokenGeneration");
  if (auto* s = sound()) s->ReceiptOutSound();
  co_await wait(1);
  if (auto* s = sound()) s->PlayVerificationSound();
  // The slip can be dragged only after its clip has had a second to bring it out; otherwise it
  // could be pulled away half printed.
  setCollider(TokenSlip.get(), true);
  if (auto* h = TokenSlip->getByTypeName("PressDragHandler")) h->setEnabled(true);
  if (auto* t = TokenSlip->get<Tweens>()) t->setEnabled(true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(TokenSlip.get(), "TokenIndication");
  show(tutorial.tokenSlip, true);
  // The burst is placed at the key cabinet already, ready for the press that comes after the slip
  // is handed over.
  moveOnto(ItemAddParticle, keycupboard.get());
  // Stays shown while the key is handed over as well; GuardInstruction() hides it when the visitor
  // leaves the desk.
  show(tokenKeyCollector.get(), true);
  play(KeyCollectorParticle);
}

// Follows the drop of the slip. The key cabinet's collider is opened here, so that handing over
// the slip comes before fetching the key.
void LockerRoomManager::TokenHandedOver() {
  show(TokenSlip.get(), false);
  show(tutorial.tokenSlip, false);
  setHighlight(keycupboardP.get(), true);
  setCollider(keycupboard.get(), true);
  stop(KeyCollectorParticle);
  show(tutorial.keyCabinet, true);
}

Task LockerRoomManager::OpenKeycodePanel() {
  // The banner is away while the key panel is open; CloseKeycodePanel() brings it back.
  if (auto* a = ads()) a->HideBanner();
  play(ItemAddParticle);
  co_await wait(1);
  show(keycodePanel.get(), true);
  // keysIndication and keysImage run in step with Lockers, so the same index finds the tag and the
  // picture of the drawn key. Both are animated and the tag's text turns green to point the player
  // to it.
  tweenRestart(entry(keysIndication, index), "KeyScale");
  tweenRestart(entry(keysImage, index), "KeyRot");
  if (SceneObject* tag = entry(keysIndication, index))
    if (auto* t = tag->getInChildren<Text>()) t->color = {0, 1, 0, 1};
  setHighlight(keycupboard.get(), false);
  moveOnto(ItemAddParticle, Lift.get());
}

void LockerRoomManager::setDigitsColour(Color c) {
  for (auto* t : {text_1.get(), text_2.get(), text_3.get()})
    if (t) t->color = c;
}

// The panel stays open for another try, and the digits stay red until the right key turns them
// green.
void LockerRoomManager::WrongKey() {
  setDigitsColour({1, 0, 0, 1});
  if (auto* s = sound()) s->wrongAnsSoundClip();
}

// Started by the right hook's listener, whose flag keeps it from running twice. The green digits
// stay in view for a second before the panel closes, and the key appears after that.
Task LockerRoomManager::CloseKeycodePanel() {
  setDigitsColour({0, 1, 0, 1});
  if (auto* s = sound()) s->RightAnsSoundClip();
  co_await wait(1);
  show(keycodePanel.get(), false);
  if (auto* a = ads()) a->ShowBanner();
  co_await wait(0.2);
  if (auto* s = sound()) s->PlayItemOpenSound();
  show(key.get(), true);
  play(KeyCollectorParticle);
  show(tutorial.pickedKey, true);
}

void LockerRoomManager::KeyHandedOver() {
  stop(KeyCollectorParticle);
  show(key.get(), false);
  show(tutorial.pickedKey, false);
  // The guard's talk is handed over as the continuation, so it starts when the ad request is done
  // with and not underneath the ad.
  showInterstitial(adLocations::LockerKeyHandedOver, continuation(this, &LockerRoomManager::GuardInstructionForLift));
}

// A plain method that starts the sequence, because the ad's continuation and the scene's op of
// this name both call it.
void LockerRoomManager::GuardInstructionForLift() { startSequence(GuardInstruction()); }

Task LockerRoomManager::GuardInstruction() {
  co_await wait(0.5);
  // The guard's voices go on from those of the talk.
  std::vector<Speaker> s = speakers();
  // If the guard has three lines in `conversation`, his firstVoice becomes 3.
  for (auto& who : s) who.firstVoice = timesSaid(conversation, who.who);
  // No fill function is passed here, so an "{index}" in liftTalk would be shown as it stands.
  co_await playTalk(std::move(s), liftTalk);
  if (!transition.empty()) playTransition(transition.front());
  co_await wait(2);
  // The visitor is hidden while being moved and turned, so that the jump to the lift is not seen.
  show(character.get(), false);
  characterFlag("isEnter", false);
  character->setPosition(visitorAtLift);
  character->setEuler({0, 0, 0});
  co_await wait(0.5);
  show(character.get(), true);
  show(tokenKeyCollector.get(), false);
  // From here the visit waits for a press on the entrance, which starts characterMoveTowardLift().
  setCollider(liftEntrance, true);
  show(tutorial.liftEntrance, true);
}

// ---- the lift ----

Task LockerRoomManager::characterMoveTowardLift() {
  play(ItemAddParticle);
  show(tutorial.liftEntrance, false);
  co_await wait(0.5);
  // The flag sets the walk going, and the walk's clip raises ActiveLiftBtn. This sequence doesn't
  // wait for the visitor to arrive.
  characterFlag("isGoingtowardLift", true);
  moveOnto(ItemAddParticle, LiftBtn.get());
}

// Comes from the clip event at the lift, so the button can't be pressed before the visitor gets
// there. The press undoes the collider, the highlight, the tween and the hint set here.
void LockerRoomManager::ActiveLiftBtn() {
  show(LiftBtn.get(), true);
  setCollider(LiftBtn.get(), true);
  setHighlight(LiftBtnDiplay.get(), true);
  tweenPlay(LiftBtn.get(), "ActiveBtn");
  show(tutorial.liftButton, true);
}

// The lift's screen counts the floors down to the ground, one a 0.7 s, and
// rings at the last.
Task LockerRoomManager::OpenLift() {
  characterFlag("isGoindtowardLift", false);
  co_await wait(0.7);
  // The test compares k before lowering it, so the body runs from the last floor down to 1 and
  // leaves 0 out. Four floors show 3, 2 and 1; the ground floor follows below with the bell. An
  // empty list skips the loop.
  for (size_t k = floors.size(); k-- > 1;) {
    liftFloor->text = floors[k];
    if (auto* s = sound()) s->PlayLiftFloorSound();
    co_await wait(0.7);
  }
  liftFloor->text = entry(floors, 0);
  if (auto* s = sound()) s->PlayLiftBellSound();
  co_await wait(0.7);
  if (auto* s = sound()) s->PlayLiftDoorSound();
  co_await wait(0.3);
  // The clip raises LiftDoorOpen, and that event starts CloseLift().
  playClip(Lift.get(), "LiftDoorAnimation");
  co_await wait(1.5);
  moveOnto(ItemAddParticle, lockerRoomDoor.get());
}

Task LockerRoomManager::CloseLift() {
  characterFlag("isEnterInlift", true);
  // Leaves the visitor time to walk in before the doors are heard and close.
  co_await wait(4.5);
  if (auto* s = sound()) s->PlayLiftDoorSound();
  co_await wait(0.5);
  playClip(Lift.get(), "LiftCloseDoorAnimation");
  co_await wait(1.5);
  // Counts upwards this time. Writing k + 1 < size() avoids size() - 1, which would wrap round on
  // an empty list. Four floors show 0, 1 and 2 for 0.7 s each, and the last is set after the loop
  // with the bell.
  for (size_t k = 0; k + 1 < floors.size(); ++k) {
    liftFloor->text = floors[k];
    if (auto* s = sound()) s->PlayLiftFloorSound();
    co_await wait(0.7);
  }
  liftFloor->text = floors.empty() ? std::string() : floors.back();
  if (auto* s = sound()) s->PlayLiftBellSound();
  co_await wait(0.3);
  // The floor changes inside the same scene: the backdrop is swapped, the reception is hidden and
  // the upstairs group shown. The visitor is out of sight while moved and rescaled.
  if (background) background->sprite = lockerRoomOutsideBG;
  show(lockerReception.get(), false);
  show(character.get(), false);
  if (auto* a = ads()) a->HideBanner();
  character->setPosition(visitorUpstairs);
  character->setEuler({0, 0, 0});
  character->setLocalScale(visitorUpstairsScale);
  show(lockerRoomOutsideUI.get(), true);
  show(keypadUI.get(), true);
  // The hint is called up without a press, because the keypad asks for the visiting token next.
  OpenHint();
  show(character.get(), true);
}

// The code the visitor was given.
void LockerRoomManager::OpenHint() { pressHint(*this, PanelOpen, hintPanel, hintPanelText.get(), visitingToken); }

// ---- the keypad and the thumb scan ----

void LockerRoomManager::VisitingTokenAccepted() {
  // Runs once the typed code has matched. A press on the scanner shown here starts ScaningThumb(),
  // and the keypad is shut so that the code can't be entered again.
  show(InstructionText.get(), true);
  tweenPlay(InstructionText.get(), "ScanText");
  show(fingerTutorial.get(), true);
  show(Scanner.get(), true);
  KeypadBtnClose();
}

// The buttons stay visible and only stop reacting; entries without an object or a Button are
// passed over.
void LockerRoomManager::KeypadBtnClose() {
  for (auto& k : keypadBtn)
    if (auto* b = k ? k->get<Button>() : nullptr) b->interactable = false;
}

Task LockerRoomManager::ScaningThumb() {
  // Hidden before the first wait, because a second press on the scanner would run the scan twice.
  show(Scanner.get(), false);
  co_await wait(0.5);
  setText(InstructionText.get(), scanningText);
  playClip(keypadBase.get(), "Scaning");
  if (auto* s = sound()) s->PlayScanningSound();
  co_await wait(2);
  show(fingerTutorial.get(), false);
  tweenPause(InstructionText.get(), "ScanText");
  setText(InstructionText.get(), scanDoneText);
  if (auto* s = sound()) s->PlayVerificationSound();
  co_await wait(1);
  show(keypadUI.get(), false);
  // This ad has no continuation, so the door is made ready below without waiting for it.
  showInterstitial(adLocations::LockerScanDone);
  SceneObject* door = lockerRoomDoor.get();
  setHighlight(door, true);
  setCollider(door, true);
  show(tutorial.lockerRoomDoor, true);
}

// ---- the locker room ----

Task LockerRoomManager::OpenLockerRoomInsideUI() {
  SceneObject* door = lockerRoomDoor.get();
  setCollider(door, false);
  setHighlight(door, false);
  show(tutorial.lockerRoomDoor, false);
  co_await wait(0.2);
  if (auto* a = door->get<Animator>()) a->setBool("isLRopen", true);
  co_await wait(1);
  moveOnto(ItemAddParticle, enterInLockerRoom.get());
  // This is what the player presses to send the visitor in; it appears a second after the door
  // begins to open.
  show(enterInLockerRoom.get(), true);
  // The door's hint serves a second time, now for the way in, and GoInsideLockerRoom() hides it.
  show(tutorial.lockerRoomDoor, true);
}

void LockerRoomManager::GoInsideLockerRoom() {
  show(tutorial.lockerRoomDoor, false);
  show(enterInLockerRoom.get(), false);
  // The flag starts the walk. There is no timer here: the hall opens when the walk's clip raises
  // EnterInLockerRoom.
  characterFlag("isWalktowardLR", true);
}

void LockerRoomManager::EnterInLockerRoom() {
  show(character.get(), false);
  show(lockerRoomOutsideUI.get(), false);
  if (background) background->sprite = lockerSelectionBg;
  show(lockerRoomInsideUI.get(), true);
  // setKeyCupBoard() has already put this hint on the drawn locker, so showing it is enough.
  show(tutorial.visitorsLocker, true);
}

// Replaces the hall with the close view of one locker. The front, plate, knob and its base come in
// by tweens of their own, and the loose key is shown with them for the player to drag to the knob.
void LockerRoomManager::OpenLockWithKey() {
  if (auto* a = ads()) a->ShowBanner();
  show(lockerRoomInsideUI.get(), false);
  show(tutorial.visitorsLocker, false);
  if (background) background->sprite = lockerRoomInsideBG;
  show(lockerPanel.get(), true);
  tweenPlay(lockerFront.get(), "LockerActive");
  tweenPlay(lockerNumberPlate.get(), "LockerNumberActivate");
  tweenPlay(lockerKnob.get(), "NobActivate");
  tweenPlay(lockerKnobBase.get(), "NobBaseActivate");
  show(lockerOpenKey.get(), true);
  tweenPlay(lockerOpenKey.get(), "Openkey");
}

Task LockerRoomManager::ActiveKey() {
  // In this second a quick player may already have dropped the key on the knob.
  co_await wait(1);
  // A key already in the knob needs no hint.
  if (keyInKnob_) co_return;
  show(tutorial.lockerKey, true);
  setHighlight(lockerOpenKey.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(lockerOpenKey.get(), "Activekey");
  co_await wait(1);
}

Task LockerRoomManager::KeyInNob() {
  // Set before the first wait, so that an ActiveKey() still in its opening second sees it and
  // leaves the hint off.
  keyInKnob_ = true;
  show(tutorial.lockerKey, false);
  co_await wait(0.5);
  // This is the key drawn in the knob. The one the player dragged was hidden at the drop.
  show(lockerKnobKey.get(), true);
  co_await wait(0.5);
  playClip(lockerPanel.get(), "KeyInNob");
  if (auto* s = sound()) s->PlayKeyrotationSound();
}

void LockerRoomManager::OpenLockerInsideUI() {
  show(character.get(), false);
  show(tutorial.openLocker, false);
  show(lockerOpenLeaf.get(), false);
  show(lockerInterior.get(), false);
  // The close view makes way for the inside of the locker; closeLockerInsideUI() brings it back
  // when the valuables are stored.
  show(lockerPanel.get(), false);
  if (background) background->sprite = lockerBg;
  show(lockerInsideUI.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(lockerBackdrop.get(), "Active");
  tweenPlay(closedBriefcase.get(), "ActiveBriefcase");
  show(tutorial.closedBriefcase, true);
}

// The closed and the open briefcase are two objects swapped by visibility, and
// closeLockerInsideUI() swaps them back.
void LockerRoomManager::OpenBreifcase() {
  setCollider(briefcaseClasp, false);
  show(tutorial.closedBriefcase, false);
  show(closedBriefcase, false);
  show(openBriefcase.get(), true);
  show(tutorial.valuables, true);
}

// Started by AddItemInLocker with the last valuable. The opening second leaves time for that
// valuable's own clip to begin, then the briefcase closes and goes back.
Task LockerRoomManager::closeLockerInsideUI() {
  co_await wait(1);
  if (auto* s = sound()) s->PlayBreifcaseTSound();
  tweenPlay(lockerBackdrop.get(), "Return");
  // The clasp stays off, so that the closed briefcase shown again below can't be opened a second
  // time.
  setCollider(briefcaseClasp, false);
  show(openBriefcase.get(), false);
  show(closedBriefcase, true);
  co_await wait(1);
  tweenPlay(closedBriefcase.get(), "ReturnBreifcase");
  co_await wait(1);
  // The sequence goes on without waiting for this ad, which has no continuation.
  showInterstitial(adLocations::LockerBriefcaseBack);
  if (background) background->sprite = lockerRoomInsideBG;
  show(lockerPanel.get(), true);
  co_await wait(0.5);
  tweenPlay(lockerFront.get(), "LockerActive");
  tweenPlay(lockerNumberPlate.get(), "LockerNumberActivate");
  tweenPlay(lockerKnob.get(), "NobActivate");
  tweenPlay(lockerKnobBase.get(), "NobBaseActivate");
  tweenPlay(lockerKnob.get(), "NobActivate");
  for (auto* part : {&lockerFront, &lockerNumberPlate, &lockerKnob, &lockerKnobBase}) show(*part, false);
  co_await wait(1);
  show(lockerDoor, true);
  // The visit now waits for a press on the door, which starts CloseLockerInside().
  setCollider(lockerDoor, true);
  show(tutorial.openLocker, true);
}

Task LockerRoomManager::CloseLockerInside() {
  co_await wait(0.5);
  playClip(lockerPanel.get(), "OpenLocker");
  co_await wait(0.5);
  // The key can be turned only after the door's clip has had half a second.
  setCollider(lockerKeyTurn.get(), true);
  show(tutorial.keyInKnob, true);
}

Task LockerRoomManager::CloseLockerWithKey() {
  setCollider(lockerKeyTurn.get(), false);
  co_await wait(0.5);
  if (auto* s = sound()) s->PlayKeyrotationSound();
  playClip(lockerPanel.get(), "KeyOutNob");
  co_await wait(0.5);
  play(CompleteParticle);
  if (auto* s = sound()) s->levelcompleteSoundClip();
  // The burst and the sound get two seconds, since the load ends this scene.
  co_await wait(2);
  stop(CompleteParticle);
  loadScene(scenes::LevelComplete);
}

// Twelve lockers with their hooks, every hint, the eight valuables in their
// places, a visiting token the keypad can type, what each step is pressed
// and dropped by, and the clip events the visit goes on by.
void LockerRoomManager::checkData(const LockerRoomManager& m, DataCheck& d) {
  d.startsShown("", m.gameObject(), "the scene's steps start with its controller");
  constexpr const char* twelve = "one for each locker, 101 to 112";
  // The loop reads entries 0 to 11, so it runs only when the list has its twelve.
  if (d.exactly("Lockers", m.Lockers, 12, twelve))
    for (size_t k = 0; k < 12; ++k)
      checkRole(d, "Lockers/" + std::to_string(k), m.Lockers[k].get(), "isLockerNumber", "the visitor's locker is drawn");
  d.exactly("keycodeBtn", m.keycodeBtn, 12, twelve);
  d.exactly("keysIndication", m.keysIndication, 12, twelve);
  d.exactly("keysImage", m.keysImage, 12, twelve);
  // Tied to AddItemInLocker::kToPlace, and the two must change together. With 3 valuables shown
  // the count would stop at 3 and the briefcase would never go back.
  if (m.objectToOpen != 4)
    d.fail("objectToOpen", "must be 4: the fourth valuable placed in the locker sends the briefcase back");
  d.exactly("objectKeepInLocker", m.objectKeepInLocker, 8, "a place for each valuable");
  d.exactly("valuableClips", m.valuableClips, 8, "the locker's clip for each valuable");
  if (d.exactly("objectInBreifcase", m.objectInBreifcase, 8, "one for each valuable"))
    for (size_t p = 0; p < 8; ++p) {
      const SceneObject* o = m.objectInBreifcase[p].get();
      // valuableSlot() gives the first entry with a tag, so a result other than p means that an
      // earlier valuable carries the same one. A tag shared by entries 2 and 5 is reported at 5,
      // where the answer is 2.
      if (o && m.valuableSlot(o->tag) != int(p))
        d.fail("objectInBreifcase", p,
               "'" + o->path() + "' must carry a tag of its own: the locker takes a valuable by its tag");
      checkRole(d, "objectInBreifcase/" + std::to_string(p), o, "isItem", "a valuable is picked up");
    }
  checkTalk(d, "conversation", m.conversation, {"visitor", "guard"});
  checkTalk(d, "liftTalk", m.liftTalk, {"guard"});
  d.atLeast("floors", m.floors, 2, "the lift goes from the ground to the locker room's floor");
  checkTypable(d, "visitingToken", m.visitingToken, "the visitor types it at the door");
  // The enter button belongs to the keypad and not to this class, so it is looked up in the scene;
  // with no keypad found, this check is left out.
  if (const KeyName* keys = d.inScene<KeyName>())
    d.calls("visitingToken", keys->enterNameBtn.get(), "EnterVisitingToken", "the keypad's enter checks the token");
  // Pairs an object with the role flag that its press needs. If the flag were missing, the press
  // would reach no branch and the visit would stop at that object.
  struct Pressed {
    const char* field;
    const SceneObject* object;
    const char* flag;
  };
  // Searched for in the whole scene, because no field of the manager names the object that carries
  // this flag.
  if (!d.anyInScene<PressDragHandler>([](const PressDragHandler& h) { return h.flag("islockerInside"); }))
    d.fail("lockerPanel", "an object of the locker needs a PressDragHandler with islockerInside on: "
                          "a press inside the open locker shows the briefcase");
  for (const Pressed& p : {Pressed{"TokenMachine", m.TokenMachine.get(), "isTokenGenerate"},
                           Pressed{"keycupboard", m.keycupboard.get(), "isKeycupboard"},
                           Pressed{"liftEntrance", m.liftEntrance.get(), "isWalkTowardLift"},
                           Pressed{"LiftBtn", m.LiftBtn.get(), "isLiftBtn"},
                           Pressed{"Scanner", m.Scanner.get(), "isScanning"},
                           Pressed{"lockerRoomDoor", m.lockerRoomDoor.get(), "isLockerRoomDoor"},
                           Pressed{"enterInLockerRoom", m.enterInLockerRoom.get(), "enterInLockerRoom"},
                           Pressed{"briefcaseClasp", m.briefcaseClasp.get(), "isBreifcaseClose"},
                           Pressed{"lockerDoor", m.lockerDoor.get(), "isLockerOpen"},
                           Pressed{"lockerKeyTurn", m.lockerKeyTurn.get(), "isKeyInNob"}})
    checkRole(d, p.field, p.object, p.flag, "the visit goes on by a press on it");
  // These tags must equal the names of the drop branches in the interaction layer, which choose
  // the next step by them.
  d.carries("TokenSlip", m.TokenSlip.get(), "VisitToken", "the key cabinet takes the token by it");
  d.carries("key", m.key.get(), "Lockerkey", "the visitor takes the key by it");
  d.carries("lockerOpenKey", m.lockerOpenKey.get(), "LockerOpenKey", "the locker's knob takes the key by it");
  // The visitor's walks: to the lift (the guard's talk has ended the walk
  // in), then, upstairs, into the locker hall.
  d.raisesWith("character", m.character.get(), {{"isEnter", false}, {"isGoingtowardLift", true}}, "ActiveLiftBtn",
               "the walk to the lift wakes its call button");
  d.raisesWith("character", m.character.get(),
               {{"isEnter", false}, {"isGoingtowardLift", true}, {"isEnterInlift", true}, {"isWalktowardLR", true}},
               "EnterInLockerRoom", "the walk in opens the locker hall");
  // CloseLift() is started by this event, so a clip without it would leave the visitor at the open
  // lift.
  d.raises("Lift", m.Lift.get(), "LiftDoorAnimation", "LiftDoorOpen", "the open lift takes the visitor up");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(LockerRoomManager) {
  // The shell's own fields come in through its describe(). The strings are the names that scene
  // data uses, so they must stay when a member is renamed. The talks, the visitor's two positions
  // and the scan texts are Required, and the upstairs scale must also lie within 0.01 and 100,
  // which rules out zero.
  t.base<TaskShell>(&TaskShell::describe)
      .check(&LockerRoomManager::checkData)
      .field("index", &LockerRoomManager::index)
      .field("i", &LockerRoomManager::i)
      .field("skip", &LockerRoomManager::skip)
      .field("objectToOpen", &LockerRoomManager::objectToOpen)
      .field("visitingToken", &LockerRoomManager::visitingToken)
      .field("Lockers", &LockerRoomManager::Lockers)
      .field("keycodeBtn", &LockerRoomManager::keycodeBtn)
      .field("keysIndication", &LockerRoomManager::keysIndication)
      .field("keysImage", &LockerRoomManager::keysImage)
      .field("text_1", &LockerRoomManager::text_1)
      .field("text_2", &LockerRoomManager::text_2)
      .field("text_3", &LockerRoomManager::text_3)
      .field("objectInBreifcase", &LockerRoomManager::objectInBreifcase)
      .field("objectKeepInLocker", &LockerRoomManager::objectKeepInLocker)
      .field("valuableClips", &LockerRoomManager::valuableClips)
      .field("tutorial", &LockerRoomManager::tutorial)
      .field("cilentRqt", &LockerRoomManager::cilentRqt)
      .field("managerResponse", &LockerRoomManager::managerResponse)
      .field("visitorText", &LockerRoomManager::visitorText)
      .field("guardText", &LockerRoomManager::guardText)
      .field("conversation", &LockerRoomManager::conversation, Required)
      .field("liftTalk", &LockerRoomManager::liftTalk, Required)
      .field("character", &LockerRoomManager::character)
      .field("visitorAtLift", &LockerRoomManager::visitorAtLift, Required)
      .field("visitorUpstairs", &LockerRoomManager::visitorUpstairs, Required)
      .field("visitorUpstairsScale", &LockerRoomManager::visitorUpstairsScale, Required.within(0.01, 100))
      .field("skipBtn", &LockerRoomManager::skipBtn)
      .field("TokenMachine", &LockerRoomManager::TokenMachine)
      .field("tokenMachineOutline", &LockerRoomManager::tokenMachineOutline)
      .field("TokenSlip", &LockerRoomManager::TokenSlip)
      .field("tokenKeyCollector", &LockerRoomManager::tokenKeyCollector)
      .field("keycupboard", &LockerRoomManager::keycupboard)
      .field("keycupboardP", &LockerRoomManager::keycupboardP)
      .field("keycodePanel", &LockerRoomManager::keycodePanel)
      .field("key", &LockerRoomManager::key)
      .field("Lift", &LockerRoomManager::Lift)
      .field("liftEntrance", &LockerRoomManager::liftEntrance)
      .field("lockerPanel", &LockerRoomManager::lockerPanel)
      .field("lockerFront", &LockerRoomManager::lockerFront)
      .field("lockerNumberPlate", &LockerRoomManager::lockerNumberPlate)
      .field("lockerNumberText", &LockerRoomManager::lockerNumberText)
      .field("lockerKnob", &LockerRoomManager::lockerKnob)
      .field("lockerKnobBase", &LockerRoomManager::lockerKnobBase)
      .field("lockerKnobKey", &LockerRoomManager::lockerKnobKey)
      .field("lockerOpenLeaf", &LockerRoomManager::lockerOpenLeaf)
      .field("lockerInterior", &LockerRoomManager::lockerInterior)
      .field("lockerDoor", &LockerRoomManager::lockerDoor)
      .field("lockerKeyTurn", &LockerRoomManager::lockerKeyTurn)
      .field("ItemAddParticle", &LockerRoomManager::ItemAddParticle)
      .field("KeyCollectorParticle", &LockerRoomManager::KeyCollectorParticle)
      .field("transition", &LockerRoomManager::transition)
      .field("LiftBtn", &LockerRoomManager::LiftBtn)
      .field("LiftBtnDiplay", &LockerRoomManager::LiftBtnDiplay)
      .field("LiftScreen", &LockerRoomManager::LiftScreen)
      .field("liftFloor", &LockerRoomManager::liftFloor)
      .field("floors", &LockerRoomManager::floors)
      .field("lockerReception", &LockerRoomManager::lockerReception)
      .field("lockerRoomOutsideUI", &LockerRoomManager::lockerRoomOutsideUI)
      .field("lockerRoomDoor", &LockerRoomManager::lockerRoomDoor)
      .field("keypadUI", &LockerRoomManager::keypadUI)
      .field("keypadBtn", &LockerRoomManager::keypadBtn)
      .field("keypadBase", &LockerRoomManager::keypadBase)
      .field("InstructionText", &LockerRoomManager::InstructionText)
      .field("scanningText", &LockerRoomManager::scanningText, Required)
      .field("scanDoneText", &LockerRoomManager::scanDoneText, Required)
      .field("fingerTutorial", &LockerRoomManager::fingerTutorial)
      .field("Scanner", &LockerRoomManager::Scanner)
      .field("enterInLockerRoom", &LockerRoomManager::enterInLockerRoom)
      .field("lockerRoomInsideUI", &LockerRoomManager::lockerRoomInsideUI)
      .field("lockerOpenKey", &LockerRoomManager::lockerOpenKey)
      .field("lockerInsideUI", &LockerRoomManager::lockerInsideUI)
      .field("lockerBackdrop", &LockerRoomManager::lockerBackdrop)
      .field("closedBriefcase", &LockerRoomManager::closedBriefcase)
      .field("briefcaseClasp", &LockerRoomManager::briefcaseClasp)
      .field("openBriefcase", &LockerRoomManager::openBriefcase)
      .field("Locker", &LockerRoomManager::Locker)
      .field("background", &LockerRoomManager::background)
      .field("lockerRoomOutsideBG", &LockerRoomManager::lockerRoomOutsideBG)
      .field("lockerSelectionBg", &LockerRoomManager::lockerSelectionBg)
      .field("lockerRoomInsideBG", &LockerRoomManager::lockerRoomInsideBG)
      .field("lockerBg", &LockerRoomManager::lockerBg)
      .field("hintPanel", &LockerRoomManager::hintPanel)
      .field("hintPanelText", &LockerRoomManager::hintPanelText)
      .field("PanelOpen", &LockerRoomManager::PanelOpen)
      .field("CompleteParticle", &LockerRoomManager::CompleteParticle)
      .op("GenerateToken", &LockerRoomManager::GenerateToken)
      .op("SkipGuardCilentCon", &LockerRoomManager::SkipGuardCilentCon)
      .op("GuardInstructionForLift", &LockerRoomManager::GuardInstructionForLift)
      .op("KeypadBtnClose", &LockerRoomManager::KeypadBtnClose)
      .op("OpenHint", &LockerRoomManager::OpenHint);
}
