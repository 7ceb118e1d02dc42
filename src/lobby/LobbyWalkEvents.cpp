#include "lobby/LobbyWalkEvents.h"

#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"

namespace bank {

using namespace lobby;

// Through the door: on towards the machine.
void LobbyWalkEvents::frontAnimation() {
  auto& gm = GameManager::Instance;
  if (!gm) return;
  show(gm->characterLeftAnim, false);
  setFlag(gm->characterAnim, "frontwalk", false);
  setFlag(gm->characterAnim, "sitting", false);
  setFlag(gm->characterAnim, "frontwalk_towardmachine", true);
  show(gm->characterAnim, true);
}

// At the machine: the side figure takes over, standing still.
void LobbyWalkEvents::LeftPos() {
  auto& gm = GameManager::Instance;
  if (!gm) return;
  gm->SetLeftPos();
  show(gm->characterAnim, false);
  setAnimator(gm->characterLeftAnim, false);
  show(gm->characterLeftAnim, true);
}

Task LobbyWalkEvents::OpenTutorial() {
  Ref<GameManager> gm = GameManager::Instance;
  if (!gm) co_return;
  playClip(gm->Door.get(), "DoorClose");
  if (auto* s = sound()) s->SlidingDoorSound();
  co_await wait(1);
  if (!gm) co_return;
  setBoxCollider(gm->machinecollider, false);
  setBoxCollider(gm->tokenMachineCollider, true);
  gm->LeftAnimation();
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("Character_Animation", "LobbyWalkEvents");

BANK_COMPONENT(LobbyWalkEvents) {
  t.op("frontAnimation", &LobbyWalkEvents::frontAnimation)
      .op("LeftPos", &LobbyWalkEvents::LeftPos)
      .op("OpenTutorial", &LobbyWalkEvents::OpenTutorial);
}
