#pragma once
// SDL_image, SDL_ttf and SDL_mixer bring some thirty shared libraries of
// their own (the mixer's decoders alone some twenty), and the dynamic linker
// would load and relocate every one of them before main. On desktop Linux
// (BANK_LATE_LIBS) the game links only SDL and loads those three itself:
// their functions are small forwarders (LateLibraries.cpp) that wait for
// their library. A window starts loading them on a thread of its own while
// it opens; wherever nothing started it, a library loads on its first call.
// A library that cannot be loaded is logged once and its functions fail as
// they do when they cannot work (null, -1; the mixer's device then does not
// open and the game runs silent). Elsewhere they are linked as usual.
#include <thread>

namespace bank {

class LateLibraries {
 public:
#ifdef BANK_LATE_LIBS
  // Loads them in the order a window needs them: the fonts for its first
  // frame, the pictures, then the sound. Joined by the destructor.
  LateLibraries();
  ~LateLibraries();
  LateLibraries(const LateLibraries&) = delete;

 private:
  std::thread loader_;
#endif
};

}  // namespace bank
