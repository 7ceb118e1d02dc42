/*
 * Receives the token by its tag, answers with a sound and particles, and loads the main game once
 * collect() has hidden the token.
 */
#include "lobby/tokenReciever.h"

#include "game/GameKeys.h"
#include "lobby/LobbyBits.h"
#include "lobby/tokenGeneratorManager.h"
#include "platform/DataCheck.h"

namespace bank {

using namespace lobby;

void tokenReciever::onTriggerEnter(SceneObject& other) {
  if (other.tag == kTokenTag) {
    if (auto* s = sound()) s->colliderSoundClip();
    if (onCollisionParticle) onCollisionParticle->play();
    if (auto* m = tokenGeneratorManager::instance.live()) show(m->Tutorial.token, false);
    // The token is held in a member so that collect() still has it after the wait.
    tokenObj = other.shared_from_this();
    startSequence(collect());
  }
  logEvent("TicketObtained");
}

Task tokenReciever::collect() {
  // The token stays in view for half a second, then one more second passes before the scene
  // changes.
  co_await wait(0.5);
  show(tokenObj, false);
  co_await wait(1);
  loadScene(scenes::MainGame);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(tokenReciever) {
  t.check([](const tokenReciever&, DataCheck& d) { d.carried(lobby::kTokenTag, "the tray takes the token by it"); })
      .field("onCollisionParticle", &tokenReciever::onCollisionParticle, Optional);
}
