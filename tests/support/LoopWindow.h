#pragma once
// A window on the test video driver with its frame loop on a clock of its
// own: window events are pushed as the window system would send them.
#include <SDL.h>

#include <cmath>
#include <memory>

#include "app/FrameLoop.h"
#include "engine/Engine.h"
#include "sdl/SdlVideo.h"

namespace bank::test {

struct LoopWindow {
  explicit LoopWindow(Engine& e, bool runInBackground = false) {
    video = SdlVideo::openWindow("Teller Day (test)", 640, 360);
    FrameLoopSettings s;
    s.runInBackground = runInBackground;
    loop = std::make_unique<FrameLoop>(e, *video, s, [this] { return now; });
  }
  // Real time passes: a pass of the loop every 60th of a second.
  void run(double seconds) {
    for (long k = std::lround(seconds * 60); k > 0; --k) {
      now += 1.0 / 60;
      loop->iterate();
    }
  }
  static void push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event ev{};
    ev.type = type;
    ev.window.event = windowEvent;
    SDL_PushEvent(&ev);
  }
  double now = 0;
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<FrameLoop> loop;
};

}  // namespace bank::test
