// The cash deposit played through input, with the timings, texts, sounds and
// views the player meets on the way, and the ways it can go wrong.
#include <set>

#include "cash/CashScenePlay.h"
#include "cash/DepositManager.h"
#include "engine/Animation.h"
#include "engine/Tween.h"
#include "game/GameKeys.h"

namespace bank::test {
namespace {

class CashDepositePlay : public CashScenePlay {
 protected:
  Driver& startDeposit(uint64_t seed = 1) { return startScene("CashDeposite", seed); }
  DepositManager& deposit() { return *DepositManager::instance; }
  void waitForSlip() {
    ASSERT_TRUE(game->runUntil([&] { return game->find("DepositSlip")->localScale().x > 0.99f; }, 3));
  }
  void slipIntoComputer() {
    waitForSlip();
    ASSERT_TRUE(game->drag("DepositSlip", "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    game->advance(0.5);
  }
  static constexpr const char* kLines[5] = {"DepositSlip/Name", "DepositSlip/Account", "DepositSlip/SubTotal",
                                            "DepositSlip/Less", "DepositSlip/Amount"};
  void fillDetails() {
    for (const char* line : kLines) typeAndEnter(game->text(line));
  }
  void toTheCombination() {
    slipIntoComputer();
    fillDetails();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 8));
    ASSERT_TRUE(game->drag("money", "locker"));
    ASSERT_TRUE(game->tap("lockerAnim/Panel"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 2));
    game->advance(0.5);
  }
  void toTheMachine() {
    toTheCombination();
    dialCombination();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("MachineUI/hint/AmountTag"); }, 6));
    game->advance(0.5);
  }
};

TEST_F(CashDepositePlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  startDeposit();
  EXPECT_TRUE(game->loggedEvent("CheckDepositSceneStart"));
  EXPECT_TRUE(ads().bannerWanted());
  adLocations(12);  // location 13 lies beyond the list

  // The slip comes up after 1 s and the monitor glows.
  game->advance(0.9);
  EXPECT_FALSE(game->visible("monitor/Glow"));
  waitForSlip();
  EXPECT_TRUE(game->visible("monitor/Glow"));
  game->advance(0.5);
  shot("deposit_0_start");

  // The slip onto the monitor.
  ASSERT_TRUE(game->press("DepositSlip"));
  EXPECT_FALSE(game->visible("HintSlip"));
  game->release();
  double dropped = dragNoting("DepositSlip", "monitor", [&] { return !ads().bannerWanted(); });
  ASSERT_GE(dropped, 0);
  game->advance(0.25);
  EXPECT_FALSE(game->visible("DepositSlip"));
  EXPECT_FALSE(game->visible("monitor/Glow"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 0.5, 0.05);
  game->advance(0.45);
  EXPECT_FALSE(colliderOn("monitor"));
  EXPECT_FALSE(game->visible("monitor/Idle"));
  EXPECT_EQ(game->text("DetailCanvas/SubField/Text"), "765");
  EXPECT_EQ(game->text("DetailCanvas/LessField/Text"), "265");
  EXPECT_EQ(game->text("DetailCanvas/AmountField/Text"), "500");
  shot("deposit_1_details");

  // Five entries in their order, each prompting the next; the last changes
  // no prompt.
  const char* prompts[] = {"Please enter client account number", "Please enter client subtotal amount on slip",
                           "Please enter less amount on slip", "Please enter client amount for deposit",
                           "Please enter client amount for deposit"};
  const char* highlights[] = {"Name", "Acc", "Sub", "Less", "Amount"};
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_TRUE(game->visible(std::string("DetailCanvas/") + highlights[k] + "Highlight"));
    typeAndEnter(game->text(kLines[k]));
    EXPECT_EQ(game->text("DetailCanvas/Instruction"), prompts[k]);
    EXPECT_FALSE(game->visible(std::string("DetailCanvas/") + highlights[k] + "Highlight"));
  }
  double lastEntry = game->now();

  // The canvas closes; 1 s later the processing and location 13.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("monitor/Loading"); }, 3));
  EXPECT_NEAR(game->now() - lastEntry, 1.5, 0.03);
  EXPECT_TRUE(ads().bannerWanted());
  game->advance(0.2);
  EXPECT_EQ(crashes(), 1u);

  // The cash; no "Succeed" in this scene.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 4));
  EXPECT_EQ(game->text("monitor/VerifyingText"), "Processing deposit...");
  EXPECT_TRUE(game->visible("HintCash"));
  game->advance(0.5);
  shot("deposit_2_cash");

  // The cash into the locker: the locker's front at once, the panel to tap.
  ASSERT_TRUE(game->press("money"));
  EXPECT_FALSE(game->visible("HintCash"));
  game->release();
  ASSERT_GE(dragNoting("money", "locker", [&] { return game->visible("lockerAnim"); }), 0);
  EXPECT_FALSE(colliderOn("locker"));
  EXPECT_FALSE(game->visible("monitor"));
  EXPECT_FALSE(game->visible("Customer"));
  EXPECT_TRUE(game->visible("HintPanel"));
  EXPECT_EQ(backgroundPicture(), "cash/strongroom_bg.svg");
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  game->advance(0.5);
  shot("deposit_3_locker");

  // The tap: 1 s later the combination view, and no pausing.
  double t = game->now();
  ASSERT_TRUE(game->tap("lockerAnim/Panel"));
  EXPECT_FALSE(colliderOn("lockerAnim/Panel"));
  EXPECT_FALSE(game->visible("HintPanel"));
  EXPECT_GE(game->timesHeard("effects/button_click", t), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 2));
  EXPECT_NEAR(game->now() - t, 1.0, 0.05);
  EXPECT_FALSE(game->visible("lockerAnim"));
  EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  EXPECT_EQ(backgroundPicture(), "cash/vault_bg.svg");
  game->advance(0.6);

  // The combination; 1 s after the button the locker opens, still no pausing.
  dialCombination();
  double pressed = game->now();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("lockerAnim"); }, 2));
  EXPECT_NEAR(game->now() - pressed, 1.0, 0.05);
  EXPECT_FALSE(game->visible("CashLocker/Combination"));
  EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  EXPECT_GE(game->timesHeard("effects/locker_opening", pressed), 1);
  game->advance(0.8);
  shot("deposit_4_opening");

  // With no ad to show, the machine opens as the door's event asks for one.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CashMachine/View"); }, 4));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("lockerAnim"));
  EXPECT_TRUE(game->visible("MachineUI/hint/AmountTag"));
  EXPECT_TRUE(game->visible("HintMachine"));
  EXPECT_EQ(backgroundPicture(), "cash/office_bg.svg");
  game->advance(0.8);
  shot("deposit_5_machine");

  // The sub-total, not the deposit amount, is counted.
  ASSERT_TRUE(game->press("CashMachine/View/Tray/Note100"));
  EXPECT_FALSE(game->visible("HintMachine"));
  game->release();
  count(500);
  EXPECT_FALSE(game->visible("CashMachine/View/Remaining")) << "500 is the deposit, not the sub-total";
  count(265);
  EXPECT_EQ(machineShows(), "265");
  EXPECT_TRUE(game->visible("CashMachine/View/Remaining"));
  EXPECT_TRUE(game->visible("HintRemaining"));
  EXPECT_FALSE(game->visible("MachineUI/hint/AmountTag"));
  EXPECT_EQ(game->text("MachineUI/hintPanel/Text"), "Get your remaining cash from CashMachine");
  for (const char* label : {"500", "100", "20", "10", "5", "1"}) EXPECT_FALSE(colliderOn(slot(label))) << label;
  game->advance(0.4);
  shot("deposit_6_remaining");

  // The change handed back note by note, each shown at the customer's side.
  dragNote("100", "CashMachine/View/Remaining");
  EXPECT_FALSE(game->visible("HintRemaining"));
  EXPECT_TRUE(game->visible("CashMachine/View/Remaining/Rupees/R100"));
  EXPECT_FALSE(game->visible("CashMachine/View/Remaining/Rupees/R20"));
  EXPECT_EQ(machineShows(), "165");
  handBack(160);
  shot("deposit_7_handed_back");
  double t0 = game->now();
  dragNote("5", "CashMachine/View/Remaining");
  EXPECT_EQ(machineShows(), "0");

  // 2 s later the counter again, printing.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CounterCanvas/generateSlipBtn"); }, 4));
  EXPECT_TRUE(game->visible("Customer"));
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("CashMachine/View"));
  EXPECT_FALSE(game->visible("monitor/Loading"));
  EXPECT_EQ(game->text("monitor/VerifyingText"), "Generating slip");
  EXPECT_EQ(backgroundPicture(), "counter/background.svg");
  EXPECT_NEAR(game->now() - t0, 2.2, 0.45);
  game->advance(0.6);
  shot("deposit_8_print");

  // The receipt prints; it can be dragged 1.2 s after the press.
  t = game->now();
  ASSERT_TRUE(game->tap("CounterCanvas/generateSlipBtn"));
  EXPECT_FALSE(game->visible("CounterCanvas/generateSlipBtn")) << "one receipt per deposit";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("slipPuttingPoint"); }, 2));
  EXPECT_NEAR(game->now() - t, 1.2, 0.05);
  EXPECT_GE(game->timesHeard("effects/receipt_out", t), 1);
  EXPECT_TRUE(game->visible("HintPrinted"));
  EXPECT_FALSE(game->find("cilentSlip")->get<Animator>()->enabled());
  game->advance(0.5);
  shot("deposit_9_receipt");

  // The receipt, then the money.
  ASSERT_TRUE(game->drag("cilentSlip", "slipPuttingPoint"));
  EXPECT_FALSE(game->visible("cilentSlip"));
  EXPECT_TRUE(game->visible("deliverSlip"));
  EXPECT_TRUE(game->visible("HintChange"));
  game->advance(0.3);
  auto* tray = game->find("slipPuttingPoint")->get<SpriteRenderer>();
  double handed = dragNoting("remainingMoney", "slipPuttingPoint", [&] { return !tray->enabled(); });
  ASSERT_GE(handed, 0);
  EXPECT_TRUE(game->visible("ThankBubble"));
  EXPECT_FALSE(game->visible("monitor/VerifyingText"));
  EXPECT_EQ(game->find("deliverMoney")->parent(), game->find("deliverSlip/MoneySpot"));
  game->advance(0.3);
  EXPECT_EQ(game->timesHeard("effects/achievement", handed), 1);
  shot("deposit_10_thanks");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - handed, 3.2, 0.05);
}

// With an ad network that fills, the machine waits for the ad at location 17
// to close.
TEST_F(CashDepositePlay, TheCashMachineOpensOnlyOnceTheAdIsClosed) {
  DriverOptions o;
  o.scene = "CashDeposite";
  startWithReliableAds(o);
  game->advance(6);
  slipIntoComputer();
  fillDetails();
  // The interstitial at location 13 comes first; the processing goes on behind it.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 3));
  ASSERT_TRUE(game->tap("AdNetwork/Interstitial/Card/Close"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 5));
  ASSERT_TRUE(game->drag("money", "locker"));
  ASSERT_TRUE(game->tap("lockerAnim/Panel"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 2));
  // The next ad loads a while after the first has been shown.
  ASSERT_TRUE(game->runUntil([&] { return ads().state(sdk::AdFormat::Interstitial).loaded(); }, 30));
  dialCombination();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 6));
  game->advance(3);
  EXPECT_FALSE(game->visible("CashMachine/View"));
  ASSERT_TRUE(game->tap("AdNetwork/Interstitial/Card/Close"));
  EXPECT_TRUE(game->runUntil([&] { return game->visible("CashMachine/View"); }, 1));
}

// The slip's details are drawn anew each visit, the amounts never.
TEST_F(CashDepositePlay, AnyNameCanComeWithAnyAccountNumberAndTheAmountsStay) {
  std::set<std::pair<int, int>> pairs;
  for (uint64_t seed = 1; seed <= 50; ++seed) {
    startDeposit(seed);
    pairs.insert({deposit().randomName, deposit().randomAccountNumber});
    EXPECT_EQ(game->text("DepositSlip/SubTotal"), "765");
    EXPECT_EQ(game->text("DepositSlip/Less"), "265");
    EXPECT_EQ(game->text("DepositSlip/Amount"), "500");
  }
  EXPECT_GT(pairs.size(), 10u);
}

// The deposit's rewarded auto-fill, and the less amount's copy from the
// canvas.
TEST_F(CashDepositePlay, TheFirstAutoFillIsARewardedAdAndTheLaterOnesAreFree) {
  startDeposit();
  slipIntoComputer();
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  EXPECT_EQ(ads().rewardRequested(), "AutoFillNameByAd_CD");
  ads().GetReward();
  ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), game->text("DepositSlip/Name"));
  enter();
  for (int k = 1; k < 5; ++k) {
    ASSERT_TRUE(game->tap("Keypad/AutoFill"));
    EXPECT_EQ(game->text("Keypad/EntryBox/Text"), game->text(kLines[k])) << k;
    enter();
  }
  EXPECT_TRUE(game->runUntil([&] { return game->visible("monitor/Loading"); }, 3));
}

// Counting past the sub-total, or handing back more than the change, has no
// way back out of the machine: such a note is refused.
TEST_F(CashDepositePlay, NotesThatWouldPassTheSubTotalOrTheChangeAreRefused) {
  startDeposit();
  toTheMachine();
  dragNote("500", slot("500"));
  dragNote("500", slot("500"));
  EXPECT_EQ(machineShows(), "500");
  count(265);
  ASSERT_TRUE(game->visible("CashMachine/View/Remaining"));
  double t = game->now();
  dragNote("500", "CashMachine/View/Remaining");
  EXPECT_EQ(machineShows(), "265");
  EXPECT_EQ(game->timesHeard("effects/wrong_answer", t), 1);
  EXPECT_FALSE(game->visible("CashMachine/View/Remaining/Rupees/R500"));
  // Dropping a second note of a kind shows the same picture and takes it off again.
  dragNote("100", "CashMachine/View/Remaining");
  dragNote("100", "CashMachine/View/Remaining");
  EXPECT_EQ(machineShows(), "65");
  handBack(65);
  EXPECT_TRUE(game->runUntil([&] { return game->visible("CounterCanvas/generateSlipBtn"); }, 4));
}

// The notes tell the two cash scenes apart by the controller that is alive:
// the deposit's class-wide reference outlives its scene.
TEST_F(CashDepositePlay, TheNotesHideTheHintOfTheLiveCashScene) {
  startDeposit();
  toTheMachine();
  ASSERT_TRUE(game->visible("HintMachine"));
  ASSERT_TRUE(game->tap("CashMachine/View/Tray/Note20"));
  EXPECT_FALSE(game->visible("HintMachine"));

  // The bill payment after the deposit: the deposit's controller is gone.
  game->engine().loadScene("BillPayment");
  ASSERT_TRUE(game->waitForScene("BillPayment", 1));
  SceneObject* hint = game->find("HintMachine");
  hint->setActive(true);
  game->find("CashMachine/View")->setActive(true);
  game->advance(1);
  ASSERT_TRUE(game->tap("CashMachine/View/Tray/Note20"));
  EXPECT_FALSE(game->visible("HintMachine"));
}

}  // namespace
}  // namespace bank::test
