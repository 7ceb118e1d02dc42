// The token machine played through input: the request, wrong and right
// picks, the printed token and the way back to the lobby.
#include "ads/AdsManager.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "game/GameKeys.h"
#include "lobby/TokenMachineManager.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

class TokenMachineTest : public LobbyPlay {
 protected:
  static std::string button(int k) { return "screenPanel/Content/B" + std::to_string(k); }
  std::string picture(const std::string& path) { return game->find(path)->get<Image>()->sprite.picture; }
  bool heardSince(const std::string& clip, double t) { return game->timesHeard(clip, t - kStep / 2) > 0; }
  // Presses the start button and waits for the service buttons.
  void openScreen() {
    ASSERT_TRUE(game->runUntil([&] { return game->visible("StartHint"); }, 1));
    ASSERT_TRUE(game->tap("tokenGeneratorBtn"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("screenPanel"); }, 4));
    game->advance(1.5);  // the buttons pop in
  }
};

TEST_F(TokenMachineTest, AWrongPickThenTheRightOnePrintsTheTokenAndTheTrayReturnsToTheLobby) {
  // The lobby stored "Scenetwo" 1 on its way here.
  Driver& g = startIn(scenes::TokenGenerationScene, {{keys::CurrentScene, 4}, {keys::Scenetwo, 1}});
  EXPECT_EQ(stored(keys::FirstTimead_2), 12);
  ASSERT_TRUE(g.runUntil([&] { return g.visible("StartHint"); }, 1));
  EXPECT_TRUE(heardSince("voice/press_pink_button", 0));

  double t = g.now();
  ASSERT_TRUE(g.tap("tokenGeneratorBtn"));
  EXPECT_TRUE(heardSince("effects/enter_button", t));
  EXPECT_FALSE(g.visible("tokenGeneratorBtn"));
  EXPECT_FALSE(g.visible("StartHint"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("task"); }, 2));
  EXPECT_EQ(g.text("task/Body/Request"), "Bill Payment");
  ASSERT_TRUE(g.runUntil([&] { return g.visible("screenPanel"); }, 3));
  g.advance(1.5);
  EXPECT_EQ(g.text("hintPanel/Text"), "Bill Payment") << "the hint panel repeats the request";

  // B0 is "Cash Deposit": wrong, and the player may pick again.
  t = g.now();
  ASSERT_TRUE(g.tap(button(0)));
  EXPECT_TRUE(heardSince("effects/wrong_answer", t));
  EXPECT_EQ(picture(button(0)), "lobby/btn_wrong.svg");
  EXPECT_EQ(picture(button(0) + "/Marker"), "lobby/side_marker_on.svg");
  g.advance(3);
  EXPECT_TRUE(g.visible("screenPanel"));
  EXPECT_FALSE(g.store().hasKey(keys::GeneratedToken));

  // B4 is "Bill Payment"; a button acts when the finger lifts.
  ASSERT_TRUE(g.press(button(4)));
  g.release();
  t = g.now();
  EXPECT_TRUE(heardSince("effects/right_answer", t));
  EXPECT_EQ(picture(button(4)), "lobby/btn_right.svg");
  g.advance(0.5);
  ASSERT_TRUE(g.tap(button(1)));  // locked during the blink
  EXPECT_EQ(picture(button(1)), "lobby/btn_default.svg");
  EXPECT_FALSE(heardSince("effects/wrong_answer", t));
  g.advance(1.0);
  EXPECT_EQ(picture(button(4)), "lobby/btn_right.svg") << "the blink ends on the right picture";

  ASSERT_TRUE(g.runUntil([&] { return !g.visible("screenPanel"); }, 3));
  EXPECT_NEAR(g.now() - t, 2.5, 1e-6);
  EXPECT_EQ(stored(keys::GeneratedToken), 4);
  EXPECT_EQ(g.text("token/Number"), "6");
  ASSERT_TRUE(g.runUntil([&] { return g.visible("TokenHint"); }, 3));
  EXPECT_TRUE(heardSince("effects/receipt_out", g.now() - kStep));
  g.advance(1.2);
  EXPECT_TRUE(heardSince("voice/collect_token", g.now() - 0.3));

  ASSERT_TRUE(g.drag("token", "tokenTray"));
  EXPECT_TRUE(g.loggedEvent("TicketObtained"));
  double entered = -1;
  for (auto& r : g.sounds())
    if (r.clip == "effects/coin_clink") entered = r.start;
  ASSERT_GT(entered, 0);
  EXPECT_FALSE(g.visible("TokenHint"));
  ASSERT_TRUE(g.waitForScene(scenes::MainGame, 2));
  EXPECT_NEAR(g.now() - entered, 1.5, 1e-6);
  EXPECT_TRUE(g.visible("characterLeftAnim")) << "the customer is back by the machine";
  EXPECT_EQ(TokenMachineManager::instance->i, 4) << "the cycle position outlives its scene";
}

// With a remote list of 22 ad locations, location 23 lies beyond it and the
// ad service reports that to the crash log; location 6 does not.
TEST_F(TokenMachineTest, TheFirstVisitAsksForAdLocation23AndLaterOnesForLocation6) {
  Driver& g = startIn(scenes::TokenGenerationScene);
  auto& ads = *AdsManager::instance;
  ads.IsFirebaseInitialize = true;
  ads.adLocations = "1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1";
  ads.UpdatedFirebaseKeys();
  g.advance(0.5);
  auto& crashLog = g.engine().crashLog();
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE(visit);
    if (visit == 1) g.store().setInt(keys::FirstTimead_2, 0);  // as on a fresh install
    g.engine().loadScene(scenes::TokenGenerationScene);
    g.step();
    EXPECT_EQ(crashLog.count(), 1u) << "only the first visit";
    EXPECT_EQ(stored(keys::FirstTimead_2), 12);
    EXPECT_TRUE(g.runUntil([&] { return g.visible("StartHint"); }, 1)) << "the start button is offered either way";
  }
}

// The start button takes presses from the first frame; the ad request's
// continuation comes 0.1 s later and must not point at a button that has gone.
TEST_F(TokenMachineTest, AStartPressBeforeTheHintLeavesNoHandBehind) {
  Driver& g = startIn(scenes::TokenGenerationScene, {{keys::CurrentScene, 2}});
  ASSERT_TRUE(g.tap("tokenGeneratorBtn"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("screenPanel"); }, 4));
  EXPECT_FALSE(g.visible("StartHint"));
  EXPECT_EQ(g.timesHeard("voice/press_pink_button"), 0);
  EXPECT_EQ(g.text("task/Body/Request"), "Account Statement");
}

// "CurrentScene" is only ever 0..7; anything else still asks for something on
// the list and prints the token of the last pick.
TEST_F(TokenMachineTest, ACyclePositionOutsideTheListAsksForTheFirstService) {
  for (int position : {-1, 8, 40}) {
    SCOPED_TRACE(position);
    Driver& g = startIn(scenes::TokenGenerationScene, {{keys::CurrentScene, position}});
    openScreen();
    EXPECT_EQ(g.text("task/Body/Request"), "Balance Inquiry");
    ASSERT_TRUE(g.tap(button(2)));  // "Balance Inquiry"
    ASSERT_TRUE(g.runUntil([&] { return g.store().hasKey(keys::GeneratedToken); }, 4));
    EXPECT_EQ(stored(keys::GeneratedToken), 0);
    EXPECT_EQ(g.text("token/Number"), "2");
    EXPECT_EQ(TokenMachineManager::instance->i, position);
  }
}

TEST_F(TokenMachineTest, TheHintButtonRefreshesAnOpenPanelWithoutRestartingIt) {
  Driver& g = startIn(scenes::TokenGenerationScene, {{keys::CurrentScene, 1}, {keys::FirstTimead_2, 12}});
  openScreen();
  auto* tweens = g.find("hintPanel")->get<Tweens>();
  ASSERT_TRUE(g.runUntil([&] { return tweens->isComplete("Close"); }, 3)) << "the first hint closes";
  double t = g.now();
  ASSERT_TRUE(g.tap("screenPanel/Content/HintBtn"));
  EXPECT_TRUE(heardSince("effects/item_open", t));
  int opens = tweens->playCount("Open");
  g.advance(1);
  t = g.now();
  ASSERT_TRUE(g.tap("screenPanel/Content/HintBtn"));
  EXPECT_TRUE(heardSince("effects/button_click", t));
  EXPECT_FALSE(heardSince("effects/item_open", t));
  EXPECT_EQ(tweens->playCount("Open"), opens);
  EXPECT_EQ(g.text("hintPanel/Text"), "Locker Room Visit");

  g.advance(3);
  t = g.now();
  ASSERT_TRUE(g.press("screenPanel/Content/HintBtn"));
  g.secondFingerDown();
  g.release();
  g.secondFingerUp();
  EXPECT_FALSE(heardSince("effects/button_click", t)) << "two fingers: the hint button does nothing";
  EXPECT_EQ(tweens->playCount("Open"), opens);
}

}  // namespace
}  // namespace bank::test
