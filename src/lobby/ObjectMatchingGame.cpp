/*
 * Lets the player drag a line from this object to a counter and checks the number there. A press
 * on the object starts the drag, each update moves the line's far end, and the release looks for
 * an ObjectMatchForm under that end. A matching number switches this component off and sends the
 * customer away through TaskManager; otherwise the line folds back.
 */
#include "lobby/ObjectMatchingGame.h"

#include "lobby/LobbyBits.h"
#include "lobby/PlayerTaskID.h"
#include "lobby/TaskManager.h"

namespace bank {

using namespace lobby;

void ObjectMatchingGame::start() {
  instance = this;
  restLine();
  startSequence(handDown());
}

Task ObjectMatchingGame::handDown() {
  // Longer than PlayerTaskID's own 2 s wait, so that its number has arrived from TaskManager when
  // it is copied here.
  co_await wait(4);
  if (auto& id = PlayerTaskID::instance; id) matchId = id->matchId;
}

void ObjectMatchingGame::restLine() {
  if (!lineRenderer) return;
  Vec3 p = gameObject()->position();
  // With a collider the line rests at its centre, not at the object's origin.
  if (auto* c = gameObject()->get<Collider2D>()) p = {c->worldCenter().x, c->worldCenter().y, 0};
  lineRenderer->setPositionCount(2);
  lineRenderer->setPosition(0, {p.x, p.y, 0});
  lineRenderer->setPosition(1, {p.x, p.y, 0});
}

void ObjectMatchingGame::update() {
  Input& in = engine().input();
  Vec2 w = engine().view().screenToWorld(in.pointerScreen());
  Vec3 pointer{w.x, w.y, 0};
  Physics& physics = engine().physics();
  if (in.pointerDown()) {
    Collider2D* hit = physics.overlapPoint(w);
    if (hit && hit->gameObject() == gameObject()) {
      isDragging = true;
      if (lineRenderer) lineRenderer->setPosition(0, pointer);
    }
  }
  // Runs before the release test, so endPoint is up to date on the frame the pointer goes up.
  if (isDragging) {
    if (lineRenderer) lineRenderer->setPosition(1, pointer);
    endPoint = pointer;
  }
  if (in.pointerUp()) {
    isDragging = false;
    Collider2D* hit = physics.overlapPoint(endPoint.xy());
    auto* form = hit ? hit->gameObject()->get<ObjectMatchForm>() : nullptr;
    objectMatchForm = Ref<ObjectMatchForm>(form);
    if (form && form->Get_ID() == matchId) {
      if (auto* s = sound()) s->colliderSoundClip();
      if (auto* tm = TaskManager::instance.live()) show(tm->tutorial.counter1, false);
      setEnabled(false);  // one match sends the customer; no more lines
      startAnimation();
    } else if (lineRenderer) {
      lineRenderer->setPositionCount(0);  // the line vanishes
    }
    restLine();
  }
}

void ObjectMatchingGame::startAnimation() {
  if (auto& tm = TaskManager::instance; tm) tm->sendCustomerOff();
  logEvent("DragtoCounter");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(ObjectMatchingGame) {
  t.field("lineRenderer", &ObjectMatchingGame::lineRenderer).op("startAnimation", &ObjectMatchingGame::startAnimation);
}
