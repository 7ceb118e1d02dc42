#pragma once
// A press relay: pressing the object calls the editor-set list `method`.
#include "platform/Engine.h"

namespace bank {

class OnMouseD : public Component {
 public:
  Event method;
  void onPress() override { method.invoke(); }
};

}  // namespace bank
