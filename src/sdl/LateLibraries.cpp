// The functions of SDL_ttf, SDL_image and SDL_mixer that the game calls,
// forwarded to the library once it is loaded (LateLibraries.h). Each looks
// its function up once; a library that is not there fails them.
#include "sdl/LateLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace bank {

namespace {

// The values index g_libraries, so both must keep the same order.
enum Library { kTtf, kImage, kMixer };

// The functions the game calls, looked up as the library loads: a lookup
// waits for any library loading meanwhile (dlsym takes the loader's lock).
const char* const kTtfFunctions[] = {
    "TTF_Init", "TTF_WasInit", "TTF_Linked_Version", "TTF_GetFreeTypeVersion", "TTF_GetHarfBuzzVersion", "TTF_Quit",
    "TTF_OpenFont", "TTF_OpenFontRW", "TTF_CloseFont", "TTF_SetFontWrappedAlign", "TTF_RenderUTF8_Blended",
    "TTF_RenderUTF8_Blended_Wrapped"};
// A name that a forwarder passes to REAL must also stand in its library's list here. Otherwise
// symbol logs it and the forwarder fails for good, even with the library loaded.
const char* const kImageFunctions[] = {"IMG_Init", "IMG_Quit", "IMG_Load_RW", "IMG_LoadSizedSVG_RW", "IMG_SavePNG"};
const char* const kMixerFunctions[] = {
    "Mix_Init", "Mix_Quit", "Mix_OpenAudio", "Mix_CloseAudio", "Mix_AllocateChannels", "Mix_LoadWAV_RW",
    "Mix_LoadMUS_RW", "Mix_FreeChunk", "Mix_FreeMusic", "Mix_PlayChannel", "Mix_PlayMusic", "Mix_Volume",
    "Mix_VolumeMusic", "Mix_HaltChannel", "Mix_HaltMusic", "Mix_ExpireChannel", "Mix_Pause", "Mix_Resume",
    "Mix_PauseMusic", "Mix_ResumeMusic", "Mix_Playing", "Mix_PlayingMusic"};

// One library and what loading it gave. The lists and the error are written inside the call_once
// on `loaded`, so whoever has returned from load may read them without a lock.
struct Loaded {
  // Taking the array by reference lets N come from the list itself, so a name added above needs no
  // count changed.
  template <size_t N>
  Loaded(const char* f, const char* const (&names)[N]) : file(f), functions(names, names + N) {}
  const char* file;
  std::vector<const char*> functions;
  // `loaded` guards the loading and `told` the message about its failure. They are apart because
  // the loading thread only records the error, and the first caller logs it.
  std::once_flag loaded, told;
  // Runs parallel to `functions`: found[k] is the address of functions[k], or null.
  std::vector<void*> found;  // as functions
  // Set once the attempt is over, whether it worked or not.
  std::atomic<bool> done{false};
  // Empty once the library has opened; symbol takes any text here as a failed load.
  std::string error;
};
// Built in place, since the once_flag and the atomic let a Loaded be neither copied nor moved.
Loaded g_libraries[] = {Loaded("libSDL2_ttf-2.0.so.0", kTtfFunctions), Loaded("libSDL2_image-2.0.so.0", kImageFunctions),
                        Loaded("libSDL2_mixer-2.0.so.0", kMixerFunctions)};

// Loads the library once; a second caller waits for the first.
Loaded& load(Library which) {
  Loaded& l = g_libraries[which];
  std::call_once(l.loaded, [&l] {
    // RTLD_NOW makes an unresolved symbol fail here, where it can be reported, and not in the
    // middle of a later call. RTLD_LOCAL keeps the library's names out of the global scope, where
    // the forwarders below bear the same names.
    void* handle = dlopen(l.file, RTLD_NOW | RTLD_LOCAL);
    // The text is copied at once, because a later dl call may overwrite it.
    if (!handle) l.error = dlerror();
    // Looking up through the handle finds the library's own function and not the forwarder of that
    // name. Without a handle a null still goes in for each name, so the two lists stay the same
    // length.
    for (const char* f : l.functions) l.found.push_back(handle ? dlsym(handle, f) : nullptr);
    l.done = true;
  });
  return l;
}

// A library's quit does not load it: never loaded, it has nothing to end.
bool loaded(Library which) { return g_libraries[which].done; }

// Looked up by the thread that calls the function, which also tells of a
// library that is not there.
void* symbol(Library which, const char* name) {
  // If the loading thread is in the middle of this library, the call waits here until it is done.
  Loaded& l = load(which);
  if (!l.error.empty()) {
    std::call_once(l.told, [&l] { logError("cannot load " + l.error); });
    // SDL keeps its error text per thread, so it has to be set here, on the calling thread, and
    // not where the load failed.
    SDL_SetError("%s is not loaded", l.file);
    return nullptr;
  }
  // A linear search is enough: REAL keeps the result in a static, so each forwarder comes here
  // once.
  for (size_t k = 0; k < l.functions.size(); ++k)
    if (std::strcmp(l.functions[k], name) == 0) {
      // The library opened but lacks this function. The null makes that one forwarder fail while
      // the others go on working.
      if (!l.found[k]) logError(std::string("no ") + name + " in " + l.file);
      return l.found[k];
    }
  logError(std::string(name) + " is not among the functions looked up in " + l.file);
  return nullptr;
}

}  // namespace

// Returns at once. The thread touches only g_libraries, never this object.
LateLibraries::LateLibraries()
    : loader_([] {
        // A library that fails to load does not stop the ones after it.
        for (Library l : {kTtf, kImage, kMixer}) load(l);
      }) {}

// Waits until all three loads have ended. Destroying a thread that is still joinable would end the
// program.
LateLibraries::~LateLibraries() { loader_.join(); }

}  // namespace bank

using bank::kImage;
using bank::kMixer;
using bank::kTtf;

// The forwarder's own pointer to the library's function `name`.
#define REAL(lib, name) static const auto real = reinterpret_cast<decltype(&name)>(bank::symbol(lib, #name))

extern "C" {

// The pattern of the forwarders: REAL looks the function up on the first call and keeps it in a
// static, whose initialisation C++ guards against concurrent first calls. A null `real` gives the
// value by which the function reports failure.
int TTF_Init(void) { REAL(kTtf, TTF_Init); return real ? real() : -1; }
int TTF_WasInit(void) { REAL(kTtf, TTF_WasInit); return real ? real() : 0; }
const SDL_version* TTF_Linked_Version(void) { REAL(kTtf, TTF_Linked_Version); return real ? real() : nullptr; }
// Without the library the three numbers stay as the caller set them.
void TTF_GetFreeTypeVersion(int* major, int* minor, int* patch) {
  REAL(kTtf, TTF_GetFreeTypeVersion);
  if (real) real(major, minor, patch);
}
void TTF_GetHarfBuzzVersion(int* major, int* minor, int* patch) {
  REAL(kTtf, TTF_GetHarfBuzzVersion);
  if (real) real(major, minor, patch);
}
void TTF_Quit(void) {
  // Must come before REAL, which would load the library just to end it.
  if (!bank::loaded(kTtf)) return;
  REAL(kTtf, TTF_Quit);
  if (real) real();
}
TTF_Font* TTF_OpenFont(const char* file, int ptsize) {
  REAL(kTtf, TTF_OpenFont);
  return real ? real(file, ptsize) : nullptr;
}
TTF_Font* TTF_OpenFontRW(SDL_RWops* src, int freesrc, int ptsize) {
  REAL(kTtf, TTF_OpenFontRW);
  if (real) return real(src, freesrc, ptsize);
  // With freesrc set the source is the callee's to close even on failure, so the forwarder does it
  // when the library cannot.
  if (freesrc && src) SDL_RWclose(src);
  return nullptr;
}
void TTF_CloseFont(TTF_Font* font) { REAL(kTtf, TTF_CloseFont); if (real) real(font); }
void TTF_SetFontWrappedAlign(TTF_Font* font, int align) { REAL(kTtf, TTF_SetFontWrappedAlign); if (real) real(font, align); }
SDL_Surface* TTF_RenderUTF8_Blended(TTF_Font* font, const char* text, SDL_Color fg) {
  REAL(kTtf, TTF_RenderUTF8_Blended);
  return real ? real(font, text, fg) : nullptr;
}
SDL_Surface* TTF_RenderUTF8_Blended_Wrapped(TTF_Font* font, const char* text, SDL_Color fg, Uint32 wrapLength) {
  REAL(kTtf, TTF_RenderUTF8_Blended_Wrapped);
  return real ? real(font, text, fg, wrapLength) : nullptr;
}

// The result is the set of formats made ready, so 0 means none.
int IMG_Init(int flags) { REAL(kImage, IMG_Init); return real ? real(flags) : 0; }
void IMG_Quit(void) {
  if (!bank::loaded(kImage)) return;
  REAL(kImage, IMG_Quit);
  if (real) real();
}
SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
  REAL(kImage, IMG_Load_RW);
  if (real) return real(src, freesrc);
  if (freesrc && src) SDL_RWclose(src);
  return nullptr;
}
SDL_Surface* IMG_LoadSizedSVG_RW(SDL_RWops* src, int width, int height) {
  // This function has no freesrc: the source stays the caller's to close, with or without the
  // library.
  REAL(kImage, IMG_LoadSizedSVG_RW);
  return real ? real(src, width, height) : nullptr;
}
int IMG_SavePNG(SDL_Surface* surface, const char* file) { REAL(kImage, IMG_SavePNG); return real ? real(surface, file) : -1; }

int Mix_Init(int flags) { REAL(kMixer, Mix_Init); return real ? real(flags) : 0; }
void Mix_Quit(void) {
  if (!bank::loaded(kMixer)) return;
  REAL(kMixer, Mix_Quit);
  if (real) real();
}
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  REAL(kMixer, Mix_OpenAudio);
  // The caller sees -1, the same as when no device can be opened.
  return real ? real(frequency, format, channels, chunksize) : -1;
}
void Mix_CloseAudio(void) { REAL(kMixer, Mix_CloseAudio); if (real) real(); }
int Mix_AllocateChannels(int numchans) { REAL(kMixer, Mix_AllocateChannels); return real ? real(numchans) : 0; }
Mix_Chunk* Mix_LoadWAV_RW(SDL_RWops* src, int freesrc) {
  REAL(kMixer, Mix_LoadWAV_RW);
  if (real) return real(src, freesrc);
  // Closes the source as TTF_OpenFontRW does.
  if (freesrc && src) SDL_RWclose(src);
  return nullptr;
}
Mix_Music* Mix_LoadMUS_RW(SDL_RWops* src, int freesrc) {
  REAL(kMixer, Mix_LoadMUS_RW);
  if (real) return real(src, freesrc);
  if (freesrc && src) SDL_RWclose(src);
  return nullptr;
}
void Mix_FreeChunk(Mix_Chunk* chunk) { REAL(kMixer, Mix_FreeChunk); if (real) real(chunk); }
void Mix_FreeMusic(Mix_Music* music) { REAL(kMixer, Mix_FreeMusic); if (real) real(music); }
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  REAL(kMixer, Mix_PlayChannel);
  // -1 is also the answer when no channel is free, so callers need no case of their own for a
  // missing library.
  return real ? real(channel, chunk, loops) : -1;
}
int Mix_PlayMusic(Mix_Music* music, int loops) { REAL(kMixer, Mix_PlayMusic); return real ? real(music, loops) : -1; }
int Mix_Volume(int channel, int volume) { REAL(kMixer, Mix_Volume); return real ? real(channel, volume) : 0; }
int Mix_VolumeMusic(int volume) { REAL(kMixer, Mix_VolumeMusic); return real ? real(volume) : 0; }
int Mix_HaltChannel(int channel) { REAL(kMixer, Mix_HaltChannel); return real ? real(channel) : 0; }
int Mix_HaltMusic(void) { REAL(kMixer, Mix_HaltMusic); return real ? real() : 0; }
int Mix_ExpireChannel(int channel, int ticks) { REAL(kMixer, Mix_ExpireChannel); return real ? real(channel, ticks) : 0; }
void Mix_Pause(int channel) { REAL(kMixer, Mix_Pause); if (real) real(channel); }
void Mix_Resume(int channel) { REAL(kMixer, Mix_Resume); if (real) real(channel); }
void Mix_PauseMusic(void) { REAL(kMixer, Mix_PauseMusic); if (real) real(); }
void Mix_ResumeMusic(void) { REAL(kMixer, Mix_ResumeMusic); if (real) real(); }
// 0 reads as nothing playing, so a wait for a sound to end does not hang.
int Mix_Playing(int channel) { REAL(kMixer, Mix_Playing); return real ? real(channel) : 0; }
int Mix_PlayingMusic(void) { REAL(kMixer, Mix_PlayingMusic); return real ? real() : 0; }

}  // extern "C"
