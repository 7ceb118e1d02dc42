#pragma once
// A signature drawn as one line: while the finger is down, each point far
// enough from the last one extends the polyline. A new press continues from
// the last point.
#include "engine/Engine.h"

namespace bank {

class Signature : public Component {
 public:
  static inline ClassRef<Signature> instance;

  Ref<LineRenderer> line;
  Vec3 previousPos;
  float minDistance = 0.1f;

  void start() override;
  void update() override;
};

}  // namespace bank
