#pragma once
// The zone at the token machine: the customer walking in hands over to the
// token machine scene.
#include "engine/Engine.h"

namespace bank {

class TokenMachineZone : public Component {
 public:
  void onTriggerEnter(SceneObject& other) override;

 private:
  Task handOver();
};

}  // namespace bank
