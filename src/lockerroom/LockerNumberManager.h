#pragma once
// Data only: which locker of the hall an object stands for. Nothing reads it.
#include "engine/Engine.h"

namespace bank {

class LockerNumberManager : public Component {
 public:
  int LockerNumber = 0;
  Obj Lockers;
};

}  // namespace bank
