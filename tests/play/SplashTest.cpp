// The splash scene played from a fresh install and on later launches.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "flow/MusicManager.h"
#include "flow/SoundManager.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Steps the splash scene frame by frame and checks each timed event from both sides: still absent
// two frames before it is due, present one frame after. On a fresh install the times count from
// the accept press; after a relaunch they are absolute, so those tests rely on the clock starting
// again at zero. What one launch writes to the store decides how the next one behaves.
constexpr double kFrame = 1.0 / 60.0;

class SplashTest : public PlayTest {
 protected:
  Driver& launch() { return start(DriverOptions{}); }
  // Advances in whole frames and does nothing if t has already passed. The small tolerance keeps
  // rounding in the clock from costing an extra frame.
  void runTo(double t) {
    while (game->now() < t - 1e-9) game->step();
  }
  // Zero also covers the time before the ad service exists, so a zero alone does not show that it
  // has started.
  int appOpenCalls() const { return AdsManager::instance ? AdsManager::instance->appOpenRequests : 0; }
};

TEST_F(SplashTest, FirstLaunchWaitsOnThePrivacyNoticeThenLoadsTheMenuFourteenSecondsAfterAccept) {
  auto& g = launch();
  ASSERT_EQ(g.scene(), "Splash");
  g.advance(20);
  EXPECT_EQ(g.scene(), "Splash") << "nothing happens until the notice is accepted";
  EXPECT_TRUE(g.visible("PrivacyPopUp"));
  EXPECT_FALSE(g.visible("Loading2"));
  EXPECT_FALSE(g.visible("AdsManager"));
  EXPECT_FALSE(AdsManager::instance) << "the ad service starts only once the splash shows it";
  SceneObject* van = g.find("Cashvan");
  // Half the width is added to reach the van's right edge, which must lie left of the widest
  // canvas, whose middle is x = 0.
  EXPECT_LT(van->localPosition().x + van->get<Image>()->size.x / 2, -kCanvasMaxWidth / 2)
      << "the van waits off screen, the widest one too";

  ASSERT_TRUE(g.tap("AcceptButton"));
  const double t0 = g.now();
  EXPECT_FALSE(g.visible("PrivacyPopUp"));
  EXPECT_TRUE(g.visible("AdsManager"));
  EXPECT_EQ(g.store().getInt("PrivacyPopUP"), 12);
  EXPECT_EQ(g.timesHeard("effects/ui_button", t0 - kFrame), 1);

  // For the step at 2.5 seconds the two checks fall at about 2.467 and 2.517.
  runTo(t0 + 2.5 - 2 * kFrame);
  EXPECT_FALSE(g.visible("Loading2"));
  EXPECT_GT(g.find("Cashvan")->localPosition().x, -1100.f) << "the cash van has driven in";
  runTo(t0 + 2.5 + kFrame);
  EXPECT_TRUE(g.visible("Loading2"));

  runTo(t0 + 10.5 - 2 * kFrame);
  EXPECT_EQ(g.store().getInt("AppOpenIn"), 0);
  runTo(t0 + 10.5 + kFrame);
  // This stored 1 is what makes a later launch ask for the ad.
  EXPECT_EQ(g.store().getInt("AppOpenIn"), 1);
  EXPECT_EQ(appOpenCalls(), 0) << "no app-open ad on the first launch";

  runTo(t0 + 14 - 2 * kFrame);
  EXPECT_EQ(g.scene(), "Splash");
  runTo(t0 + 14 + kFrame);
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_EQ(appOpenCalls(), 0);
}

TEST_F(SplashTest, LaterLaunchesSkipTheNoticeAndAskForTheAppOpenAdAtTenAndAHalfSeconds) {
  auto& g = launch();
  g.tap("AcceptButton");
  // The wait must outlast the 14 second sequence, which also takes it past the write at 10.5.
  ASSERT_TRUE(g.waitForScene("MainMenu", 15));
  g.relaunch();
  ASSERT_EQ(g.scene(), "Splash");
  EXPECT_FALSE(g.visible("PrivacyPopUp"));
  EXPECT_EQ(g.timesHeard("effects/ui_button"), 1) << "the loading sequence starts with the scene";
  runTo(2.5 - 2 * kFrame);
  EXPECT_FALSE(g.visible("Loading2"));
  EXPECT_FALSE(AdsManager::instance);
  runTo(2.5 + kFrame);
  EXPECT_TRUE(g.visible("Loading2"));
  ASSERT_TRUE(AdsManager::instance);
  runTo(10.5 - 2 * kFrame);
  EXPECT_EQ(appOpenCalls(), 0);
  runTo(10.5 + kFrame);
  EXPECT_EQ(appOpenCalls(), 1);
  runTo(14 - 2 * kFrame);
  EXPECT_EQ(g.scene(), "Splash");
  runTo(14 + kFrame);
  EXPECT_EQ(g.scene(), "MainMenu");
  EXPECT_EQ(appOpenCalls(), 1);
}

TEST_F(SplashTest, QuittingBeforeTheThirdStepKeepsTheNextLaunchFreeOfTheAppOpenAd) {
  auto& g = launch();
  g.tap("AcceptButton");
  // Five seconds is past the step at 2.5 but short of the one at 10.5, so AppOpenIn is still unset
  // at the relaunch.
  g.advance(5);
  g.relaunch();
  EXPECT_FALSE(g.visible("PrivacyPopUp")) << "the consent was kept";
  runTo(10.5 + kFrame);
  EXPECT_EQ(g.store().getInt("AppOpenIn"), 1);
  EXPECT_EQ(appOpenCalls(), 0);
}

TEST_F(SplashTest, ThePrivacyLinkOpensTheGamesOwnPrivacyPage) {
  auto& g = launch();
  ASSERT_TRUE(g.tap("PolicyLink"));
  EXPECT_EQ(g.engine().device().openedAddresses, std::vector<std::string>{"https://tellerday.example.com/privacy"});
  EXPECT_TRUE(g.visible("PrivacyPopUp")) << "the notice waits for the accept";
  EXPECT_FALSE(g.visible("LinkNotice/Panel"));

  // Without a browser the player learns where the policy is.
  g.engine().device().browser = [](const std::string&) { return false; };
  ASSERT_TRUE(g.tap("PolicyLink"));
  EXPECT_TRUE(g.visible("LinkNotice/Panel"));
  EXPECT_EQ(g.text("LinkNotice/Panel/Address"), "https://tellerday.example.com/privacy");
  EXPECT_TRUE(g.visible("PrivacyPopUp"));
}

TEST_F(SplashTest, TheStoredSoundOptionIsAppliedAsTheSplashStarts) {
  auto& g = launch();
  // Muted comes first, so the second pass proves that a relaunch with 0 gives sound again.
  for (int option : {1, 0}) {
    g.store().setInt("Sound", option);
    g.relaunch();
    EXPECT_EQ(SoundManager::instance->audiosource->mute, option == 1);
    EXPECT_EQ(MusicManager::instance->source()->mute, option == 1);
  }
}

}  // namespace
}  // namespace bank::test
