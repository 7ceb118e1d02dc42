/*
 * Plays one-shot effects on the audio source of its own object. Awake finds that source and sets
 * its mute, SVolume writes the volume to the store, and update carries the stored volume to the
 * source. Mute and volume are separate settings, so unmuting brings back whatever volume is
 * stored.
 */
#include "flow/GameSoundManager.h"

#include "game/GameKeys.h"

namespace bank {

void GameSoundManager::awake() {
  keepFirstCopy(instance, this, false);  // a second copy goes at the end of the frame
  GameAudioManager = Ref<AudioSource>(gameObject()->get<AudioSource>());
  // The game stores "Svolume" as a float, so this integer read gives 0.
  int v = prefs().getInt(keys::Svolume, 0);
  if (v == 0) playGameSound();
  else if (v == 1) stopGameSound();
}

void GameSoundManager::update() {
  // Reading the store on every update means SVolume need not touch the source, and a value written
  // elsewhere under the same key is picked up too.
  if (GameAudioManager) GameAudioManager->setVolume(prefs().getFloat(keys::Svolume, 0.0f));
}

void GameSoundManager::onDestroy() {
  // A discarded second copy must not clear the reference to the first.
  if (instance.get() == this) instance.reset();
}

void GameSoundManager::SVolume(float volume) { prefs().setFloat(keys::Svolume, volume); }

void GameSoundManager::playGameSound() {
  if (GameAudioManager) GameAudioManager->setMute(false);
}

void GameSoundManager::stopGameSound() {
  if (GameAudioManager) GameAudioManager->setMute(true);
}

void GameSoundManager::shot(const Clip& c) {
  if (GameAudioManager) GameAudioManager->playOneShot(c);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(GameSoundManager) {
  t.field("TapMachineSound", &GameSoundManager::TapMachineSound)
      .field("PinkBtnPressSound", &GameSoundManager::PinkBtnPressSound)
      .field("ChooseServiceSound", &GameSoundManager::ChooseServiceSound)
      .op("PlayTapMachineSound", &GameSoundManager::PlayTapMachineSound)
      .op("PlayPinkBtnSound", &GameSoundManager::PlayPinkBtnSound)
      .op("PlaySelectOption", &GameSoundManager::PlaySelectOption)
      .op("SVolume", &GameSoundManager::SVolume)
      .op("playGameSound", &GameSoundManager::playGameSound)
      .op("stopGameSound", &GameSoundManager::stopGameSound);
}
