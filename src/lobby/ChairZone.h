#pragma once
// The zone at the chair: the returning customer sits down and the waiting
// cue comes up.
#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class ChairZone : public Component {
 public:
  Ref<ParticleSystem> oncollisionParticle;
  Ref<ParticleSystem> emotionParticle;

  void onTriggerEnter(SceneObject& other) override;

 private:
  Task sitDown();
};

}  // namespace bank
