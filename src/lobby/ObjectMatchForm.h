#pragma once
// A counter's number, which a line from the customer must match.
#include "engine/Engine.h"

namespace bank {

class ObjectMatchForm : public Component {
 public:
  int matchId = 0;
  int Get_ID() const { return matchId; }
};

}  // namespace bank
