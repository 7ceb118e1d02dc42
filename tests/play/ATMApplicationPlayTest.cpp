// The ATM card application played through input: where it differs from the
// loan form, its tick counters, and its ending 3.5 s after the first
// signature.
#include "forms/FormsPlay.h"

namespace bank::test {
namespace {

class ATMApplicationPlay : public FormsPlay {
 protected:
  void SetUp() override {
    FormsPlay::SetUp();
    startForm("ATMApplication");
  }
  ATMManager& atm() { return *ATMManager::instance; }
};

TEST_F(ATMApplicationPlay, OneWholeCustomerEndsThreeAndAHalfSecondsAfterTheFirstSignature) {
  EXPECT_TRUE(game->loggedEvent("ATMFormSceneStart"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_EQ(game->text("cilentRqt/Bubble/Text"), "Hello! I would like to apply for an ATM card.");
  EXPECT_EQ(game->find("managerRoom"), nullptr);
  game->advance(1.05);
  EXPECT_EQ(game->timesHeard("voice/client_atm_request"), 1);
  EXPECT_EQ(game->timesHeard("voice/customer_0"), 0);
  EXPECT_TRUE(colliderOn("Recipt"));
  game->advance(0.6);
  EXPECT_FALSE(game->visible("HintForm")) << "no hint on the blank form";
  shot("atm_0_request");

  // Handing it over plays no drop sound.
  double t = game->now();
  handOver();
  EXPECT_EQ(game->timesHeard("effects/drop", t), 0);
  EXPECT_EQ(game->text("A0Value"), "OMAR HASSAN") << "the ATM form prints its own details";
  shot("atm_1_form");

  // Two fields; the second asks for the interstitial.
  ASSERT_TRUE(game->tap("TickMale"));
  ASSERT_TRUE(game->tap("TickMaster"));
  EXPECT_TRUE(game->visible("TickMaster/Mark"));
  fillFields();
  EXPECT_TRUE(interstitialAsked());
  EXPECT_TRUE(game->visible("cilentPicBtn"));
  game->advance(0.5);
  shot("atm_2_filled");

  takePhoto();
  game->advance(0.5);
  EXPECT_FALSE(game->visible("HintGlue")) << "no glue hint";
  shot("atm_3_glue");
  gluePhoto();
  shot("atm_4_pasted");

  // The first signature ends the task: the counter comes back with the form
  // and the second signature's button.
  ASSERT_TRUE(game->tap("mSignatureBtn"));
  formplay::drawOn(*game, "MSignaturePanel/Card/Pad");
  ASSERT_TRUE(game->tap("mSignatureDone"));
  double done = game->now();
  EXPECT_TRUE(game->visible("Desk"));
  EXPECT_TRUE(game->visible("Signed"));
  EXPECT_TRUE(game->visible("SignMark1"));
  EXPECT_TRUE(game->visible("cSignatureBtn"));
  game->advance(0.3);
  shot("atm_5_signed");
  ASSERT_TRUE(game->runUntil([&] { return game->timesHeard("effects/achievement", done) > 0; }, 1));
  EXPECT_NEAR(game->now() - done, 0.5, 0.05);
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - done, 3.5, 0.05);
}

// The tick buttons go off with the form only once a button of each counter
// has been pressed; the photo button comes either way.
TEST_F(ATMApplicationPlay, TickButtonsGoOffOnlyWhenBothCountersHaveATick) {
  struct Case {
    std::vector<const char*> taps;
    int g, l;
    bool buttonsOff;
  } cases[] = {
      {{}, 0, 0, false},
      {{"TickMale", "TickFemale"}, 2, 0, false},
      {{"TickDebit"}, 0, 1, false},
      {{"TickFemale", "TickVisa", "TickVisa"}, 1, 2, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.taps.size());
    startForm("ATMApplication");
    handOver();
    for (const char* b : c.taps) ASSERT_TRUE(game->tap(b));
    // A tick clears the other option of its question.
    if (!c.taps.empty()) {
      EXPECT_TRUE(game->visible(std::string(c.taps.back()) + "/Mark"));
    }
    if (c.g == 2) {
      EXPECT_FALSE(game->visible("TickMale/Mark"));
    }
    fillFields();
    EXPECT_EQ(atm().g_tickcount, c.g);
    EXPECT_EQ(atm().loan_tickcount, c.l);
    for (const char* b : {"TickMale", "TickDebit", "TickInter"}) EXPECT_EQ(buttonOn(b), !c.buttonsOff) << b;
    EXPECT_TRUE(game->visible("cilentPicBtn"));
    EXPECT_FALSE(game->find("Field0")->get<InputField>()->interactable);
  }
}

// The second signature during the ending asks for its interstitial and
// does not hold the ending back.
TEST_F(ATMApplicationPlay, TheSecondSignatureDoesNotDelayTheEnd) {
  upToTheSignature();
  signFirst();
  double done = game->now();
  game->advance(0.3);  // the first request of the ending is over
  ASSERT_TRUE(game->tap("cSignatureBtn"));
  EXPECT_TRUE(game->visible("CSignaturePanel"));
  EXPECT_FALSE(game->visible("formPanel"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_TRUE(interstitialAsked()) << "location 20";
  formplay::drawOn(*game, "CSignaturePanel/Card/Pad");
  ASSERT_TRUE(game->tap("cSignatureDone"));
  EXPECT_TRUE(game->visible("SignMark2"));
  EXPECT_FALSE(game->visible("CSignaturePanel"));
  shot("atm_6_second");
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - done, 3.5, 0.05);
}

}  // namespace
}  // namespace bank::test
