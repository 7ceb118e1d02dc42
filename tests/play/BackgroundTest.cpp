// The game away from the screen, through the window's own events: while it
// is minimised, hidden, in the background or (on the desktop) without focus,
// nothing moves and nothing sounds, and it comes back where it stood; the
// pause and resume notices still reach the ad service.
#include <SDL.h>

#include "ads/AdsSupport.h"
#include "app/FrameLoop.h"
#include "flow/GameKeys.h"
#include "platform/SdlVideo.h"

namespace bank::test {
namespace {

// A window on the test video driver, its frame loop on a clock of its own.
struct Window {
  explicit Window(Engine& e, bool runInBackground = false) {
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

// Every pause and resume the sound device is told of.
class PauseLog : public AudioBackend {
 public:
  explicit PauseLog(std::vector<bool>& log) : log_(log) {}
  int start(const AudioClipData&, bool, float) override { return ++next_; }
  void stop(int) override {}
  void setVolume(int, float) override {}
  void endAfter(int, double) override {}
  void pauseAll(bool paused) override { log_.push_back(paused); }

 private:
  std::vector<bool>& log_;
  int next_ = 0;
};

struct Away {
  const char* what;
  std::vector<std::pair<Uint32, Uint8>> leave, back;
  bool runInBackground;
  bool pauses;
};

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
    std::vector<bool> pauses;
    DriverOptions o;
    o.scene = scenes::CustomerService;
    o.makeAudio = [&] { return std::make_unique<PauseLog>(pauses); };
    Driver game(o);
    game.store().setInt(keys::GeneratedToken, 4);
    Window w(game.engine(), c.runInBackground);
    auto fill = [&] { return game.find("waitingBar/Fill")->get<Image>()->fillAmount; };
    w.run(2);
    float fillBefore = fill();
    double time = game.engine().time(), real = game.engine().realTime();
    uint64_t frames = w.loop->presents();
    size_t sounds = game.sounds().size();
    ASSERT_GT(frames, 0u);

    for (auto [type, event] : c.leave) Window::push(type, event);
    w.run(20);
    if (c.pauses) {
      EXPECT_TRUE(w.loop->away());
      EXPECT_FLOAT_EQ(fill(), fillBefore);
      EXPECT_DOUBLE_EQ(game.engine().time(), time) << "the game clock stood still";
      EXPECT_DOUBLE_EQ(game.engine().realTime(), real) << "and the sequences' real-time clock too";
      EXPECT_EQ(w.loop->presents(), frames) << "no frame drawn";
      EXPECT_EQ(game.sounds().size(), sounds);
      EXPECT_EQ(pauses, std::vector<bool>{true}) << "sounds paused";
    } else {
      EXPECT_FALSE(w.loop->away());
      EXPECT_NEAR(game.engine().time(), time + 20, 0.1);
      EXPECT_TRUE(pauses.empty());
    }

    for (auto [type, event] : c.back) Window::push(type, event);
    if (!c.pauses) continue;
    w.run(1);
    EXPECT_FALSE(w.loop->away());
    double ran = game.engine().time() - time;
    EXPECT_LE(ran, 1 + 1e-9) << "no jump on return: the time away is not made up for";
    EXPECT_GE(ran, 0.95);
    EXPECT_NEAR(fill(), fillBefore - 1.0f / 25, 0.005f) << "the bar goes on from where it stood";
    EXPECT_GT(w.loop->presents(), frames);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
  }
}

class BackgroundAdsTest : public AdsTest {};

TEST_F(BackgroundAdsTest, ARewardedAdsCountdownGoesOnFromWhereItStoodAndTheReturnReachesTheAppOpenRules) {
  RewardRegistration reg("SkipGuardCilent", AdCaller::instance, &AdCaller::hit);
  startWithAds();
  Window w(game->engine());
  ads().FetchAndCheckRewardedAd("SkipGuardCilent");
  w.run(0.1);
  ASSERT_TRUE(game->visible("AdNetwork/Rewarded"));
  w.run(3);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 2 s");
  Window::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  w.run(60);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 2 s") << "the ad stood still too";
  Window::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  w.run(1.5);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 1 s");
  w.run(0.7);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward earned!");
  game->tap("AdNetwork/Rewarded/Card/Close");
  game->step();
  EXPECT_EQ(caller->calls.size(), 1u);

  // Past the app-open permit, a return from the background asks for an app-open ad.
  w.run(3.5);
  int before = callsOf("load APPOPEN");
  Window::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  w.run(10);
  EXPECT_EQ(callsOf("load APPOPEN"), before) << "nothing happens while away";
  Window::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  w.run(0.5);
  EXPECT_EQ(callsOf("load APPOPEN"), before + 1);
  EXPECT_TRUE(game->visible("LoadingAdPanel"));
}

}  // namespace
}  // namespace bank::test
