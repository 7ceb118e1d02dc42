#pragma once
// The notes offered beside the cash machine. Each note is the top of its
// bundle: when a zone takes it, the next one lies in its place a moment
// later, so no denomination runs out before the amount is made up.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class CashTray : public Component {
 public:
  std::vector<Obj> notes;
  float refillDelay = 0.35f;

  void start() override;
  void update() override;

 private:
  struct Home {
    Vec3 position, euler;
    double hiddenFor = 0;
  };
  std::vector<Home> homes_;
};

}  // namespace bank
