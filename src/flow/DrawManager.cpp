/*
 * Spawns a stroke object at the pointer on each press and feeds the held pointer's positions to
 * its Line. _currentLine survives the release, so Reset() can still move the latest stroke;
 * earlier ones are no longer reachable from here.
 */
#include "flow/DrawManager.h"

namespace bank {

void DrawManager::start() { _cam = Camera::main(); }

void DrawManager::update() {
  Input& in = engine().input();
  Vec2 p = engine().view().screenToWorld(in.pointerScreen());
  if (in.pointerDown()) {
    Obj stroke = engine().instantiate(_linePrefab, nullptr, Vec3{p.x, p.y, 0});
    // A failed spawn clears the reference, so holding does not extend the previous stroke.
    _currentLine = stroke ? stroke->ref<Line>() : Ref<Line>();
  }
  if (in.pointerHeld() && _currentLine) _currentLine->SetPosition(p.x, p.y);
}

void DrawManager::Reset() {
  if (!_currentLine || !imaget) return;
  SceneObject* s = _currentLine->gameObject();
  s->setPosition(imaget->position());
  s->setEuler(imaget->euler());
  s->setLocalScale(imaget->localScale());
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(DrawManager) {
  t.field("_linePrefab", &DrawManager::_linePrefab)
      .field("imaget", &DrawManager::imaget, Optional)
      .op("Reset", &DrawManager::Reset);
}
