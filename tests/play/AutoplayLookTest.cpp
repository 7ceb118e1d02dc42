// The autoplay player's look before it presses: an ad that is on its way
// out is waited for; one that stays keeps the press back.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "app/PlaySteps.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class AutoplayLookTest : public PlayTest {};

TEST_F(AutoplayLookTest, APressUnderAnAdOnItsWayOutWaitsForItAndOneUnderAnAdThatStaysIsNotMade) {
  for (bool adLeaves : {true, false}) {
    SCOPED_TRACE(adLeaves ? "the banner goes" : "the banner stays");
    DriverOptions o;
    o.scene = "MainMenu";
    Driver& g = startWithReliableAds(o);
    ASSERT_TRUE(g.runUntil([&] { return g.visible("AdNetwork/Banner"); }, 6));
    PlaySteps play(g);
    play.playThroughAds();
    Vec2 onTheBanner = g.screenPointOf(g.find("AdNetwork/Banner"));
    auto* ads = AdsManager::instance.get();
    auto hideSoon = [ads]() -> Task {
      co_await waitReal(0.3);
      ads->HideBanner();
    };
    if (adLeaves) ads->startSequence(hideSoon());
    double t0 = g.now();
    g.fingerDownAt(onTheBanner);
    if (adLeaves) {
      EXPECT_EQ(g.pointer(), onTheBanner) << "pressed once the banner had gone";
      EXPECT_NEAR(g.now() - t0, 0.3, 0.05);
    } else {
      EXPECT_NE(g.pointer(), onTheBanner) << "never pressed: it would have been the ad's";
      EXPECT_TRUE(g.visible("AdNetwork/Banner"));
    }
    g.release();
  }
}

}  // namespace
}  // namespace bank::test
