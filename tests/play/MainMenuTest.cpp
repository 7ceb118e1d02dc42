// The main menu played through input: Play, the sound toggle, the exit and
// rate-us panels with their ads, the star rating, sharing and the links.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "flow/MusicManager.h"
#include "flow/Rating.h"
#include "flow/Sharing.h"
#include "flow/SoundManager.h"
#include "play/SceneRequested.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// The tests open the main menu, press its buttons and read back what follows on screen, in the
// sound log, in the stored values and on the phone's device record. menu() starts the game anew
// each time, so a test that loops over cases begins each one with a fresh menu. Playing, or
// closing a panel by its close button, goes through an ad request, which adds 0.1 s when its
// location is allowed and nothing when it is switched off, and the timings rest on that. One
// frame, the constant here, is the unit of tolerance for them.
constexpr double kFrame = 1.0 / 60.0;

class MainMenuTest : public PlayTest {
 protected:
  // The scene is set on a copy of the caller's options, so whatever else a test chose, such as the
  // platform, is kept. The half second lets the game run before the test's first press.
  Driver& menu(DriverOptions o = {}) {
    o.scene = "MainMenu";
    start(o);
    game->advance(0.5);
    return *game;
  }
  // The instance is looked up at each call, so after a relaunch the checks speak to the manager
  // now in place.
  AdsManager& ads() { return *AdsManager::instance; }
  // The remote ad-location list with only `location` switched off.
  void switchOff(int location) {
    // Thirty flags are joined by underscores, the k-th for location k, so switchOff(3) begins
    // 1_1_0_1. The list takes effect through UpdatedFirebaseKeys, and it belongs to the running
    // game: call this after menu() and again after a relaunch.
    std::string list;
    for (int k = 1; k <= 30; ++k) list += std::string(k > 1 ? "_" : "") + (k == location ? "0" : "1");
    ads().adLocations = list;
    ads().UpdatedFirebaseKeys();
  }
  // Sounds are told apart by the path of the object that played them, so the music, which has its
  // own source, is not counted.
  int servicePlays(double since) const {
    int n = 0;
    for (auto& r : game->soundsSince(since)) n += r.source == SoundManager::instance->gameObject()->path();
    return n;
  }
  // The first finger lifts while the second still rests on the screen, so two touches are down at
  // the moment the button would take its click.
  void twoFingerTap(const std::string& path) {
    game->press(path);
    game->secondFingerDown();
    game->release();
    game->secondFingerUp();
  }
  // Steps until the lobby is asked for; returns that time, or -1.
  double lobbyRequested(double limit) {
    // This waits for the request and not for the loaded scene. Callers subtract their start time,
    // so a -1 turns into a negative span and fails their check.
    return game->runUntil([&] { return sceneRequested(*game, "MainGame"); }, limit) ? game->now() : -1;
  }
  // The time runs from this call, so it has to follow the tap directly for the result to be the
  // closing time; -1 means that the panel stayed.
  double closedAfter(const std::string& panel, double limit = 3) {
    double t0 = game->now();
    return game->runUntil([&] { return !game->visible(panel); }, limit) ? game->now() - t0 : -1;
  }
  int clipPlays(const std::string& obj, const std::string& clip) {
    return game->find(obj)->get<Animation>()->playCount(clip);
  }
  std::string starPicture(int k) {
    return game->find("Stars/" + std::to_string(k))->get<Image>()->sprite.picture;
  }
  std::vector<bool> filledStars() {
    std::vector<bool> out;
    for (int k = 0; k < 5; ++k) out.push_back(starPicture(k) == "common/star_filled.svg");
    return out;
  }
};

TEST_F(MainMenuTest, TheMenuOpensWithTheBannerTheWelcomeAndTheMusicAndANewCustomerForTheLobby) {
  DriverOptions o;
  auto& g = menu(o);
  // A 1 left over from an earlier visit makes the reset visible; reading with -1 as the default
  // tells a stored 0 from a missing value.
  g.store().setInt("Scenetwo", 1);
  g.relaunch();
  g.advance(0.5);
  EXPECT_EQ(g.store().getInt("Scenetwo", -1), 0);
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_FALSE(ads().mrecWanted());
  // The count is 1 although the menu has opened twice, because the sound log begins again with a
  // relaunch.
  EXPECT_EQ(g.timesHeard("voice/welcome"), 1);
  EXPECT_TRUE(MusicManager::instance->source()->isPlaying());
  EXPECT_EQ(g.timesHeard("music/lobby"), 1);
  EXPECT_TRUE(g.visible("SoundButton/SoundOn"));
  EXPECT_FALSE(g.visible("SoundButton/Soundoff"));
}

TEST_F(MainMenuTest, TheSoundToggleIsSavedAtOnceAndAppliedAfterARelaunch) {
  auto& g = menu();
  // A second Prefs reads the file itself, so a value still held in memory alone would not pass. 1
  // stands for sound off.
  auto onDisk = [&] { return Prefs(g.store().file()).getInt("Sound", -1); };
  ASSERT_TRUE(g.tap("SoundButton"));
  EXPECT_TRUE(g.visible("SoundButton/Soundoff"));
  EXPECT_FALSE(g.visible("SoundButton/SoundOn"));
  EXPECT_TRUE(SoundManager::instance->audiosource->mute);
  EXPECT_TRUE(MusicManager::instance->source()->mute);
  EXPECT_EQ(onDisk(), 1);
  g.tap("SoundButton");
  EXPECT_TRUE(g.visible("SoundButton/SoundOn"));
  EXPECT_FALSE(SoundManager::instance->audiosource->mute);
  EXPECT_FALSE(MusicManager::instance->source()->mute);
  EXPECT_EQ(onDisk(), 0) << "two toggles come back to sound on";
  // The third tap turns the sound off again, so the relaunch has a muted setting to restore.
  g.tap("SoundButton");
  g.relaunch();
  g.advance(0.5);
  EXPECT_TRUE(g.visible("SoundButton/Soundoff"));
  EXPECT_TRUE(SoundManager::instance->audiosource->mute);
  EXPECT_TRUE(MusicManager::instance->source()->mute);
  EXPECT_EQ(g.timesHeard("voice/welcome"), 0) << "the welcome is muted";
}

TEST_F(MainMenuTest, TheExitPanelOpensOverTheMediumRectangleAndClosesBehindAnInterstitial) {
  auto& g = menu();
  double t0 = g.now();
  ASSERT_TRUE(g.tap("ExitButton"));
  EXPECT_TRUE(g.visible("ExitPanel"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_TRUE(ads().mrecWanted());
  EXPECT_EQ(g.timesHeard("effects/ui_button", t0), 1);
  EXPECT_EQ(clipPlays("ExitPanel", "ExitPanelOpen"), 0);
  g.advance(0.5);
  EXPECT_EQ(clipPlays("ExitPanel", "ExitPanelOpen"), 1);
  ASSERT_TRUE(g.tap("StayButton"));
  EXPECT_EQ(clipPlays("ExitPanel", "ExitPanelClose"), 1);
  double closed = closedAfter("ExitPanel");
  EXPECT_NEAR(closed, 1.1, 2 * kFrame) << "1 s of the closing clip, then the 0.1 s wait of the ad request";
  EXPECT_FALSE(ads().mrecWanted());
  EXPECT_TRUE(ads().bannerWanted());
}

TEST_F(MainMenuTest, QuitEndsTheGameEvenWithTwoFingersDown) {
  auto& g = menu();
  g.tap("ExitButton");
  g.advance(1);
  twoFingerTap("QuitButton");
  EXPECT_TRUE(g.engine().quitRequested());
}

TEST_F(MainMenuTest, EachPanelClosesThroughItsOwnAdLocation) {
  struct Case {
    const char* open;
    const char* close;
    const char* panel;
    int location;
  };
  for (Case c : {Case{"ExitButton", "StayButton", "ExitPanel", 3}, Case{"RateUsButton", "RateCloseButton",
                                                                        "RateUsPanel", 2}}) {
    // 5 - location is the other panel's location, 2 for 3 and 3 for 2. With its own switched off a
    // panel closes after 1.0 s, with the other's after 1.1 s, which shows that the two are not
    // mixed up.
    for (int off : {c.location, 5 - c.location}) {
      auto& g = menu();
      switchOff(off);
      g.tap(c.open);
      g.advance(1);
      g.tap(c.close);
      // A switched-off location runs the continuation at once, an allowed
      // one after the request's 0.1 s wait.
      EXPECT_NEAR(closedAfter(c.panel), off == c.location ? 1.0 : 1.1, 2 * kFrame) << c.panel << " off " << off;
      EXPECT_TRUE(ads().bannerWanted());
      EXPECT_FALSE(ads().mrecWanted());
    }
  }
}

TEST_F(MainMenuTest, StarsFillUpToTheChosenOneAndReopeningShowsTwo) {
  auto& g = menu();
  ASSERT_TRUE(g.tap("RateUsButton"));
  EXPECT_TRUE(g.visible("RateUsPanel"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_TRUE(ads().mrecWanted());
  EXPECT_EQ(filledStars(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_FALSE(g.visible("RateButton")) << "the rate button waits for a star";
  EXPECT_TRUE(g.visible("Stars/4/Glow/Hand"));
  g.advance(0.6);
  EXPECT_EQ(clipPlays("RateCanvas", "RateUsOpen"), 1);

  // The stars are numbered from 0, so Stars/2 is the third and fills three.
  g.tap("Stars/2");
  EXPECT_EQ(filledStars(), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(g.visible("RateButton"));
  EXPECT_TRUE(g.visible("RateCloseButton"));
  EXPECT_FALSE(Rating::instance->StarAnimator->enabled());
  for (int k = 2; k < 5; ++k) EXPECT_FALSE(g.visible("Stars/" + std::to_string(k) + "/Glow")) << k;
  // With the animator still running the glows could come back, so two seconds pass before they are
  // looked at again.
  g.advance(2);
  for (int k = 2; k < 5; ++k) EXPECT_FALSE(g.visible("Stars/" + std::to_string(k) + "/Glow")) << "frozen " << k;
  g.tap("Stars/4");
  EXPECT_EQ(filledStars(), std::vector<bool>(5, true));

  g.tap("RateCloseButton");
  EXPECT_EQ(clipPlays("RateCanvas", "RateUsClose"), 1);
  closedAfter("RateUsPanel");
  g.tap("RateUsButton");
  EXPECT_EQ(filledStars(), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_TRUE(Rating::instance->StarAnimator->enabled());
  // The glows are looked for after a step, in which the enabled animator can bring them back.
  g.step();
  for (int k = 2; k < 5; ++k) EXPECT_TRUE(g.visible("Stars/" + std::to_string(k) + "/Glow")) << k;
}

TEST_F(MainMenuTest, TheRateButtonClosesThePanelAndOpensTheStorePageOnAndroid) {
  for (Platform p : {Platform::Android, Platform::Desktop}) {
    DriverOptions o;
    o.platform = p;
    auto& g = menu(o);
    g.tap("RateUsButton");
    g.advance(1);
    g.tap("Stars/3");
    double t0 = g.now();
    ASSERT_TRUE(g.tap("RateButton"));
    // The panel is gone at once, without the closing second and ad wait of the close button.
    EXPECT_FALSE(g.visible("RateUsPanel"));
    EXPECT_GE(g.timesHeard("effects/button_click", t0 - kFrame), 1);
    EXPECT_FALSE(ads().mrecWanted());
    EXPECT_TRUE(ads().bannerWanted());
    auto& opened = g.engine().device().openedAddresses;
    if (p == Platform::Android)
      EXPECT_EQ(opened, std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.tellerday.bank"});
    else
      EXPECT_TRUE(opened.empty());
  }
}

TEST_F(MainMenuTest, MenuButtonsDoNothingWhileTwoFingersTouchTheScreen) {
  auto& g = menu();
  const char* guarded[] = {"PlayButton", "SoundButton", "ExitButton", "RateUsButton", "PrivacyButton",
                           "MoreGamesButton"};
  const char* panels[] = {"Loading", "ExitPanel", "RateUsPanel", "noInternetNotification", "SoundButton/Soundoff"};
  for (const char* b : guarded) {
    double t0 = g.now();
    twoFingerTap(b);
    g.advance(0.3);
    EXPECT_EQ(servicePlays(t0), 0) << b;
    for (const char* p : panels) EXPECT_FALSE(g.visible(p)) << b << " showed " << p;
    // A press that got through would store 12 here, as the play test shows; 0 means nothing was
    // written.
    EXPECT_EQ(g.store().getInt("FirstTimeinMEnu"), 0) << b;
    EXPECT_TRUE(ads().bannerWanted()) << b;
  }
  // Inside the panels: the close buttons are guarded, the stars are not.
  g.tap("RateUsButton");
  g.advance(1);
  twoFingerTap("Stars/3");
  EXPECT_EQ(filledStars(), (std::vector<bool>{true, true, true, true, false}));
  twoFingerTap("RateCloseButton");
  g.advance(2);
  EXPECT_TRUE(g.visible("RateUsPanel"));
  EXPECT_EQ(clipPlays("RateCanvas", "RateUsClose"), 0);
  // One finger works.
  g.tap("RateCloseButton");
  EXPECT_GT(closedAfter("RateUsPanel"), 0);
}

TEST_F(MainMenuTest, TwoFingersLiftedInOneSlowFrameStillHoldPlayBack) {
  auto& g = menu();
  ASSERT_TRUE(g.press("PlayButton"));
  g.secondFingerDown();
  // A slow frame (a busy phone, a browser tab) takes in both lifts at once.
  Vec2 at = g.pointer();
  // Both lifts are queued before the one step, so the touches go from two to none with no frame in
  // which one finger is left.
  g.fingerUpAt(at, 0);
  g.fingerUpAt(at + Vec2{200, 0}, 1);
  g.step();
  g.advance(0.3);
  EXPECT_FALSE(g.visible("Loading"));
  EXPECT_EQ(g.store().getInt("FirstTimeinMEnu"), 0);
  // A touch left behind would count as a second finger and hold back the next single tap as well.
  EXPECT_EQ(g.engine().input().touchCount(), 0);
  g.tap("PlayButton");
  EXPECT_TRUE(g.visible("Loading")) << "one finger still plays";
}

TEST_F(MainMenuTest, PlayShowsTheLoadingCoverAndAsksForTheLobbyFourPointOneSecondsLater) {
  for (bool ready : {true, false}) {
    auto& g = menu();
    ads().IsFirebaseInitialize = ready;  // whether analytics has reported ready
    // and stays so: the ad request's network check would otherwise start it again
    phoneSdk(g.engine()).dependencyStatus = ready ? "available" : "unavailable";
    // The round before has already asked for the lobby; its request must not answer lobbyRequested
    // in this one.
    clearLogTail();
    double t0 = g.now();
    ASSERT_TRUE(g.tap("PlayButton"));
    EXPECT_TRUE(g.visible("Loading"));
    EXPECT_EQ(g.text("Loading/Version"), "V " + g.engine().device().appVersion);
    EXPECT_EQ(g.timesHeard("effects/button_click", t0), 1);
    EXPECT_EQ(g.store().getInt("FirstTimeinMEnu"), 12);
    // 4 s of loading and the 0.1 s of an allowed ad request.
    EXPECT_NEAR(lobbyRequested(6) - t0, 4.1, 2 * kFrame);
    bool logged = false;
    for (auto& e : g.events())
      if (e.value("name", "") == "MenuScene") {
        logged = true;
        EXPECT_EQ(e["params"], (nlohmann::json{{"ButtonClick", "PlayButton"}}));
      }
    EXPECT_EQ(logged, ready) << "the event waits for analytics to be ready";
  }
}

// The phone's short notice (the game says so when it cannot save) lies over
// the menu for its few seconds, takes no touch, and stays through a load.
TEST_F(MainMenuTest, ANoticeShowsOverTheGameForItsSecondsAndTakesNoTouch) {
  auto& g = menu();
  phoneSdk(g.engine()).toast().show("progress cannot be saved: /home/ada is not writable", g.now());
  g.step();
  ASSERT_TRUE(g.visible("Toast/Notice"));
  EXPECT_EQ(g.text("Toast/Notice/Text"), "progress cannot be saved: /home/ada is not writable");
  ASSERT_TRUE(g.tap("PlayButton"));
  EXPECT_TRUE(g.visible("Loading")) << "the menu under the notice took the press";
  ASSERT_TRUE(g.waitForScene("MainGame", 6));
  EXPECT_TRUE(g.visible("Toast/Notice")) << "kept across the load, 4 s on";
  // The lobby was asked for about 4.1 s after the notice appeared, so kSeconds - 4 more takes the
  // notice past its end.
  g.advance(sdk::Toast::kSeconds - 4);
  EXPECT_FALSE(g.visible("Toast/Notice"));
}

TEST_F(MainMenuTest, TheFirstPlayUsesTheFirstTimeAdLocationAndLaterOnesTheUsualOne) {
  auto& g = menu();
  switchOff(24);
  double t0 = g.now();
  g.tap("PlayButton");
  EXPECT_NEAR(lobbyRequested(6) - t0, 4.0, 2 * kFrame) << "location 24 is off: 4 s of custom loading";
  EXPECT_EQ(g.store().getInt("FirstTimeinMEnu"), 12);
  // The store survives the relaunch, so the 12 is still there and this press is no longer the
  // first.
  g.relaunch();
  g.advance(0.5);
  // Location 24 is off again, yet the wait is now 4.1 s: the later press asks for another
  // location.
  switchOff(24);
  clearLogTail();
  t0 = g.now();
  g.tap("PlayButton");
  EXPECT_NEAR(lobbyRequested(6) - t0, 4.1, 2 * kFrame) << "location 4 is allowed";
}

TEST_F(MainMenuTest, ShareHandsTheInvitationToThePlatform) {
  // Word for word what a player reads in the share sheet.
  const std::string text =
      "Become the ultimate bank manager in this strategic simulation game, where you'll build your empire, manage "
      "finances, and navigate challenges to achieve successDownload Now : "
      "https://play.google.com/store/apps/details?id=com.tellerday.bank";
  struct Case {
    Platform platform;
    bool editor;
    size_t shares, clips;
  };
  // One platform with a share sheet, one with the clipboard, one with neither, and Android run in
  // the editor, where nothing is handed over.
  for (Case c : {Case{Platform::Android, false, 1, 0}, Case{Platform::Desktop, false, 0, 1},
                 Case{Platform::IPhone, false, 0, 0}, Case{Platform::Android, true, 0, 0}}) {
    DriverOptions o;
    o.platform = c.platform;
    auto& g = menu(o);
    Device& d = g.engine().device();
    d.editor = c.editor;
    ASSERT_TRUE(g.tap("ShareButton"));
    ASSERT_EQ(d.shares.size(), c.shares);
    ASSERT_EQ(d.clipboard.size(), c.clips);
    if (c.shares) {
      EXPECT_EQ(d.shares[0].subject,
                "Build your banking empire and master finances in this strategic bank manager games");
      EXPECT_EQ(d.shares[0].text, text);
      EXPECT_EQ(d.shares[0].chooserTitle, "Share your high score");
    }
    if (c.clips) {
      EXPECT_EQ(d.clipboard[0], text);
    }
    EXPECT_EQ(g.visible("CopiedNotice"), c.clips == 1);
    g.advance(2.1);
    EXPECT_FALSE(g.visible("CopiedNotice"));
  }
}

// The phone's share sheet shows what is shared and takes the focus; the
// share ends only when the sheet is closed and the game has the focus again.
TEST_F(MainMenuTest, TheShareSheetShowsTheInvitationAndItsCloseEndsTheShare) {
  auto& g = menu();
  // This is a reference to the live list, so the size checks below see later shares without asking
  // again.
  auto& shares = g.engine().device().shares;
  Sharing& sharing = *g.find("ShareButton")->get<Sharing>();
  ASSERT_TRUE(g.tap("ShareButton"));
  ASSERT_TRUE(g.visible("ShareSheet/Sheet/Card"));
  EXPECT_EQ(g.text("ShareSheet/Sheet/Card/Title"), "Share your high score");
  EXPECT_EQ(g.text("ShareSheet/Sheet/Card/Text"), shares.at(0).text);
  EXPECT_TRUE(sharing.isProcessing);
  EXPECT_FALSE(sharing.isFocus) << "the sheet has the focus";
  g.tap("ShareButton");
  EXPECT_EQ(shares.size(), 1u) << "the sheet lies over the menu";
  g.advance(1);
  EXPECT_TRUE(sharing.isProcessing);
  ASSERT_TRUE(g.tap("ShareSheet/Sheet/Card/Close"));
  EXPECT_FALSE(g.visible("ShareSheet/Sheet"));
  EXPECT_TRUE(sharing.isFocus);
  EXPECT_FALSE(sharing.isProcessing) << "back in the game, the share is over";
  ASSERT_TRUE(g.tap("ShareButton"));
  EXPECT_EQ(shares.size(), 2u);
}

// Away from the game during a share, a second press does nothing.
TEST_F(MainMenuTest, ASecondShareWaitsUntilTheGameHasTheFocusAgain) {
  DriverOptions o;
  o.platform = Platform::Desktop;  // no sheet: the text goes to the clipboard
  auto& g = menu(o);
  auto& clips = g.engine().device().clipboard;
  // With the focus away before the first press, that share cannot end, so the second press finds
  // it still under way.
  g.engine().notifyFocus(false);
  g.tap("ShareButton");
  g.tap("ShareButton");
  EXPECT_EQ(clips.size(), 1u);
  g.engine().notifyFocus(true);
  // The step gives the waiting share a frame in which to end now that the focus is back.
  g.step();
  g.tap("ShareButton");
  EXPECT_EQ(clips.size(), 2u);
}

TEST_F(MainMenuTest, ThePrivacyAndMoreGamesLinksGoThroughTheAdService) {
  for (const char* link : {"PrivacyButton", "MoreGamesButton"}) {
    auto& g = menu();
    double t0 = g.now();
    g.tap(link);
    EXPECT_EQ(g.timesHeard("effects/ui_button", t0), 1) << link;
    EXPECT_TRUE(g.visible("noInternetNotification")) << link << ": no remote store_name yet";
    ads().store_name = "tellerday";
    g.advance(3);
    g.tap(link);
    // One opened address after two taps: the first, without a store name, opened nothing.
    ASSERT_EQ(g.engine().device().openedAddresses.size(), 1u) << link;
  }
}

// No browser to open a page in: the player is told so, with the address
// to type in elsewhere; a page that opens tells nothing.
TEST_F(MainMenuTest, ALinkThatCannotBeOpenedSaysSoOnScreenWithItsAddress) {
  for (bool browserOpens : {false, true}) {
    auto& g = menu();
    // The device asks this function whether a page could be opened, so its answer alone separates
    // the two rounds.
    g.engine().device().browser = [browserOpens](const std::string&) { return browserOpens; };
    ads().store_name = "tellerday";
    for (const char* link : {"PrivacyButton", "MoreGamesButton"}) {
      g.tap(link);
      ASSERT_FALSE(g.engine().device().openedAddresses.empty());
      // The address is kept even when the browser refuses it, and is read anew for each link
      // because the next tap adds to the list.
      const std::string& url = g.engine().device().openedAddresses.back();
      EXPECT_EQ(g.visible("LinkNotice/Panel"), !browserOpens) << link;
      if (browserOpens) continue;
      EXPECT_EQ(g.text("LinkNotice/Panel/Address"), url) << link;
      g.advance(5.5);
      EXPECT_TRUE(g.visible("LinkNotice/Panel")) << "long enough to read it";
      g.advance(1);
      EXPECT_FALSE(g.visible("LinkNotice/Panel"));
    }
  }
}

}  // namespace
}  // namespace bank::test
