#pragma once
// The star rating of the rate-us panel.
#include <vector>

#include "engine/Animation.h"
#include "engine/Engine.h"

namespace bank {

class Rating : public Component {
 public:
  static inline ClassRef<Rating> instance;
  Obj rateUs;
  std::vector<Ref<Image>> Stars;  // index 0 on the left
  std::vector<Obj> starGlows;     // the highlights of stars 2..4
  Sprite filled, Empty;
  Ref<Animator> StarAnimator;
  Obj rateUsButton, CloseButton;

  void OpenRateus();
  void StarSelected(int i);
  void RateUs();
  void CloseRateUs();
  void DisableAllStars();

  void awake() override { instance = this; }
};

}  // namespace bank
