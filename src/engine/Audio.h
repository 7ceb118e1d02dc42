#pragma once
// Audio sources: clip, play, one-shot overlay, stop, loop, mute and volume.
// Every play is recorded, so tests can tell what was heard.
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace bank {

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Starts a voice; returns its id (0 when it could not start).
  virtual int start(const AudioClipData& clip, bool loop, float volume) = 0;
  virtual void stop(int voice) = 0;
  virtual void setVolume(int voice, float volume) = 0;
  // Lets a looping voice end after `seconds` (the rest of its pass).
  virtual void endAfter(int voice, double seconds) = 0;
  // Every voice stands still while the app is away, and goes on after.
  virtual void pauseAll(bool paused) {}
  virtual void shutdown() {}
};

// Silent: keeps nothing. Used headless and when no device opens.
class SilentAudio : public AudioBackend {
 public:
  int start(const AudioClipData&, bool, float) override { return ++next_; }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void endAfter(int, double) override {}

 private:
  int next_ = 0;
};

// A device opened later (a window opens its sound after its first frame):
// until `open`, the plays are kept, under ids of their own, and then start
// on the device as they stand (stopped ones not, volumes as last set);
// without a device (null) they end silently.
class LateAudio : public AudioBackend {
 public:
  void open(std::unique_ptr<AudioBackend> device);
  bool opened() const { return opened_; }

  int start(const AudioClipData& clip, bool loop, float volume) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void endAfter(int voice, double seconds) override;
  void pauseAll(bool paused) override;
  void shutdown() override;

 private:
  struct Waiting {
    int id;
    AudioClipData clip;
    bool loop;
    float volume;
    double endAfter = -1;
  };
  // The device's id of a voice (its own, or one of a play kept until it opened).
  int real(int voice) const;
  Waiting* waiting(int voice);
  std::unique_ptr<AudioBackend> device_;
  bool opened_ = false, paused_ = false;
  std::vector<Waiting> waiting_;
  std::vector<std::pair<int, int>> started_;  // kept id -> the device's
  int next_ = 0;
};

// One play of a clip.
struct SoundRecord {
  double start = 0;  // real time
  double end = -1;   // real time it stopped or was cut off; -1 while it may still sound
  std::string source;  // path of the source's object
  std::string clip;
  bool oneShot = false;
  bool loop = false;
  bool mutedAtStart = false;
  float volumeAtStart = 1;
  // Heard: it sounded for some time, unmuted and with volume.
  bool heard() const { return !mutedAtStart && volumeAtStart > 0 && (end < 0 || end > start); }
};

class AudioSource : public Component {
 public:
  Clip clip;
  bool loop = false;
  bool mute = false;
  float volume = 1;
  bool playOnAwake = false;

  void play();
  void playOneShot(const Clip& c, float volumeScale = 1);
  void stop();
  bool isPlaying() const;
  void setLoop(bool on);
  void setMute(bool on);
  void setVolume(float v);
  void setClip(const Clip& c) { clip = c; }

  void start() override;
  void onDestroy() override;

 private:
  struct Voice {
    int id = 0;
    uint64_t record = 0;
    double started = 0;
    double endAt = 0;  // real time; infinity while looping
    Clip clip;
    float scale = 1;
  };
  double now() const;
  void cut(Voice& v);
  Voice startVoice(const Clip& c, bool looping, float scale, bool oneShot);
  float effective(float scale) const { return mute ? 0 : volume * scale; }
  Voice main_;
  std::vector<Voice> shots_;
};

class Audio {
 public:
  explicit Audio(std::unique_ptr<AudioBackend> backend);
  ~Audio();
  AudioBackend& backend() { return *backend_; }
  // The recent plays, oldest first (bounded).
  const std::vector<SoundRecord>& history() const { return history_; }
  uint64_t add(SoundRecord r);
  SoundRecord* record(uint64_t seq);  // null once dropped
  void clearHistory();

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::vector<SoundRecord> history_;
  uint64_t first_ = 1;  // sequence number of history_[0]
};

}  // namespace bank
