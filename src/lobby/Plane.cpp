/*
 * Moves and scales a plane to match a canvas, using the size of the canvas's sprite if it has one
 * and the reference canvas size otherwise.
 */
#include "lobby/Plane.h"

#include "engine/Render.h"

namespace bank {

void Plane::AdjustPlane() {
  if (!canvas || !plane) return;
  Vec2 size{kCanvasWidth, kCanvasHeight};
  if (auto* r = canvas->get<SpriteRenderer>()) size = r->size;
  Vec3 p = canvas->position();
  plane->setPosition({p.x - 673.5f, p.y - 288.6f, p.z + 5});
  plane->setLocalScale({size.x / 100, 1, size.y / 100});
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Plane) {
  t.field("canvas", &Plane::canvas).field("plane", &Plane::plane).op("AdjustPlane", &Plane::AdjustPlane);
}
