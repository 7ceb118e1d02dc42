#include "lockerroom/LockerRoomManager.h"

#include <algorithm>
#include <numeric>

#include "ads/AdsManager.h"
#include "flow/GameKeys.h"
#include "flow/SoundManager.h"
#include "lockerroom/AddItemInLocker.h"
#include "platform/Animation.h"
#include "platform/DataCheck.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace bank {

namespace {

AdsManager* ads() { return AdsManager::instance ? AdsManager::instance.get() : nullptr; }
SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }

void setCollider(SceneObject* o, bool on) {
  if (o)
    if (auto* c = o->get<Collider2D>()) c->setEnabled(on);
}
// The highlight of an object: its own outline, or the one of the picture
// inside it (pressable objects keep theirs on a child, so that a release
// does not light them again).
void setHighlight(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
  else if (auto* inner = o->getInChildren<Outline>()) inner->setEnabled(on);
}
void setShown(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void moveOnto(const Ref<ParticleSystem>& p, SceneObject* target) {
  if (p && target) p->moveTo(target->position());
}
void play(const Ref<ParticleSystem>& p) {
  if (p) p->play();
}
void stop(const Ref<ParticleSystem>& p) {
  if (p) p->stop();
}
Text* textOf(SceneObject* o) { return o ? o->get<Text>() : nullptr; }
void setText(SceneObject* o, const std::string& s) {
  if (Text* t = textOf(o)) t->text = s;
}
SceneObject* entry(const std::vector<Obj>& list, int k) {
  return k >= 0 && k < int(list.size()) ? list[size_t(k)].get() : nullptr;
}
void interstitial(int location, Continuation then) {
  if (auto* a = ads()) a->LoadAndShowInterstitial(false, location, 4, std::move(then), 0.1f);
  else if (then) then();
}

}  // namespace

int LockerRoomManager::valuableSlot(const std::string& tag) {
  for (int k = 0; k < 8; ++k)
    if (tag == kValuableTags[k]) return k;
  return -1;
}

SceneObject* LockerRoomManager::hintObject(int k) const { return entry(tutorial, k); }

void LockerRoomManager::hint(int k, bool on) { setShown(hintObject(k), on); }

void LockerRoomManager::characterFlag(const char* flag, bool on) {
  if (character)
    if (auto* a = character->get<Animator>()) a->setBool(flag, on);
}

// ---- scene start ----

void LockerRoomManager::start() {
  // The locker room becomes the instance when it starts, and logs its start
  // only once its valuables are in place.
  becomeInstance();
  AddItemInLocker::Itemcounter = 0;
  if (auto* a = ads()) a->ShowBanner();
  conversation_ = startSequence(Conversation());
  // A locker other than the editor's value.
  Random& r = engine().random();
  int drawn = index;
  while (drawn == index) drawn = r.range(0, 12);
  index = drawn;
  i = index;
  setKeyCupBoard();
  setKeyHooks();
  characterFlag("isEnter", true);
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
  for (size_t p = 0; p < positions.size(); ++p)
    std::swap(positions[p], positions[size_t(r.range(int(p), int(positions.size())))]);
  for (int k = 0; k < objectToOpen; ++k) {
    setShown(entry(objectInBreifcase, positions[size_t(k)]), true);
    setShown(entry(objectKeepInLocker, positions[size_t(k)]), true);
  }
}

void LockerRoomManager::setKeyCupBoard() {
  const std::string label = lockerLabel();
  if (text_1) text_1->text = label.substr(0, 1);
  if (text_2) text_2->text = label.substr(1, 1);
  if (text_3) text_3->text = label.substr(2, 1);
  if (SceneObject* plate = lockerPanel->child(2)) setText(plate->child(0), label);
  SceneObject* mine = entry(Lockers, index);
  setCollider(mine, true);
  setHighlight(mine, true);
  if (SceneObject* h = hintObject(5); h && mine) h->setPosition(mine->position());
  moveOnto(ItemAddParticle, mine);
}

void LockerRoomManager::setKeyHooks() {
  skip = index;
  Ref<LockerRoomManager> self(this);
  for (size_t j = 0; j < keycodeBtn.size(); ++j) {
    auto* b = keycodeBtn[j] ? keycodeBtn[j]->get<Button>() : nullptr;
    if (!b) continue;
    b->onClick.removeAllListeners();
    if (int(j) == skip)
      b->onClick.addListener([self] {
        // One right key: a second press while the cabinet closes would hand
        // out a second key.
        if (!self || self->rightKeyTaken_) return;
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

void LockerRoomManager::setBubbleText(SceneObject* bubble, const std::string& text) {
  if (SceneObject* pic = bubble ? bubble->child(0) : nullptr) setText(pic->child(0), text);
}

void LockerRoomManager::showBubble(SceneObject* bubble, const char* clip, bool visitor, int n) {
  setShown(bubble, true);
  playClip(bubble, clip);
  if (auto* s = sound()) visitor ? s->VisitorAskingForLockerroom(n) : s->GuardResponses(n);
}

Task LockerRoomManager::Conversation() {
  SceneObject* visitor = cilentRqt.get();
  SceneObject* guard = managerResponse.get();
  co_await wait(4);
  setBubbleText(visitor, kVisitorHello);
  co_await wait(1.2);
  showBubble(visitor, "Task", true, 0);
  co_await wait(2);
  setBubbleText(guard, kGuardAsks);
  co_await wait(1.5);
  setShown(visitor, false);
  showBubble(guard, "Response", false, 0);
  co_await wait(2);
  setShown(guard, false);
  // The bare index, not the locker's label.
  setBubbleText(visitor, std::string(kVisitorNumber) + std::to_string(index));
  co_await wait(1.2);
  showBubble(visitor, "Task", true, 1);
  co_await wait(2.5);
  setShown(visitor, false);
  setBubbleText(guard, kGuardChecks);
  co_await wait(0.5);
  showBubble(guard, "Response", false, 1);
  co_await wait(2);
  setShown(guard, false);
  setBubbleText(guard, kGuardToken);
  co_await wait(0.5);
  showBubble(guard, "Response", false, 2);
  co_await wait(5);
  setShown(guard, false);
  setBubbleText(visitor, kVisitorThanks);
  co_await wait(0.5);
  showBubble(visitor, "Task", true, 2);
  co_await wait(2);
  setShown(visitor, false);
  setBubbleText(guard, kGuardOrder);
  co_await wait(0.5);
  showBubble(guard, "Response", false, 3);
  co_await wait(2.5);
  setShown(guard, false);
  setBubbleText(visitor, kVisitorSure);
  co_await wait(0.5);
  showBubble(visitor, "Task", true, 3);
  co_await wait(2);
  setShown(visitor, false);
  setBubbleText(guard, kGuardBye);
  co_await wait(0.5);
  showBubble(guard, "Response", false, 4);
  co_await wait(2);
  setShown(guard, false);
  co_await wait(0.3);
  activateTokenMachine();
  co_await wait(0.2);
  if (auto* s = sound()) s->PlayTapMachineSound();
}

void LockerRoomManager::activateTokenMachine() {
  setShown(skipBtn.get(), false);
  moveOnto(ItemAddParticle, TokenMachine.get());
  setCollider(TokenMachine.get(), true);
  if (auto* h = TokenMachine->getByTypeName("spriteClickManager")) h->setEnabled(true);
  hint(2, true);
  setHighlight(tokenMachineOutline.get(), true);
}

void LockerRoomManager::GenerateToken() {
  // Only the talk: the shell's pause sequences on this object carry on.
  stopSequence(conversation_);
  conversation_ = 0;
  setShown(cilentRqt.get(), false);
  setShown(managerResponse.get(), false);
  activateTokenMachine();
  if (auto* s = sound()) s->PlayTapMachineSound();
}

void LockerRoomManager::SkipGuardCilentCon() {
  if (auto* a = ads()) {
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
  setCollider(TokenSlip.get(), true);
  if (auto* h = TokenSlip->getByTypeName("spriteClickManager")) h->setEnabled(true);
  if (auto* t = TokenSlip->get<Tweens>()) t->setEnabled(true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(TokenSlip.get(), "TokenIndication");
  hint(11, true);
  moveOnto(ItemAddParticle, keycupboard.get());
  setShown(tokenKeyCollector.get(), true);
  play(KeyCollectorParticle);
}

void LockerRoomManager::TokenHandedOver() {
  setShown(TokenSlip.get(), false);
  hint(11, false);
  setHighlight(keycupboardP.get(), true);
  setCollider(keycupboard.get(), true);
  stop(KeyCollectorParticle);
  hint(0, true);
}

Task LockerRoomManager::OpenKeycodePanel() {
  if (auto* a = ads()) a->HideBanner();
  play(ItemAddParticle);
  co_await wait(1);
  setShown(keycodePanel.get(), true);
  tweenRestart(entry(keysIndication, index), "KeyScale");
  tweenRestart(entry(keysImage, index), "KeyRot");
  if (SceneObject* tag = entry(keysIndication, index))
    if (Text* t = textOf(tag->child(0))) t->color = {0, 1, 0, 1};
  setHighlight(keycupboard.get(), false);
  moveOnto(ItemAddParticle, Lift.get());
}

void LockerRoomManager::setDigitsColour(Color c) {
  for (auto* t : {text_1.get(), text_2.get(), text_3.get()})
    if (t) t->color = c;
}

void LockerRoomManager::WrongKey() {
  setDigitsColour({1, 0, 0, 1});
  if (auto* s = sound()) s->wrongAnsSoundClip();
}

Task LockerRoomManager::CloseKeycodePanel() {
  setDigitsColour({0, 1, 0, 1});
  if (auto* s = sound()) s->RightAnsSoundClip();
  co_await wait(1);
  setShown(keycodePanel.get(), false);
  if (auto* a = ads()) a->ShowBanner();
  co_await wait(0.2);
  if (auto* s = sound()) s->PlayItemOpenSound();
  setShown(key.get(), true);
  play(KeyCollectorParticle);
  hint(1, true);
}

void LockerRoomManager::KeyHandedOver() {
  stop(KeyCollectorParticle);
  setShown(key.get(), false);
  hint(1, false);
  interstitial(19, continuation(this, &LockerRoomManager::GuardInstructionForLift));
}

void LockerRoomManager::GuardInstructionForLift() { startSequence(GuardInstruction()); }

Task LockerRoomManager::GuardInstruction() {
  co_await wait(0.5);
  setBubbleText(managerResponse.get(), kGuardLift);
  showBubble(managerResponse.get(), "Response", false, 5);
  co_await wait(2);
  setShown(managerResponse.get(), false);
  if (!transition.empty()) playTransition(transition.front());
  co_await wait(2);
  setShown(character.get(), false);
  characterFlag("isEnter", false);
  character->setPosition({-9.29f, -11, 0});
  character->setEuler({0, 0, 0});
  co_await wait(0.5);
  setShown(character.get(), true);
  setShown(tokenKeyCollector.get(), false);
  setCollider(Lift->child(0), true);
  hint(12, true);
}

// ---- the lift ----

Task LockerRoomManager::characterMoveTowardLift() {
  play(ItemAddParticle);
  hint(12, false);
  co_await wait(0.5);
  characterFlag("isGoingtowardLift", true);
  moveOnto(ItemAddParticle, LiftBtn.get());
}

void LockerRoomManager::ActiveLiftBtn() {
  setShown(LiftBtn.get(), true);
  setCollider(LiftBtn.get(), true);
  setHighlight(LiftBtnDiplay.get(), true);
  tweenPlay(LiftBtn.get(), "ActiveBtn");
  hint(3, true);
}

Task LockerRoomManager::OpenLift() {
  SceneObject* floor = LiftScreen->child(0);
  characterFlag("isGoindtowardLift", false);
  co_await wait(0.7);
  for (const char* f : {"3", "2", "1"}) {
    setText(floor, f);
    if (auto* s = sound()) s->PlayLiftFloorSound();
    co_await wait(0.7);
  }
  setText(floor, "G");
  if (auto* s = sound()) s->PlayLiftBellSound();
  co_await wait(0.7);
  if (auto* s = sound()) s->PlayLiftDoorSound();
  co_await wait(0.3);
  playClip(Lift.get(), "LiftDoorAnimation");
  co_await wait(1.5);
  moveOnto(ItemAddParticle, lockerRoomOutsideUI->child(0));
}

Task LockerRoomManager::CloseLift() {
  SceneObject* floor = LiftScreen->child(0);
  characterFlag("isEnterInlift", true);
  co_await wait(4.5);
  if (auto* s = sound()) s->PlayLiftDoorSound();
  co_await wait(0.5);
  playClip(Lift.get(), "LiftCloseDoorAnimation");
  co_await wait(1.5);
  for (const char* f : {"G", "1", "2"}) {
    setText(floor, f);
    if (auto* s = sound()) s->PlayLiftFloorSound();
    co_await wait(0.7);
  }
  setText(floor, "3");
  if (auto* s = sound()) s->PlayLiftBellSound();
  co_await wait(0.3);
  if (background) background->sprite = lockerRoomOutsideBG;
  setShown(lockerReception.get(), false);
  setShown(character.get(), false);
  if (auto* a = ads()) a->HideBanner();
  character->setPosition({-5.63f, -11.5f, 0});
  character->setEuler({0, 0, 0});
  character->setLocalScale({2.3f, 2.3f, 2.3f});
  setShown(lockerRoomOutsideUI.get(), true);
  setShown(keypadUI.get(), true);
  OpenHint();
  setShown(character.get(), true);
}

void LockerRoomManager::OpenHint() {
  if (fingersOnScreen() > 1) return;
  if (auto* s = sound()) s->ButtonSoundClip();
  // The code the visitor was given.
  setText(hintPanel->child(0), visitingToken);
  if (!PanelOpen) startSequence(HintPanelShown());
}

Task LockerRoomManager::HintPanelShown() {
  PanelOpen = true;
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(hintPanel.get(), "Open");
  co_await wait(2.5);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(hintPanel.get(), "Close");
  PanelOpen = false;
}

// ---- the keypad and the thumb scan ----

void LockerRoomManager::VisitingTokenAccepted() {
  setShown(InstructionText.get(), true);
  tweenPlay(InstructionText.get(), "ScanText");
  setShown(fingerTutorial.get(), true);
  setShown(Scanner.get(), true);
  KeypadBtnClose();
}

void LockerRoomManager::KeypadBtnClose() {
  for (auto& k : keypadBtn)
    if (auto* b = k ? k->get<Button>() : nullptr) b->interactable = false;
}

Task LockerRoomManager::ScaningThumb() {
  setShown(Scanner.get(), false);
  co_await wait(0.5);
  setText(InstructionText.get(), kScanning);
  playClip(keypadBase.get(), "Scaning");
  if (auto* s = sound()) s->PlayScanningSound();
  co_await wait(2);
  setShown(fingerTutorial.get(), false);
  tweenPause(InstructionText.get(), "ScanText");
  setText(InstructionText.get(), kScanDone);
  if (auto* s = sound()) s->PlayVerificationSound();
  co_await wait(1);
  setShown(keypadUI.get(), false);
  interstitial(9, nullptr);
  SceneObject* door = lockerRoomOutsideUI->child(0);
  setHighlight(door, true);
  setCollider(door, true);
  hint(4, true);
}

// ---- the locker room ----

Task LockerRoomManager::OpenLockerRoomInsideUI() {
  SceneObject* door = lockerRoomOutsideUI->child(0);
  setCollider(door, false);
  setHighlight(door, false);
  hint(4, false);
  co_await wait(0.2);
  if (auto* a = door->get<Animator>()) a->setBool("isLRopen", true);
  co_await wait(1);
  moveOnto(ItemAddParticle, enterInLockerRoom.get());
  setShown(enterInLockerRoom.get(), true);
  hint(4, true);
}

void LockerRoomManager::GoInsideLockerRoom() {
  hint(4, false);
  setShown(enterInLockerRoom.get(), false);
  characterFlag("isWalktowardLR", true);
}

void LockerRoomManager::EnterInLockerRoom() {
  setShown(character.get(), false);
  setShown(lockerRoomOutsideUI.get(), false);
  if (background) background->sprite = lockerSelectionBg;
  setShown(lockerRoomInsideUI.get(), true);
  hint(5, true);
}

void LockerRoomManager::OpenLockWithKey() {
  if (auto* a = ads()) a->ShowBanner();
  setShown(lockerRoomInsideUI.get(), false);
  hint(5, false);
  if (background) background->sprite = lockerRoomInsideBG;
  setShown(lockerPanel.get(), true);
  tweenPlay(lockerPanel->child(0), "LockerActive");
  tweenPlay(lockerPanel->child(2), "LockerNumberActivate");
  tweenPlay(lockerPanel->child(3), "NobActivate");
  tweenPlay(lockerPanel->child(4), "NobBaseActivate");
  setShown(lockerOpenKey.get(), true);
  tweenPlay(lockerOpenKey.get(), "Openkey");
}

Task LockerRoomManager::ActiveKey() {
  co_await wait(1);
  // A key already in the knob needs no hint.
  if (keyInKnob_) co_return;
  hint(9, true);
  setHighlight(lockerOpenKey.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(lockerOpenKey.get(), "Activekey");
  co_await wait(1);
}

Task LockerRoomManager::KeyInNob() {
  keyInKnob_ = true;
  hint(9, false);
  co_await wait(0.5);
  setShown(lockerPanel->child(1), true);
  co_await wait(0.5);
  playClip(lockerPanel.get(), "KeyInNob");
  if (auto* s = sound()) s->PlayKeyrotationSound();
}

void LockerRoomManager::OpenLockerInsideUI() {
  setShown(character.get(), false);
  hint(10, false);
  setShown(lockerPanel->child(7), false);
  setShown(lockerPanel->child(8), false);
  setShown(lockerPanel.get(), false);
  if (background) background->sprite = lockerBg;
  setShown(lockerInsideUI.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(lockerInsideUI->child(0), "Active");
  tweenPlay(lockerInsideUI->child(1), "ActiveBriefcase");
  hint(8, true);
}

void LockerRoomManager::OpenBreifcase() {
  SceneObject* closed = lockerInsideUI->child(1);
  setCollider(closed ? closed->child(0) : nullptr, false);
  hint(8, false);
  setShown(closed, false);
  setShown(lockerInsideUI->child(2), true);
  hint(6, true);
}

Task LockerRoomManager::closeLockerInsideUI() {
  SceneObject* closed = lockerInsideUI->child(1);
  co_await wait(1);
  if (auto* s = sound()) s->PlayBreifcaseTSound();
  tweenPlay(lockerInsideUI->child(0), "Return");
  setCollider(closed ? closed->child(0) : nullptr, false);
  setShown(lockerInsideUI->child(2), false);
  setShown(closed, true);
  co_await wait(1);
  tweenPlay(closed, "ReturnBreifcase");
  co_await wait(1);
  interstitial(8, nullptr);
  if (background) background->sprite = lockerRoomInsideBG;
  setShown(lockerPanel.get(), true);
  co_await wait(0.5);
  tweenPlay(lockerPanel->child(0), "LockerActive");
  tweenPlay(lockerPanel->child(2), "LockerNumberActivate");
  tweenPlay(lockerPanel->child(3), "NobActivate");
  tweenPlay(lockerPanel->child(4), "NobBaseActivate");
  tweenPlay(lockerPanel->child(3), "NobActivate");
  for (size_t c : {0, 2, 3, 4}) setShown(lockerPanel->child(c), false);
  co_await wait(1);
  SceneObject* door = lockerPanel->child(10);
  setShown(door, true);
  setCollider(door, true);
  hint(10, true);
}

Task LockerRoomManager::CloseLockerInside() {
  co_await wait(0.5);
  playClip(lockerPanel.get(), "OpenLocker");
  co_await wait(0.5);
  setCollider(lockerPanel->child(11), true);
  hint(13, true);
}

Task LockerRoomManager::CloseLockerWithKey() {
  setCollider(lockerPanel->child(11), false);
  co_await wait(0.5);
  if (auto* s = sound()) s->PlayKeyrotationSound();
  playClip(lockerPanel.get(), "KeyOutNob");
  co_await wait(0.5);
  play(CompleteParticle);
  if (auto* s = sound()) s->levelcompleteSoundClip();
  co_await wait(2);
  stop(CompleteParticle);
  loadScene(scenes::LevelComplete);
}

// Twelve lockers with their hooks, every hint, the eight valuables in their
// places, and the clip events the visit goes on by.
void LockerRoomManager::checkData(const LockerRoomManager& m, DataCheck& d) {
  constexpr const char* twelve = "one for each locker, 101 to 112";
  d.exactly("Lockers", m.Lockers, 12, twelve);
  d.exactly("keycodeBtn", m.keycodeBtn, 12, twelve);
  d.exactly("keysIndication", m.keysIndication, 12, twelve);
  d.exactly("keysImage", m.keysImage, 12, twelve);
  d.exactly("tutorial", m.tutorial, 14, "one for each hint of the visit");
  if (m.objectToOpen != 4)
    d.fail("objectToOpen", "must be 4: the fourth valuable placed in the locker sends the briefcase back");
  d.exactly("objectKeepInLocker", m.objectKeepInLocker, 8, "a place for each valuable");
  if (d.exactly("objectInBreifcase", m.objectInBreifcase, 8, "one for each valuable"))
    for (size_t p = 0; p < 8; ++p) {
      const SceneObject* o = m.objectInBreifcase[p].get();
      if (o && o->tag != kValuableTags[p])
        d.fail("objectInBreifcase", p,
               "'" + o->path() + "' must carry the tag " + kValuableTags[p] + ": the locker takes it by its tag");
    }
  d.raises("character", m.character.get(), "", "ActiveLiftBtn", "the walk to the lift wakes its call button");
  d.raises("character", m.character.get(), "", "EnterInLockerRoom", "the walk in opens the locker hall");
  d.raises("Lift", m.Lift.get(), "", "LiftDoorOpen", "the open lift takes the visitor up");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(LockerRoomManager) {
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
      .field("tutorial", &LockerRoomManager::tutorial)
      .field("cilentRqt", &LockerRoomManager::cilentRqt)
      .field("managerResponse", &LockerRoomManager::managerResponse)
      .field("character", &LockerRoomManager::character)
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
      .field("lockerPanel", &LockerRoomManager::lockerPanel)
      .field("ItemAddParticle", &LockerRoomManager::ItemAddParticle)
      .field("KeyCollectorParticle", &LockerRoomManager::KeyCollectorParticle)
      .field("transition", &LockerRoomManager::transition)
      .field("LiftBtn", &LockerRoomManager::LiftBtn)
      .field("LiftBtnDiplay", &LockerRoomManager::LiftBtnDiplay)
      .field("LiftScreen", &LockerRoomManager::LiftScreen)
      .field("lockerReception", &LockerRoomManager::lockerReception)
      .field("lockerRoomOutsideUI", &LockerRoomManager::lockerRoomOutsideUI)
      .field("keypadUI", &LockerRoomManager::keypadUI)
      .field("keypadBtn", &LockerRoomManager::keypadBtn)
      .field("keypadBase", &LockerRoomManager::keypadBase)
      .field("InstructionText", &LockerRoomManager::InstructionText)
      .field("fingerTutorial", &LockerRoomManager::fingerTutorial)
      .field("Scanner", &LockerRoomManager::Scanner)
      .field("enterInLockerRoom", &LockerRoomManager::enterInLockerRoom)
      .field("lockerRoomInsideUI", &LockerRoomManager::lockerRoomInsideUI)
      .field("lockerOpenKey", &LockerRoomManager::lockerOpenKey)
      .field("lockerInsideUI", &LockerRoomManager::lockerInsideUI)
      .field("Locker", &LockerRoomManager::Locker)
      .field("background", &LockerRoomManager::background)
      .field("lockerRoomOutsideBG", &LockerRoomManager::lockerRoomOutsideBG)
      .field("lockerSelectionBg", &LockerRoomManager::lockerSelectionBg)
      .field("lockerRoomInsideBG", &LockerRoomManager::lockerRoomInsideBG)
      .field("lockerBg", &LockerRoomManager::lockerBg)
      .field("hintPanel", &LockerRoomManager::hintPanel)
      .field("PanelOpen", &LockerRoomManager::PanelOpen)
      .field("CompleteParticle", &LockerRoomManager::CompleteParticle)
      .op("GenerateToken", &LockerRoomManager::GenerateToken)
      .op("SkipGuardCilentCon", &LockerRoomManager::SkipGuardCilentCon)
      .op("GuardInstructionForLift", &LockerRoomManager::GuardInstructionForLift)
      .op("KeypadBtnClose", &LockerRoomManager::KeypadBtnClose)
      .op("OpenHint", &LockerRoomManager::OpenHint);
}
