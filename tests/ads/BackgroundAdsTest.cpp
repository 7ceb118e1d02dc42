// Ads while the game is away, through the window's own events: a rewarded
// ad's countdown stands still and goes on from where it stood, and a return
// from the background (not a regained focus) reaches the app-open rules.
#include "ads/AdsSupport.h"
#include "support/LoopWindow.h"

namespace bank::test {
namespace {

class BackgroundAdsTest : public AdsTest {};

TEST_F(BackgroundAdsTest, ARewardedAdsCountdownGoesOnFromWhereItStoodAndOnlyAReturnFromTheBackgroundReachesTheAppOpenRules) {
  RewardRegistration reg("SkipGuardCilent", AdCaller::instance, &AdCaller::hit);
  startWithAds();
  LoopWindow w(game->engine());
  ads().FetchAndCheckRewardedAd("SkipGuardCilent");
  w.run(0.1);
  ASSERT_TRUE(game->visible("AdNetwork/Rewarded"));
  w.run(3);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 2 s");
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  w.run(60);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 2 s") << "the ad stood still too";
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  w.run(1.5);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward in 1 s");
  w.run(0.7);
  EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), "Reward earned!");
  game->tap("AdNetwork/Rewarded/Card/Close");
  game->step();
  EXPECT_EQ(caller->calls.size(), 1u);

  // Past the app-open permit, a window that lost its focus has not left
  // the app: its return asks for nothing.
  w.run(3.5);
  int before = callsOf("load APPOPEN");
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  w.run(10);
  EXPECT_TRUE(w.loop->away()) << "it stands still all the same";
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
  w.run(0.5);
  EXPECT_EQ(callsOf("load APPOPEN"), before);
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
  // A return from the background asks for an app-open ad.
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  w.run(10);
  EXPECT_EQ(callsOf("load APPOPEN"), before) << "nothing happens while away";
  LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  w.run(0.5);
  EXPECT_EQ(callsOf("load APPOPEN"), before + 1);
  EXPECT_TRUE(game->visible("LoadingAdPanel"));
}

}  // namespace
}  // namespace bank::test
