#pragma once
// The line the player draws from the waiting customer to a counter.
#include "engine/Engine.h"
#include "engine/Render.h"
#include "lobby/ObjectMatchForm.h"

namespace bank {

class ObjectMatchingGame : public Component {
 public:
  static inline ClassRef<ObjectMatchingGame> instance;

  Ref<LineRenderer> lineRenderer;
  int matchId = 0;
  bool isDragging = false;
  Vec3 endPoint;
  Ref<ObjectMatchForm> objectMatchForm;  // the counter under the line's end

  // The customer leaves for the counter.
  void startAnimation();

  void start() override;
  void update() override;

 private:
  Task handDown();
  // Two points, resting under the customer where they do not show.
  void restLine();
};

}  // namespace bank
