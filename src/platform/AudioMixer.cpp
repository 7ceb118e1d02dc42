// SDL_mixer voices. Each play takes a free channel; a voice id remembers the
// channel and the play count of that channel, so stale ids do nothing.
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <vector>

#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace bank {

namespace {

class MixerAudio : public AudioBackend {
 public:
  bool open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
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
    Mix_Chunk* c = chunk(clip.file);
    if (!c) return 0;
    // Given -1, SDL_mixer picks the channel itself and answers -1 when the 32 are busy; the sound
    // is then dropped and the caller gets 0, which live() refuses.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return 0;
    // A channel keeps its volume from one sound to the next, so it is set again at the start.
    Mix_Volume(ch, int(volume * MIX_MAX_VOLUME));
    ++plays_[size_t(ch)];
    return encode(ch);
  }
  void stop(int voice) override {
    int ch;
    if (live(voice, ch)) Mix_HaltChannel(ch);
  }
  void setVolume(int voice, float v) override {
    int ch;
    if (live(voice, ch)) Mix_Volume(ch, int(v * MIX_MAX_VOLUME));
  }
  void endAfter(int voice, double seconds) override {
    int ch;
    // The extra millisecond keeps zero seconds from becoming 0, which SDL_mixer takes as no
    // expiry.
    if (live(voice, ch)) Mix_ExpireChannel(ch, int(seconds * 1000) + 1);
  }
  // Runs once: opened_ guards the second call, from the destructor. Channels are halted before
  // their chunks are freed, and the chunks go before the device closes.
  void shutdown() override {
    if (!opened_) return;
    opened_ = false;
    Mix_HaltChannel(-1);
    for (auto& [f, c] : chunks_)
      if (c) Mix_FreeChunk(c);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  bool opened_ = true;

 private:
  static constexpr int kChannels = 32;
  // The low 6 bits hold the channel, the 24 above them its play count, and the added 1 keeps 0
  // free for "no voice". Channel 3 on its second play gives (2 << 6 | 3) + 1 = 132; live() takes 1
  // off and reads back 3 and 2.
  int encode(int ch) const { return int((plays_[size_t(ch)] & 0xffffff) << 6 | uint32_t(ch)) + 1; }
  bool live(int voice, int& ch) const {
    if (voice <= 0) return false;
    uint32_t v = uint32_t(voice - 1);
    ch = int(v & 63u);
    if (ch >= kChannels) return false;
    return (plays_[size_t(ch)] & 0xffffff) == (v >> 6) && Mix_Playing(ch);
  }
  Mix_Chunk* chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second;
    SDL_RWops* rw = openFile(file);
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!c) logWarn("cannot load sound " + file + ": " + (rw ? Mix_GetError() : "cannot open the file"), LogCategory::Audio);
    // A failed load is stored as null too, so the file is tried and warned about once.
    chunks_[file] = c;
    return c;
  }
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<uint32_t> plays_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeMixerAudio() {
  auto a = std::make_unique<MixerAudio>();
  if (!a->open()) {
    a->opened_ = false;
    logInfo("no audio device; the game runs silent", LogCategory::Audio);
    return nullptr;
  }
  return a;
}

}  // namespace bank
