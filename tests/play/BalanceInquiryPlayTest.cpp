// One whole customer of the balance inquiry, played through input, with the
// timings and texts the player meets on the way.
#include "app/Run.h"
#include "counter/CounterPlay.h"
#include "engine/Physics.h"
#include "engine/Tween.h"

namespace bank::test {
namespace {

class BalanceInquiryPlay : public CounterPlay {};

TEST_F(BalanceInquiryPlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  startCounter();
  EXPECT_TRUE(game->loggedEvent("BalanceInquirySceneStart"));
  EXPECT_TRUE(ads().bannerWanted());
  shot("counter_0_start");

  // The paper comes into view after 1 s and the computer glows.
  game->advance(0.9);
  EXPECT_FALSE(paperShown());
  waitForPaper();
  EXPECT_TRUE(game->visible("monitor/Glow"));
  EXPECT_TRUE(game->visible("HintPaper"));
  EXPECT_TRUE(game->visible("monitor/Glow/Prompt")) << "a line says what to do, as at every step";
  EXPECT_EQ(game->text("monitor/Glow/Prompt"), "Drag the paper here");
  game->advance(0.5);
  shot("counter_1_paper");

  // Paper into the computer: the detail canvas opens 0.5 s after the drop.
  ASSERT_TRUE(game->press("Recipt"));
  EXPECT_FALSE(game->visible("HintPaper"));
  game->release();
  double dropped = dragNoting("Recipt", "monitor", [&] { return !ads().bannerWanted(); });
  ASSERT_GE(dropped, 0) << "the banner goes as the paper enters";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 0.5, 0.05);
  EXPECT_FALSE(game->visible("Recipt"));
  game->advance(0.45);
  EXPECT_FALSE(game->find("monitor")->get<Collider2D>()->enabled()) << "the computer takes one paper only";
  EXPECT_FALSE(game->visible("monitor/Glow"));
  EXPECT_FALSE(game->visible("monitor/Glow/Prompt"));
  EXPECT_EQ(game->text("DetailCanvas/NameField/Text"), paperName());
  EXPECT_EQ(game->text("DetailCanvas/AccField/Text"), paperAccount());
  EXPECT_GE(game->timesHeard("voice/enter_details"), 1);
  shot("counter_2_details");

  // The name, then the account number.
  typeOnKeys(paperName());
  shot("counter_3_typing");
  enter();
  EXPECT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client account number");
  EXPECT_FALSE(game->visible("DetailCanvas/NameHighlight"));
  EXPECT_TRUE(game->visible("DetailCanvas/AccHighlight"));
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), "");
  typeOnKeys(paperAccount());
  enter();
  double lastEntry = game->now();

  // The canvas closes 0.5 s later; 1 s after that the verifying starts
  // together with the interstitial at location 11.
  ASSERT_TRUE(game->runUntil([&] { return ads().interstitialRequestRunning(); }, 3));
  EXPECT_NEAR(game->now() - lastEntry, 1.5, 0.03);
  EXPECT_TRUE(game->visible("monitor/VerifyingText"));
  EXPECT_TRUE(game->visible("monitor/Loading"));
  EXPECT_FALSE(game->visible("DetailCanvas"));
  EXPECT_TRUE(ads().bannerWanted());
  game->advance(1);
  shot("counter_4_verifying");

  // The balance, joined exactly from the name, the fixed words and the balance.
  waitForBalance();
  EXPECT_FALSE(game->visible("monitor/VerifyingText"));
  std::string balance = counter().customerBalance[size_t(counter().randomBalance)];
  EXPECT_EQ(game->text("monitor/BalanceDisplay"), paperName() + "Your balance is  " + balance);
  EXPECT_NE(game->text("monitor/BalanceDisplay").find("\nYour balance is  $"), std::string::npos);
  EXPECT_TRUE(game->visible("userRecipt"));
  EXPECT_TRUE(game->visible("stampTutorial"));
  double shown = game->now();
  game->advance(0.3);
  EXPECT_EQ(game->timesHeard("voice/stamping_instruction", shown), 1);
  shot("counter_5_balance");

  // Stamp the receipt; the stamping clip then readies the hand-back.
  ASSERT_TRUE(game->drag("stamp", "stampCollider"));
  EXPECT_FALSE(game->find("stamp")->get<Outline>()->enabled()) << "a used stamp does not glow";
  EXPECT_TRUE(game->visible("userRecipt/StampMark"));
  EXPECT_FALSE(game->visible("stampTutorial"));
  EXPECT_GE(game->timesHeard("effects/stamp"), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("recieptPuttingPoint"); }, 2));
  EXPECT_TRUE(game->visible("HintReceipt"));
  EXPECT_TRUE(game->find("userRecipt")->get<Collider2D>()->enabled());
  game->advance(0.5);
  shot("counter_6_stamped");

  // Goodbye, then the hand-back.
  ASSERT_TRUE(game->press("userRecipt"));
  EXPECT_EQ(game->text("ThankBubble"), "Thank you for coming");
  EXPECT_TRUE(game->visible("ThankBubble"));
  EXPECT_FALSE(game->visible("monitor/BalanceDisplay"));
  EXPECT_FALSE(game->visible("HintReceipt"));
  game->release();
  shot("counter_7_thanks");
  auto* tray = game->find("recieptPuttingPoint")->get<SpriteRenderer>();
  double handedBack = dragNoting("userRecipt", "recieptPuttingPoint", [&] { return !tray->enabled(); });
  ASSERT_GE(handedBack, 0) << "the tray's marker goes as the receipt enters";
  game->advance(0.5);
  EXPECT_EQ(game->timesHeard("effects/achievement", handedBack), 1);
  shot("counter_8_complete");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - handedBack, 3.4, 0.05);
}

// The receipt handed back cannot be taken out of the tray and dropped again
// to play the ending a second time.
TEST_F(BalanceInquiryPlay, TheReceiptHandedBackEndsTheTaskOnce) {
  startCounter();
  paperIntoComputer();
  fillDetails();
  waitForBalance();
  ASSERT_TRUE(game->drag("stamp", "stampCollider"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("recieptPuttingPoint"); }, 2));
  game->advance(0.3);
  auto* tray = game->find("recieptPuttingPoint")->get<SpriteRenderer>();
  double handedBack = dragNoting("userRecipt", "recieptPuttingPoint", [&] { return !tray->enabled(); });
  ASSERT_GE(handedBack, 0);
  game->dragToWorld("userRecipt", {0, 0});
  game->drag("userRecipt", "recieptPuttingPoint");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_EQ(game->timesHeard("effects/achievement", handedBack), 1);
  EXPECT_NEAR(game->now() - handedBack, 3.4, 0.05);
}

// The banner's black strip runs across the top, where the pause button and
// the clock sit: they are drawn over it.
TEST_F(BalanceInquiryPlay, WithTheBannerUpThePauseButtonAndTheClockStayInView) {
  DriverOptions o;
  o.scene = "MainCounter";
  startWithReliableAds(o);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("BannerBackImage"); }, 6));
  shot("counter_banner");
  SceneObject* band = game->find("BannerBackImage");
  float h = band->get<Image>()->size.y;
  EXPECT_NEAR(game->screenPointOf(band).y, 1080 - h / 2, 1) << "along the top edge";
  DrawKey strip = stackKeyOf(*band);
  for (const char* path : {"ShellUI/PauseButton", "ShellUI/Clock", "ShellUI/Clock/Text"}) {
    ASSERT_TRUE(game->visible(path)) << path;
    EXPECT_TRUE(strip < stackKeyOf(*game->find(path))) << path;
  }
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  EXPECT_FALSE(game->visible("BannerBackImage"));
}

}  // namespace
}  // namespace bank::test
