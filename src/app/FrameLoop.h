#pragma once
// The frame loop of a window run. One pass (`iterate`) takes the window's
// events, runs the fixed steps that real time has made due and presents a
// frame only when something visible changed, at most one per display
// refresh; between passes the loop sleeps until the next step or input. While the app is away (minimised, hidden,
// sent to the background, or, on the desktop, without focus) it neither
// steps nor draws new frames (an expose gets the last one again), its sounds
// are paused, and it comes back without a jump in either clock. Only leaving
// (not a lost focus) tells the game the app went to the background, which
// the app-open ad answers on return.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Input.h"
#include "engine/Render.h"

namespace bank {

class Engine;
class SdlVideo;

struct FrameLoopSettings {
  bool runInBackground = false;  // focus loss does not pause
  double quitAfter = -1;         // seconds of running, then stop (< 0: never)
  bool input = true;             // pointer and keys reach the game
  // The window's focus, background and size reach the game (a replay
  // keeps to the recorded ones).
  bool notices = true;
  // The game's fixed clock is set again from the system's when the two
  // part by a second or more (after time away; a player's session).
  bool followSystemClock = false;
  bool wholeFrames = false;      // every frame drawn whole
  FrameCheck* check = nullptr;   // each frame shown compared with it drawn whole
  std::function<void(double)> presented;  // the clock time as each present returns
};

class FrameLoop {
 public:
  using Clock = std::function<double()>;  // seconds, steady
  FrameLoop(Engine& e, SdlVideo& video, FrameLoopSettings s = {}, Clock clock = {});

  // One pass. False once the run is over (the window closed, the game quit).
  bool iterate();
  // How long the loop may sleep after a pass.
  double sleepFor() const;
  // Passes and sleeps until the run is over.
  void run();

  // For a run that steps the engine itself (the watched autoplay): the
  // window's events, a frame if anything changed, and a wait that keeps to
  // real time; while away it blocks. False once the window was closed or a
  // quit signal came, away or not.
  bool afterStep();

  // Draws the frame on screen again, whole, on the same backend: a frame
  // drawn in parts must look the same (a check; the game does not move).
  void redrawWhole();

  Engine& engine() const { return eng_; }
  bool away() const { return away_; }
  uint64_t presents() const { return presenter_.presents(); }
  uint64_t partialPresents() const { return presenter_.partialPresents(); }
  // Clock time at the return of the first present; < 0 before.
  double firstFrameAt() const { return firstFrame_; }

 private:
  bool handleEvents();
  void setAway(bool away);
  void notice(InputKind kind, bool on);
  void present(double now);
  Engine& eng_;
  SdlVideo& video_;
  FrameLoopSettings settings_;
  Clock clock_;
  FramePresenter presenter_;
  double start_ = 0, last_ = 0, acc_ = 0, firstFrame_ = -1, nextPresent_ = -1e9, framePeriod_ = 1.0 / 60;
  bool away_ = false, left_ = false, redraw_ = true, focused_ = true;
};

// The frames of a run without a window, drawn off screen at the game's
// screen size as the software window draws them (--check-frames,
// --frames whole). A new engine (a relaunch) starts a new presenter.
class OffscreenFrames {
 public:
  OffscreenFrames(std::string assetRoot, FrameLoopSettings s);
  ~OffscreenFrames();
  void present(Engine& e);  // after a step
  uint64_t presents() const { return presents_; }
  double firstFrameAt() const { return firstFrame_; }  // process seconds (see `clock`); < 0 before

  std::function<double()> clock;

 private:
  std::string assets_;
  FrameLoopSettings settings_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<FramePresenter> presenter_;
  const Engine* engine_ = nullptr;
  Vec2 size_{0, 0};
  uint64_t presents_ = 0;
  double firstFrame_ = -1;
};

}  // namespace bank
