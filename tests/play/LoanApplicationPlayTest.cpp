// The loan application played through input, with the timings, texts and
// sounds the player meets on the way.
#include "forms/FormsPlay.h"

namespace bank::test {
namespace {

// Plays the loan application from the customer's request to the level-complete scene, then looks
// closer at the talk in the manager's room. The fixture opens the scene before each test, and
// upToTheTalk carries the play through the first signature and returns the moment the skip button
// appears, from which the talk's timings are measured. The small counters tell whether lines were
// spoken or the form was presented again. Granting the reward is a separate call from tapping
// skip, so a test chooses whether it arrives during the talk or after the form is handed over.
class LoanApplicationPlay : public FormsPlay {
 protected:
  // Opens the scene once for each test; the tests that loop over cases call startForm again to
  // begin each case from a fresh scene.
  void SetUp() override {
    FormsPlay::SetUp();
    startForm("LoanApplication");
  }
  // From the start to the moment the customer reaches the black chair;
  // returns that moment.
  double upToTheTalk() {
    upToTheSignature();
    signFirst();
    // EXPECT, because a gtest ASSERT cannot stand in a function that returns a value: if the
    // button never shows, the failure is recorded and the current time is still returned.
    EXPECT_TRUE(game->runUntil([&] { return game->visible("skipBtn"); }, 8));
    return game->now();
  }
  // Adds up the plays of the six talk clips since the given moment. The opening request,
  // voice/customer_0, is left out because it belongs to the counter and not to the talk.
  int linesHeard(double since) {
    int n = 0;
    for (const char* clip : {"voice/customer_1", "voice/customer_2", "voice/customer_3", "voice/manager_0",
                             "voice/manager_1", "voice/manager_2"})
      n += game->timesHeard(clip, since);
    return n;
  }
  // Counts the plays of the form's appearing animation, which tells a form shown once from one
  // shown again; visibility alone could not.
  int formScalePlays() { return game->find("mrForm")->get<Tweens>()->playCount("FormScale"); }
  // The ad network grants the reward asked for last.
  void rewardGranted() { ads().GetReward(); }
};

// Each wait is measured from the moment of the action before it (dropped, opened, snapped, glued
// and so on), so small timing errors do not add up along the run.
TEST_F(LoanApplicationPlay, OneWholeCustomerEndsInTheLevelCompleteScene) {
  EXPECT_TRUE(game->loggedEvent("LoanFormSceneStart"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_TRUE(game->visible("cilentRqt"));
  EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), "Hello! I would like to apply for a loan.");
  // The customer's details, entry 0 of each list, are on the form.
  EXPECT_EQ(game->text("customerNames"), "DIEGO RAMOS");
  EXPECT_EQ(game->text("companyLoanAm"), "$25,000.00");

  // The blank form comes after 1 s with the customer's request.
  game->advance(0.9);
  // Looked at after 0.9 s and again after 1.05 s, which brackets the 1 s mark: the form must be
  // neither early nor late.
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
  // The result is used as the moment on the game's clock when the condition came true; a negative
  // value fails the check below.
  double dropped = steps().dragNoting("Recipt", "FormDropPoint", [&] { return !game->visible("Recipt"); });
  ASSERT_GE(dropped, 0);
  EXPECT_FALSE(ads().bannerWanted());
  // The window opens half a second before the noted moment, so a sound that started slightly
  // earlier than the condition was seen still counts.
  EXPECT_GE(game->timesHeard("effects/drop", dropped - 0.5), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("cilentRqt"); }, 1));
  // The three times here all count from the drop: thanks at 0.2 s, gone at 1.7 s, form at 2.7 s.
  // So the bubble stays 1.5 s and the form follows 1 s later. The 0.03 s allowance is just under
  // two steps at 60 a second.
  EXPECT_NEAR(game->now() - dropped, 0.2, 0.03);
  EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), "Thank you...!");
  EXPECT_EQ(game->timesHeard("voice/client_thank_you"), 1);
  shot("loan_1_thanks");
  ASSERT_TRUE(game->runUntil([&] { return !game->visible("cilentRqt"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 1.7, 0.03);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("formPanel"); }, 2));
  EXPECT_NEAR(game->now() - dropped, 2.7, 0.03);
  EXPECT_TRUE(outlined("Field0"));
  EXPECT_TRUE(game->visible("ShellUI/PauseButton")) << "the form can be paused";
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
  // Once the last field is entered the form is closed to changes: the first field takes no more
  // input and the tick's button is off.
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
  // Waits on the collider, not on the camera's picture, because the collider is what lets a press
  // reach it.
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
  // The glue comes 4.0 s after the snap and its hint at 4.2 s, both counted from the snap, so the
  // hint trails the tube by 0.2 s.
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
  // signedAt is read after the tap has returned, so the window reaches 0.1 s back to include the
  // sound the tap itself made.
  EXPECT_EQ(game->timesHeard("effects/printer_button", signedAt - 0.1), 1);
  EXPECT_TRUE(game->visible("Signed"));
  EXPECT_TRUE(game->visible("SignMark1"));
  // The second mark belongs to the manager's signature and must stay hidden until signSecond.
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
  // Agrees with the talk's timetable in the next test, where the form is still hidden at 15.25 s
  // and shown by 15.45 s.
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
  // The achievement sound comes 0.5 s after the signature and the scene change at 3.5 s, which
  // leaves 3 s between them.
  EXPECT_NEAR(game->now() - done, 3.5, 0.05);
}

// Each step of the talk at its moment: who shows a bubble, what the two
// bubbles say, and the line that has just been spoken.
TEST_F(LoanApplicationPlay, TheTalkRunsItsStepsAtTheirMoments) {
  double t = upToTheTalk();
  EXPECT_FALSE(colliderOn("cilentChair"));
  // One row is one look at the talk, `at` seconds after it began. The texts are checked even while
  // their bubbles are hidden, so a row can show the next text before its bubble opens: the
  // manager's greeting is set by 4.2 s but seen at 5.7 s. A null line means no clip is checked in
  // that row.
  struct Step {
    double at;
    bool customer, manager;
    const char* customerText;
    const char* managerText;
    const char* line;  // heard once by now
  } steps[] = {
      {1.5, false, false, "Hello Sir...!", "", nullptr},
      {2.7, true, false, "Hello Sir...!", "", "voice/customer_1"},
      {4.2, true, false, "Hello Sir...!", "Hello Sir...!", nullptr},
      {5.7, false, true, "Hello Sir...!", "Hello Sir...!", "voice/manager_0"},
      {7.2, false, false, "Hello Sir...!", "How can I help you ...?", nullptr},
      {7.7, false, true, "I need loan !...", "How can I help you ...?", "voice/manager_1"},
      {9.2, false, false, "I need loan !...", "How can I help you ...?", nullptr},
      {9.7, true, false, "I need loan !...", "How can I help you ...?", "voice/customer_2"},
      {11.2, false, false, "I need loan !...", "Ok! Can you give me your details?", nullptr},
      {11.7, false, true, "I need loan !...", "Ok! Can you give me your details?", "voice/manager_2"},
      {13.2, false, false, "Sure Sir ...!", "Ok! Can you give me your details?", nullptr},
      {13.7, true, false, "Sure Sir ...!", "Ok! Can you give me your details?", "voice/customer_3"},
      {15.2, false, false, "Sure Sir ...!", "Ok! Can you give me your details?", nullptr},
  };
  for (auto& st : steps) {
    SCOPED_TRACE(st.at);
    // Advances to an absolute time, not by the gap between rows, so rounding to whole steps cannot
    // build up. The extra 0.05 s lands just past the change: the row for 2.7 is checked at t +
    // 2.75.
    game->advance(t + st.at + 0.05 - game->now());
    EXPECT_TRUE(game->visible("character"));
    EXPECT_TRUE(colliderOn("manager"));
    EXPECT_EQ(game->visible("cilentRqt"), st.customer);
    EXPECT_EQ(game->visible("managerResponse"), st.manager);
    EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), st.customerText);
    EXPECT_EQ(game->text("managerResponse/Bubble/Text"), st.managerText);
    if (st.line) {
      EXPECT_EQ(game->timesHeard(st.line, t), 1);
    }
    // The button is there through the row at 13.7 and gone by the one at 15.2, before the form
    // appears.
    EXPECT_EQ(game->visible("skipBtn"), st.at < 15);
    if (st.at == 5.7) shot("loan_talk_manager");
    if (st.at == 9.7) shot("loan_talk_customer");
  }
  // The last row left the clock at t + 15.25, so the form is not out yet; 0.2 s more passes its
  // moment at 15.4.
  EXPECT_FALSE(game->visible("mrForm"));
  game->advance(0.2);
  EXPECT_TRUE(game->visible("mrForm"));
  EXPECT_TRUE(game->visible("HintManagerForm"));
}

// A skip granted early or late in the talk: nothing more is said, and the
// manager takes the form even before the talk would have readied him.
TEST_F(LoanApplicationPlay, ASkippedTalkSaysNothingMoreAndTheFormGoesToTheManager) {
  // At 0.1 s nothing has been said; at 3.0 s the customer's first bubble is open and its line has
  // begun, so the skip must also close a bubble.
  for (double skipAt : {0.1, 3.0}) {
    SCOPED_TRACE(skipAt);
    startForm("LoanApplication");
    double t = upToTheTalk();
    game->advance(skipAt);
    ASSERT_TRUE(game->tap("skipBtn"));
    bool logged = false;
    // A later LoanForm event overwrites the result, so the last one logged decides.
    for (auto& e : game->events())
      if (e.value("name", "") == "LoanForm") logged = e["params"] == nlohmann::json({{"ButtonClick", "Skip"}});
    EXPECT_TRUE(logged);
    EXPECT_EQ(ads().rewardRequested(), "SkipManagerCilent");
    EXPECT_TRUE(game->visible("AdsManager/NoAdAvailablePanel")) << "no ad to be had here";
    rewardGranted();
    EXPECT_TRUE(game->visible("PopUpManager/PopUp_Skip"));
    EXPECT_FALSE(game->visible("skipBtn"));
    EXPECT_FALSE(game->visible("cilentRqt"));
    EXPECT_FALSE(game->visible("managerResponse"));
    EXPECT_TRUE(game->visible("mrForm"));
    EXPECT_TRUE(game->visible("HintManagerForm"));
    double skipped = game->now();
    // Compared with the count at the skip and not with zero, because in the later case a line has
    // already been heard.
    int said = linesHeard(t);
    // Longer than the whole 15.4 s talk, so a step left running after the skip would have shown
    // itself even in the earliest case.
    game->advance(16);
    EXPECT_EQ(linesHeard(t), said) << "the talk has stopped";
    EXPECT_FALSE(game->visible("cilentRqt"));
    EXPECT_FALSE(game->visible("managerResponse"));
    // Exactly one over the whole wait: the skip presents the form, and the talk's usual end must
    // not present it again.
    EXPECT_EQ(game->timesHeard("effects/item_open", skipped - 0.1), 1);
    EXPECT_EQ(formScalePlays(), 1) << "the form is shown once";
    ASSERT_TRUE(game->tap("PopUpManager/PopUp_Skip/Card/Close"));
    ASSERT_TRUE(game->drag("mrForm", "manager"));
    EXPECT_TRUE(game->runUntil([&] { return game->visible("cSignatureBtn"); }, 1));
  }
}

// The skip's reward can arrive after the talk has ended on its own and the
// form has been handed over: the form does not come back.
TEST_F(LoanApplicationPlay, ASkipGrantedAfterTheTalkBringsNoSecondForm) {
  double t = upToTheTalk();
  // Moves to 14 s into the talk, when the skip button is still up but only 1.4 s remain. The
  // reward is held back, so the talk goes on to its own end.
  game->advance(14 - (game->now() - t));
  ASSERT_TRUE(game->tap("skipBtn"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("mrForm"); }, 3));
  game->advance(0.5);
  ASSERT_TRUE(game->drag("mrForm", "manager"));
  EXPECT_FALSE(game->visible("mrForm"));
  // Taken after the hand-over, so the sound of the form's proper appearance is outside the window
  // checked below.
  double granted = game->now();
  rewardGranted();
  EXPECT_FALSE(game->visible("mrForm"));
  // Longer than the 0.5 s between handing the form over and the signature panel, so the button
  // checked at the end has had time to appear.
  game->advance(0.6);
  EXPECT_FALSE(game->visible("mrForm"));
  EXPECT_EQ(game->timesHeard("effects/item_open", granted), 0);
  EXPECT_EQ(game->find("ManagerSparkle")->get<ParticleSystem>()->playCount(), 1) << "handed over once";
  EXPECT_TRUE(game->visible("cSignatureBtn"));
}

TEST_F(LoanApplicationPlay, TheFormPrintsTheFirstEntryOfEachListWhateverTheSeed) {
  // Two different seeds must give the same details, so a form that drew its entries at random
  // would be likely to fail here.
  for (uint64_t seed : {2, 9}) {
    startForm("LoanApplication", seed);
    EXPECT_EQ(game->text("customerNames"), "DIEGO RAMOS");
    EXPECT_EQ(game->text("customerDOB"), "14/03/1985");
    EXPECT_EQ(game->text("companyName"), "Ramos Bakery Ltd");
  }
}

}  // namespace
}  // namespace bank::test
