// Pause, resume and replay in the balance inquiry, through input.
#include "counter/CounterPlay.h"
#include "engine/Physics.h"

namespace bank::test {
namespace {

// Pausing has two stages that the tests wait for separately: the panel comes into view, and the
// time scale then drops to 0. Resume sets the scale back to 1 at once, while the panel takes 1.5 s
// more to close.
class BalanceInquiryPause : public CounterPlay {
 protected:
  float timeScale() { return game->engine().timeScale(); }
  bool panelShown() { return game->visible("ShellUI/PausePanel"); }
  // A failed ASSERT in here leaves only this helper; the calling test carries on with its next
  // line.
  void waitForVerifying() {
    ASSERT_TRUE(game->runUntil([&] { return game->visible("monitor/VerifyingText"); }, 3));
  }
};

TEST_F(BalanceInquiryPause, PauseHidesThePlayBehindThePanelAndResumeBringsItBack) {
  startCounter();
  waitForPaper();
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  EXPECT_FALSE(game->visible("Customer"));
  EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return panelShown(); }, 1));
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 2));
  EXPECT_EQ(game->text("ShellUI/Clock/Text"), "03:30 PM");
  EXPECT_TRUE(game->visible("ShellUI/Clock/Text")) << "the time stays in view";
  shot("counter_pause");
  // Nothing moves while paused: the hint's tween stands still.
  Vec3 hand = game->find("HintPaper")->position();
  // Just over a minute, so the shown minute must turn. The clock on the wall keeps running at time
  // scale 0, while the hint's tween does not.
  game->advance(61);
  EXPECT_EQ(game->find("HintPaper")->position().x, hand.x);
  EXPECT_EQ(game->text("ShellUI/Clock/Text"), "03:31 PM");
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
  EXPECT_EQ(timeScale(), 1);
  // Outlasts the 1.5 s the panel takes to close.
  game->advance(1.6);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(game->visible("Customer"));
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  // Play goes on where it stood.
  paperIntoComputer();
}

// The driver's now() runs on during a pause, so the test can measure how much of the verifying was
// played before the freeze and how much after the resume.
TEST_F(BalanceInquiryPause, AVerifyingFrozenByPauseGoesOnFromWhereItStood) {
  startCounter();
  paperIntoComputer();
  fillDetails();
  waitForVerifying();
  double verifying = game->now();
  // With the request still running the pause would take the path of the next test, where its own
  // ad request is refused.
  game->advance(0.3);  // the location 11 request is over
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
  double frozen = game->now();
  // Longer than the whole 3 s clip: if the clip ran on during the pause, the balance would be up
  // by now.
  game->advance(5);
  EXPECT_FALSE(game->visible("monitor/BalanceDisplay"));
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
  double resumed = game->now();
  // Shown behind the panel, which takes 1.5 s to close.
  ASSERT_TRUE(game->runUntil([&] { return game->find("monitor/BalanceDisplay")->activeInHierarchy(); }, 3));
  // The clip raises its event 3 s into the verifying; what was left of that
  // when the game froze is what remains after the resume.
  double left = 3.0 - (frozen - verifying);
  // Frozen 0.8 s into the verifying, for example, the balance is due 2.2 s after the resume,
  // however long the pause was.
  EXPECT_NEAR(game->now() - resumed, left, 0.05);
}

// Unlike the test before, this one pauses without letting the ad request finish. A second request
// is refused while one runs, and the pause must take that refusal as its answer instead of waiting
// for an ad.
TEST_F(BalanceInquiryPause, PauseWhileTheVerifyingAdRequestRunsOpensThePanelAtOnce) {
  startCounter();
  paperIntoComputer();
  fillDetails();
  waitForVerifying();
  ASSERT_TRUE(ads().interstitialRequestRunning());
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  EXPECT_TRUE(panelShown()) << "the refused request answers at once";
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 2));
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
  game->advance(1.6);
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  waitForBalance();
}

TEST_F(BalanceInquiryPause, ReplayStartsTheCustomerAgainWithNewData) {
  startCounter();
  paperIntoComputer();
  typeOnKeys(paperName());
  enter();
  // This reference turns false once the manager it points to is gone, which is how the reload is
  // recognised below.
  Ref<BalanceInquiryManager> first = BalanceInquiryManager::instance;
  auto draws = [](BalanceInquiryManager& m) {
    return std::make_tuple(m.randomName, m.randomAccountNumber, m.randomBalance);
  };
  // The tuple holds copies of the draws, so they can still be compared after the first manager has
  // gone with its scene.
  auto before = draws(*first);
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Replay"));
  EXPECT_EQ(timeScale(), 1);
  game->advance(1.1);
  EXPECT_FALSE(first) << "the scene was loaded again";
  ASSERT_TRUE(BalanceInquiryManager::instance);
  // One changed draw out of the three is enough; the new customer may well share a name or a
  // balance with the old one.
  EXPECT_NE(draws(counter()), before);
  EXPECT_EQ(paperName(), counter().customerNames[size_t(counter().randomName)]);
  EXPECT_FALSE(game->visible("DetailCanvas"));
  EXPECT_TRUE(game->find("monitor")->get<Collider2D>()->enabled());
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  // The keypad starts again at the name.
  paperIntoComputer();
  // The first customer's name had already been entered, so a keypad that kept its progress would
  // ask for the account number here.
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client name");
  typeOnKeys(paperName());
  enter();
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client account number");
}

// The second finger goes down before the first lifts, so the release is no plain tap: time runs
// again, but the button's scene is not loaded. The panel stays open, so the second round presses
// Replay without pausing anew.
TEST_F(BalanceInquiryPause, TwoFingersOnMenuOrReplayOnlyUnfreeze) {
  startCounter();
  waitForPaper();
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
  for (const char* button : {"ShellUI/PausePanel/Card/Menu", "ShellUI/PausePanel/Card/Replay"}) {
    ASSERT_TRUE(game->press(button));
    game->secondFingerDown();
    game->release();
    game->secondFingerUp();
    game->advance(1.2);
    EXPECT_EQ(timeScale(), 1) << button;
    EXPECT_EQ(game->scene(), "MainCounter");
    // The scene's name cannot show a replay, which loads MainCounter again; the count can, as it
    // would rise from 1 to 2.
    EXPECT_EQ(game->engine().sceneLoads(), 1u) << button;
    EXPECT_TRUE(panelShown());
  }
}

}  // namespace
}  // namespace bank::test
