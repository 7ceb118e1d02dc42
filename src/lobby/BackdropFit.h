#pragma once
// Fits a backdrop plane behind a canvas's rectangle.
#include "engine/Engine.h"

namespace bank {

class BackdropFit : public Component {
 public:
  Obj canvas;  // its picture's rectangle, or the whole reference canvas
  Obj plane;
  void AdjustPlane();
  void start() override { AdjustPlane(); }
};

}  // namespace bank
