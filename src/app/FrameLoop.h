#pragma once
// The frame loop of a window run. One pass (`iterate`) takes the window's
// events, runs the fixed steps that real time has made due and presents a
// frame only when something visible changed; between passes the loop sleeps
// until the next step or input. While the app is away (minimised, hidden,
// sent to the background, or, on the desktop, without focus) it neither
// steps nor draws new frames (an expose gets the last one again), its sounds
// are paused, and it comes back without a jump in either clock. Only leaving
// (not a lost focus) tells the game the app went to the background, which
// the app-open ad answers on return.
#include <cstdint>
#include <functional>

#include "platform/Input.h"
#include "platform/Render.h"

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

  Engine& engine() const { return eng_; }
  bool away() const { return away_; }
  uint64_t presents() const { return presenter_.presents(); }
  double firstFrameAt() const { return firstFrame_; }  // clock time of the first present; < 0 before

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
  double start_ = 0, last_ = 0, acc_ = 0, firstFrame_ = -1, lastPresent_ = -1e9, framePeriod_ = 1.0 / 60;
  double lastInput_ = 0;
  int stepsPerWake_ = 1;
  bool away_ = false, left_ = false, redraw_ = true, focused_ = true;
};

}  // namespace bank
