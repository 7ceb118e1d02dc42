// What every request does while the ad network has not started: the
// interstitial continuations with their timings, the no-ad feedback, the
// analytics log, the reward dispatch and the page links.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsSupport.h"
#include "ads/PopUpManager.h"

namespace bank::test {
namespace {

// Runs each case on a game started with plain startAds, which does not set the shipped remote
// configuration or make the network reliable as startWithAds does.
class NoAdPathTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    startAds();
  }
  // Makes the request, runs until the caller's continuation has run once
  // more, then a little longer to see that it does not run again; the delay.
  double delayOf(const std::function<void()>& request, double limit = 15) {
    // The count is taken before the request, so a continuation that runs inside the call itself is
    // noticed too and gives a delay of 0. If none runs within the limit, the result is -1.
    size_t before = caller->calls.size();
    double t0 = game->now();
    request();
    EXPECT_TRUE(game->runUntil([&] { return caller->calls.size() > before; }, limit));
    game->advance(2);
    EXPECT_EQ(caller->calls.size(), before + 1) << "the continuation runs exactly once";
    return caller->calls.size() > before ? caller->calls[before] - t0 : -1;
  }
};

TEST_F(NoAdPathTest, InterstitialContinuationTimings) {
  struct Case {
    bool custom;
    float loadingTime;
    double expected;
  } cases[] = {
      {false, 4, 0.1},   // real-time wait only
      {true, 4, 4.1},    // then the custom loading's game-time wait
      {true, 10, 6.1},   // taken as 6
      {true, 0, 4.1},    // taken as 4
      {true, -1, 4.1},   // taken as 4
      {false, 10, 0.1},  // the clamp does not matter without custom loading
  };
  for (auto& c : cases) {
    double d = delayOf([&] { ads().LoadAndShowInterstitial(c.custom, 4, c.loadingTime, cont(), 0.1f); });
    EXPECT_NEAR(d, c.expected, 1e-6) << "custom " << c.custom << ", loadingTime " << c.loadingTime;
    EXPECT_FALSE(ads().interstitialRequestRunning());
  }
}

TEST_F(NoAdPathTest, CustomLoadingWaitsInGameTimeAndTheRestInRealTime) {
  double t0 = game->now();
  ads().LoadAndShowInterstitial(false, 7, 4, cont(), 0.1f);
  // The scale drops to 0 after the request was made but before its 0.1 s are over, so a wait in
  // game time would not finish here.
  game->engine().setTimeScale(0);  // a paused task scene
  game->advance(0.2);
  ASSERT_EQ(caller->calls.size(), 1u) << "the pause request's continuation runs while paused";
  EXPECT_NEAR(caller->calls[0] - t0, 0.1, 1e-6);

  // The 0.1 s real-time wait runs out during the 8 frozen seconds, so it adds nothing to the
  // total: 8 + 4 = 12, not 12.1. The expected count of 1 inside is the run from the first half of
  // the test.
  double d = delayOf([&] {
    ads().LoadAndShowInterstitial(true, 4, 4, cont(), 0.1f);
    game->advance(8);
    EXPECT_EQ(caller->calls.size(), 1u) << "custom loading stands still at time scale 0";
    game->engine().setTimeScale(1);
  });
  EXPECT_NEAR(d, 12.0, 1e-6) << "8 s frozen, then 4 s of game time";
}

TEST_F(NoAdPathTest, SwitchedOffLocationsSkipTheWait) {
  // The text is split at each underscore, so two in a row leave an empty entry between them.
  // Location n reads entry n - 1, which makes location 3 the "0". The list is rebuilt by
  // UpdatedFirebaseKeys, so setting the text alone is not enough.
  ads().adLocations = "1__0";
  ads().UpdatedFirebaseKeys();
  ASSERT_EQ(ads().noOfAdLocations, (std::vector<std::string>{"1", "", "0"}));
  struct Case {
    int location;
    bool custom;
    double expected;
  } cases[] = {
      {1, false, 0.1}, {2, false, 0.1},  // an empty entry allows its location
      {3, false, 0.0}, {3, true, 4.0},   // switched off: at once, or after the custom loading
  };
  for (auto& c : cases) {
    // At a switched-off location the 0.1 s real-time wait goes as well, so custom loading ends at
    // 4.0 here and not at the 4.1 of an allowed location.
    double d = delayOf([&] { ads().LoadAndShowInterstitial(c.custom, c.location, 4, cont(), 0.1f); });
    EXPECT_NEAR(d, c.expected, 1e-6) << "location " << c.location << ", custom " << c.custom;
  }
  ads().isTesting = true;  // the developer switch skips the list
  // Location 3 was refused at once in the table above; getting the 0.1 s wait back shows that its
  // "0" is no longer consulted.
  EXPECT_NEAR(delayOf([&] { ads().LoadAndShowInterstitial(false, 3, 4, cont(), 0.1f); }), 0.1, 1e-6);
}

TEST_F(NoAdPathTest, ARequestDuringAnotherRunsOnlyItsOwnContinuationAtOnce) {
  Ref<AdCaller> second = newCaller();
  double t0 = game->now();
  double d = delayOf([&] {
    ads().LoadAndShowInterstitial(true, 4, 4, cont(), 0.1f);
    game->advance(0.05);
    ads().LoadAndShowInterstitial(false, 7, 4, continuation(second.get(), &AdCaller::hit), 0.1f);
    ASSERT_EQ(second->calls.size(), 1u) << "refused, but its caller is not left waiting";
    EXPECT_NEAR(second->calls[0] - t0, 0.05, 1e-6);
    EXPECT_TRUE(ads().interstitialRequestRunning()) << "the first request goes on";
  });
  EXPECT_NEAR(d, 4.1, 1e-6);
  EXPECT_EQ(second->calls.size(), 1u);
  EXPECT_NEAR(delayOf([&] { ads().LoadAndShowInterstitial(false, 7, 4, cont(), 0.1f); }), 0.1, 1e-6)
      << "accepted again once the first has finished";
}

TEST_F(NoAdPathTest, AContinuationWhoseSceneHasGoneIsSkipped) {
  ads().LoadAndShowInterstitial(true, 4, 4, cont(), 0.1f);
  game->engine().loadScene(kAdsScene);
  game->advance(6);
  EXPECT_FALSE(caller) << "the scene was replaced";
  EXPECT_TRUE(caller->calls.empty());
  EXPECT_FALSE(ads().interstitialRequestRunning()) << "the service is free for the next scene";
}

TEST_F(NoAdPathTest, RewardedRequestShowsNoAdForOneAndAHalfSecondsOfRealTime) {
  game->engine().setTimeScale(0);
  ads().FetchAndCheckRewardedAd("AutoFillNameByAd_BI");
  EXPECT_EQ(ads().rewardRequested(), "AutoFillNameByAd_BI");
  game->step();
  EXPECT_TRUE(game->visible("NoAdAvailablePanel"));
  EXPECT_FALSE(game->visible("LoadingAdPanel"));
  game->advance(1.4);
  EXPECT_TRUE(game->visible("NoAdAvailablePanel"));
  game->advance(0.1);
  EXPECT_FALSE(game->visible("NoAdAvailablePanel"));
  EXPECT_FALSE(game->visible("PopUp_AutoFill")) << "no reward without an ad";
}

TEST_F(NoAdPathTest, BannerAndMediumRectangleWishesAreKeptWithoutAnythingShown) {
  ads().ShowBanner();
  ads().ShowMREC();
  game->step();
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_TRUE(ads().mrecWanted());
  EXPECT_FALSE(game->visible("BannerBackImage")) << "no strip without a loaded banner";
  ads().HideBanner();
  ads().HideMREC();
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_FALSE(ads().mrecWanted());
}

TEST_F(NoAdPathTest, PlainEventsAreLoggedAtOnceAndParameterisedOnesWaitForAnalytics) {
  // Each round starts a new game. Offline, only the plain event is recorded; online, the two
  // in-game events join it. The fourth call goes to crash.log, so it does not count among the
  // three.
  for (bool online : {false, true}) {
    DriverOptions o;
    o.network = online ? "local" : "none";
    startAds(o);
    game->advance(1.5);  // analytics reports ready a step after the start, when it can be reached
    // Time does not advance between this reading and the calls, so the event's stamp must match
    // it.
    double t = game->now();
    ads().FirebaseLogEvent("ClickOnOpenDoor");
    ads().FirebaseLogEventInGame("MenuScene", "ButtonClick", "PlayButton");
    ads().FirebaseLogEventInGame("ad_banner_clicked");
    ads().CrashLyticsLog("DEV ISSUE:- ARRAY OUT OF BOUNDS ERROR WHILE CALLING INTERSTITIAL");
    auto events = game->events();
    ASSERT_EQ(events.size(), online ? 3u : 1u);
    EXPECT_EQ(events[0]["name"], "ClickOnOpenDoor");
    EXPECT_NEAR(events[0]["t"].get<double>(), t, 1e-3);
    EXPECT_EQ(events[0]["params"], nlohmann::json::object());
    EXPECT_EQ(std::filesystem::exists(game->dataDir() + "/crash.log"), online);
    if (!online) continue;
    EXPECT_EQ(events[1]["name"], "MenuScene");
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"ButtonClick", "PlayButton"}}));
    EXPECT_EQ(events[2]["name"], "ad_banner_clicked");
    EXPECT_TRUE(game->engine().crashLog().reportUncaught);
  }
}

// Reads the file on disk rather than the store in memory, so finding a key here proves that it was
// written out. A missing file gives an empty string, and the search then fails.
std::string storedFile(Driver& d) {
  std::ifstream in(d.dataDir() + "/progress.json");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(NoAdPathTest, RewardsRunTheirActionOpenTheirPopUpAndFlushTheStore) {
  struct Case {
    std::string id;
    const char* popUp;
  } cases[] = {
      {"AutoFillNameByAd_BI", "PopUp_AutoFill"}, {"AutoFillNameByAd_BP", "PopUp_AutoFill"},
      {"AutoFillNameByAd_AS", "PopUp_AutoFill"}, {"AutoFillNameByAd_CD", "PopUp_AutoFill"},
      {"AutoFillFormData_LF", "PopUp_AutoFill"}, {"AutoFillFormData_ATM", "PopUp_AutoFill"},
      {"SkipGuardCilent", "PopUp_Skip"},         {"SkipManagerCilent", "PopUp_Skip"},
  };
  int n = 0;
  for (auto& c : cases) {
    RewardRegistration reg(c.id, AdCaller::instance, &AdCaller::hit);
    std::string key = "marker" + std::to_string(n++);
    game->store().setInt(key, 1);
    ads().GetReward(c.id);
    EXPECT_EQ(caller->calls.size(), size_t(n)) << c.id;
    EXPECT_TRUE(game->visible(c.popUp)) << c.id;
    EXPECT_NE(storedFile(*game).find(key), std::string::npos) << c.id << ": the store is flushed";
    game->tap(std::string(c.popUp) + "/Card/Close");
    EXPECT_FALSE(game->visible(c.popUp));
  }
}

TEST_F(NoAdPathTest, AnUnknownRewardOrAGoneControllerOnlyFlushesTheStore) {
  RewardRegistration reg("AutoFillNameByAd_BI", AdCaller::instance, &AdCaller::hit);
  game->store().setInt("markerA", 1);
  ads().GetReward("AutoFillNameByAd_XX");
  EXPECT_NE(storedFile(*game).find("markerA"), std::string::npos);

  Ref<AdCaller> gone = caller;
  game->engine().loadScene(kAdsScene);
  game->step();
  ASSERT_FALSE(gone);
  game->store().setInt("markerB", 1);
  ads().GetReward("AutoFillNameByAd_BI");
  EXPECT_NE(storedFile(*game).find("markerB"), std::string::npos);
  EXPECT_TRUE(gone->calls.empty());
  EXPECT_FALSE(game->visible("PopUp_AutoFill")) << "nothing was filled in, so no pop-up says so";
  EXPECT_FALSE(game->visible("PopUp_Skip"));
}

TEST_F(NoAdPathTest, PageLinksOpenOnlyAddressesOfThePublisherTable) {
  // A reference to the device's own list, so it shows each newly opened address without being
  // fetched again.
  auto& opened = game->engine().device().openedAddresses;
  struct Case {
    std::string store;
    bool privacy;
    std::string address;  // empty: the notice instead
  } cases[] = {
      {"tellerday", false, "https://play.google.com/store/apps/dev?id=6202115381829101"},
      {"tellerday", true, "https://tellerday.example.com/privacy"},
      {"abacusarts", true, "https://abacusarts.example.com/privacy"},
      {"abacusarts", false, ""},  // the twelfth code has no more-games row
      {"", true, ""},
      {"https://elsewhere.example.com", false, ""},
  };
  for (auto& c : cases) {
    opened.clear();
    // The name serves only as a key into the table: the last row puts a web address here, and it
    // is not opened.
    ads().store_name = c.store;
    if (c.privacy) ads().PrivacyPolicy();
    else ads().MoreGames();
    game->step();
    if (c.address.empty()) {
      EXPECT_TRUE(opened.empty()) << c.store;
      EXPECT_TRUE(game->visible("noInternetNotification")) << c.store;
      // Outlasts the 2.8 s notice, so that it cannot still be showing when the next row is
      // checked.
      game->advance(3);
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{c.address});
      EXPECT_FALSE(game->visible("noInternetNotification"));
    }
  }
}

TEST_F(NoAdPathTest, TheNoPageNoticeShowsOnceAtATimeForTwoPointEightSeconds) {
  game->engine().setTimeScale(0);
  ads().MoreGames();
  game->advance(2.0);
  // Asked 2.0 s into the notice. If it started the time afresh, the notice would last until 4.8 s;
  // the checks at 2.7 s and 2.8 s show that the first end stands.
  ads().PrivacyPolicy();  // while it shows: not shown again, not prolonged
  game->advance(0.7);
  EXPECT_TRUE(game->visible("noInternetNotification"));
  game->advance(0.1);
  EXPECT_FALSE(game->visible("noInternetNotification"));
}

TEST_F(NoAdPathTest, RateUsOpensTheStorePageOnAndroidOnly) {
  auto& d = game->engine().device();
  ads().RateUs();
  EXPECT_EQ(d.openedAddresses, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tellerday.bank"});
  // The list keeps earlier openings, so it is emptied before the platform changes; otherwise the
  // Android address would still be in it.
  d.openedAddresses.clear();
  d.platform = Platform::IPhone;
  ads().RateUs();
  EXPECT_TRUE(d.openedAddresses.empty());
}

}  // namespace
}  // namespace bank::test

using namespace bank::test;
// Stands outside the namespaces, where the using directive above lets it name AdCaller without a
// qualifier.
BANK_COMPONENT(AdCaller) {}
