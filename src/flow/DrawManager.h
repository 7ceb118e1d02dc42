#pragma once
// Draws strokes with the finger: each press spawns a stroke from the stroke
// template, and the finger's path extends it.
#include "flow/Line.h"

namespace bank {

class DrawManager : public Component {
 public:
  // Smallest distance between two points of a stroke, world units.
  static constexpr float RESOLUTION = 0.1f;

  Camera* _cam = nullptr;
  Prefab _linePrefab;
  Ref<Line> _currentLine;
  Obj imaget;  // where Reset puts the stroke

  // Moves the current stroke onto `imaget`: its position, rotation and scale.
  void Reset();

  void start() override;
  void update() override;
};

}  // namespace bank
