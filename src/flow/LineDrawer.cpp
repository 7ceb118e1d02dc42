/*
 * Moves the first end of a two-point line to the pointer while it is held.
 */
#include "flow/LineDrawer.h"

namespace bank {

void LineDrawer::start() {
  lineRen = gameObject()->ref<LineRenderer>();
  // Point 0 must exist before update writes to it.
  if (lineRen) lineRen->setPositionCount(2);
}

void LineDrawer::update() {
  Input& in = engine().input();
  if (!in.pointerHeld() || !lineRen) return;
  Vec2 w = engine().view().screenToWorld(in.pointerScreen());
  lineRen->setPosition(0, Vec3{w.x, w.y, 0});
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(LineDrawer) {}
