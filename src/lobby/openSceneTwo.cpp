/*
 * Starts the transition when an object tagged Character enters the zone, then loads the token
 * machine scene and marks Scenetwo in the prefs.
 */
#include "lobby/openSceneTwo.h"

#include "game/GameKeys.h"
#include "lobby/GameManager.h"
#include "platform/Effects.h"

namespace bank {

void openSceneTwo::onTriggerEnter(SceneObject& other) {
  if (other.tag != "Character") return;
  startSequence(handOver());
}

Task openSceneTwo::handOver() {
  if (auto& gm = GameManager::Instance; gm && !gm->transition.empty()) playTransition(gm->transition[0]);
  // Gives the transition time to play.
  co_await wait(2);
  loadScene(scenes::TokenGenerationScene);
  prefs().setInt(keys::Scenetwo, 1);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(openSceneTwo) {}
