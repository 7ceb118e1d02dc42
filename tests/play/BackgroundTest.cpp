// The game away from the screen, through the window's own events: while it
// is minimised, hidden, in the background or (on the desktop) without focus,
// nothing moves and nothing sounds, and it comes back where it stood.
#include "game/GameKeys.h"
#include "support/LoopWindow.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Every pause and resume the sound device is told of.
class PauseLog : public AudioBackend {
 public:
  // The log stays with the test and is only referred to here, so it must outlive this backend.
  explicit PauseLog(std::vector<bool>& log) : log_(log) {}
  // Numbers run 1, 2, 3 and so on, so each sound started gets a number of its own and none gets 0.
  int start(const AudioClipData&, bool, float) override { return ++next_; }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void endAfter(int, double) override {}
  void pauseAll(bool paused) override { log_.push_back(paused); }

 private:
  std::vector<bool>& log_;
  int next_ = 0;
};

// One way of leaving and coming back: the events to push as type and window event code (0 for the
// app events), the loop's background setting, and whether a pause is expected.
struct Away {
  const char* what;
  std::vector<std::pair<Uint32, Uint8>> leave, back;
  bool runInBackground;
  bool pauses;
};

// Each case takes its readings after 2 s of play, spends 20 s away and compares, then returns for
// 1 s and compares again.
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
    // Declared before the driver, so it is destroyed after it and the backend's reference holds to
    // the end.
    std::vector<bool> pauses;
    DriverOptions o;
    o.scene = scenes::CustomerService;
    o.makeAudio = [&] { return std::make_unique<PauseLog>(pauses); };
    Driver game(o);
    game.store().setInt(keys::GeneratedToken, 4);
    LoopWindow w(game.engine(), c.runInBackground);
    auto fill = [&] { return game.find("waitingBar/Fill")->get<Image>()->fillAmount; };
    w.run(2);
    float fillBefore = fill();
    double time = game.engine().time(), real = game.engine().realTime();
    uint64_t frames = w.loop->presents();
    size_t sounds = game.sounds().size();
    // If no frame had been drawn by now, an unchanged count while away would prove nothing.
    ASSERT_GT(frames, 0u);

    for (auto [type, event] : c.leave) LoopWindow::push(type, event);
    // At 1/25 of the bar a second, 20 s of unnoticed running would cost 0.8 of it, far beyond the
    // tolerance.
    w.run(20);
    if (c.pauses) {
      EXPECT_TRUE(w.loop->away());
      EXPECT_FLOAT_EQ(fill(), fillBefore);
      EXPECT_DOUBLE_EQ(game.engine().time(), time) << "the game clock stood still";
      EXPECT_DOUBLE_EQ(game.engine().realTime(), real) << "and the sequences' real-time clock too";
      EXPECT_EQ(w.loop->presents(), frames) << "no frame drawn";
      EXPECT_EQ(game.sounds().size(), sounds);
      // Exactly one entry: the background case pushes two leaving events, and the second must not
      // pause the device again.
      EXPECT_EQ(pauses, std::vector<bool>{true}) << "sounds paused";
    } else {
      EXPECT_FALSE(w.loop->away());
      EXPECT_NEAR(game.engine().time(), time + 20, 0.1);
      EXPECT_TRUE(pauses.empty());
    }

    for (auto [type, event] : c.back) LoopWindow::push(type, event);
    // A loop that kept running has no standstill to come back from, so the checks on returning do
    // not apply.
    if (!c.pauses) continue;
    w.run(1);
    EXPECT_FALSE(w.loop->away());
    double ran = game.engine().time() - time;
    EXPECT_LE(ran, 1 + 1e-9) << "no jump on return: the time away is not made up for";
    EXPECT_GE(ran, 0.95);
    // One second back costs 1/25 = 0.04 of the bar; the 0.005 allowed is an eighth of a second's
    // worth.
    EXPECT_NEAR(fill(), fillBefore - 1.0f / 25, 0.005f) << "the bar goes on from where it stood";
    EXPECT_GT(w.loop->presents(), frames);
    // One pause and one resume, in that order, even where the return is two events.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  }
}

}  // namespace
}  // namespace bank::test
