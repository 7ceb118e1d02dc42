// The end of the day: sun, night sky, moon, barrier, cash van and the
// transition at their times, and the menu 8.5 s after the start whatever the
// player presses.
#include <gtest/gtest.h>

#include <map>

#include "ads/AdsManager.h"
#include "engine/Tween.h"
#include "flow/BankCloseManager.h"
#include "play/SceneRequested.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class BankCloseTest : public PlayTest {
 protected:
  Driver& open() {
    DriverOptions o;
    o.scene = "BankClose";
    return start(o);
  }
  bool tweenPlaying(const std::string& path, const std::string& id) {
    auto* t = game->find(path)->get<Tweens>();
    return t && t->isPlaying(id);
  }
};

TEST_F(BankCloseTest, TheStepsComeAtTheirTimesAndTheMenuAtEightAndAHalfSecondsWhateverThePlayerPresses) {
  open();
  Ref<BankCloseManager> close = BankCloseManager::instance;
  ASSERT_TRUE(close);
  EXPECT_EQ(game->timesHeard("effects/bank_close"), 1);

  // The first moment each step shows, in seconds after the scene started.
  std::map<std::string, double> seen;
  auto note = [&](const std::string& what, bool now) {
    if (now && !seen.count(what)) seen[what] = game->engine().time();
  };
  const char* pressTargets[] = {"Sky", "Bank", "SunMoon", "Cashvan", "Barrier/Arm", "Closed"};
  for (int n = 0; n < 600; ++n) {
    if (n % 20 == 0) game->press(pressTargets[(n / 20) % 6]);
    else if (n % 20 == 5) game->release();
    else game->step();
    if (n % 45 == 0) game->secondFingerDown();
    if (n % 45 == 3) game->secondFingerUp();
    note("event", game->loggedEvent("BankCloseScene_StartFunction"));
    if (sceneRequested(*game, "MainMenu")) break;  // once the menu exists, the bank is gone
    note("sun", tweenPlaying("SunMoon", "Sun"));
    note("night sky", close->Sky->sprite == close->NightSky);
    note("moon", game->find("SunMoon")->get<Image>()->sprite == close->Moon);
    note("moon rises", tweenPlaying("SunMoon", "Moon"));
    note("barrier", game->find("Barrier")->get<Tweens>()->playCount("CloseBarrier") > 0);
    note("cash van", tweenPlaying("Cashvan", "Cashvan"));
    note("transition", game->find("ScreenTransition") != nullptr);
  }
  note("menu", sceneRequested(*game, "MainMenu"));

  std::map<std::string, double> expected = {
      {"sun", 1.5},      {"night sky", 2.0}, {"moon", 3.0},       {"moon rises", 3.0}, {"barrier", 3.0},
      {"cash van", 3.0}, {"transition", 6.5}, {"event", 8.5}, {"menu", 8.5}};
  for (auto& [what, at] : expected) {
    ASSERT_TRUE(seen.count(what)) << what;
    EXPECT_NEAR(seen[what], at, 1.5 / 60) << what;
  }
  EXPECT_EQ(game->timesHeard("effects/bank_close"), 1);
}

TEST_F(BankCloseTest, TheBannerIsHiddenWhenTheSceneOpens) {
  open();
  AdsManager::instance->ShowBanner();
  game->engine().loadScene("BankClose");
  game->step();
  EXPECT_FALSE(AdsManager::instance->bannerWanted());
}

}  // namespace
}  // namespace bank::test
