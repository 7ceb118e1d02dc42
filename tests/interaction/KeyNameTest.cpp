// The keypad in the balance inquiry: typing on its keys and on a physical
// keyboard, the comparison rules, wrong and empty entries, and the auto-fill
// whose first use is paid for with a rewarded ad.
#include "app/Run.h"
#include "counter/CounterPlay.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "interaction/KeyName.h"

namespace bank::test {
namespace {

TEST(KeyNameNormalise, TrimsTheEndsAndDropsLineBreaksAndTabsButKeepsInnerBlanksAndCase) {
  struct Case {
    const char* entry;
    const char* expected;
    bool equal;
  };
  const Case cases[] = {
      {"  MAYA PATEL  ", "MAYA PATEL", true},
      {"MAYA PATEL", "MAYA PATEL\n", true},
      {"MAYA PATEL", "\tMAYA PATEL\r\n", true},
      {"MAYAPATEL", "MAYA\tPA\nTEL", true},
      {"MAYA  PATEL", "MAYA PATEL", false},
      {"MAYAPATEL", "MAYA PATEL", false},
      {"maya patel", "MAYA PATEL", false},
      {"   ", "", true},
  };
  for (auto& c : cases)
    EXPECT_EQ(KeyName::normalise(c.entry) == KeyName::normalise(c.expected), c.equal)
        << '"' << c.entry << "\" against \"" << c.expected << '"';
}

class KeypadPlay : public CounterPlay {
 protected:
  void SetUp() override {
    CounterPlay::SetUp();
    startCounter();
    paperIntoComputer();
  }
  std::string entry() { return game->text("Keypad/EntryBox/Text"); }
  std::string prompt() { return game->text("DetailCanvas/Instruction"); }
  bool wrongShown() { return game->visible("Keypad/Incorrect"); }
  bool keyOn(const std::string& path) { return game->find(path)->get<Button>()->interactable; }
  bool enterBlinks() { return game->find("Keypad/Enter")->get<Tweens>()->isPlaying("EnterBtn"); }
  static constexpr const char* kAccountPrompt = "Please enter client account number";
};

TEST_F(KeypadPlay, KeysTypeTheirCharacterWithTheirSound) {
  double t = game->now();
  typeOnKeys("Q1 ");
  EXPECT_EQ(entry(), "Q1 ");
  EXPECT_EQ(game->text("Keypad/EntryBox/Display"), "Q1 ") << "space writes the second display too";
  EXPECT_EQ(game->timesHeard("effects/keypad_tick", t), 2);
  EXPECT_EQ(game->timesHeard("effects/enter_button", t), 1);
  EXPECT_EQ(game->find("Keypad/Keys/Ctrl"), nullptr) << "a phone keypad has no key that types nothing";
  for (int k = 0; k < 4; ++k) ASSERT_TRUE(game->tap("Keypad/Keys/Backspace"));
  EXPECT_EQ(entry(), "");
  game->step();  // past the last key's sound
  t = game->now();
  ASSERT_TRUE(game->tap("Keypad/Keys/Backspace"));
  EXPECT_EQ(entry(), "") << "backspace on an empty entry only sounds";
  EXPECT_EQ(game->timesHeard("effects/enter_button", t), 1);
}

// A physical key presses the on-screen key it names: a letter types the
// capital its key shows, and what no key types is not typed.
TEST_F(KeypadPlay, APhysicalKeyboardPressesTheKeysItNamesWhileTheKeypadIsOnScreen) {
  struct Case {
    const char* typed;
    const char* entry;
  };
  for (auto c : {Case{"lucy", "LUCY"}, Case{"Lucy Chen", "LUCY CHEN"}, Case{"a1b2", "A1B2"}, Case{"@-é.", ""}}) {
    game->type(c.typed);
    EXPECT_EQ(entry(), c.entry) << c.typed;
    while (!entry().empty()) game->key(Key::Backspace);
  }
  game->type("luc");
  // Behind the pause panel the keypad is not on screen.
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  game->advance(0.5);
  game->type("X");
  game->key(Key::Backspace);
  EXPECT_EQ(entry(), "LUC");
}

// The name typed on a keyboard in small letters is the name on the paper.
TEST_F(KeypadPlay, ANameTypedInSmallLettersOnAKeyboardIsAcceptedAndBlanksAtItsEndsAreForgiven) {
  std::string name = paperName();  // capitals, ending in a line break
  std::string lower;
  for (char c : name)
    if (c != '\n') lower += char(std::tolower(static_cast<unsigned char>(c)));
  game->type("  " + lower + " ");
  game->key(Key::Return);
  EXPECT_FALSE(wrongShown());
  EXPECT_EQ(prompt(), kAccountPrompt);
  EXPECT_EQ(entry(), "");
}

TEST_F(KeypadPlay, AnEmptyEnterOnlySounds) {
  double t = game->now();
  enter();
  EXPECT_EQ(game->timesHeard("effects/enter_button", t), 1);
  EXPECT_FALSE(wrongShown());
  EXPECT_EQ(prompt(), "Please enter client name");
  typeOnKeys("  ");
  enter();
  EXPECT_TRUE(wrongShown()) << "blanks are an entry, and a wrong one";
}

TEST_F(KeypadPlay, AWrongEntryShowsTheErrorForOneAndAHalfSecondsFromTheFirstPress) {
  typeOnKeys("X");
  double t = game->now();
  enter();
  EXPECT_TRUE(wrongShown());
  EXPECT_EQ(game->timesHeard("effects/wrong_answer", t), 1);
  shot("keypad_incorrect");
  game->advance(0.7);
  enter();  // a second error while the first is still shown
  ASSERT_TRUE(game->runUntil([&] { return !wrongShown(); }, 2));
  EXPECT_NEAR(game->now() - t, 1.5, 0.05);
  game->advance(1);
  EXPECT_FALSE(wrongShown());
  EXPECT_EQ(entry(), "X");
}

TEST_F(KeypadPlay, TheFirstAutoFillNeedsARewardAndTheNextOnesAreFree) {
  EXPECT_TRUE(game->visible("Keypad/AutoFill/Badge"));
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  // No ad to be had: the player is told so and nothing is filled.
  EXPECT_TRUE(game->visible("AdsManager/NoAdAvailablePanel"));
  shot("keypad_no_ad");
  EXPECT_EQ(entry(), "");
  EXPECT_EQ(ads().rewardRequested(), "AutoFillNameByAd_BI");
  game->advance(1.6);
  // The ad network reports the reward as earned.
  ads().GetReward();
  EXPECT_EQ(entry(), paperName());
  EXPECT_TRUE(game->visible("PopUpManager/PopUp_AutoFill"));
  shot("keypad_autofill");
  EXPECT_FALSE(game->visible("Keypad/AutoFill"));
  EXPECT_TRUE(enterBlinks());
  // Every key is off: only enter can be used.
  EXPECT_FALSE(keyOn("Keypad/Keys/A"));
  EXPECT_FALSE(keyOn("Keypad/Keys/7"));
  EXPECT_FALSE(keyOn("Keypad/Keys/Space"));
  EXPECT_FALSE(keyOn("Keypad/Keys/Backspace"));
  ASSERT_TRUE(game->tap("Keypad/Keys/A"));
  game->type("Z");
  game->key(Key::Backspace);
  EXPECT_EQ(entry(), paperName());
  ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
  enter();
  EXPECT_FALSE(enterBlinks());
  EXPECT_EQ(prompt(), kAccountPrompt);
  // Back without the badge, and free from now on.
  EXPECT_TRUE(game->visible("Keypad/AutoFill"));
  EXPECT_FALSE(game->visible("Keypad/AutoFill/Badge"));
  EXPECT_TRUE(keyOn("Keypad/Keys/A"));
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  EXPECT_FALSE(game->visible("AdsManager/NoAdAvailablePanel"));
  EXPECT_EQ(entry(), paperAccount());
  EXPECT_FALSE(keyOn("Keypad/Keys/1"));
  enter();
  EXPECT_EQ(entry(), "");
  // After the last field enter meets an empty entry.
  enter();
  EXPECT_FALSE(wrongShown());
  ASSERT_TRUE(game->runUntil([&] { return game->visible("monitor/VerifyingText"); }, 3));
}

class KeypadWithAds : public CounterPlay {};

// A desktop player may type on while the rewarded ad plays; the reward then
// fills the first field, so nothing typed behind the ad may have moved on.
TEST_F(KeypadWithAds, APhysicalKeyboardTypesNothingBehindTheRewardedAdOrItsPopUp) {
  DriverOptions o;
  o.scene = "MainCounter";
  startWithReliableAds(o);
  game->advance(6);
  ASSERT_TRUE(ads().state(sdk::AdFormat::Rewarded).loaded());
  paperIntoComputer();
  std::string name = paperName();
  name.erase(name.find_last_not_of('\n') + 1);
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Rewarded"); }, 1));
  game->type(name);
  game->key(Key::Return);
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), "");
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client name");
  ASSERT_TRUE(game->runUntil([&] { return game->visible("PopUpManager/PopUp_AutoFill"); }, 7));
  ASSERT_TRUE(game->tap("AdNetwork/Rewarded/Card/Close"));
  game->step();
  game->key(Key::Backspace);
  game->key(Key::Return);
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), paperName()) << "the pop-up covers the keypad too";
  ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
  game->key(Key::Return);
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client account number");
}

}  // namespace
}  // namespace bank::test
