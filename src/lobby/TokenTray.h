#pragma once
// The token machine's collection tray: the printed token dropped in it takes
// the customer back to the lobby.
#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class TokenTray : public Component {
 public:
  Ref<ParticleSystem> onCollisionParticle;
  Obj tokenObj;  // the token that came in

  void onTriggerEnter(SceneObject& other) override;

 private:
  Task collect();
};

}  // namespace bank
