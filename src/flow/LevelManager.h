#pragma once
// The level-complete screen between a task and the next customer: its
// Continue button advances the task cycle.
#include "engine/Engine.h"

namespace bank {

class LevelManager : public Component {
 public:
  static inline ClassRef<LevelManager> instance;

  // Wired to the Continue button.
  void Continue();
  // Advances the cycle, then the lobby 0.2 s later or the bank close at once.
  Task GotoMainScene();

  void awake() override;
  void start() override;

 private:
  bool continued_ = false;  // the scene leaves once, however often Continue is pressed
};

}  // namespace bank
