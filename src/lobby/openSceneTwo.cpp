/*
 * Sends the customer who enters the zone on to the token scene: the tag is tested first, then
 * handOver() plays a transition, if there is one, and loads the scene two seconds later.
 */
#include "lobby/openSceneTwo.h"

#include "game/GameKeys.h"
#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"
#include "platform/DataCheck.h"
#include "platform/Effects.h"

namespace bank {

void openSceneTwo::onTriggerEnter(SceneObject& other) {
  if (other.tag != lobby::kCustomerTag) return;
  startSequence(handOver());
}

Task openSceneTwo::handOver() {
  if (auto& gm = GameManager::Instance; gm && !gm->transition.empty()) playTransition(gm->transition[0]);
  // Gives the transition its time; the load would cut it off.
  co_await wait(2);
  loadScene(scenes::TokenGenerationScene);
  prefs().setInt(keys::Scenetwo, 1);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(openSceneTwo) {
  t.check([](const openSceneTwo&, DataCheck& d) {
    d.carried(lobby::kCustomerTag, "the customer walking into the zone is taken to the token machine");
  });
}
