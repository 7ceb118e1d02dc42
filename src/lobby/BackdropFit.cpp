/*
 * Places a plane behind a canvas and scales it to the canvas's size, once at start and again when
 * the AdjustPlane op is called.
 */
#include "lobby/BackdropFit.h"

#include "engine/Render.h"

namespace bank {

void BackdropFit::AdjustPlane() {
  if (!canvas || !plane) return;
  Vec2 size{kCanvasWidth, kCanvasHeight};
  if (auto* r = canvas->get<SpriteRenderer>()) size = r->size;
  Vec3 p = canvas->position();
  plane->setPosition({p.x - 673.5f, p.y - 288.6f, p.z + 5});
  // A 500 by 300 picture gives scales 5 and 3.
  plane->setLocalScale({size.x / 100, 1, size.y / 100});
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("Plane", "BackdropFit");

BANK_COMPONENT(BackdropFit) {
  t.field("canvas", &BackdropFit::canvas).field("plane", &BackdropFit::plane).op("AdjustPlane", &BackdropFit::AdjustPlane);
}
