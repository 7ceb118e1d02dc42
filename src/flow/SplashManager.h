#pragma once
// The first scene: applies the sound option, asks for the privacy consent
// on the first launch, then runs the 14-second loading sequence into the menu.
#include "engine/Engine.h"

namespace bank {

class SplashManager : public Component {
 public:
  Obj SplashUI, Loading2, AdsManagerPopUp, PrivacyPopUp;
  Obj skyObjects, cashVan, barrier;  // the splash's moving parts

  void Accept();
  void privacyPolicy();

  void start() override;

 private:
  Task LoadingSequence();
};

// Applies the stored "Sound" option to the sound service and the music:
// 1 mutes both, 0 unmutes both, anything else leaves them as they are.
// Returns the option.
int applySoundOption();

}  // namespace bank
