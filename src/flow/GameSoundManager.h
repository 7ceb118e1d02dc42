#pragma once
// The second effects player: one-shots on its own source, at the volume
// stored under "Svolume" (silent until one is stored).
#include "engine/Engine.h"

namespace bank {

class GameSoundManager : public Component {
 public:
  static inline ClassRef<GameSoundManager> instance;
  Ref<AudioSource> GameAudioManager;
  Clip TapMachineSound, PinkBtnPressSound, ChooseServiceSound;

  void PlayTapMachineSound() { shot(TapMachineSound); }
  void PlayPinkBtnSound() { shot(PinkBtnPressSound); }
  void PlaySelectOption() { shot(ChooseServiceSound); }
  void SVolume(float volume);
  void playGameSound();
  void stopGameSound();

  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void shot(const Clip& c);
};

}  // namespace bank
