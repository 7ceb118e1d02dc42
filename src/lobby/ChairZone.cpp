/*
 * Turns the customer's arrival at the chair into the sitting scene. Only an object with the
 * customer tag starts it; the rest runs as a timed sequence on the figures that GameManager holds,
 * and hands control back to it through OpenWaitingBar.
 */
#include "lobby/ChairZone.h"

#include "engine/DataCheck.h"
#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"

namespace bank {

using namespace lobby;

void ChairZone::onTriggerEnter(SceneObject& other) {
  if (other.tag != kCustomerTag) return;
  auto& gm = GameManager::Instance;
  if (gm && oncollisionParticle)
    if (SceneObject* seat = gm->seatPoint.get()) oncollisionParticle->moveTo(seat->position());
  startSequence(sitDown());
}

Task ChairZone::sitDown() {
  if (auto* s = sound()) s->colliderSoundClip();
  co_await wait(0.5);
  Ref<GameManager> gm = GameManager::Instance;
  if (!gm) co_return;
  show(gm->characterLeftAnim, false);
  // Order 9 is what backToSceneOne gives the side figure, so the sitting figure takes over at the
  // same drawing order.
  if (auto* g = gm->characterAnim->get<SortingGroup>()) g->order = 9;
  setFlag(gm->characterAnim, "sitting", true);
  setFlag(gm->characterAnim, "frontwalk", false);
  setFlag(gm->characterAnim, "frontwalk_towardmachine", false);
  show(gm->characterAnim, true);
  co_await wait(1);
  if (oncollisionParticle) oncollisionParticle->play();
  co_await wait(0.3);
  if (emotionParticle) emotionParticle->play();
  // gm is tested again because the lobby can go away during the waits above.
  if (gm) gm->OpenWaitingBar();
}

}  // namespace bank

using namespace bank;

static void checkSeat(const ChairZone&, DataCheck& d) {
  d.carried(lobby::kCustomerTag, "the customer walking into the zone sits down");
}

// Scene files name it by its old name.
const TypeAliasRegistration oldName("BacktoSceneOne", "ChairZone");

BANK_COMPONENT(ChairZone) {
  t.check(&checkSeat)
      .field("oncollisionParticle", &ChairZone::oncollisionParticle)
      .field("emotionParticle", &ChairZone::emotionParticle);
}
