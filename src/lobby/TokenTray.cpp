/*
 * Takes the token dropped in the tray and loads the main game 1.5 s later. The trigger answers
 * with sound and particles, hides the machine's token hint and leaves the rest to collect().
 */
#include "lobby/TokenTray.h"

#include "engine/DataCheck.h"
#include "game/GameKeys.h"
#include "lobby/LobbyBits.h"
#include "lobby/TokenMachineManager.h"

namespace bank {

using namespace lobby;

void TokenTray::onTriggerEnter(SceneObject& other) {
  if (other.tag == kTokenTag) {
    if (auto* s = sound()) s->colliderSoundClip();
    if (onCollisionParticle) onCollisionParticle->play();
    if (auto* m = TokenMachineManager::instance.live()) show(m->Tutorial.token, false);
    // Kept as a shared reference because collect() hides the token only after its first wait.
    tokenObj = other.shared_from_this();
    startSequence(collect());
  }
  logEvent("TicketObtained");
}

Task TokenTray::collect() {
  co_await wait(0.5);
  show(tokenObj, false);
  co_await wait(1);
  loadScene(scenes::MainGame);
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("tokenReciever", "TokenTray");

BANK_COMPONENT(TokenTray) {
  t.check([](const TokenTray&, DataCheck& d) { d.carried(lobby::kTokenTag, "the tray takes the token by it"); })
      .field("onCollisionParticle", &TokenTray::onCollisionParticle, Optional);
}
