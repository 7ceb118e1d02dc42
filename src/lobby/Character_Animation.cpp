/*
 * Switches the customer between the front and side figures as the walk to the machine proceeds.
 * frontAnimation shows the front figure walking, LeftPos replaces it with the still side figure,
 * and OpenTutorial shuts the door and starts that figure walking. Each changes objects held by
 * GameManager and does nothing without one.
 */
#include "lobby/Character_Animation.h"

#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"

namespace bank {

using namespace lobby;

// Through the door: on towards the machine.
void Character_Animation::frontAnimation() {
  auto& gm = GameManager::Instance;
  if (!gm) return;
  show(gm->characterLeftAnim, false);
  setFlag(gm->characterAnim, "frontwalk", false);
  setFlag(gm->characterAnim, "sitting", false);
  setFlag(gm->characterAnim, "frontwalk_towardmachine", true);
  show(gm->characterAnim, true);
}

// At the machine: the side figure takes over, standing still.
void Character_Animation::LeftPos() {
  auto& gm = GameManager::Instance;
  if (!gm) return;
  gm->SetLeftPos();
  show(gm->characterAnim, false);
  // The animator stays off until LeftAnimation switches it on, so the figure holds still.
  setAnimator(gm->characterLeftAnim, false);
  show(gm->characterLeftAnim, true);
}

Task Character_Animation::OpenTutorial() {
  Ref<GameManager> gm = GameManager::Instance;
  if (!gm) co_return;
  playClip(gm->Door.get(), "DoorClose");
  if (auto* s = sound()) s->SlidingDoorSound();
  co_await wait(1);
  // The lobby may have gone during the wait.
  if (!gm) co_return;
  setBoxCollider(gm->machinecollider, false);
  setBoxCollider(gm->tokenMachineCollider, true);
  gm->LeftAnimation();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Character_Animation) {
  t.op("frontAnimation", &Character_Animation::frontAnimation)
      .op("LeftPos", &Character_Animation::LeftPos)
      .op("OpenTutorial", &Character_Animation::OpenTutorial);
}
