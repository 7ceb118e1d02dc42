// The game away from the screen, through the window's own events: while it
// is minimised, hidden, in the background or (on the desktop) without focus,
// nothing moves and nothing sounds, and it comes back where it stood.
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <thread>

#include "game/GameKeys.h"
#include "platform/QuitSignal.h"
#include "support/LoopWindow.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Every pause and resume the sound device is told of.
class PauseLog : public AudioBackend {
 public:
  // The log is held by reference and written until the sound device is destroyed, so the vector
  // must outlive the Driver that owns this backend.
  explicit PauseLog(std::vector<bool>& log) : log_(log) {}
  // Every start gets a new number, counting from 1, so no two sounds share a handle and none gets
  // 0.
  int start(const AudioClipData&, bool, float) override { return ++next_; }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void endAfter(int, double) override {}
  void pauseAll(bool paused) override { log_.push_back(paused); }

 private:
  std::vector<bool>& log_;
  int next_ = 0;
};

// One way of leaving the screen and its way back. Each pair is an SDL event type and, for window
// events, the window event's id; the application events carry 0 there. The flag runInBackground is
// handed to the loop, while pauses is what the test expects of it.
struct Away {
  const char* what;
  std::vector<std::pair<Uint32, Uint8>> leave, back;
  bool runInBackground;
  bool pauses;
};

// The two cases that run in the background differ on purpose: that setting keeps the game going
// without focus, but a minimised window pauses it all the same.
TEST(BackgroundTest, NothingMovesWhileAwayAndTheWaitingBarGoesOnFromWhereItStood) {
  setLogQuiet(true);
  const Away cases[] = {
      {"minimised", {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED}}, {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}}, false, true},
      {"hidden", {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN}}, {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN}}, false, true},
      {"sent to the background",
       {{SDL_APP_WILLENTERBACKGROUND, 0}, {SDL_APP_DIDENTERBACKGROUND, 0}},
       {{SDL_APP_WILLENTERFOREGROUND, 0}, {SDL_APP_DIDENTERFOREGROUND, 0}},
       false,
       true},
      {"without focus", {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST}}, {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED}}, false, true},
      {"without focus, set to run in the background",
       {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST}},
       {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED}},
       true,
       false},
      {"minimised, set to run in the background",
       {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED}},
       {{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED}},
       true,
       true},
  };
  for (const Away& c : cases) {
    SCOPED_TRACE(c.what);
    // Declared ahead of the Driver, so it is destroyed after it: the backend made below keeps a
    // reference to it.
    std::vector<bool> pauses;
    DriverOptions o;
    o.scene = scenes::CustomerService;
    o.makeAudio = [&] { return std::make_unique<PauseLog>(pauses); };
    Driver game(o);
    game.store().setInt(keys::GeneratedToken, 4);
    LoopWindow w(game.engine(), c.runInBackground);
    auto fill = [&] { return game.find("waitingBar/Fill")->get<Image>()->fillAmount; };
    // Two seconds of play first, so that frames have been drawn and there is a moving state to
    // compare with.
    w.run(2);
    float fillBefore = fill();
    double time = game.engine().time(), real = game.engine().realTime();
    uint64_t frames = w.loop->presents();
    size_t sounds = game.sounds().size();
    ASSERT_GT(frames, 0u);

    for (auto [type, event] : c.leave) LoopWindow::push(type, event);
    // Long enough to be unmistakable: the bar loses 1/25 a second, so 20 s of play would take 0.8
    // off it.
    w.run(20);
    if (c.pauses) {
      EXPECT_TRUE(w.loop->away());
      EXPECT_FLOAT_EQ(fill(), fillBefore);
      EXPECT_DOUBLE_EQ(game.engine().time(), time) << "the game clock stood still";
      EXPECT_DOUBLE_EQ(game.engine().realTime(), real) << "and the sequences' real-time clock too";
      EXPECT_EQ(w.loop->presents(), frames) << "no frame drawn";
      EXPECT_EQ(game.sounds().size(), sounds);
      // Exactly one entry, also where leaving takes two events: the second must not pause the
      // sounds again.
      EXPECT_EQ(pauses, std::vector<bool>{true}) << "sounds paused";
    } else {
      EXPECT_FALSE(w.loop->away());
      EXPECT_NEAR(game.engine().time(), time + 20, 0.1);
      EXPECT_TRUE(pauses.empty());
    }

    for (auto [type, event] : c.back) LoopWindow::push(type, event);
    // A case that never paused has no return to check.
    if (!c.pauses) continue;
    w.run(1);
    EXPECT_FALSE(w.loop->away());
    double ran = game.engine().time() - time;
    // The game may run for the one second since the return and no longer; making up for the
    // absence would give about 21 s. The lower bound lets a few frames pass before the loop is
    // going again.
    EXPECT_LE(ran, 1 + 1e-9) << "no jump on return: the time away is not made up for";
    EXPECT_GE(ran, 0.95);
    // One second of play takes 1/25 = 0.04 off the bar. The tolerance of 0.005 is an eighth of a
    // second of play, far less than the 0.8 the time away would add.
    EXPECT_NEAR(fill(), fillBefore - 1.0f / 25, 0.005f) << "the bar goes on from where it stood";
    EXPECT_GT(w.loop->presents(), frames);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  }
}

}  // namespace
}  // namespace bank::test

namespace bank::test {
namespace {

// Two reasons to be away overlap here, and showing the window lifts only one of them. The loop has
// to keep them apart: it redraws for the window, but the clock stays where it is.
TEST(BackgroundTest, AWindowShownAgainWithoutFocusGetsItsLastFrameAndStaysStill) {
  setLogQuiet(true);
  DriverOptions o;
  o.scene = scenes::CustomerService;
  Driver game(o);
  LoopWindow w(game.engine());
  w.run(1);
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN);
  w.run(1);
  ASSERT_TRUE(w.loop->away());
  uint64_t frames = w.loop->presents();
  double time = game.engine().time();

  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN);
  // Shown and exposed arrive together, yet the count below allows one new frame for both.
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED);
  w.run(1);
  EXPECT_TRUE(w.loop->away()) << "still without focus";
  EXPECT_EQ(w.loop->presents(), frames + 1) << "the last frame drawn once, not a black window";
  EXPECT_DOUBLE_EQ(game.engine().time(), time);
}

// A watched run (the autoplay or a replay in a window) waits in the loop's
// afterStep; without focus no window event wakes it, and a quit signal must
// still end it. In a child process: the signal is the process's.
TEST(BackgroundTest, AQuitSignalEndsTheWaitOfAWatchedRunWithoutFocus) {
  // In this style the child runs the test program afresh instead of going on from a bare fork,
  // which matters where threads may already be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int sig : {SIGTERM, SIGINT}) {
    // The child's exit code is the verdict: 0 only if afterStep said to stop while the loop was
    // still away. Dying of the signal itself, or of the alarm, is no exit with code 0 and fails
    // the test.
    EXPECT_EXIT(
        {
          alarm(20);  // a wait that never looks at the signal dies of this one instead
          setLogQuiet(true);
          catchQuitSignals();
          DriverOptions o;
          o.scene = scenes::CustomerService;
          Driver game(o);
          auto video = SdlVideo::openWindow("Teller Day (test)", 640, 360);
          FrameLoop loop(game.engine(), *video, FrameLoopSettings{});
          LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
          std::thread([sig] {
            // The delay lets the main thread get into its wait before the signal comes, since it
            // is the ending of a wait already begun that is tested.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            kill(getpid(), sig);
          }).detach();
          bool goOn = loop.afterStep();
          std::_Exit(!goOn && loop.away() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << strsignal(sig);
  }
}

}  // namespace
}  // namespace bank::test
