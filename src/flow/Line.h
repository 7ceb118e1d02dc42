#pragma once
// One stroke of the stroke spawner: a line renderer and an edge collider
// that grow together, a point at a time.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class Line : public Component {
 public:
  Ref<LineRenderer> _renderer;
  Ref<EdgeCollider2D> _collider;
  std::vector<Vec2> _points;

  // True for the first point, then only more than RESOLUTION away from the last.
  bool CanAppend(float x, float y) const;
  void SetPosition(float x, float y);

  void start() override;
};

}  // namespace bank
