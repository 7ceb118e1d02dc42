/*
 * Seats a customer who walks into the trigger zone. The trigger moves one effect to the seat and
 * starts sitDown, which swaps the side figure for the front one in its sitting pose, then plays
 * the effects and opens the waiting bar.
 */
#include "lobby/BacktoSceneOne.h"

#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"
#include "platform/DataCheck.h"

namespace bank {

using namespace lobby;

void BacktoSceneOne::onTriggerEnter(SceneObject& other) {
  if (other.tag != kCustomerTag) return;
  auto& gm = GameManager::Instance;
  if (gm && oncollisionParticle)
    if (SceneObject* seat = gm->seatPoint.get()) oncollisionParticle->moveTo(seat->position());
  startSequence(sitDown());
}

// Counted from the trigger, the figures swap at 0.5 s, the effects play at 1.5 s and 1.8 s, and
// the waiting bar opens right after the second.
Task BacktoSceneOne::sitDown() {
  if (auto* s = sound()) s->colliderSoundClip();
  co_await wait(0.5);
  Ref<GameManager> gm = GameManager::Instance;
  if (!gm) co_return;
  show(gm->characterLeftAnim, false);
  if (auto* g = gm->characterAnim->get<SortingGroup>()) g->order = 9;
  setFlag(gm->characterAnim, "sitting", true);
  setFlag(gm->characterAnim, "frontwalk", false);
  setFlag(gm->characterAnim, "frontwalk_towardmachine", false);
  show(gm->characterAnim, true);
  co_await wait(1);
  if (oncollisionParticle) oncollisionParticle->play();
  co_await wait(0.3);
  if (emotionParticle) emotionParticle->play();
  if (gm) gm->OpenWaitingBar();
}

}  // namespace bank

using namespace bank;

static void checkSeat(const BacktoSceneOne&, DataCheck& d) {
  d.carried(lobby::kCustomerTag, "the customer walking into the zone sits down");
}

BANK_COMPONENT(BacktoSceneOne) {
  t.check(&checkSeat)
      .field("oncollisionParticle", &BacktoSceneOne::oncollisionParticle)
      .field("emotionParticle", &BacktoSceneOne::emotionParticle);
}
