// The loan application played through input, with the timings, texts and
// sounds the player meets on the way.
#include "forms/FormsPlay.h"

namespace bank::test {
namespace {

class LoanApplicationPlay : public FormsPlay {
 protected:
  void SetUp() override {
    FormsPlay::SetUp();
    startForm("LoanApplication");
  }
  FormManager& loan() { return *FormManager::instance; }
  // From the start to the moment the customer reaches the black chair.
  double upToTheTalk() {
    upToTheSignature();
    signFirst();
    double t = -1;
    EXPECT_TRUE(game->runUntil([&] { return game->visible("skipBtn"); }, 8));
    t = game->now();
    return t;
  }
};

TEST_F(LoanApplicationPlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  EXPECT_TRUE(game->loggedEvent("LoanFormSceneStart"));
  EXPECT_TRUE(ads().isBannerShowing);
  EXPECT_TRUE(game->visible("cilentRqt"));
  EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), "Hello! I would like to apply for a loan.");
  // The customer's details, entry 0 of each list, are on the form.
  EXPECT_EQ(game->text("customerNames"), "MAYA PATEL");
  EXPECT_EQ(game->text("companyLoanAm"), "$25,000.00");

  // The blank form comes after 1 s with the customer's request.
  game->advance(0.9);
  EXPECT_FALSE(colliderOn("Recipt"));
  EXPECT_EQ(game->timesHeard("voice/customer_0"), 0);
  game->advance(0.15);
  EXPECT_TRUE(colliderOn("Recipt"));
  EXPECT_EQ(game->timesHeard("voice/customer_0"), 1);
  EXPECT_TRUE(game->visible("FormDropPoint"));
  game->advance(0.6);
  EXPECT_TRUE(game->visible("HintForm"));
  shot("loan_0_request");

  // Picking the form up: the hint and the bubble go.
  ASSERT_TRUE(game->press("Recipt"));
  EXPECT_FALSE(game->visible("HintForm"));
  EXPECT_FALSE(game->visible("cilentRqt"));
  EXPECT_GE(game->timesHeard("effects/drag"), 1);
  game->release();
  double dropped = steps().dragNoting("Recipt", "FormDropPoint", [&] { return !game->visible("Recipt"); });
  ASSERT_GE(dropped, 0);
  EXPECT_FALSE(ads().isBannerShowing);
  EXPECT_GE(game->timesHeard("effects/drop", dropped - 0.5), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("cilentRqt"); }, 1));
  EXPECT_NEAR(game->now() - dropped, 0.2, 0.03);
  EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), "Thank you...!");
  EXPECT_EQ(game->timesHeard("voice/client_thank_you"), 1);
  shot("loan_1_thanks");
  ASSERT_TRUE(game->runUntil([&] { return !game->visible("cilentRqt"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 1.7, 0.03);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 2.7, 0.03);
  EXPECT_TRUE(outlined("Field0"));
  game->advance(0.5);
  shot("loan_2_form");

  // The three fields in turn; the last asks for the interstitial.
  typeInto(0, "Baker");
  EXPECT_FALSE(outlined("Field0"));
  EXPECT_TRUE(outlined("Field1"));
  typeInto(1, "6200");
  shot("loan_3_typing");
  EXPECT_FALSE(interstitialAsked());
  typeInto(2, "New oven");
  EXPECT_TRUE(interstitialAsked());
  EXPECT_TRUE(game->visible("cilentPicBtn"));
  EXPECT_TRUE(game->visible("HintPhoto"));
  EXPECT_FALSE(game->find("Field0")->get<InputField>()->interactable);
  EXPECT_FALSE(buttonOn("TickMale"));
  game->advance(0.5);
  shot("loan_4_filled");

  // The photo: the customer sits, the camera takes a press 0.3 s later.
  ASSERT_TRUE(game->tap("cilentPicBtn"));
  EXPECT_FALSE(game->visible("formPanel"));
  EXPECT_TRUE(game->visible("picPanel"));
  EXPECT_FALSE(game->visible("Desk"));
  EXPECT_NEAR(game->find("character")->localPosition().y, -8.34f, 1e-4);
  double opened = game->now();
  ASSERT_TRUE(game->runUntil([&] { return colliderOn("cameraBtn"); }, 1));
  EXPECT_NEAR(game->now() - opened, 0.3, 0.05);
  EXPECT_TRUE(game->visible("HintCamera"));
  EXPECT_TRUE(game->visible("Camera/Screen"));
  game->advance(0.5);
  shot("loan_5_photo");
  ASSERT_TRUE(game->tap("cameraBtn"));
  double snapped = game->now();
  EXPECT_TRUE(game->visible("cameraFlash"));
  EXPECT_EQ(game->timesHeard("effects/camera_flash"), 1);
  EXPECT_FALSE(game->visible("HintCamera"));
  shot("loan_6_flash");
  game->advance(0.25);
  EXPECT_FALSE(game->visible("cameraFlash"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("glueTube"); }, 5));
  EXPECT_NEAR(game->now() - snapped, 4.0, 0.05);
  EXPECT_FALSE(game->visible("ShellUI/PauseButton")) << "no pause while pasting";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("HintGlue"); }, 1));
  EXPECT_NEAR(game->now() - snapped, 4.2, 0.05);
  game->advance(0.5);
  shot("loan_7_glue");

  // Four dabs of glue half a second apart, then the print can go.
  double glued = steps().dragNoting("glueTube", "glueFrame", [&] { return !game->visible("HintGlue"); });
  ASSERT_GE(glued, 0);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("pic/Glue3"); }, 3));
  EXPECT_NEAR(game->now() - glued, 2.0, 0.05);
  EXPECT_EQ(game->timesHeard("effects/glue", glued), 4);
  EXPECT_TRUE(colliderOn("pic"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("HintPrint"); }, 1));
  EXPECT_FALSE(game->visible("glueTube"));
  game->advance(0.5);
  shot("loan_8_print");
  double pasted = steps().dragNoting("pic", "PhotoSlot", [&] { return game->visible("picOnFrame"); });
  ASSERT_GE(pasted, 0);
  shot("loan_9_pasted");
  ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 2));
  EXPECT_NEAR(game->now() - pasted, 1.0, 0.05);
  EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
  EXPECT_TRUE(game->visible("PhotoFrame/Photo"));
  EXPECT_TRUE(game->visible("mSignatureBtn"));
  game->advance(0.5);
  shot("loan_10_signbutton");

  // The first signature: done comes with the first stroke.
  ASSERT_TRUE(game->tap("mSignatureBtn"));
  EXPECT_TRUE(game->visible("MSignaturePanel"));
  EXPECT_FALSE(game->visible("mSignatureDone"));
  game->advance(0.3);
  shot("loan_11_pad");
  formplay::drawOn(*game, "MSignaturePanel/Card/Pad");
  EXPECT_TRUE(game->visible("mSignatureDone"));
  shot("loan_12_signed");
  ASSERT_TRUE(game->tap("mSignatureDone"));
  double signedAt = game->now();
  EXPECT_EQ(game->timesHeard("effects/printer_button", signedAt - 0.1), 1);
  EXPECT_TRUE(game->visible("Signed"));
  EXPECT_TRUE(game->visible("SignMark1"));
  EXPECT_FALSE(game->visible("SignMark2"));
  EXPECT_TRUE(interstitialAsked()) << "location 15, as the manager's room opens";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("managerRoom"); }, 2));
  EXPECT_NEAR(game->now() - signedAt, 1.0, 0.05);
  EXPECT_FALSE(game->visible("formPanel"));
  game->advance(1.5);
  shot("loan_13_walk");

  // The customer reaches the chair and the talk runs.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("skipBtn"); }, 6));
  double talk = game->now();
  game->advance(2);
  shot("loan_14_talk");
  ASSERT_TRUE(game->runUntil([&] { return game->visible("mrForm"); }, 16));
  EXPECT_NEAR(game->now() - talk, 15.4, 0.05);
  EXPECT_FALSE(game->visible("skipBtn"));
  game->advance(0.6);
  EXPECT_TRUE(game->visible("HintManagerForm"));
  shot("loan_15_managerform");

  // The form to the manager, and his signature ends the task.
  double handed = steps().dragNoting("mrForm", "manager", [&] { return !game->visible("mrForm"); });
  ASSERT_GE(handed, 0);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 1));
  EXPECT_TRUE(game->visible("cSignatureBtn"));
  EXPECT_NEAR(game->now() - handed, 0.5, 0.05);
  EXPECT_TRUE(game->visible("HintSecondSign"));
  game->advance(0.5);
  shot("loan_16_second");
  signSecond();
  double done = game->now();
  EXPECT_TRUE(game->visible("SignMark2"));
  game->advance(0.3);
  shot("loan_17_done");
  ASSERT_TRUE(game->runUntil([&] { return game->timesHeard("effects/achievement", done) > 0; }, 1));
  EXPECT_NEAR(game->now() - done, 0.5, 0.05);
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - done, 3.5, 0.05);
}

}  // namespace
}  // namespace bank::test
