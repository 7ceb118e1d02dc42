// The account statement played through input: the paper, the three details,
// the printer, the customer's signature on the pad, the stamp and the
// hand-back, with the timings and texts the player meets on the way.
#include <cmath>

#include "counter/StatementManager.h"
#include "engine/Animation.h"
#include "engine/Tween.h"
#include "flow/DrawingSurface.h"
#include "support/ScenePlay.h"

namespace bank::test {
namespace {

// Drives the statement scene as a player would, mostly by taps, drags and typed keys, and reads
// back what is shown. The helpers build on each other: printStatement runs paperIntoComputer and
// typeDetails first, so a test calls just the one that brings it to its starting point. An ASSERT
// that fails inside a helper leaves only that helper, and the test itself runs on.
class StatementPlay : public ScenePlayTest {
 protected:
  Driver& startStatement(uint64_t seed = 1) { return startScene("AccountStatement", seed); }
  StatementManager& statement() { return *StatementManager::instance; }

  // The paper object can be found before the player sees it, so its scale tells whether it has
  // come in. The threshold lies just under 1, which counts the paper as shown only at the end of
  // its growth and leaves room for rounding.
  bool paperShown() { return game->find("Recipt")->localScale().x > 0.99f; }
  std::string paper(const char* field) { return game->text(std::string("Recipt/") + field); }
  std::string prompt() { return game->text("DetailCanvas/Instruction"); }
  std::string entry() { return game->text("Keypad/EntryBox/Text"); }
  bool wrongShown() { return game->visible("Keypad/Incorrect"); }
  std::string sprite(const char* path) { return game->find(path)->get<SpriteRenderer>()->sprite.picture; }

  // From the start to the open detail canvas.
  void paperIntoComputer() {
    ASSERT_TRUE(game->runUntil([&] { return paperShown(); }, 3));
    ASSERT_TRUE(game->drag("Recipt", "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    // A short wait after the canvas turns visible, before the first key is typed.
    game->advance(0.2);
  }
  // Types the fields in the order the canvas asks for them. The texts are read off the paper, so
  // the helper works for whatever customer the seed brings.
  void typeDetails() {
    for (const char* f : {"Name", "Account", "Date"}) {
      typeOnKeys(paper(f));
      enter();
    }
  }
  // From the start to the statement lying on the counter.
  void printStatement() {
    paperIntoComputer();
    typeDetails();
    // The printer view opens a while after the last entry, so its button is waited for and not
    // tapped at once.
    ASSERT_TRUE(game->runUntil([&] { return game->visible("PrinterUI/printerBtn/Button"); }, 2));
    ASSERT_TRUE(game->tap("PrinterUI/printerBtn/Button"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 4));
    game->advance(0.5);  // the sheet settles
  }
  // A stroke across the pad, `frames` finger moves long, from local x -300 to 300.
  void drawOnPad(int frames = 20, float y = 0) {
    // Points are given in the pad's own coordinates and taken through its world transform and the
    // view to the screen, so the stroke meets the pad wherever the layout puts it.
    SceneObject* pad = game->find("SignaturePad/Pad");
    auto at = [&](float x) { return game->engine().view().worldToScreen(pad->worldAffine().apply({x, y})); };
    game->fingerDownAt(at(-300));
    game->step();
    // One step per move lets the game see each point. The 600 units are split evenly: with 20
    // frames the finger goes 30 units at a time, from -300 to -270 and on to 300 at k = 20. Fewer
    // frames give longer jumps, 60 units with 10.
    for (int k = 1; k <= frames; ++k) {
      game->fingerMoveTo(at(-300 + 600.0f * float(k) / float(frames)));
      game->step();
    }
    game->release();
  }
  // Counts pixels with any opacity. The -1 for a missing texture keeps a pad that was never shown
  // apart from a blank one, so a check for 0 also proves that the texture exists.
  int inkedPixels() {
    auto& texture = game->find("SignaturePad/Pad")->get<DrawingSurface>()->drawable_texture;
    if (!texture) return -1;  // the pad has never been shown
    auto& px = texture->getPixels();
    int n = 0;
    for (auto& p : px) n += p.a > 0;
    return n;
  }
};

TEST_F(StatementPlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  startStatement();
  EXPECT_TRUE(game->loggedEvent("AccountStatementSceneStart"));
  EXPECT_TRUE(ads().bannerWanted());

  // The paper comes into view after 1 s with a sound, and the computer glows.
  game->advance(0.9);
  // Checked at 0.9 s, just short of the paper's entrance, so that a paper that is there from the
  // start would fail.
  EXPECT_FALSE(paperShown());
  EXPECT_EQ(game->timesHeard("effects/item_open"), 0);
  ASSERT_TRUE(game->runUntil([&] { return paperShown(); }, 2));
  EXPECT_EQ(game->timesHeard("effects/item_open"), 1);
  EXPECT_TRUE(game->visible("monitor/Glow"));
  EXPECT_TRUE(game->visible("HintPaper"));
  game->advance(0.6);
  shot("statement_0_paper");

  // Paper into the computer: the canvas opens 0.5 s after the drop.
  ASSERT_TRUE(game->press("Recipt"));
  EXPECT_FALSE(game->visible("HintPaper"));
  game->release();
  // The banner going down marks the moment the paper enters the monitor, and the 0.5 s to the
  // canvas is measured from there, not from the end of the drag.
  double dropped = dragNoting("Recipt", "monitor", [&] { return !ads().bannerWanted(); });
  ASSERT_GE(dropped, 0) << "the banner goes as the paper enters";
  EXPECT_FALSE(game->find("Recipt")->get<Outline>()->enabled());
  ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 0.5, 0.05);
  EXPECT_FALSE(game->visible("Recipt"));
  game->advance(0.45);
  EXPECT_FALSE(colliderOn("monitor"));
  EXPECT_EQ(sprite("monitor"), "counter/monitor_on.svg");
  EXPECT_FALSE(game->visible("monitor/Glow"));
  EXPECT_EQ(game->text("DetailCanvas/NameField/Text"), paper("Name"));
  EXPECT_EQ(game->text("DetailCanvas/AccField/Text"), paper("Account"));
  EXPECT_EQ(game->text("DetailCanvas/DateField/Text"), paper("Date"));
  shot("statement_1_details");

  // Name, account number, date.
  typeOnKeys(paper("Name"));
  enter();
  EXPECT_EQ(prompt(), "Please enter client account number");
  EXPECT_TRUE(game->visible("DetailCanvas/AccHighlight"));
  typeOnKeys(paper("Account"));
  enter();
  EXPECT_EQ(prompt(), "Please enter client date on slip");
  EXPECT_FALSE(game->visible("DetailCanvas/AccHighlight"));
  EXPECT_TRUE(game->visible("DetailCanvas/DateHighlight"));
  typeOnKeys(paper("Date"));
  shot("statement_2_date");
  enter();
  // Taken right after the last enter, since the printer view and the interstitial are timed from
  // this entry. The extra enter below must neither count as a wrong entry nor move that time.
  double lastEntry = game->now();
  EXPECT_FALSE(game->visible("DetailCanvas/DateHighlight"));
  enter();  // the enter key does nothing any more
  EXPECT_FALSE(wrongShown());

  // 0.5 s later the printer view, the banner and the interstitial together.
  ASSERT_TRUE(game->runUntil([&] { return ads().interstitialRequestRunning(); }, 2));
  // Waiting for the interstitial and then checking the view without another step shows that both
  // come at the same moment.
  EXPECT_NEAR(game->now() - lastEntry, 0.5, 0.03);
  EXPECT_FALSE(game->visible("DetailCanvas"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("Customer"));
  EXPECT_FALSE(game->visible("monitor"));
  EXPECT_EQ(sprite("Background"), "statement/printer_room.svg");
  EXPECT_TRUE(game->visible("printerAnim"));
  EXPECT_TRUE(game->visible("PrinterUI/printerBtn/Hint"));
  game->advance(0.5);
  shot("statement_3_printer");

  // Print: the button goes down for good and the statement comes out.
  double pressed = game->now();
  ASSERT_TRUE(game->tap("PrinterUI/printerBtn/Button"));
  double printed = game->now();  // the button clicks on the release
  EXPECT_EQ(game->text("PrinterUI/printerBtn/Caption/Text"), "Processing");
  EXPECT_EQ(game->timesHeard("effects/printer", pressed), 1);
  EXPECT_TRUE(game->find("printerAnim/Slip")->get<Animator>()->getBool("PrintSlip"));
  EXPECT_EQ(game->find("PrinterUI/printerBtn/Button")->get<Image>()->sprite.picture,
            "statement/print_button_pressed.svg");
  // The sound is counted from the same starting time as before, so a total that is still 1 means
  // this press started no second printing.
  ASSERT_TRUE(game->tap("PrinterUI/printerBtn/Button"));
  EXPECT_EQ(game->timesHeard("effects/printer", pressed), 1) << "a second press does nothing";
  game->advance(1.5);
  shot("statement_4_printing");
  ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 2));
  EXPECT_NEAR(game->now() - printed, 3, 0.03);
  EXPECT_TRUE(game->visible("Customer"));
  EXPECT_FALSE(game->visible("printerAnim"));
  EXPECT_FALSE(game->visible("PrinterUI/printerBtn"));
  EXPECT_FALSE(game->visible("monitor"));
  EXPECT_EQ(sprite("Background"), "counter/background.svg");
  EXPECT_TRUE(game->visible("formPanel/Sheet/SignButton/Hint"));
  game->advance(0.5);
  shot("statement_5_statement");

  // The customer signs on the pad; the counter shows again around it.
  ASSERT_TRUE(game->tap("formPanel/Sheet/SignButton"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("formPanel"));
  EXPECT_TRUE(game->visible("SignaturePad/Pad"));
  EXPECT_TRUE(game->visible("monitor"));
  // Zero and not -1: showing the pad has made its texture, and the texture is blank.
  EXPECT_EQ(inkedPixels(), 0);
  EXPECT_FALSE(game->visible("SignaturePad/Done"));
  // Touching the screen is not enough to sign. The title lies outside the pad, so the done button
  // has to stay hidden until the stroke below.
  ASSERT_TRUE(game->tap("SignaturePad/Title"));  // beside the pad: no ink, no done button
  EXPECT_FALSE(game->visible("SignaturePad/Done"));
  drawOnPad();
  EXPECT_GT(inkedPixels(), 1000);
  EXPECT_TRUE(game->visible("SignaturePad/Done"));
  EXPECT_TRUE(game->find("SignaturePad/Done")->get<Tweens>()->isPlaying("Move"));
  shot("statement_6_signed");
  ASSERT_TRUE(game->tap("SignaturePad/Done"));
  double signedAt = game->now();
  EXPECT_FALSE(game->visible("SignaturePad"));
  EXPECT_TRUE(game->visible("formPanel/Sheet/Signed"));
  EXPECT_FALSE(game->visible("formPanel/Sheet/SignButton")) << "its hint went with it";
  EXPECT_FALSE(game->visible("formPanel/Sheet/SignHere"));
  EXPECT_TRUE(game->visible("monitor")) << "the counter stays shown";
  // The sheet must show the very texture that was drawn on, not a picture that merely looks like a
  // signature.
  EXPECT_EQ(game->find("formPanel/Sheet/Signed")->get<SpriteRenderer>()->texture,
            game->find("SignaturePad/Pad")->get<DrawingSurface>()->drawable_texture);
  game->advance(0.5);
  shot("statement_7_signed_sheet");

  // 3 s later the stamp; its instruction 0.2 s after, the voice 0.5 s after that.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("stamp"); }, 3));
  // From the signature on, the stamp comes at 3 s, its instruction at 3.2 s and the voice at 3.7
  // s. Each is measured from the one before, so a shift in one step does not blur the next.
  EXPECT_NEAR(game->now() - signedAt, 3, 0.03);
  EXPECT_FALSE(game->visible("formPanel"));
  EXPECT_TRUE(game->visible("stampTutorial"));
  EXPECT_TRUE(colliderOn("stamp"));
  EXPECT_TRUE(game->find("stamp")->get<Outline>()->enabled());
  EXPECT_EQ(game->find("stamp/Picture")->get<SpriteRenderer>()->order, 8);
  double stampShown = game->now();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("InstructionBar"); }, 1));
  EXPECT_NEAR(game->now() - stampShown, 0.2, 0.03);
  EXPECT_EQ(game->text("InstructionBar"), "Put stamp on Account statement");
  // Slightly more than the 0.5 s the voice takes to start after the instruction, so it has been
  // heard once by now.
  game->advance(0.55);
  EXPECT_EQ(game->timesHeard("voice/stamping_instruction", stampShown), 1);
  shot("statement_8_stamp");

  // Stamp it; the stamping clip readies the hand-back.
  ASSERT_TRUE(game->drag("stamp", "stampCollider"));
  // The outline, collider and tutorial are checked straight after the drop, before the stamping
  // clip has run; the hand-back parts appear only later and are waited for.
  EXPECT_FALSE(game->find("stamp")->get<Outline>()->enabled()) << "a used stamp does not glow";
  EXPECT_FALSE(colliderOn("stamp"));
  EXPECT_FALSE(game->visible("stampTutorial"));
  EXPECT_GE(game->timesHeard("effects/stamp"), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("recieptPuttingPoint"); }, 2));
  EXPECT_TRUE(game->visible("userRecipt/StampMark"));
  EXPECT_TRUE(game->visible("HintHandBack"));
  EXPECT_TRUE(colliderOn("userRecipt"));
  EXPECT_EQ(game->text("InstructionBar"), "Give this Account statement to cilent");
  game->advance(0.5);
  shot("statement_9_stamped");

  // Goodbye, then the hand-back.
  ASSERT_TRUE(game->press("userRecipt"));
  EXPECT_FALSE(game->visible("InstructionBar"));
  EXPECT_FALSE(game->visible("HintHandBack"));
  EXPECT_EQ(game->text("ThankBubble"), "Thank you for coming");
  EXPECT_TRUE(game->visible("ThankBubble"));
  game->release();
  shot("statement_10_thanks");
  auto* tray = game->find("recieptPuttingPoint")->get<SpriteRenderer>();
  // The tray's marker going off gives the time of the first hand-back, from which the ending is
  // measured.
  double handedBack = dragNoting("userRecipt", "recieptPuttingPoint", [&] { return !tray->enabled(); });
  ASSERT_GE(handedBack, 0) << "the tray's marker goes as the statement enters";
  // A second drop while it leaves ends nothing twice.
  ASSERT_TRUE(game->dragToWorld("userRecipt", {0, -5}, 2));
  ASSERT_TRUE(game->drag("userRecipt", "recieptPuttingPoint", 2));
  game->advance(0.5);
  shot("statement_11_complete");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - handedBack, 3.4, 0.05);
  EXPECT_EQ(game->timesHeard("effects/achievement", handedBack), 1);
}

TEST_F(StatementPlay, TheDateMustBeTypedAsPrintedAndOnlyBlanksAtItsEndsAreForgiven) {
  startStatement();
  paperIntoComputer();
  typeOnKeys(paper("Name"));
  enter();
  typeOnKeys(paper("Account"));
  enter();
  const std::string date = paper("Date");  // "DD MON YYYY"
  // Both variants change only the first blank. "DD MON YYYY" becomes "DDMON YYYY" here and gets
  // two blanks between DD and MON below, so all letters and digits are right and only the spacing
  // can be refused.
  std::string noBlank = date;
  noBlank.erase(noBlank.find(' '), 1);
  std::string twoBlanks = date;
  twoBlanks.insert(twoBlanks.find(' '), " ");
  for (const std::string& wrong : {noBlank, twoBlanks}) {
    SCOPED_TRACE(wrong);
    game->type(wrong);
    game->step();
    enter();
    EXPECT_TRUE(wrongShown());
    // The prompt still asks for the date, so a wrong entry does not move on to the printer.
    EXPECT_EQ(prompt(), "Please enter client date on slip");
    // Whatever the refused text left in the entry box is then rubbed out one key at a time, since
    // the next try would otherwise be added to it.
    game->advance(1.6);
    while (!entry().empty()) ASSERT_TRUE(game->tap("Keypad/Keys/Backspace"));
  }
  // The same date with a blank on either side is taken, which sets the ends apart from the inside
  // tested above.
  typeOnKeys(" " + date + " ");
  enter();
  EXPECT_FALSE(wrongShown());
  ASSERT_TRUE(game->runUntil([&] { return game->visible("PrinterUI/printerBtn"); }, 1));
}

TEST_F(StatementPlay, TheRewardedAutoFillFillsTheNameAndTheLaterFieldsFillForFree) {
  startStatement();
  paperIntoComputer();
  // The first tap only asks for the rewarded ad and leaves the entry empty. The name is filled in
  // once the reward arrives, which the test brings about itself by calling GetReward.
  ASSERT_TRUE(game->tap("Keypad/AutoFill"));
  EXPECT_EQ(ads().rewardRequested(), "AutoFillNameByAd_AS");
  EXPECT_EQ(entry(), "");
  game->advance(1.6);
  ads().GetReward();
  EXPECT_EQ(entry(), paper("Name"));
  EXPECT_TRUE(game->visible("PopUpManager/PopUp_AutoFill"));
  ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
  enter();
  // No reward is given in this loop, yet the entry is filled right after the tap: the one ad paid
  // for the fields that follow.
  for (const char* f : {"Account", "Date"}) {
    ASSERT_TRUE(game->tap("Keypad/AutoFill"));
    EXPECT_EQ(entry(), paper(f));
    enter();
  }
  ASSERT_TRUE(game->runUntil([&] { return game->visible("PrinterUI/printerBtn"); }, 1));
}

TEST_F(StatementPlay, TheInterstitialAfterTheDetailsIsAskedForAtLocationFourteen) {
  // Locations beyond the remote list are reported to the crash log: with
  // thirteen entries 14 lies beyond it, with fourteen it does not.
  for (int entries : {13, 14}) {
    SCOPED_TRACE(entries);
    startStatement();
    paperIntoComputer();
    // Builds a list of ones joined by underscores, starting with one entry and adding the rest, so
    // 13 gives "1" and twelve times "_1".
    std::string list = "1";
    for (int k = 1; k < entries; ++k) list += "_1";
    ads().adLocations = list;
    // The list is only a text until this call takes it over, so it comes after the assignment and
    // before the details are typed.
    ads().UpdatedFirebaseKeys();
    // Counted after the setup, so that only reports made from here on enter the difference: one
    // with thirteen entries, none with fourteen.
    size_t before = game->engine().crashLog().count();
    typeDetails();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("PrinterUI/printerBtn"); }, 1));
    game->advance(0.3);
    EXPECT_EQ(game->engine().crashLog().count() - before, entries == 13 ? 1u : 0u);
  }
}

TEST_F(StatementPlay, ThePausePanelOverThePadTakesNoInkAndSigningGoesOnAfterResume) {
  startStatement();
  printStatement();
  ASSERT_TRUE(game->tap("formPanel/Sheet/SignButton"));
  ASSERT_TRUE(game->visible("SignaturePad/Pad"));
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  // Pausing is complete only when time stands still, so the stroke waits for that; otherwise it
  // could reach the pad while the panel is still on its way.
  ASSERT_TRUE(game->runUntil([&] { return game->engine().timeScale() == 0; }, 3));
  // The stroke crosses the pad's own area, so it is the panel above that must keep the ink off.
  drawOnPad(10, -100);
  EXPECT_EQ(inkedPixels(), 0);
  EXPECT_FALSE(game->visible("SignaturePad/Done"));
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
  // Gives the game time to run again after the resume before the second stroke, which must leave
  // ink and bring the done button as if there had been no pause.
  game->advance(1.6);
  drawOnPad();
  EXPECT_GT(inkedPixels(), 0);
  EXPECT_TRUE(game->visible("SignaturePad/Done"));
}

TEST_F(StatementPlay, TheAutoplayPlayerServesTheCustomerThroughInput) {
  // A seed other than the default 1, so the player is not tried on the same start as the tests
  // above.
  startStatement(7);
  // The player is looked up by scene name, and the lookup is checked first because calling an
  // empty entry would end the test program instead of failing one test.
  auto fn = TaskScenePlay::find("AccountStatement");
  ASSERT_NE(fn, nullptr);
  PlaySteps play(*game);
  EXPECT_TRUE(fn(play, *game)) << play.error();
  EXPECT_EQ(game->scene(), "LevelComplete");
}

}  // namespace
}  // namespace bank::test
