#pragma once
// Where one ad format stands in the ad service, changed only through named
// transitions:
//
//   start   not started --(the start gate: retried, or given up)--> started
//   load    idle/failed --loadAsked--> loading --loadAnswered--> ready/failed
//           ready --usedUp--> idle (shown and closed, gone stale, refused)
//   screen  off --shown--> showing --closed--> off
//           showing --leaving--> closing --left--> off (what follows it runs between)
//
// The loaded ad and the one on screen are apart: an app-open ad on screen
// may find its format idle again, even loading the next one.
namespace bank {

class AdFormatState {
 public:
  // ---- start ----
  enum class Try { Go, Later, Never };
  // A start with the SDK up or not and the format switched on or off: go on
  // now, try again in `againIn` seconds (6 tries, ever longer apart), or,
  // switched off, never in this run. After the sixth try it goes on anyway.
  Try tryStart(bool sdkStarted, bool switchedOn, double& againIn) {
    if ((sdkStarted && switchedOn) || tries_ >= 6) return Try::Go;
    if (!switchedOn) {
      tries_ = 99;
      return Try::Never;
    }
    tries_ += 1;
    againIn = double(triesBase_) * tries_;  // after 5, 14, 27, 44, 65 and 90 s
    triesBase_ += 2;
    return Try::Later;
  }
  void start() { started_ = true; }
  bool started() const { return started_; }
  int startTries() const { return tries_; }  // 99 once given up

  // ---- the loaded ad ----
  bool loading() const { return load_ == Load::Loading; }
  bool loaded() const { return load_ == Load::Ready; }
  void loadAsked() { load_ = Load::Loading; }
  void loadAnswered(bool filled) { load_ = filled ? Load::Ready : Load::Failed; }
  // The loaded ad is spent (shown, refused or gone stale): idle again.
  void usedUp() {
    if (load_ == Load::Ready) load_ = Load::Idle;
  }
  // A failed load may be tried again a number of times a run; each call
  // that allows one counts it.
  bool retryAllowed(float times) {
    if (float(retries_) >= times) return false;
    ++retries_;
    return true;
  }
  int loadRetries() const { return retries_; }

  // ---- the screen (full-screen formats) ----
  bool onScreen() const { return screen_ == Screen::Showing; }
  void shown() { screen_ = Screen::Showing; }
  void closed() { screen_ = Screen::Off; }
  // Off the screen, with what follows the ad still to run; `left` once it has.
  void leaving() {
    if (screen_ == Screen::Showing) screen_ = Screen::Closing;
  }
  void left() {
    if (screen_ == Screen::Closing) screen_ = Screen::Off;
  }

  // ---- who wants it ----
  // The game's wish for a banner or a medium rectangle; for a rewarded or
  // app-open ad, a request that shows it as soon as it loads.
  void want(bool on) { wanted_ = on; }
  bool wanted() const { return wanted_; }
  // A banner or medium rectangle hidden to make way for an app-open ad,
  // to show again once it has gone; true once for each time set aside.
  void setAside() { aside_ = true; }
  bool takeBack() {
    bool was = aside_;
    aside_ = false;
    return was;
  }

 private:
  enum class Load { Idle, Loading, Ready, Failed };
  enum class Screen { Off, Showing, Closing };
  bool started_ = false;
  int tries_ = 0;
  int triesBase_ = 5;  // seconds; the n-th try waits base x n, the base growing by 2
  Load load_ = Load::Idle;
  Screen screen_ = Screen::Off;
  int retries_ = 0;
  bool wanted_ = false;
  bool aside_ = false;
};

}  // namespace bank
