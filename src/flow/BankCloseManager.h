#pragma once
// The end of the working day: the sun sets behind the bank, night falls, the
// barrier closes, the cash van drives off, and the game returns to the menu.
// The player cannot skip it.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class BankCloseManager : public Component {
 public:
  static inline ClassRef<BankCloseManager> instance;

  // Child 1 shows the sun and later the moon, child 2 the cash van, child 3
  // the barrier.
  Obj BankCloseUI;
  Obj sunAndMoon, cashVan, barrier;  // its moving parts
  Ref<Image> Sky;
  Sprite Moon, NightSky;
  std::vector<TransitionProfile> transition;

  void awake() override;
  void start() override;

 private:
  Task closeTheBank();
};

}  // namespace bank
