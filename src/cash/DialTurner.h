#pragma once
// Turns the combination dial with the finger: a press that starts on the
// dial takes a grip angle, and while the finger stays over the dial the dial
// follows it round. Off the dial it stands and the tick sounds again.
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"

namespace bank {

class DialTurner : public Component {
 public:
  Camera* myCam = nullptr;   // the main camera, taken when the dial starts
  Collider2D* col = nullptr; // the dial's own collider
  Obj Tutorial;              // the dial's hint
  Vec2 screenPos;            // the dial's centre on the screen, taken with the grip
  float angleOffset = 0;     // degrees

  void start() override;
  void update() override;

 private:
  void grip(Vec2 pointer);
  bool gripped_ = false;
};

}  // namespace bank
