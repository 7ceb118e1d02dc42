#pragma once
// The walk to the counter: shown, it waits for the customer to get there,
// asks for an ad and loads the task scene of the token.
#include "engine/Engine.h"

namespace bank {

class MoveToCounter : public Component {
 public:
  void onEnable() override;

 private:
  Task walk();
};

}  // namespace bank
