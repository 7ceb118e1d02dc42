#pragma once
// The colour buttons of the line signature.
#include "engine/Engine.h"

namespace bank {

class SignatureManager : public Component {
 public:
  // 0 red, 1 green, 2 yellow, 3 blue, 4 black, 5 magenta, 6 grey; any other
  // index changes nothing.
  void ChangeColor(int index);
};

}  // namespace bank
