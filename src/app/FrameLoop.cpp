#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>

#include "engine/Engine.h"
#include "platform/QuitSignal.h"
#include "sdl/SdlVideo.h"

namespace bank {

namespace {
constexpr double kAwayWake = 0.25;  // how often an away loop looks up (a quit can come by signal)
constexpr int kMaxCatchUp = 5;      // steps in one pass; beyond that the game falls behind
}  // namespace

FrameLoop::FrameLoop(Engine& e, SdlVideo& video, FrameLoopSettings s, Clock clock)
    : eng_(e), video_(video), settings_(s), clock_(std::move(clock)) {
  if (!clock_) {
    auto t0 = std::chrono::steady_clock::now();
    clock_ = [t0] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(); };
  }
  start_ = last_ = clock_();
  // No more frames than the display shows; the steps come at 60 Hz anyway.
  framePeriod_ = 1.0 / std::max(1.0, video_.displayHz());
  presenter_.drawWhole(settings_.wholeFrames);
  presenter_.checkWith(settings_.check);
}

void FrameLoop::notice(InputKind kind, bool on) {
  if (!settings_.notices) return;
  InputEvent e{kind};
  e.on = on;
  eng_.deliver(e);
}

bool FrameLoop::handleEvents() {
  SdlVideo::Events ev = video_.pumpEvents(eng_, settings_.input);
  if (!ev.open) return false;
  if (ev.redraw) redraw_ = true;
  const WindowState& st = video_.windowState();
  // Left: out of sight. Without focus the game stands still too, but the
  // app has not left (on the desktop another window has the keyboard).
  bool left = st.minimized || st.hidden || st.background || st.covered;
  bool away = left || (!st.focused && !settings_.runInBackground);
  // As a phone tells it: focus goes before the pause, and comes back after.
  if (!st.focused && focused_) {
    focused_ = false;
    notice(InputKind::Focus, false);
  }
  if (left != left_) {
    left_ = left;
    notice(InputKind::Pause, left);
  }
  if (away != away_) setAway(away);
  if (st.focused && !focused_) {
    focused_ = true;
    notice(InputKind::Focus, true);
  }
  if (settings_.notices) {
    // The game learns the window's size before it steps or draws at it.
    Vec2 sz = video_.outputSize();
    const Device& d = eng_.device();
    if (sz.x >= 1 && sz.y >= 1 && (sz.x != d.screenWidth || sz.y != d.screenHeight)) {
      InputEvent e{InputKind::Resize};
      e.screen = sz;
      eng_.deliver(e);
    }
  }
  if (settings_.followSystemClock && eng_.device().clockFixed()) {
    int64_t now = Device::systemUnixTime();
    int64_t drift = now - eng_.device().unixTime();
    if (drift >= 2 || drift <= -2) {
      InputEvent e{InputKind::Clock};
      e.number = now;
      e.offset = Device::systemUtcOffset(now);
      eng_.deliver(e);
    }
  }
  return true;
}

void FrameLoop::setAway(bool away) {
  away_ = away;
  eng_.standStill(away);
  if (!away) {
    // The time away counts for neither clock.
    last_ = clock_();
    acc_ = 0;
    redraw_ = true;
  }
}

void FrameLoop::present(double now) {
  // No more frames than the display shows, on average: a step that comes
  // a little early for its frame (the one before came late) still draws,
  // or a frame would be missed whole.
  if (!redraw_ && now < nextPresent_) return;  // a later step draws it
  if (redraw_) presenter_.invalidate();
  redraw_ = false;
  if (presenter_.present(eng_, video_)) {
    nextPresent_ = std::max(nextPresent_ + framePeriod_, now - framePeriod_ / 2);
    double shown = clock_();  // once it is on the screen
    if (firstFrame_ < 0) firstFrame_ = shown;
    if (settings_.presented) settings_.presented(shown);
  }
}

void FrameLoop::redrawWhole() { drawFrame(presenter_.shown(), video_); }

bool FrameLoop::iterate() {
  if (!handleEvents() || eng_.quitRequested() || quitSignal()) return false;
  double now = clock_();
  if (settings_.quitAfter >= 0 && now - start_ >= settings_.quitAfter) return false;
  if (away_) {
    last_ = now;
    // Standing still, the game is still seen: a window shown again without
    // focus, or covered, gets its last frame back at the window's size.
    if (redraw_) present(now);
    return true;
  }
  acc_ += now - last_;
  last_ = now;
  int n = 0;
  while (acc_ >= Engine::kStep && n < kMaxCatchUp) {
    eng_.step();
    acc_ -= Engine::kStep;
    ++n;
  }
  if (acc_ >= Engine::kStep) acc_ = 0;  // fell behind: do not try to catch up
  if (n > 0 || redraw_) present(now);
  return true;
}

double FrameLoop::sleepFor() const {
  if (away_) return kAwayWake;
  return std::max(0.0, Engine::kStep - acc_);
}

void FrameLoop::run() {
  while (iterate()) video_.waitEvents(sleepFor());
}

bool FrameLoop::afterStep() {
  auto open = [this] { return handleEvents() && !quitSignal(); };
  if (!open()) return false;
  present(clock_());
  // Keep to real time: the next step one step after this one.
  double due = last_ + Engine::kStep;
  for (;;) {
    double now = clock_();
    if (away_) {
      if (redraw_) present(now);
      // A quit signal brings no window event: it is looked at on each wake.
      video_.waitEvents(kAwayWake);
      if (!open()) return false;
      due = clock_();
      continue;
    }
    if (now >= due) {
      last_ = std::max(due, now - 0.05);
      return true;
    }
    video_.waitEvents(due - now);
    if (!open()) return false;
  }
}

OffscreenFrames::OffscreenFrames(std::string assetRoot, FrameLoopSettings s)
    : assets_(std::move(assetRoot)), settings_(s) {}

OffscreenFrames::~OffscreenFrames() = default;

void OffscreenFrames::present(Engine& e) {
  Vec2 size{e.device().screenWidth, e.device().screenHeight};
  if (!video_ || size.x != size_.x || size.y != size_.y) {
    video_ = SdlVideo::openOffscreen(std::max(1, int(size.x)), std::max(1, int(size.y)));
    if (!video_) return;
    video_->useFonts(assets_);
    size_ = size;
    engine_ = nullptr;
  }
  if (engine_ != &e) {
    presenter_ = std::make_unique<FramePresenter>();
    presenter_->drawWhole(settings_.wholeFrames);
    presenter_->checkWith(settings_.check);
    engine_ = &e;
  }
  if (!presenter_->present(e, *video_)) return;
  ++presents_;
  if (firstFrame_ < 0 && clock) firstFrame_ = clock();
}

}  // namespace bank
