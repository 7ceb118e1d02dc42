#pragma once
// Handlers that the walk animations of the manager's room call: the customer
// turns towards the chair, sits, and appears seated. They act on the loan
// application's controller.
#include "engine/Engine.h"

namespace bank {

class MRAnimationManager : public Component {
 public:
  Vec3 ResetPos, ResetRot, ResetScale;

  void TurnRight();
  void Sitting();
  void SittingAtm();
  void CharacterAppear();

  void start() override;
};

}  // namespace bank
