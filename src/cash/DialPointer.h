#pragma once
// The pointer above the combination dial: each number mark that passes
// under it shows on the readout, and the awaited one, in the drawn order,
// counts. After the third the dial locks and the locker button lights up.
#include <string>

#include "engine/Engine.h"

namespace bank {

class DialPointer : public Component {
 public:
  std::string TargetedNum;  // empty until 2 s after the scene starts
  int i = 0;                // numbers reached so far

  void SetNextCombination();

  void start() override;
  void onTriggerEnter(SceneObject& other) override;

 private:
  Task arm();
};

}  // namespace bank
