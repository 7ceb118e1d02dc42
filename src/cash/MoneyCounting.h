#pragma once
// A zone of the cash machine. A counting zone takes the notes of its own
// denomination and adds them to the machine's total; the remaining-cash zone
// (`isremaining`) takes notes of any denomination handed back to the
// customer and subtracts them.
#include <string>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class MoneyCounting : public Component {
 public:
  std::string TargetedNum;  // the denomination tag this counting zone takes
  bool isremaining = false;
  Ref<ParticleSystem> collisionParticle;

  // The denomination tags in their fixed order: "500D", "100D", "20D",
  // "10D", "5S", "1S". Position -1 and value 0 for any other tag.
  static int positionOf(const std::string& tag);
  static int valueOf(const std::string& tag);

  void onTriggerEnter(SceneObject& other) override;

 private:
  void take(SceneObject& note);
};

}  // namespace bank
