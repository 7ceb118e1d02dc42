#pragma once
// A rubber band: point 0 of its line follows the finger while it is down,
// point 1 stays where the scene put it.
#include "engine/Engine.h"

namespace bank {

class LineDrawer : public Component {
 public:
  Ref<LineRenderer> lineRen;

  void start() override;
  void update() override;
};

}  // namespace bank
