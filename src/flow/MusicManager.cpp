/*
 * Puts one song at a time on its object's audio source. The calls that start music end in
 * playSong, which checks the source and the index, while pausing works through mute and so does
 * not stop playback.
 */
#include "flow/MusicManager.h"

namespace bank {

void MusicManager::awake() {
  if (!keepFirstCopy(instance, this)) return;
  source_ = Ref<AudioSource>(gameObject()->get<AudioSource>());
}

void MusicManager::start() { instance = this; }

void MusicManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

// Muting leaves the song where it is.
void MusicManager::pauseMusic() {
  if (source_) source_->setMute(true);
}

void MusicManager::resumeMusic() {
  if (source_) source_->setMute(false);
}

void MusicManager::changeMusic() {
  if (!source_ || songs.empty()) return;
  source_->stop();
  // Wraps after the last song: with three songs the index runs 0, 1, 2, 0. backgroundSound and
  // StopWatchSound do not move currentSong, so the rotation goes on from where changeMusic left
  // it.
  currentSong = currentSong >= int(songs.size()) - 1 ? 0 : currentSong + 1;
  playSong(size_t(currentSong));
}

void MusicManager::backgroundSound() { playSong(0); }
void MusicManager::StopWatchSound() { playSong(1); }

void MusicManager::playSong(size_t k) {
  if (!source_ || k >= songs.size()) return;
  source_->setClip(songs[k]);
  source_->play();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(MusicManager) {
  t.field("songs", &MusicManager::songs)
      .op("pauseMusic", &MusicManager::pauseMusic)
      .op("resumeMusic", &MusicManager::resumeMusic)
      .op("changeMusic", &MusicManager::changeMusic)
      .op("backgroundSound", &MusicManager::backgroundSound)
      .op("StopWatchSound", &MusicManager::StopWatchSound);
}
