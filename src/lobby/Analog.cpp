/*
 * Reads the local time at each update and turns an arm only when its own value has changed.
 */
#include "lobby/Analog.h"

namespace bank {

void Analog::update() {
  LocalTime now = engine().device().localTime();
  float second = float(now.second), minute = float(now.minute), hour = float(now.hour);
  // The second arm is first turned when the second changes.
  if (lastSecond == -1) {
    lastSecond = second;
  } else if (second != lastSecond) {
    // Second 0 gives -90 degrees and second 30 gives 90.
    secondArm->setEuler({0, 0, second / 60 * 360 - 90});
    lastSecond = second;
  }
  if (minute != lastMinute || lastMinute == -1) {
    minuteArm->setLocalEuler({0, 0, minute / 60 * 360 - 90});
    lastMinute = minute;
  }
  if (hour != lastHour || lastHour == -1) {
    // A 24-hour turn: hour 6 gives 90 + 90 = 180 degrees.
    hourArm->setLocalEuler({0, 0, hour / 24 * 360 + 90});
    lastHour = hour;
  }
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Analog) {
  t.field("secondArm", &Analog::secondArm)
      .field("minuteArm", &Analog::minuteArm)
      .field("hourArm", &Analog::hourArm);
}
