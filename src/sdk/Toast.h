#pragma once
// The phone's short notice (a toast) as the stand-in draws it: one line of
// text in a dark strip near the bottom of the screen, above the game and
// its ads, for a few seconds of real time. It takes no touch: the game
// plays on under it.
#include <string>

#include "engine/Object.h"

namespace bank::sdk {

class Toast {
 public:
  static constexpr double kSeconds = 8;
  void show(const std::string& text, double realTime, double seconds = kSeconds);
  bool showing() const;
  const std::string& text() const { return text_; }
  // Main thread, every step: a toast whose time is up goes.
  void tick(double realTime);

 private:
  Obj canvas_;
  Obj view_;
  std::string text_;
  double until_ = 0;
};

}  // namespace bank::sdk
