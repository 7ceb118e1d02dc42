#include "flow/Line.h"

#include "flow/DrawManager.h"

namespace bank {

void Line::start() {
  // The points are world points: the collider's object goes to where its
  // local points are world points too.
  if (_collider) {
    SceneObject* c = _collider->gameObject();
    c->setPosition(c->position() - gameObject()->position());
  }
}

bool Line::CanAppend(float x, float y) const {
  if (_points.empty()) return true;
  Vec2 d = Vec2{x, y} - _points.back();
  return d.length() > DrawManager::RESOLUTION;
}

void Line::SetPosition(float x, float y) {
  if (!CanAppend(x, y)) return;
  _points.push_back({x, y});
  if (_renderer) {
    _renderer->setPositionCount(_renderer->positionCount() + 1);
    _renderer->setPosition(_renderer->positionCount() - 1, Vec3{x, y, 0});
  }
  if (_collider) _collider->setPoints(_points);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Line) {
  t.field("_renderer", &Line::_renderer).field("_collider", &Line::_collider);
}
