#pragma once
// The two pop-ups that confirm a granted reward.
#include "engine/Engine.h"

namespace bank {

class PopUpManager : public Component {
 public:
  static inline ClassRef<PopUpManager> instance;
  Obj PopUp_AutoFill, PopUp_Skip;

  void OpenPopUp_AutoFill();
  void OpenPopUp_Skip();
  void ClosePopup();

  void awake() override;
  void onDestroy() override;
};

}  // namespace bank
