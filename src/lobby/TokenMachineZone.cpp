/*
 * Takes the customer from the lobby to the token machine: the trigger lets only the customer's tag
 * through, and handOver() plays the first transition, waits two seconds and loads the scene.
 */
#include "lobby/TokenMachineZone.h"

#include "engine/DataCheck.h"
#include "engine/Effects.h"
#include "game/GameKeys.h"
#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"

namespace bank {

void TokenMachineZone::onTriggerEnter(SceneObject& other) {
  if (other.tag != lobby::kCustomerTag) return;
  startSequence(handOver());
}

Task TokenMachineZone::handOver() {
  // Without a live GameManager or a transition the picture is skipped, but the wait and the load
  // still follow.
  if (auto& gm = GameManager::Instance; gm && !gm->transition.empty()) playTransition(gm->transition[0]);
  co_await wait(2);
  loadScene(scenes::TokenGenerationScene);
  prefs().setInt(keys::Scenetwo, 1);
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("openSceneTwo", "TokenMachineZone");

BANK_COMPONENT(TokenMachineZone) {
  t.check([](const TokenMachineZone&, DataCheck& d) {
    d.carried(lobby::kCustomerTag, "the customer walking into the zone is taken to the token machine");
  });
}
