#pragma once
// The phone's share sheet as the stand-in draws it: a card rising from the
// bottom of the screen with the text to be shared and a close control, on
// an overlay canvas of its own above the game and its ads. Like the real
// sheet it takes the focus from the game while it is open, and gives it
// back when it closes.
#include "engine/Object.h"
#include "platform/Device.h"

namespace bank::sdk {

class ShareSheet {
 public:
  void open(const Device::Share& share);
  void close();
  bool isOpen() const;

 private:
  Obj canvas_;
  Obj view_;
};

}  // namespace bank::sdk
