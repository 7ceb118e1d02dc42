/*
 * Runs the lobby for one of two visitors, chosen in start() from a stored value. A new customer is
 * let in by a press on the door, walks in, and is carried on by clip events or a press on the
 * machine to LeftAnimation. A returning customer is pressed to walk to the chair, whose zone calls
 * OpenWaitingBar, and the cue shown there leads through GotoNextScene to the next scene. The role
 * branches at the end turn presses into these calls and reach the lobby through Instance, so they
 * do nothing until start() has set it.
 */
#include "lobby/GameManager.h"

#include "engine/DataCheck.h"
#include "flow/GameSoundManager.h"
#include "game/GameKeys.h"
#include "interaction/PressDragHandler.h"
#include "lobby/LobbyBits.h"

namespace bank {

using namespace lobby;

void GameManager::start() {
  Instance = this;
  ResetPos = {-12, -8, 0};
  ResetPosAgain = {-10, -3.5f, 0};
  show(tokenMachineCollider, false);
  // 1 means a returning customer and is put back to 0 at once, so the next start rings for a new
  // one. Any value other than 0 or 1 sets up neither visitor.
  int state = prefs().getInt(keys::Scenetwo);
  if (state == 1) {
    backToSceneOne();
    show(characterSprite, false);
    show(tutorialObjects.door, false);
    prefs().setInt(keys::Scenetwo, 0);
  } else if (state == 0) {
    ringBell();
    show(doorcollider, true);
    show(tutorialObjects.door, true);
  }
  if (auto* a = ads()) a->ShowBanner();
}

void GameManager::ringBell() {
  if (auto* s = sound()) s->DoorBellRing();
  if (GameSoundManager::instance) GameSoundManager::instance->PlayTapMachineSound();
}

// ---- the new customer ----

void GameManager::openDoorAnim() {
  showAll(doorHandles, false);
  // The bell (or whatever loops now) ends after its current pass.
  if (auto* s = sound(); s && s->audiosource) s->audiosource->setLoop(false);
  playClip(Door.get(), "DoorOpen");
  show(tutorialObjects.door, false);
  startSequence(customerComesIn());
}

// The front figure replaces the one outside 1.5 s after the door begins to open. These three flag
// values are the pose that checkData expects to raise frontAnimation, which sends the customer on
// to the machine.
Task GameManager::customerComesIn() {
  co_await wait(1.5);
  show(characterSprite, false);
  setFlag(characterAnim, "frontwalk", true);
  setFlag(characterAnim, "sitting", false);
  setFlag(characterAnim, "frontwalk_towardmachine", false);
  show(characterAnim, true);
  // Hidden since start(), so the machine's zone is out only once a new customer is inside.
  show(tokenMachineCollider, true);
}

// Called when the walking clip reaches the machine, before the side figure is shown in place of
// the front one.
void GameManager::SetLeftPos() {
  characterLeftAnim->setPosition(ResetPos);
  characterLeftAnim->setLocalEuler({0, -180, 0});  // mirrored: faces the machine
  characterLeftAnim->setLocalScale({2, 2, 2});
  setBoxCollider(characterLeftAnim, true);
}

void GameManager::LeftAnimation() {
  // LobbyWalkEvents::LeftPos switches this Animator off so that the figure stands still; it must
  // run again before the sidewalk flag can move it.
  setAnimator(characterLeftAnim, true);
  show(characterAnim, false);
  // Moved only after it is hidden, so the jump to ResetPosAgain is not seen.
  characterAnim->setPosition(ResetPosAgain);
  characterAnim->setLocalEuler({0, 0, 0});
  characterAnim->setLocalScale({1.7f, 1.7f, 1});
  show(characterLeftAnim, true);
  show(tutorialObjects.machine, false);
  setFlag(characterLeftAnim, "sidewalk", true);
}

// ---- the returning customer ----

bool GameManager::returningCustomer() const { return sittingChair && sittingChair->activeSelf(); }

// Showing the chair also makes returningCustomer() true, without which a press on the customer is
// ignored. The side figure starts at the same point as in SetLeftPos but with no turn, so it faces
// the other way.
void GameManager::backToSceneOne() {
  show(sittingChair, true);
  show(tutorialObjects.customer, true);
  characterLeftAnim->setPosition(ResetPos);
  characterLeftAnim->setLocalEuler({0, 0, 0});
  characterLeftAnim->setLocalScale({2, 2, 2});
  if (auto* g = characterLeftAnim->get<SortingGroup>()) g->order = 9;
  show(characterLeftAnim, true);
  setBoxCollider(characterLeftAnim, true);
  if (auto* s = sound()) s->PlayBeSeatedSound();
}

void GameManager::chWalkTowardChair() {
  show(tutorialObjects.customer, false);
  setAnimator(characterLeftAnim, true);
  // False does not stop the figure: with the Animator on, it selects the walk to the chair, while
  // true selects the walk to the machine.
  setFlag(characterLeftAnim, "sidewalk", false);
}

// Called at the end of the chair zone's sequence. Once shown, the cue leads to GotoNextScene
// either by a press or by its own event when the waiting time runs out.
void GameManager::OpenWaitingBar() {
  show(tutorialObjects.waitingCue, true);
  if (auto* s = sound()) s->PlayTimerInstructionSound();
}

void GameManager::GotoNextScene() { startSequence(Delay()); }

Task GameManager::Delay() {
  co_await wait(1);
  loadScene(scenes::CustomerService);
  logEvent("WaitingTimeEnd");
}

// The customer's walks go on by their clip events and the tag the machine's
// zone and the chair take them by; the door, the customer and the waiting
// cue are pressed for their roles, and the waiting time runs out by itself.
void GameManager::checkData(const GameManager& m, DataCheck& d) {
  d.startsShown("", m.gameObject(), "the lobby's steps start with it");
  // start() shows this collider for a new customer but does not hide it for a returning one, so it
  // has to be hidden in the scene data.
  d.startsHidden("doorcollider", m.doorcollider.get(), "the lobby shows the door to a new customer only");
  const SceneObject* walker = m.characterAnim.get();
  d.raisesWith("characterAnim", walker, {{"frontwalk", true}, {"sitting", false}, {"frontwalk_towardmachine", false}},
               "frontAnimation", "the customer walks in, then on towards the machine");
  // Both events belong to the same pose: LeftPos swaps in the side figure, and OpenTutorial shuts
  // the door and, a second later, starts the walk to the machine.
  for (const char* event : {"LeftPos", "OpenTutorial"})
    d.raisesWith("characterAnim", walker, {{"frontwalk", false}, {"sitting", false}, {"frontwalk_towardmachine", true}},
                 event, "at the machine the customer turns to it");
  d.carries("characterLeftAnim", m.characterLeftAnim.get(), kCustomerTag,
            "the machine's zone and the chair take the customer by it");
  d.movesWith("characterLeftAnim", m.characterLeftAnim.get(), {{"sidewalk", true}}, "the walk to the machine");
  d.movesWith("characterLeftAnim", m.characterLeftAnim.get(), {{"sidewalk", false}}, "the walk to the chair");
  checkRole(d, "doorcollider", m.doorcollider.get(), "isDoorClose", "the door lets the customer in");
  checkRole(d, "machinecollider", m.machinecollider.get(), "isMachineTab", "the customer goes to the machine");
  checkRole(d, "characterLeftAnim", m.characterLeftAnim.get(), "isCharWalk", "the returning customer takes a seat");
  checkRole(d, "tutorialObjects/waitingCue", m.tutorialObjects.waitingCue.get(), "isGoToCounter",
            "the waiting cue calls the customer");
  d.raisesOnShow("tutorialObjects/waitingCue", m.tutorialObjects.waitingCue.get(), "GotoNextScene",
                 "the waiting time runs out by itself");
}

// ---- the lobby's role flags ----

namespace {

GameManager* liveLobby() { return GameManager::Instance.live(); }

SpriteRoleBranch doorBranch("isDoorClose", [](PressDragHandler& h) {
  GameManager* gm = liveLobby();
  if (!gm) return;
  // Hidden first, so that the door takes one press and the opening sequence is not started twice.
  show(gm->doorcollider, false);
  if (auto* s = sound()) s->SlidingDoorSound();
  h.playClick();
  gm->openDoorAnim();
  logEvent("ClickOnOpenDoor");
});

// Does at once what LobbyWalkEvents::OpenTutorial does after its wait: the machine's own box goes
// off, the token zone's box goes on, and the side figure starts walking.
SpriteRoleBranch machineBranch("isMachineTab", [](PressDragHandler& h) {
  GameManager* gm = liveLobby();
  if (!gm) return;
  setBoxCollider(gm->machinecollider, false);
  setBoxCollider(gm->tokenMachineCollider, true);
  h.playClick();
  gm->LeftAnimation();
  logEvent("TapOnTicketCounter");
});

SpriteRoleBranch charWalkBranch("isCharWalk", [](PressDragHandler& h) {
  GameManager* gm = liveLobby();
  // The new customer on the way to the machine is pressable too; sending
  // them to the chair, which is not out, would strand them.
  if (!gm || !gm->returningCustomer()) return;
  if (auto* s = sound()) s->ButtonSoundClip();
  h.playClickAt(gm->sittingChair.get());
  gm->chWalkTowardChair();
});

SpriteRoleBranch goToCounterBranch("isGoToCounter", [](PressDragHandler& h) {
  GameManager* gm = liveLobby();
  if (!gm) return;
  if (auto* s = sound()) {
    s->ButtonSoundClip();
    s->ButtonSoundClip();
  }
  h.playClickAt(gm->tutorialObjects.waitingCue.get());
  gm->GotoNextScene();
});

}  // namespace

}  // namespace bank

using namespace bank;

// GotoNextScene is also named as a string in checkData, so a rename here has to be made there too.
BANK_COMPONENT(GameManager) {
  t.check(&GameManager::checkData)
      .field("tutorialObjects", &GameManager::tutorialObjects)
      .field("Door", &GameManager::Door)
      .field("doorHandles", &GameManager::doorHandles)
      .field("characterSprite", &GameManager::characterSprite)
      .field("characterAnim", &GameManager::characterAnim)
      .field("characterLeftAnim", &GameManager::characterLeftAnim)
      .field("tokenMachineCollider", &GameManager::tokenMachineCollider)
      .field("machinecollider", &GameManager::machinecollider)
      .field("doorcollider", &GameManager::doorcollider)
      .field("sittingChair", &GameManager::sittingChair)
      .field("seatPoint", &GameManager::seatPoint)
      .field("transition", &GameManager::transition)
      .op("openDoorAnim", &GameManager::openDoorAnim)
      .op("LeftAnimation", &GameManager::LeftAnimation)
      .op("chWalkTowardChair", &GameManager::chWalkTowardChair)
      .op("GotoNextScene", &GameManager::GotoNextScene)
      .op("SetLeftPos", &GameManager::SetLeftPos)
      .op("OpenWaitingBar", &GameManager::OpenWaitingBar)
      .op("backToSceneOne", &GameManager::backToSceneOne)
      .op("ringBell", &GameManager::ringBell)
      .op("Delay", &GameManager::Delay);
}
