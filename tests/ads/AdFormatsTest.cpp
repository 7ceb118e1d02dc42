// The five ad formats on the simulated network, with the game's own remote
// settings: interstitial timing, the location list, the initialisation gate,
// banner retries and strip, rewarded answers, app-open runs and the permit,
// clicks and paid impressions.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdsSupport.h"
#include "flow/GameKeys.h"

namespace bank::test {
namespace {

using sdk::AdFormat;
constexpr double kStep = Engine::kStep;

class AdFormatsTest : public AdsTest {};

TEST_F(AdFormatsTest, TheShippedSettingsStartEveryFormat) {
  startWithAds();
  EXPECT_TRUE(ads().IsFirebaseInitialize);
  EXPECT_TRUE(ads().haveFetchedValues);
  EXPECT_EQ(callsOf("initialize"), 1);
  EXPECT_TRUE(ads().isBannerInitialized);
  EXPECT_TRUE(ads().isMrecInitialize);
  EXPECT_TRUE(ads().isInterstitialInitialized);
  EXPECT_TRUE(ads().isRewardedInitialized);
  EXPECT_TRUE(ads().isAppOpenAdInitialized);
  EXPECT_TRUE(ads().isInterstitialLoaded);
  EXPECT_TRUE(ads().isRewardedAdLoaded);
  EXPECT_EQ(ads().noOfAdLocations.size(), 24u);
}

// A request at a location the shipped list allows, timed from the call.
struct Timeline {
  double loadingCover = -1, adOnScreen = -1, continuation = -1;
};

TEST_F(AdFormatsTest, InterstitialTimingWithAnAdLoaded) {
  startWithAds();
  auto follow = [&](bool custom, double closeAfter) {
    Timeline t;
    double t0 = game->now();
    ads().LoadAndShowInterstitial(custom, 4, 4, cont(), 0.1f);
    size_t before = caller->calls.size();
    double shownAt = -1;
    for (int k = 0; k < 60 * 12; ++k) {
      game->step();
      double now = game->now() - t0;
      if (t.loadingCover < 0 && game->visible("LoadingAdPanel")) t.loadingCover = now;
      if (t.adOnScreen < 0 && game->visible("AdNetwork/Interstitial")) shownAt = t.adOnScreen = now;
      if (t.continuation < 0 && caller->calls.size() > before) t.continuation = caller->calls.back() - t0;
      if (shownAt >= 0 && now >= shownAt + closeAfter && game->visible("AdNetwork/Interstitial"))
        game->tap("AdNetwork/Interstitial/Card/Close");
    }
    EXPECT_EQ(caller->calls.size(), before + 1) << "the continuation runs exactly once";
    return t;
  };
  Timeline plain = follow(false, 2.0);
  EXPECT_NEAR(plain.loadingCover, 0.1, kStep + 1e-6);
  EXPECT_NEAR(plain.adOnScreen, 0.61, kStep + 1e-6);
  EXPECT_NEAR(plain.continuation, plain.adOnScreen + 2.0, 4 * kStep) << "when the player closes the ad (a tap takes two steps)";
  EXPECT_FALSE(game->visible("LoadingAdPanel"));

  game->advance(25);  // the next interstitial loads after interstitialRetryDelay
  ASSERT_TRUE(ads().isInterstitialLoaded);
  Timeline custom = follow(true, 3.0);
  EXPECT_NEAR(custom.loadingCover, 2.1, kStep + 1e-6);
  EXPECT_NEAR(custom.adOnScreen, 2.61, kStep + 1e-6);
  EXPECT_NEAR(custom.continuation, 4.6, 1e-6) << "while the ad is still on screen";
}

}  // namespace
}  // namespace bank::test
