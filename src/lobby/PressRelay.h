#pragma once
// A press relay: pressing the object calls the list `method` its scene data wires.
#include "engine/Engine.h"

namespace bank {

class PressRelay : public Component {
 public:
  Event method;
  void onPress() override { method.invoke(); }
};

}  // namespace bank
