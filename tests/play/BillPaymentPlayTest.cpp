// The bill payment played through input, with the timings, texts, sounds and
// views the player meets on the way, and the ways it can go wrong.
#include <set>
#include <vector>

#include "cash/BillPaymentManager.h"
#include "cash/CashLockerView.h"
#include "cash/CashScenePlay.h"
#include "engine/Animation.h"
#include "engine/Tween.h"

namespace bank::test {
namespace {

constexpr int kAmount = 625;

class BillPaymentPlay : public CashScenePlay {
 protected:
  Driver& startBill(uint64_t seed = 1) { return startScene("BillPayment", seed); }
  BillPaymentManager& bill() { return *BillPaymentManager::instance; }
  void waitForBill() {
    ASSERT_TRUE(game->runUntil([&] { return game->find("Bill")->localScale().x > 0.99f; }, 3));
  }
  void billIntoComputer() {
    waitForBill();
    ASSERT_TRUE(game->drag("Bill", "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    game->advance(0.5);
  }
  void fillDetails() {
    for (const char* line : {"Bill/Name", "Bill/Account", "Bill/Amount"}) typeAndEnter(game->text(line));
  }
  void cashIntoLocker() {
    ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 8));
    ASSERT_TRUE(game->drag("money", "locker"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 3));
    game->advance(0.5);
  }
  // From the start to the open cash machine with its hint.
  void toTheMachine() {
    billIntoComputer();
    fillDetails();
    cashIntoLocker();
    dialCombination();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("MachineUI/hintPanel"); }, 8));
  }
  bool stampStage() { return game->visible("stamp") && colliderOn("stamp"); }
};

TEST_F(BillPaymentPlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  startBill();
  EXPECT_TRUE(game->loggedEvent("BillPaymentSceneStart"));
  EXPECT_TRUE(ads().bannerWanted());
  adLocations(11);  // location 12 lies beyond the list

  // The bill comes up after 1 s and the monitor glows.
  game->advance(0.9);
  EXPECT_FALSE(game->visible("monitor/Glow"));
  waitForBill();
  EXPECT_TRUE(game->visible("monitor/Glow"));
  EXPECT_FALSE(game->visible("monitor/Idle"));
  game->advance(0.5);
  shot("bill_0_start");

  // The bill onto the monitor: the detail canvas opens 0.5 s after it enters.
  double t = game->now();
  ASSERT_TRUE(game->press("Bill"));
  EXPECT_FALSE(game->visible("HintBill"));
  EXPECT_EQ(game->timesHeard("effects/drag", t), 1);
  game->release();
  double dropped = dragNoting("Bill", "monitor", [&] { return !ads().bannerWanted(); });
  ASSERT_GE(dropped, 0);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 0.5, 0.05);
  game->advance(0.45);
  EXPECT_FALSE(colliderOn("monitor"));
  EXPECT_FALSE(game->visible("monitor/Glow"));
  EXPECT_TRUE(game->visible("DetailCanvas/NameHighlight"));
  EXPECT_EQ(game->text("DetailCanvas/NameField/Text"), game->text("Bill/Name"));
  EXPECT_EQ(game->text("DetailCanvas/AccField/Text"), game->text("Bill/Account"));
  EXPECT_EQ(game->text("DetailCanvas/AmountField/Text"), "625");
  EXPECT_EQ(game->find("DetailCanvas/BillImage")->get<SpriteRenderer>()->sprite,
            game->find("Bill")->get<SpriteRenderer>()->sprite);
  shot("bill_1_details");

  // Name, account number, amount, each prompting the next.
  typeAndEnter(game->text("Bill/Name"));
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client account number");
  EXPECT_TRUE(game->visible("DetailCanvas/AccHighlight"));
  typeAndEnter(game->text("Bill/Account"));
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter bill amount");
  EXPECT_FALSE(game->visible("DetailCanvas/AccHighlight"));
  EXPECT_TRUE(game->visible("DetailCanvas/AmountHighlight"));
  typeAndEnter(game->text("Bill/Amount"));
  double lastEntry = game->now();
  EXPECT_FALSE(game->visible("DetailCanvas/AmountHighlight"));

  // 0.5 s: the canvas closes and the banner returns; 1 s later the
  // verifying and the interstitial at location 12.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("monitor/Loading"); }, 3));
  EXPECT_NEAR(game->now() - lastEntry, 1.5, 0.03);
  EXPECT_TRUE(game->visible("monitor/VerifyingText"));
  EXPECT_FALSE(game->visible("DetailCanvas"));
  EXPECT_TRUE(ads().bannerWanted());
  game->advance(0.2);
  EXPECT_EQ(crashes(), 1u);
  shot("bill_2_verifying");

  // "Succeed", and the cash to put away.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 4));
  EXPECT_EQ(game->text("monitor/VerifyingText"), "Succeed");
  EXPECT_TRUE(game->visible("HintCash"));
  EXPECT_TRUE(colliderOn("locker"));
  game->advance(0.5);
  shot("bill_3_cash");

  // The cash into the locker: 1.5 s later the combination view, no pause.
  ASSERT_TRUE(game->press("money"));
  EXPECT_FALSE(game->visible("HintCash"));
  game->release();
  double stored = dragNoting("money", "locker", [&] { return !game->visible("money"); });
  ASSERT_GE(stored, 0);
  EXPECT_FALSE(colliderOn("locker"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 2));
  EXPECT_NEAR(game->now() - stored, 1.5, 0.05);
  EXPECT_FALSE(game->visible("Customer"));
  EXPECT_FALSE(game->visible("Desk"));
  EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  EXPECT_EQ(backgroundPicture(), "cash/vault_bg.svg");
  game->advance(2);
  shot("bill_4_locker");

  // The combination; the button's press hands back 1 s later.
  dialCombination();
  double pressed = game->now();
  EXPECT_EQ(game->find("CashLocker/Combination/LockerBtn/Display")->get<SpriteRenderer>()->sprite.picture,
            "cash/locker_button_pressed.svg");
  EXPECT_FALSE(colliderOn("CashLocker/Combination/LockerBtn")) << "pressed once only";
  EXPECT_FALSE(game->find("CashLocker/Combination/LockerBtn/Display")->get<Outline>()->enabled());
  ASSERT_TRUE(game->runUntil([&] { return game->visible("lockerAnim"); }, 2));
  EXPECT_NEAR(game->now() - pressed, 1.0, 0.05);
  EXPECT_FALSE(game->visible("CashLocker/Combination"));
  EXPECT_FALSE(game->visible("monitor"));
  EXPECT_TRUE(game->visible("ShellUI/PauseButton")) << "pausing is possible while the locker opens";
  EXPECT_EQ(backgroundPicture(), "cash/strongroom_bg.svg");
  EXPECT_GE(game->timesHeard("effects/locker_opening", pressed), 1);
  game->advance(0.8);
  shot("bill_5_locker_opens");

  // The door opens; its clip's event opens the machine 1 s later.
  adLocations(17);  // location 18 lies beyond this list
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CashMachine/View"); }, 4));
  EXPECT_EQ(crashes(), 2u);
  EXPECT_FALSE(game->visible("lockerAnim"));
  EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_EQ(backgroundPicture(), "cash/office_bg.svg");
  double opened = game->now();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("MachineUI/hint/AmountTag"); }, 2));
  EXPECT_NEAR(game->now() - opened, 1.0, 0.05);
  EXPECT_TRUE(game->visible("HintMachine"));
  EXPECT_FALSE(game->visible("MachineUI/hintPanel"));
  game->advance(0.5);
  EXPECT_TRUE(game->visible("MachineUI/hintPanel"));
  game->advance(0.6);
  shot("bill_6_machine");

  // A note pressed: the machine's hint goes.
  ASSERT_TRUE(game->press("CashMachine/View/Tray/Note500"));
  EXPECT_FALSE(game->visible("HintMachine"));
  game->release();
  count(kAmount - 5);
  EXPECT_EQ(machineShows(), "620");
  double counted = dragNoting("CashMachine/View/Tray/Note5", slot("5"), [&] { return machineShows() == "625"; });
  ASSERT_GE(counted, 0);
  shot("bill_7_counted");

  // 1.5 s later the machine closes, 1 s after that the stamp stage.
  ASSERT_TRUE(game->runUntil([&] { return stampStage(); }, 4));
  EXPECT_NEAR(game->now() - counted, 2.5, 0.1);
  EXPECT_EQ(game->text("monitor/VerifyingText"), "Put stamp on bill");
  EXPECT_TRUE(game->visible("Customer"));
  EXPECT_TRUE(game->visible("monitor"));
  EXPECT_FALSE(game->visible("monitor/Loading"));
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_EQ(backgroundPicture(), "counter/background.svg");
  EXPECT_FALSE(game->visible("CashMachine/View"));
  EXPECT_FALSE(game->visible("MachineUI/hintPanel"));
  EXPECT_TRUE(game->visible("cilentBill"));
  EXPECT_TRUE(game->visible("stampTutorial"));
  double stage = game->now();
  game->advance(0.75);
  EXPECT_EQ(game->timesHeard("voice/stamping_instruction", stage), 1);
  shot("bill_8_stamp");

  // Stamped: the copy glows and the tray waits.
  ASSERT_TRUE(game->drag("stamp", "stampCollider"));
  EXPECT_FALSE(game->find("stamp")->get<Outline>()->enabled()) << "a used stamp does not glow";
  EXPECT_EQ(game->text("monitor/VerifyingText"), "Return Paid Bill Copy");
  EXPECT_TRUE(game->visible("cilentBill/StampMark"));
  EXPECT_FALSE(game->visible("stampTutorial"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("BillPuttingPoint"); }, 2));
  EXPECT_TRUE(game->visible("HintReturn"));
  EXPECT_TRUE(colliderOn("cilentBill"));
  game->advance(0.5);
  shot("bill_9_stamped");

  // The copy back to the customer; "LevelComplete" 0.4 s + 3 s later.
  ASSERT_TRUE(game->press("cilentBill"));
  EXPECT_FALSE(game->visible("monitor/VerifyingText"));
  game->release();
  auto* tray = game->find("BillPuttingPoint")->get<SpriteRenderer>();
  double handedBack = dragNoting("cilentBill", "BillPuttingPoint", [&] { return !tray->enabled(); });
  ASSERT_GE(handedBack, 0);
  EXPECT_TRUE(game->visible("ThankBubble"));
  EXPECT_FALSE(game->visible("HintReturn"));
  game->advance(0.5);
  EXPECT_EQ(game->timesHeard("effects/achievement", handedBack), 1);
  shot("bill_10_thanks");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - handedBack, 3.4, 0.05);
}

// Each visit draws its bill design, name and account number independently;
// the amount is the same every time.
TEST_F(BillPaymentPlay, AnyBillNameAndAccountNumberCanComeTogether) {
  std::set<std::string> designs, names, accounts;
  std::set<std::pair<int, int>> pairs;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    startBill(seed);
    designs.insert(game->find("Bill")->get<SpriteRenderer>()->sprite.picture);
    names.insert(game->text("Bill/Name"));
    accounts.insert(game->text("Bill/Account"));
    pairs.insert({bill().randomName, bill().randomAccountNumber});
    EXPECT_EQ(game->text("Bill/Amount"), "625");
    EXPECT_EQ(game->text("DetailCanvas/NameField/Text"), game->text("Bill/Name"));
  }
  EXPECT_EQ(designs.size(), 2u);
  EXPECT_EQ(names.size(), 4u);
  EXPECT_EQ(accounts.size(), 4u);
  EXPECT_GT(pairs.size(), 8u) << "names and numbers are drawn apart";
}

// The first auto-fill is a rewarded ad; once it has paid, each later field
// fills at once, and the player still presses enter.
TEST_F(BillPaymentPlay, TheFirstAutoFillIsARewardedAdAndTheLaterOnesAreFree) {
  startBill();
  billIntoComputer();
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  EXPECT_EQ(ads().rewardRequested(), "AutoFillNameByAd_BP");
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), "") << "nothing without the reward";
  ads().GetReward();
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), game->text("Bill/Name"));
  ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
  enter();
  for (const char* line : {"Bill/Account", "Bill/Amount"}) {
    ASSERT_TRUE(game->tap("Keypad/AutoFill"));
    EXPECT_EQ(game->text("Keypad/EntryBox/Text"), game->text(line));
    enter();
  }
  EXPECT_TRUE(game->runUntil([&] { return game->visible("monitor/Loading"); }, 3));
}

// Nothing takes a note back out of the machine, and the pause button is
// hidden while it is open: a note that would pass the amount is refused.
TEST_F(BillPaymentPlay, ANoteThatWouldPassTheAmountIsRefusedAndAnyExactMixCompletes) {
  struct Case {
    std::vector<const char*> notes;
  };
  const Case cases[] = {{{"500", "500", "100", "100", "20", "5"}},
                        {{"100", "100", "100", "100", "100", "100", "20", "10", "1", "1", "1", "1", "1"}}};
  for (const Case& c : cases) {
    startBill();
    toTheMachine();
    int total = 0, refused = 0;
    for (const char* label : c.notes) {
      int value = std::stoi(label);
      double t = game->now();
      dragNote(label, slot(label));
      if (total + value > kAmount) {
        ++refused;
        EXPECT_EQ(game->timesHeard("effects/wrong_answer", t), 1) << label;
        EXPECT_TRUE(game->visible("CashMachine/View/Tray/Note" + std::string(label))) << "the note goes back";
      } else {
        total += value;
      }
      EXPECT_EQ(machineShows(), std::to_string(total));
    }
    EXPECT_EQ(total, kAmount);
    EXPECT_TRUE(game->runUntil([&] { return stampStage(); }, 4));
  }
}

}  // namespace
}  // namespace bank::test
