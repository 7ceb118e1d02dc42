#pragma once
// The lobby's wall clock, driven by the device's local time. The hour arm
// goes round once a day.
#include "engine/Engine.h"

namespace bank {

class Analog : public Component {
 public:
  Obj secondArm, minuteArm, hourArm;
  float lastSecond = -1, lastMinute = -1, lastHour = -1;  // -1: not drawn yet

  void update() override;
};

}  // namespace bank
