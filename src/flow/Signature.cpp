/*
 * Adds pointer positions to a line, holding the last accepted one in previousPos. With the default
 * minDistance of 0.1, a move of 0.05 is skipped and one of 0.2 becomes a point.
 */
#include "flow/Signature.h"

#include <cmath>

namespace bank {

void Signature::start() {
  instance = this;
  line = gameObject()->ref<LineRenderer>();
  if (line) line->setPositionCount(1);
  previousPos = gameObject()->position();
}

void Signature::update() {
  Input& in = engine().input();
  if (!in.pointerHeld() || !line) return;
  Vec2 w = engine().view().screenToWorld(in.pointerScreen());
  Vec3 q{w.x, w.y, 0};
  Vec3 d = q - previousPos;
  if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) <= minDistance) return;
  // previousPos at the object's own position is taken to mean that no point is placed yet. The
  // distance is squared, so 1e-10 stands for 0.00001 units.
  if (previousPos.sqrDistance(gameObject()->position()) < 1e-10f) {
    line->setPosition(0, q);  // the first point replaces the starting one
  } else {
    line->setPositionCount(line->positionCount() + 1);
    line->setPosition(line->positionCount() - 1, q);
  }
  previousPos = q;
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Signature) { t.field("minDistance", &Signature::minDistance); }
