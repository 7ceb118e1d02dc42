#pragma once
// The background music player: lives across scenes and plays on its own
// object's audio source.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class MusicManager : public Component {
 public:
  static inline ClassRef<MusicManager> instance;
  std::vector<Clip> songs;
  int currentSong = 0;

  void pauseMusic();
  void resumeMusic();
  void changeMusic();
  void backgroundSound();
  void StopWatchSound();
  AudioSource* source() const { return source_.get(); }

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void playSong(size_t k);
  Ref<AudioSource> source_;
};

// The music player while it is alive, else null.
inline MusicManager* music() { return MusicManager::instance.live(); }

}  // namespace bank
