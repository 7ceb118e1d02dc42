// Requests of every kind against a network that changes its mind: fill,
// latency, display failures, ads that expire, the connection coming and
// going, the app leaving and coming back, pauses and scene loads. Whatever
// happens, every interstitial continuation runs exactly once and nothing is
// left covering the game.
#include <gtest/gtest.h>

#include "ads/AdsSupport.h"

namespace bank::test {
namespace {

using sdk::AdFormat;

class RandomisedAdsTest : public AdsTest {
 protected:
  // The player closes a full-screen ad a while after it appears.
  void closeAdsLike(Random& rnd, double& closeAt) {
    for (const char* v : {"AdNetwork/Interstitial", "AdNetwork/Rewarded", "AdNetwork/AppOpen"}) {
      if (!game->visible(v)) continue;
      if (closeAt < 0) closeAt = game->now() + rnd.range(0.3f, 7.0f);
      if (game->now() >= closeAt) {
        std::string close = std::string(v) + (std::string(v) == "AdNetwork/AppOpen" ? "/Close" : "/Card/Close");
        game->tap(close);
        closeAt = -1;
      }
      return;
    }
    closeAt = -1;
  }
};

TEST_F(RandomisedAdsTest, EveryContinuationRunsOnceAndNothingIsLeftCoveringTheGame) {
  const char* rewards[] = {"AutoFillNameByAd_BI", "SkipGuardCilent", "NotAReward"};
  for (uint64_t seed = 1; seed <= 16; ++seed) {
    Random rnd(seed * 7919);
    DriverOptions o;
    o.seed = seed;
    startWithAds(o, rnd.range(0, 8));  // some requests come before the formats are up
    std::vector<int> runs;
    double closeAt = -1;
    auto& device = game->engine().device();
    for (int k = 0; k < 60 * 180; ++k) {
      int r = rnd.range(0, 1000);
      if (r < 8) {
        size_t id = runs.size();
        runs.push_back(0);
        ads().LoadAndShowInterstitial(rnd.range(0, 2) == 1, rnd.range(-1, 27), float(rnd.range(-2, 9)),
                                      [&runs, id] { ++runs[id]; }, 0.1f);
      } else if (r < 10) {
        ads().FetchAndCheckRewardedAd(rewards[rnd.range(0, 3)]);
      } else if (r < 12) {
        device.reachability = rnd.range(0, 3) == 0 ? Reachability::None : Reachability::LocalNetwork;
      } else if (r < 14) {
        auto& f = format(AdFormat(rnd.range(0, sdk::kAdFormats)));
        f.fillRate = rnd.range(0, 2) * 1.0;
        f.latencySeconds = rnd.range(0.0f, 9.0f);
        f.displayFailureRate = rnd.range(0, 3) == 0 ? 1 : 0;
        f.expireSeconds = rnd.range(0, 3) == 0 ? rnd.range(0.5f, 3.0f) : 0;
        f.errorCode = rnd.range(0, 2) == 0 ? sdk::kNoFill : 500;
      } else if (r < 15) {
        game->leaveApp();
        game->returnToApp();
      } else if (r < 18) {
        switch (rnd.range(0, 4)) {
          case 0: ads().ShowBanner(); break;
          case 1: ads().HideBanner(); break;
          case 2: ads().ShowMREC(); break;
          default: ads().HideMREC(); break;
        }
      } else if (r < 19) {
        game->engine().setTimeScale(rnd.range(0, 2) == 0 ? 0.0f : 1.0f);
      } else if (r < 20) {
        game->engine().loadScene(kAdsScene);
      } else if (r < 21) {
        ads().ShowAppOpenAdOnGameStart();
      }
      closeAdsLike(rnd, closeAt);
      game->step();
    }
    // The storm passes; the player keeps closing what shows.
    game->engine().setTimeScale(1);
    device.reachability = Reachability::LocalNetwork;
    for (int k = 0; k < 60 * 30; ++k) {
      closeAdsLike(rnd, closeAt);
      game->step();
    }
    ASSERT_GT(runs.size(), 50u);
    for (size_t id = 0; id < runs.size(); ++id)
      ASSERT_EQ(runs[id], 1) << "seed " << seed << ", request " << id << " of " << runs.size();
    EXPECT_FALSE(ads().interstitialRequestRunning()) << "seed " << seed;
    EXPECT_FALSE(game->visible("LoadingAdPanel")) << "seed " << seed;
    EXPECT_FALSE(game->visible("NoAdAvailablePanel")) << "seed " << seed;
    EXPECT_FALSE(network().fullScreenShowing()) << "seed " << seed;
  }
}

}  // namespace
}  // namespace bank::test
