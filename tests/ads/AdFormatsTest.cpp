// The five ad formats on the simulated network, with the game's own remote
// settings: interstitial timing, the location list, the initialisation gate,
// banner retries and strip, rewarded answers, app-open runs and the permit,
// clicks and paid impressions.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "ads/AdsSupport.h"
#include "engine/UI.h"
#include "game/GameKeys.h"

namespace bank::test {
namespace {

using sdk::AdFormat;
// One engine step in seconds, used as the unit of timing tolerance. A test that looks at the
// screen after each step can see an event up to one step late, and the 1e-6 often added to it
// absorbs rounding.
constexpr double kStep = Engine::kStep;

// Adds nothing to AdsTest and only gives these tests a suite name of their own. The caller that
// counts continuations, the network settings and the call counts come from the base.
class AdFormatsTest : public AdsTest {};

// Relies on the default settle time of 5 s, which covers accepting the settings, starting the
// formats and the one-second loads.
TEST_F(AdFormatsTest, TheShippedSettingsStartEveryFormat) {
  startWithAds();
  EXPECT_TRUE(ads().IsFirebaseInitialize);
  EXPECT_TRUE(ads().settingsAccepted());
  EXPECT_EQ(callsOf("initialize"), 1);
  EXPECT_TRUE(ads().state(sdk::AdFormat::Banner).started());
  EXPECT_TRUE(ads().state(sdk::AdFormat::MRec).started());
  EXPECT_TRUE(ads().state(sdk::AdFormat::Interstitial).started());
  EXPECT_TRUE(ads().state(sdk::AdFormat::Rewarded).started());
  EXPECT_TRUE(ads().state(sdk::AdFormat::AppOpen).started());
  EXPECT_TRUE(ads().state(sdk::AdFormat::Interstitial).loaded());
  EXPECT_TRUE(ads().state(sdk::AdFormat::Rewarded).loaded());
  EXPECT_EQ(ads().noOfAdLocations.size(), 24u);
}

TEST_F(AdFormatsTest, StartedOfflineTheFirstCheckThatFindsTheNetworkStartsEverything) {
  DriverOptions o;
  o.network = "none";
  startWithAds(o, 10);
  EXPECT_FALSE(ads().IsFirebaseInitialize);
  // An event logged before the start is dropped, not kept for later, as the next line checks.
  ads().FirebaseLogEventInGame("LoanForm", "ButtonClick", "Skip");
  EXPECT_FALSE(game->loggedEvent("LoanForm"));
  ads().FetchAndCheckRewardedAd("SkipManagerCilent");  // offline: no ad, and nothing starts
  game->advance(10);
  EXPECT_FALSE(ads().IsFirebaseInitialize);
  // The network coming back is noticed by the next request, whose own check then starts the
  // services; one step is enough for that.
  game->engine().device().reachability = Reachability::Carrier;
  ads().FetchAndCheckRewardedAd("SkipManagerCilent");
  game->step();
  EXPECT_TRUE(ads().IsFirebaseInitialize);
  game->advance(6);
  EXPECT_TRUE(ads().state(sdk::AdFormat::Rewarded).started()) << "the remote set started the ads";
  // Three requests for services were made in all, two of them offline, yet the SDK is initialised
  // a single time.
  EXPECT_EQ(callsOf("initialize"), 1);
}

// A request at a location the shipped list allows, timed from the call.
struct Timeline {
  // -1 means not seen yet, so that only the first sighting is kept; 0 would not do, as it is a
  // possible time.
  double loadingCover = -1, adOnScreen = -1, continuation = -1;
};

TEST_F(AdFormatsTest, InterstitialTimingWithAnAdLoaded) {
  startWithAds();
  // Makes one request, then looks at the screen after each step and notes when each thing first
  // happens, counted from the call. It also plays the part of the player and closes the ad once it
  // has been up for closeAfter seconds.
  auto follow = [&](bool custom, double closeAfter) {
    Timeline t;
    double t0 = game->now();
    ads().LoadAndShowInterstitial(custom, 4, 4, cont(), 0.1f);
    // Counted after the request, so a continuation that ran inside the call itself would be
    // missing from the difference and fail the check for exactly one run below.
    size_t before = caller->calls.size();
    double shownAt = -1;
    for (int k = 0; k < 60 * 12; ++k) {
      game->step();
      double now = game->now() - t0;
      if (t.loadingCover < 0 && game->visible("LoadingAdPanel")) t.loadingCover = now;
      if (t.adOnScreen < 0 && game->visible("AdNetwork/Interstitial")) shownAt = t.adOnScreen = now;
      if (t.continuation < 0 && caller->calls.size() > before) t.continuation = caller->calls.back() - t0;
      // shownAt stays set after the close, so visibility is asked again; without that every later
      // step would tap an ad that is gone.
      if (shownAt >= 0 && now >= shownAt + closeAfter && game->visible("AdNetwork/Interstitial"))
        game->tap("AdNetwork/Interstitial/Card/Close");
    }
    // The loop does not stop at the close but runs all its steps, which gives a wrong second run
    // of the continuation time to show up.
    EXPECT_EQ(caller->calls.size(), before + 1) << "the continuation runs exactly once";
    return t;
  };
  // With false the continuation waits for the close: the cover comes at the 0.1 s passed in, the
  // ad at 0.61 s, and the close at about 2.61 s releases the caller.
  Timeline plain = follow(false, 2.0);
  EXPECT_NEAR(plain.loadingCover, 0.1, kStep + 1e-6);
  EXPECT_NEAR(plain.adOnScreen, 0.61, kStep + 1e-6);
  EXPECT_NEAR(plain.continuation, plain.adOnScreen + 2.0, 4 * kStep) << "when the player closes the ad (a tap takes two steps)";
  EXPECT_FALSE(game->visible("LoadingAdPanel"));

  game->advance(25);  // the next interstitial loads after interstitialRetryDelay
  ASSERT_TRUE(ads().state(sdk::AdFormat::Interstitial).loaded());
  // With true the cover and the ad come 2 s later than before (2.1 and 2.61 s), and the
  // continuation no longer depends on the close: it runs at 4.6 s, while the ad stays up until
  // about 5.61 s.
  Timeline custom = follow(true, 3.0);
  EXPECT_NEAR(custom.loadingCover, 2.1, kStep + 1e-6);
  EXPECT_NEAR(custom.adOnScreen, 2.61, kStep + 1e-6);
  EXPECT_NEAR(custom.continuation, 4.6, 1e-6) << "while the ad is still on screen";
}

// An ad that holds its close control back offers nothing to press until it
// shows (the Back key presses it then too); a rewarded ad is closable at
// once, but says when its reward is still to come.
TEST_F(AdFormatsTest, AFullScreenAdsCloseControlShowsAfterItsDelay) {
  startWithAds();
  // Set before the request, so the delay is in force when the ad appears.
  format(AdFormat::Interstitial).closeSeconds = 2;
  ads().LoadAndShowInterstitial(false, 4, 4, cont(), 0.1f);
  ASSERT_TRUE(game->runUntil([&] { return network().fullScreenShowing(); }, 1));
  double shown = game->now();
  EXPECT_EQ(network().fullScreenCloseControl(), nullptr);
  EXPECT_FALSE(network().pressFullScreenClose());
  ASSERT_TRUE(game->runUntil([&] { return network().fullScreenCloseControl() != nullptr; }, 3));
  // Both ends are noticed by polling, each up to a step late, hence two steps of tolerance.
  EXPECT_NEAR(game->now() - shown, 2, 2 * kStep);
  EXPECT_FALSE(network().rewardPending());
  EXPECT_TRUE(network().pressFullScreenClose());
  game->step(2);
  EXPECT_FALSE(network().fullScreenShowing());
  EXPECT_EQ(caller->calls.size(), 1u);
  EXPECT_EQ(network().impressions(AdFormat::Interstitial), 1);

  ads().FetchAndCheckRewardedAd("NotAReward");
  ASSERT_TRUE(game->runUntil([&] { return network().fullScreenShowing(); }, 1));
  // The opposite of the interstitial above: the control is there from the start, and
  // rewardPending() is what tells that closing now would forfeit the reward.
  EXPECT_NE(network().fullScreenCloseControl(), nullptr);
  EXPECT_TRUE(network().rewardPending());
  ASSERT_TRUE(game->runUntil([&] { return !network().rewardPending(); }, 6));
  EXPECT_TRUE(network().pressFullScreenClose());
}

// Searched for as a piece of crash.log, so it has to match the logged text letter for letter.
const char* kOutOfBounds = "DEV ISSUE:- ARRAY OUT OF BOUNDS ERROR WHILE CALLING INTERSTITIAL";

TEST_F(AdFormatsTest, TheLocationListSwitchesLocationsOffAndReportsThoseBeyondIt) {
  startWithAds();
  ads().adLocations = "1_1_1_1_1_1_0";
  ads().UpdatedFirebaseKeys();
  // Locations count from 1 in the seven-entry list: 6 meets a 1 and shows an ad, 7 meets the 0 and
  // is switched off, 8 lies past the end and 0 before the start. The last two are treated as
  // switched off and are also reported.
  struct Case {
    int location;
    bool ad, reported;
  } cases[] = {{6, true, false}, {7, false, false}, {8, false, true}, {0, false, true}};
  for (auto& c : cases) {
    size_t before = caller->calls.size();
    double t0 = game->now();
    ads().LoadAndShowInterstitial(false, c.location, 4, cont(), 0.1f);
    // An allowed ad appears about 0.61 s after the call, so 1.5 s without one means that none is
    // coming.
    bool shown = game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 1.5);
    EXPECT_EQ(shown, c.ad) << "location " << c.location;
    if (shown) {
      game->tap("AdNetwork/Interstitial/Card/Close");
      game->advance(25);  // the next one loads
    } else {
      // Asserted because calls.back() on the next line needs at least one entry.
      ASSERT_EQ(caller->calls.size(), before + 1);
      EXPECT_NEAR(caller->calls.back() - t0, 0, 1e-9) << "switched off: at once";
    }
    // A missing crash.log reads as empty text, so a case that logs nothing passes without a check
    // for the file.
    EXPECT_EQ(fileText("crash.log").find(kOutOfBounds) != std::string::npos, c.reported) << "location " << c.location;
    // Each case must start without a report, or the one from location 8 would still be found
    // later. Removing a file that is not there does no harm.
    std::filesystem::remove(game->dataDir() + "/crash.log");
  }
}

TEST_F(AdFormatsTest, AnInterstitialTheNetworkNoLongerShowsStillRunsItsContinuationOnce) {
  // Started with no settle time so that the expiry is in place before the first ad loads.
  startWithAds({}, 0);
  format(AdFormat::Interstitial).expireSeconds = 1;  // loaded, then silently no longer ready
  game->advance(5);
  // The manager still counts the ad as loaded although it expired about a second after it arrived;
  // this mismatch is what the test needs.
  ASSERT_TRUE(ads().state(sdk::AdFormat::Interstitial).loaded());
  double t0 = game->now();
  ads().LoadAndShowInterstitial(false, 7, 4, cont(), 0.1f);
  game->advance(3);
  ASSERT_EQ(caller->calls.size(), 1u);
  // The caller is released at about the moment the ad would have appeared, so a vanished ad costs
  // the player no extra wait.
  EXPECT_NEAR(caller->calls[0] - t0, 0.6, kStep + 1e-6);
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
  EXPECT_FALSE(game->visible("AdNetwork/Interstitial"));
  // Neither the request nor its continuation may stay pending once the caller has been released.
  EXPECT_FALSE(ads().interstitialRequestRunning());
  EXPECT_FALSE(ads().continuationWaiting());
}

TEST_F(AdFormatsTest, TheGateRetriesAFormatTheSdkHasNotStartedSixTimes) {
  startAds();  // no remote settings: the SDK never starts
  std::vector<double> at;
  double t0 = game->now();
  ads().InitializeBannerAds();
  ads().InitializeMrecAds();  // switched off by default
  EXPECT_EQ(ads().state(sdk::AdFormat::MRec).startTries(), 99) << "a format switched off gives up at once";
  // The first try was made inside InitializeBannerAds(), so its time is entered by hand as 0 and
  // only later changes of the counter are stamped in the loop.
  int seen = ads().state(sdk::AdFormat::Banner).startTries();
  at.push_back(0);
  game->runUntil([&] {
    if (ads().state(sdk::AdFormat::Banner).startTries() != seen) {
      seen = ads().state(sdk::AdFormat::Banner).startTries();
      at.push_back(game->now() - t0);
    }
    // The start ends the polling; the limit of 300 s leaves room for the 245 s that the waits add
    // up to.
    return ads().state(sdk::AdFormat::Banner).started();
  }, 300);
  double done = game->now() - t0;
  // Running sums of the waits: 5, 5 + 14 = 19, 19 + 27 = 46, 46 + 44 = 90, 90 + 65 = 155. The last
  // wait leads to 155 + 90 = 245, where the format starts without another count, so the list has
  // six entries.
  std::vector<double> expected{0, 5, 19, 46, 90, 155};  // after 5, 14, 27, 44, 65 s
  // Equal sizes are required before the loop indexes both lists.
  ASSERT_EQ(at.size(), expected.size());
  for (size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k], expected[k], kStep + 1e-6) << k;
  EXPECT_NEAR(done, 245, kStep + 1e-6) << "the sixth retry, 90 s later, goes on";
  EXPECT_FALSE(ads().state(sdk::AdFormat::MRec).started());
}

TEST_F(AdFormatsTest, TheAdPauseWindowKeepsFormatsFromStarting) {
  // In minutes and seconds, 10 units ago still blocks the start and 30 no longer does; in hours, 1
  // blocks and 30 does not. A time 1000 s in the future blocks as well, while an absent or
  // unreadable time does not.
  struct Case {
    const char* lastTime;  // seconds before now, or a text as it stands
    int64_t ago;
    TimeFrame frame;
    bool starts;
  } cases[] = {
      {nullptr, 0, TimeFrame::Hours, true},         {"", 30 * 3600, TimeFrame::Hours, true},
      {"", 3600, TimeFrame::Hours, false},          {"", -1000, TimeFrame::Hours, false},
      {"abc", 0, TimeFrame::Hours, true},           {"12.5", 0, TimeFrame::Hours, true},  // not whole: absent
      {"", 30 * 60, TimeFrame::Minutes, true},      {"", 10 * 60, TimeFrame::Minutes, false},
      {"", 30, TimeFrame::Seconds, true},           {"", 10, TimeFrame::Seconds, false},
  };
  for (auto& c : cases) {
    // No settle time, because the stored time and the time frame must both be set before the
    // formats try to start.
    startWithAds({}, 0);
    if (c.lastTime) {
      int64_t now = game->engine().device().unixTime();
      // A text with characters in it is stored as it stands; otherwise the time is worked out from
      // ago, so 3600 gives one hour before the device's clock.
      std::string text = *c.lastTime ? c.lastTime : std::to_string(now - c.ago);
      game->store().setString(keys::LastTime, text);
    }
    ads().selectTimeFrame = c.frame;
    game->advance(5);
    EXPECT_EQ(ads().state(sdk::AdFormat::Banner).started(), c.starts) << (c.lastTime ? c.lastTime : "absent") << " " << c.ago;
    EXPECT_EQ(ads().state(sdk::AdFormat::Interstitial).started(), c.starts);
  }
}

TEST_F(AdFormatsTest, BannerRetriesAfterFailedLoadsUnlessNoFillEndsThem) {
  // Four loads are the first one and three retries. A no-fill answer ends the run after a single
  // load only when the flag is set; error 500 is retried even with the flag on.
  struct Case {
    int errorCode;
    bool stopAfterNoFill;
    int loads;
  } cases[] = {{sdk::kNoFill, true, 1}, {sdk::kNoFill, false, 4}, {500, true, 4}};
  for (auto& c : cases) {
    startWithAds({}, 0);
    format(AdFormat::Banner).fillRate = 0;
    format(AdFormat::Banner).errorCode = c.errorCode;
    untilAccepted();
    // Written after the remote set is accepted and before any format starts, so the case's value
    // is the one in force at the first load.
    ads().stopRequestingBannerAfterNofill = c.stopAfterNoFill;
    ASSERT_EQ(ads().banner_ad_retry_delay, 30);
    game->advance(5);
    EXPECT_EQ(callsOf("load BANNER"), 1);
    game->advance(30);
    // std::min gives 1 for the case that stops and 2 for the others, whose first retry is now due.
    EXPECT_EQ(callsOf("load BANNER"), std::min(2, c.loads)) << "30 s later";
    // Far longer than the remaining retries need at about 31 s each, so a count of 4 shows that
    // the retries have ended and not that time ran out.
    game->advance(200);
    EXPECT_EQ(callsOf("load BANNER"), c.loads) << c.errorCode << " " << c.stopAfterNoFill;
    // The counter stands at 1 even when the single load was not repeated, so it does not equal the
    // number of extra loads there.
    EXPECT_EQ(ads().state(sdk::AdFormat::Banner).loadRetries(), c.loads == 1 ? 1 : 3) << "three retries a run";
  }
}

TEST_F(AdFormatsTest, TheBannerFollowsTheLastWish) {
  startWithAds({}, 0);
  // The wish is recorded although there is no banner yet, and it must still hold when the load
  // completes.
  ads().HideBanner();  // before it has loaded
  game->advance(5);
  ASSERT_TRUE(ads().state(sdk::AdFormat::Banner).loaded());
  EXPECT_FALSE(game->visible("AdNetwork/Banner")) << "shown and hidden again at once";
  EXPECT_FALSE(game->visible("BannerBackImage"));
  ads().ShowBanner();
  game->step();
  EXPECT_TRUE(game->visible("AdNetwork/Banner"));
  EXPECT_TRUE(game->visible("BannerBackImage"));
}

// The phone is 1080 density-independent units high, so the 50-unit banner
// fills the top of its strip at every window size and shape; both keep to
// the top of what the screen shows, above the design area on a tablet.
TEST_F(AdFormatsTest, TheBannerLandsInItsStripAtEverySize) {
  // Landscape windows narrower than 16:9 keep a canvas 1920 units wide and show more height:
  // 1024x768 gives 1920 x 768 / 1024 = 1440, and 1280x800 gives 1200. Wider ones keep 1080.
  struct Case {
    float w, h;
    int orientation;
    float shownHigh;  // the canvas the screen shows, in canvas units
  } cases[] = {{1280, 720, 3, 1080},  {1920, 1080, 3, 1080}, {1024, 768, 3, 1440}, {2048, 1536, 3, 1440},
               {1280, 800, 3, 1200},  {2340, 1080, 3, 1080}, {2560, 1080, 3, 1080}, {3200, 1080, 3, 1080},
               {1080, 2400, 1, 1440}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    DriverOptions o;
    o.screenWidth = c.w;
    o.screenHeight = c.h;
    startWithAds(o, 0);
    ads().deviceOrientation = c.orientation;
    ads().ShowBanner();
    game->advance(5);
    ASSERT_TRUE(game->visible("AdNetwork/Banner"));
    SceneObject* strip = game->find("BannerBackImage");
    SceneObject* banner = game->find("AdNetwork/Banner");
    // On a canvas 1440 high the banner is 50 x 1440 / 1080 = 66.67 units, which makes the strip
    // 86.67 in landscape and 106.67 with orientation 1.
    float bannerHigh = 50 * c.shownHigh / 1080;  // 50 x density / screen height x the canvas shown
    float h = strip->get<Image>()->size.y;
    EXPECT_NEAR(h, bannerHigh + (c.orientation == 1 ? 40 : 20), 1e-2);
    // Positions are middles measured from the canvas centre with y upwards, so the middle plus
    // half the height is the top edge.
    EXPECT_NEAR(strip->localPosition().y + h / 2, c.shownHigh / 2, 1e-2) << "along the top edge (\"top_center\")";
    float bh = banner->get<Image>()->size.y;
    EXPECT_NEAR(bh, bannerHigh, 1e-2);
    EXPECT_NEAR(banner->localPosition().y + bh / 2, c.shownHigh / 2, 1e-2);
    EXPECT_GE(banner->localPosition().y - bh / 2, strip->localPosition().y - h / 2) << "inside the strip";
  }
}

TEST_F(AdFormatsTest, TheMediumRectangleLoadsWhenFirstWished) {
  startWithAds();
  EXPECT_EQ(callsOf("load MREC"), 0) << "no load before it is wished for";
  ads().ShowMREC();
  ads().HideBanner();
  // Long enough for the one-second load that ShowMREC() set off.
  game->advance(1.5);
  EXPECT_TRUE(game->visible("AdNetwork/MRec"));
  ads().HideMREC();
  ads().ShowBanner();
  game->step();
  EXPECT_FALSE(game->visible("AdNetwork/MRec"));
  // One step is enough this time because the rectangle is already loaded; hiding it did not throw
  // it away.
  ads().ShowMREC();
  game->step();
  EXPECT_TRUE(game->visible("AdNetwork/MRec"));
  EXPECT_EQ(callsOf("load MREC"), 1) << "the loaded one is shown again";
}

// Bottom left of what the screen shows at every shape of the window, also
// after the window changes, and the banner strip back at its edge.
TEST_F(AdFormatsTest, TheMediumRectangleKeepsToItsCornerWhenTheWindowChangesShape) {
  startWithAds();
  ads().ShowMREC();
  ads().ShowBanner();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/MRec"); }, 3));
  // Half the canvas the game uses, with its centre at the origin. 2560x1080 and 3000x1080 share a
  // half width of 1280, so beyond that width the corner no longer moves outwards with the window.
  struct Case {
    float w, h, halfWidth, halfHeight;
  } cases[] = {{1920, 1080, 960, 540},  {2340, 1080, 1170, 540}, {1440, 1080, 960, 720},
               {2560, 1080, 1280, 540}, {3000, 1080, 1280, 540}, {1280, 800, 960, 600}};
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    // The same running game is resized from case to case, so each one also checks the move away
    // from the previous shape.
    game->engine().resizeScreen({c.w, c.h});
    game->step();
    SceneObject* mrec = game->find("AdNetwork/MRec");
    ASSERT_TRUE(mrec);
    Vec2 size = mrec->get<Image>()->size;
    EXPECT_NEAR(size.y / size.x, 250.0f / 300.0f, 1e-3);
    // The left edge lies at minus the half width and the middle is half the rectangle's width
    // further in; the next check does the same for the bottom.
    EXPECT_NEAR(mrec->localPosition().x, -c.halfWidth + size.x / 2, 1e-2);
    EXPECT_NEAR(mrec->localPosition().y, -c.halfHeight + size.y / 2, 1e-2);
    SceneObject* strip = game->find("BannerBackImage");
    EXPECT_NEAR(strip->localPosition().y + strip->get<Image>()->size.y / 2, c.halfHeight, 1e-2);
  }
}

TEST_F(AdFormatsTest, ARewardedAdRewardsAfterItsCountdownAndOnlyThen) {
  RewardRegistration reg("SkipGuardCilent", AdCaller::instance, &AdCaller::hit);
  startWithAds();
  // The early close has to come first: the calls add up over both passes, so the expected counts
  // are 0 and then 1.
  for (bool watchToTheEnd : {false, true}) {
    ASSERT_TRUE(ads().state(sdk::AdFormat::Rewarded).loaded());
    ads().FetchAndCheckRewardedAd("SkipGuardCilent");
    game->advance(0.1);
    ASSERT_TRUE(game->visible("AdNetwork/Rewarded"));
    // With the 0.1 s above, the ad is closed either 3.1 s after the request, when the countdown
    // still reads 2 s, or 5.3 s after it, when the reward has been earned.
    game->advance(watchToTheEnd ? 5.2 : 3);
    EXPECT_EQ(game->text("AdNetwork/Rewarded/Countdown"), watchToTheEnd ? "Reward earned!" : "Reward in 2 s");
    game->tap("AdNetwork/Rewarded/Card/Close");
    game->step();
    EXPECT_FALSE(game->visible("AdNetwork/Rewarded"));
    EXPECT_FALSE(game->visible("LoadingAdPanel"));
    EXPECT_EQ(caller->calls.size(), watchToTheEnd ? 1u : 0u);
    EXPECT_EQ(game->visible("PopUp_Skip"), watchToTheEnd);
    game->advance(25);  // the next one loads after rewardedRetryDelay
  }
}

TEST_F(AdFormatsTest, ARewardedRequestWithoutAnAdEndsInTheNoAdPanel) {
  // The panel comes when the load fails after its 1 s, when the wait is given up at 6 s although
  // the answer would take 8, or two steps after a loaded ad fails to display.
  struct Case {
    const char* what;
    double fill, latency, displayFailure;
    double panelAt;  // seconds after the request
  } cases[] = {
      {"no fill", 0, 1, 0, 1},
      {"no answer in 6 s", 1, 8, 0, 6},
      {"display failure", 1, 1, 1, 1.0 + 2 * kStep},
  };
  for (auto& c : cases) {
    startWithAds({}, 0);
    // Without this the preload would succeed, and the request below would find an ad ready instead
    // of having to load one.
    format(AdFormat::Rewarded).fillRate = 0;  // the preload at the start fails
    game->advance(10);                        // and its own answer time has passed
    ASSERT_FALSE(ads().state(sdk::AdFormat::Rewarded).loaded());
    EXPECT_FALSE(game->visible("NoAdAvailablePanel")) << "nobody asked: no feedback for a preload";
    format(AdFormat::Rewarded) = sdk::AdFormatSettings{c.fill, c.latency, sdk::kNoFill, c.displayFailure, 0.01, 0};
    double t0 = game->now();
    ads().FetchAndCheckRewardedAd("AutoFillNameByAd_BI");
    // Checked without a step in between: the cover is up as soon as the call returns.
    EXPECT_TRUE(game->visible("LoadingAdPanel"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("NoAdAvailablePanel"); }, 10)) << c.what;
    EXPECT_NEAR(game->now() - t0, c.panelAt, 2 * kStep) << c.what;
    EXPECT_FALSE(game->visible("LoadingAdPanel"));
    game->advance(1.5);
    EXPECT_FALSE(game->visible("NoAdAvailablePanel"));
    // In the slow case the ad arrives 8 s after the request, and this wait runs to about 12.5 s,
    // well past it.
    game->advance(5);
    EXPECT_FALSE(game->visible("AdNetwork/Rewarded")) << c.what << ": an ad that comes late is not shown by itself";
  }
}

// A loaded ad can go stale before it is asked for; the next request loads a
// fresh one instead of meeting the stale one for the rest of the run.
TEST_F(AdFormatsTest, ARewardedAdThatWentStaleIsReplacedByTheNextRequest) {
  startWithAds({}, 0);
  format(AdFormat::Rewarded).expireSeconds = 1;
  game->advance(5);
  ASSERT_TRUE(ads().state(sdk::AdFormat::Rewarded).loaded());
  ads().FetchAndCheckRewardedAd("AutoFillNameByAd_BI");
  // The stale ad still counts as loaded, so this request tries it, fails quickly and ends in the
  // panel; only the next one loads.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("NoAdAvailablePanel"); }, 1));
  EXPECT_FALSE(game->visible("AdNetwork/Rewarded"));
  game->advance(2);
  // Expiry is taken away first, so that the fresh ad cannot go stale like the last one.
  format(AdFormat::Rewarded).expireSeconds = 0;
  int loads = callsOf("load REWARDED");
  ads().FetchAndCheckRewardedAd("AutoFillNameByAd_BI");
  // Counted without a step, so the load has to begin inside the request itself.
  EXPECT_EQ(callsOf("load REWARDED"), loads + 1);
  EXPECT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Rewarded"); }, 3));
}

TEST_F(AdFormatsTest, TheFirstRunPreloadsNoAppOpenAdAndTheNextRunDoes) {
  startWithAds();
  // The first run leaves this mark in the store, and the relaunch on the same data folder finds it
  // and preloads.
  EXPECT_EQ(game->store().getInt(keys::RequestAppOpenAd_ART), 1);
  EXPECT_EQ(callsOf("load APPOPEN"), 0);
  relaunchWithAds(0);
  untilAccepted();
  ads().requestRewardedOnInitialize = false;  // its preload would take the permit
  game->advance(5);
  EXPECT_EQ(callsOf("load APPOPEN"), 1);
  ASSERT_TRUE(ads().state(sdk::AdFormat::AppOpen).loaded());
  ads().ShowBanner();
  ads().ShowAppOpenAdOnGameStart();
  // The checks at 0.9 s and 1.1 s enclose the one-second delay.
  game->advance(0.9);
  EXPECT_FALSE(game->visible("AdNetwork/AppOpen"));
  game->advance(0.2);
  EXPECT_TRUE(game->visible("AdNetwork/AppOpen")) << "1 s later";
  EXPECT_FALSE(game->visible("AdNetwork/Banner")) << "the banner makes way";
  game->tap("AdNetwork/AppOpen/Close");
  game->step();
  EXPECT_FALSE(game->visible("AdNetwork/AppOpen"));
  EXPECT_TRUE(game->visible("AdNetwork/Banner")) << "and comes back";
  EXPECT_EQ(callsOf("load APPOPEN"), 1) << "no new load by itself";
}

TEST_F(AdFormatsTest, AppOpenAdsOnReturnWaitForThePermitAfterAFullScreenAd) {
  startWithAds();
  EXPECT_FALSE(ads().appOpenAllowed()) << "the rewarded preload at the start took the permit";
  // Without the permit, a return to the app brings up no cover and starts no load.
  game->leaveApp();
  game->returnToApp();
  game->advance(1);
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
  EXPECT_EQ(callsOf("load APPOPEN"), 0);

  ads().LoadAndShowInterstitial(false, 7, 4, nullptr, 0.1f);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 2));
  game->tap("AdNetwork/Interstitial/Card/Close");
  // About 2.5 s after the close the permit is still held back; the further second below passes the
  // 3 s mark.
  game->advance(2.5);
  game->leaveApp();
  game->returnToApp();
  EXPECT_EQ(callsOf("load APPOPEN"), 0) << "still within 3 s of the close";
  game->advance(1);
  game->leaveApp();
  game->returnToApp();
  EXPECT_TRUE(game->visible("LoadingAdPanel"));
  EXPECT_EQ(callsOf("load APPOPEN"), 1) << "none preloaded in the first run: the return loads one";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/AppOpen"); }, 2));
  game->tap("AdNetwork/AppOpen/Close");
  game->step();
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
}

TEST_F(AdFormatsTest, AnAppOpenAdStillLoadingAfterFiveSecondsIsGivenUp) {
  startWithAds({}, 0);
  untilAccepted();
  ads().requestRewardedOnInitialize = false;  // its preload would take the permit
  game->advance(5);
  // Longer than the 5 s the manager waits, so the wait ends before the ad arrives.
  format(AdFormat::AppOpen).latencySeconds = 7;
  ASSERT_TRUE(ads().appOpenAllowed());
  game->leaveApp();
  game->returnToApp();
  double t0 = game->now();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("NoAdAvailablePanel"); }, 8));
  EXPECT_NEAR(game->now() - t0, 5, 2 * kStep);
  // Brings the time since the return to about 9 s, past the 7 s at which the ad arrives.
  game->advance(4);
  EXPECT_FALSE(game->visible("AdNetwork/AppOpen")) << "it arrived late and stays unshown";
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
}

TEST_F(AdFormatsTest, AnAppOpenAdThatIsNoLongerThereLeavesNoCoverBehind) {
  startWithAds();
  relaunchWithAds(0);  // the second run preloads one
  // Set after the relaunch, which applies the reliable network settings first, and before the
  // preload starts.
  format(AdFormat::AppOpen).expireSeconds = 0.5;
  untilAccepted();
  ads().requestRewardedOnInitialize = false;
  game->advance(5);
  ASSERT_TRUE(ads().state(sdk::AdFormat::AppOpen).loaded()) << "loaded, then it expired";
  ads().ShowBanner();
  ads().ShowAppOpenAdOnGameStart();
  // Passes the one-second delay before the show, so the attempt on the expired ad has been made
  // and cleaned up after.
  game->advance(1.2);
  EXPECT_FALSE(game->visible("AdNetwork/AppOpen"));
  EXPECT_FALSE(game->visible("LoadingAdPanel")) << "the cover goes with the ad that was not there";
  EXPECT_TRUE(game->visible("AdNetwork/Banner")) << "and the banner comes back";
}

TEST_F(AdFormatsTest, ClicksAndPaidImpressionsAreLogged) {
  startWithAds();
  ASSERT_TRUE(ads().state(sdk::AdFormat::Banner).loaded());
  EXPECT_FALSE(game->loggedEvent("ad_impression")) << "a banner nobody wished to see was never seen";
  ads().ShowBanner();
  game->step(2);
  game->tap("AdNetwork/Banner");
  game->step();
  ads().LoadAndShowInterstitial(false, 7, 4, nullptr, 0.1f);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 2));
  game->step();
  // Tapping the card is the click to be logged; the tap on its close control that follows must not
  // count as another.
  game->tap("AdNetwork/Interstitial/Card");
  game->tap("AdNetwork/Interstitial/Card/Close");
  game->step();
  auto names = game->eventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "ad_banner_clicked"), 1);
  EXPECT_EQ(std::count(names.begin(), names.end(), "ad_interstitial_clicked"), 1);
  std::vector<nlohmann::json> impressions;
  for (auto& e : game->events())
    if (e["name"] == "ad_impression") impressions.push_back(e["params"]);
  // Required before the entries are indexed below.
  ASSERT_EQ(impressions.size(), 2u) << "one banner, one interstitial";
  EXPECT_EQ(impressions[0]["ad_format"], "BANNER");
  EXPECT_EQ(impressions[1]["ad_format"], "INTER");
  EXPECT_EQ(impressions[1]["ad_unit_name"], "sim-interstitial-main");
  EXPECT_EQ(impressions[1]["ad_platform"], "Simulated Mediation");
  EXPECT_EQ(impressions[1]["value"], 0.01);
  EXPECT_EQ(impressions[1]["currency"], "USD");
  // The six parameters in their order, as written.
  std::string log = fileText("analytics.jsonl");
  // The raw text is searched because nlohmann::json sorts its keys by default, so the parsed
  // events cannot show the order in which they were written.
  size_t at = log.find("\"ad_impression\"");
  std::vector<size_t> order;
  for (const char* p : {"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"})
    order.push_back(log.find(std::string("\"") + p + "\"", at));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  // A missing name gives npos, the largest value, which passes the sort check when it comes last;
  // together the two checks catch any missing name.
  EXPECT_EQ(order.back() != std::string::npos, true);
}

}  // namespace
}  // namespace bank::test
