#pragma once
// The counter number the waiting customer must go to, handed down from the
// waiting area 2 s after it starts.
#include "engine/Engine.h"

namespace bank {

class PlayerTaskID : public Component {
 public:
  static inline ClassRef<PlayerTaskID> instance;
  int matchId = 0;
  int Get_ID() const { return matchId; }
  void start() override;

 private:
  Task handDown();
};

}  // namespace bank
