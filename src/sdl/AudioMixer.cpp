// SDL_mixer voices. Each play takes a free channel; a voice id remembers the
// channel and the play count of that channel, so stale ids do nothing. A
// music track streams from its file instead of being decoded whole (SDL_mixer
// streams one at a time; a second one at once is decoded as a sound).
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define BANK_QUIET_ALSA 1
#endif

#include "platform/Files.h"
#include "platform/Log.h"
#include "sdl/AudioMixer.h"

namespace bank {

namespace {

// ALSA prints each step of a failed device search on stderr, ten lines on a
// machine without sound. While the device opens, its messages are kept
// instead (the last one says why) and the player's terminal stays clean.
// ALSA is the library SDL itself loads; without it there is nothing to quiet.
class QuietAlsa {
 public:
  // ALSA's last message while it was quieted; empty without ALSA.
  static std::string& last() {
    static std::string s;
    return s;
  }
#ifdef BANK_QUIET_ALSA
  using Handler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
  QuietAlsa() {
    lib_ = dlopen("libasound.so.2", RTLD_LAZY);
    if (lib_) setHandler_ = reinterpret_cast<int (*)(Handler)>(dlsym(lib_, "snd_lib_error_set_handler"));
    last().clear();
    if (setHandler_) setHandler_(&keep);
  }
  ~QuietAlsa() {
    if (setHandler_) setHandler_(nullptr);  // ALSA's own again, for what comes after the set-up
    if (lib_) dlclose(lib_);
  }

 private:
  static void keep(const char*, int, const char*, int, const char* fmt, ...) {
    if (!fmt) return;
    char buf[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    last() = buf;
  }
  void* lib_ = nullptr;
  int (*setHandler_)(Handler) = nullptr;
#endif
};

class MixerAudio : public AudioBackend {
 public:
  // False with the reason when there is no device to play on.
  bool open(std::string& why) {
    [[maybe_unused]] QuietAlsa quiet;  // for the whole set-up
    auto failed = [&](const char* what) {
      why = std::string(what) + ": " + SDL_GetError();
      if (!QuietAlsa::last().empty()) why += " (ALSA: " + QuietAlsa::last() + ")";
      return false;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return failed("no audio driver");
    // The game's sounds are all 22.05 kHz: mixed at their own rate, nothing
    // is resampled while it plays.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
      failed("no audio device");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    plays_.assign(kChannels, 0);
    return true;
  }
  ~MixerAudio() override { shutdown(); }

  int start(const AudioClipData& clip, bool loop, float volume) override {
    if (clip.name.rfind("music/", 0) == 0 && !Mix_PlayingMusic())
      if (Mix_Music* m = music(clip.file); m && Mix_PlayMusic(m, loop ? -1 : 1) == 0) {
        Mix_VolumeMusic(int(volume * MIX_MAX_VOLUME));
        return encode(kMusic, ++musicPlays_);
      }
    Mix_Chunk* c = chunk(clip.file);
    if (!c) return 0;
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    Mix_Volume(ch, int(volume * MIX_MAX_VOLUME));
    return encode(ch, ++plays_[size_t(ch)]);
  }
  void stop(int voice) override {
    int ch;
    if (!live(voice, ch)) return;
    if (ch == kMusic) Mix_HaltMusic();
    else Mix_HaltChannel(ch);
  }
  void setVolume(int voice, float v) override {
    int ch;
    if (!live(voice, ch)) return;
    if (ch == kMusic) Mix_VolumeMusic(int(v * MIX_MAX_VOLUME));
    else Mix_Volume(ch, int(v * MIX_MAX_VOLUME));
  }
  void endAfter(int voice, double seconds) override {
    int ch;
    if (!live(voice, ch)) return;
    if (ch != kMusic) {
      Mix_ExpireChannel(ch, int(seconds * 1000) + 1);
      return;
    }
    // The stream has no expiry of its own: a timer ends this play of it.
    musicEnd_ = musicPlays_.load();
    if (endTimer_) SDL_RemoveTimer(endTimer_);
    endTimer_ = SDL_AddTimer(Uint32(seconds * 1000) + 1, [](Uint32, void* self) -> Uint32 {
      auto* a = static_cast<MixerAudio*>(self);
      if (a->musicEnd_.load() == a->musicPlays_.load()) Mix_HaltMusic();
      return 0;
    }, this);
  }
  void pauseAll(bool paused) override {
    if (paused) {
      Mix_Pause(-1);
      Mix_PauseMusic();
    } else {
      Mix_Resume(-1);
      Mix_ResumeMusic();
    }
  }
  void shutdown() override {
    if (!opened_) return;
    opened_ = false;
    Mix_HaltChannel(-1);
    if (endTimer_) SDL_RemoveTimer(endTimer_);
    endTimer_ = 0;
    Mix_HaltMusic();
    for (auto& [f, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    chunks_.clear();
    for (auto& [f, m] : tracks_)
      if (m) Mix_FreeMusic(m);
    tracks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool opened_ = true;

 private:
  static constexpr int kChannels = 32;
  static constexpr int kMusic = 63;  // the streamed track's "channel"
  static int encode(int ch, uint32_t play) { return int((play & 0xffffff) << 6 | uint32_t(ch)) + 1; }
  bool live(int voice, int& ch) const {
    if (voice <= 0) return false;
    uint32_t v = uint32_t(voice - 1);
    ch = int(v & 63u);
    if (ch == kMusic) return (musicPlays_ & 0xffffff) == (v >> 6) && Mix_PlayingMusic();
    if (ch >= kChannels) return false;
    return (plays_[size_t(ch)] & 0xffffff) == (v >> 6) && Mix_Playing(ch);
  }
  Mix_Music* music(const std::string& file) {
    auto it = tracks_.find(file);
    if (it != tracks_.end()) return it->second;
    SDL_RWops* rw = openFile(file);
    Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    if (!m) logWarn("cannot stream music " + file + ": " + Mix_GetError());
    tracks_[file] = m;
    return m;
  }
  Mix_Chunk* chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = openFile(file);
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) logWarn("cannot load sound " + file + ": " + (rw ? Mix_GetError() : "cannot open the file"), LogCategory::Audio);
    chunks_[file] = c;
    return c;
  }
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> tracks_;
  std::vector<uint32_t> plays_;
  std::atomic<uint32_t> musicPlays_{0}, musicEnd_{0};
  SDL_TimerID endTimer_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() {
  auto a = std::make_unique<MixerAudio>();
  std::string why;
  if (!a->open(why)) {
    a->opened_ = false;
    logInfo(why + "; the game runs silent", LogCategory::Audio);
    return nullptr;
  }
  return a;
}

}  // namespace bank
