// What the loan and the ATM card application share, played on both: the
// entry fields counted in their order, the auto-fill behind a rewarded ad,
// and the ad locations of their interstitials.
#include "app/Autoplay.h"
#include "forms/FormsPlay.h"
#include "game/GameKeys.h"

namespace bank::test {
namespace {

struct Form {
  const char* scene;
  int fields;
  const char* autoFillReward;
  bool masterTicked;  // the ATM form's auto-fill also ticks the card brand
};
const Form kForms[] = {{"LoanApplication", 3, "AutoFillFormData_LF", false},
                       {"ATMApplication", 2, "AutoFillFormData_ATM", true}};

class ApplicationForms : public FormsPlay {
 protected:
  int marked() {
    int k = 0;
    while (game->find("Field" + std::to_string(k)) && !outlined("Field" + std::to_string(k))) ++k;
    return k;
  }
};

// Only the marked field counts, and only with something in it.
TEST_F(ApplicationForms, FieldsCountInTheirOrderAndOnlyWithText) {
  for (auto& f : kForms) {
    SCOPED_TRACE(f.scene);
    startForm(f.scene);
    handOver();
    typeInto(1, "ahead of its turn");
    EXPECT_EQ(marked(), 0);
    typeInto(0, "  \t ");
    EXPECT_EQ(marked(), 0) << "blanks are no entry";
    typeInto(0, "A");
    EXPECT_EQ(marked(), 1);
    EXPECT_FALSE(interstitialAsked());
    // The second field already holds text: ending its entry now counts it.
    typeInto(1, "");
    for (int k = 2; k < f.fields; ++k) typeInto(k, "B");
    EXPECT_TRUE(interstitialAsked());
    EXPECT_TRUE(game->visible("cilentPicBtn"));
    EXPECT_FALSE(game->find("Field0")->get<InputField>()->interactable);
  }
}

// The auto-fill fills the form and shows the photo button, asks for no
// interstitial and leaves the fields to be typed; typing them later still
// asks for it.
TEST_F(ApplicationForms, TheAutoFillFillsTheFormAfterItsRewardAndLeavesTheFieldsOpen) {
  for (auto& f : kForms) {
    SCOPED_TRACE(f.scene);
    startForm(f.scene);
    handOver();
    EXPECT_TRUE(game->visible("FormKeys/AutoFill/Badge"));
    ASSERT_TRUE(game->tap("FormKeys/AutoFill"));
    EXPECT_EQ(ads().rewardRequested(), f.autoFillReward);
    EXPECT_TRUE(game->visible("AdsManager/NoAdAvailablePanel"));
    EXPECT_FALSE(game->visible("Fill0")) << "nothing without the reward";
    game->advance(1.6);
    ads().GetReward();
    EXPECT_TRUE(game->visible("PopUpManager/PopUp_AutoFill"));
    shot(std::string("autofill_") + f.scene);
    EXPECT_GE(game->find("FormKeys/Sparkle")->get<ParticleSystem>()->playCount(), 1);
    for (int k = 0; k < f.fields; ++k) {
      std::string field = "Field" + std::to_string(k);
      EXPECT_TRUE(game->visible("Fill" + std::to_string(k)));
      EXPECT_FALSE(game->visible(field + "/Area/Text"));
      EXPECT_FALSE(game->visible(field + "/Area/Placeholder"));
      EXPECT_TRUE(game->find(field)->get<InputField>()->interactable);
    }
    EXPECT_TRUE(game->visible("TickMale/Mark"));
    EXPECT_TRUE(game->visible("TickShort/Mark"));
    EXPECT_FALSE(game->visible("TickFemale/Mark"));
    EXPECT_EQ(game->find("TickMaster") && game->visible("TickMaster/Mark"), f.masterTicked);
    EXPECT_TRUE(buttonOn("TickMale"));
    EXPECT_TRUE(game->visible("cilentPicBtn"));
    EXPECT_TRUE(game->visible("HintPhoto"));
    EXPECT_FALSE(game->visible("FormKeys/AutoFill"));
    EXPECT_FALSE(interstitialAsked());
    ASSERT_TRUE(game->tap("PopUpManager/PopUp_AutoFill/Card/Close"));
    for (int k = 0; k < f.fields; ++k) typeInto(k, "C");
    EXPECT_TRUE(interstitialAsked());
  }
}

// Each interstitial of the forms at its own ad location: with a remote list
// one shorter than the location the call lies beyond it, which the ad
// service reports to the crash log; with a list that long it does not. The
// two runs together pin the location.
TEST_F(ApplicationForms, EachInterstitialAsksForItsAdLocation) {
  struct Case {
    const char* scene;
    int location;
    std::function<void()> before, moment;
  } cases[] = {
      {"LoanApplication", 16, [this] { handOver(), typeInto(0, "A"), typeInto(1, "B"); },
       [this] { typeInto(2, "C"); }},
      {"LoanApplication", 15,
       [this] {
         upToTheSignature();
         ASSERT_TRUE(game->tap("mSignatureBtn"));
         formplay::drawOn(*game, "MSignaturePanel/Card/Pad");
       },
       [this] { ASSERT_TRUE(game->tap("mSignatureDone")); }},
      {"ATMApplication", 21, [this] { handOver(), typeInto(0, "A"); },
       [this] { typeInto(1, "B"); }},
      {"ATMApplication", 20, [this] { upToTheSignature(), signFirst(); },
       [this] { ASSERT_TRUE(game->tap("cSignatureBtn")); }},
  };
  for (auto& c : cases) {
    for (int length : {c.location - 1, c.location}) {
      SCOPED_TRACE(std::to_string(c.location) + " of " + std::to_string(length));
      startForm(c.scene);
      c.before();
      game->advance(0.3);  // any earlier request is over
      std::string list;
      for (int k = 1; k <= length; ++k) list += k > 1 ? "_1" : "1";
      ads().IsFirebaseInitialize = true;
      ads().adLocations = list;
      ads().UpdatedFirebaseKeys();
      size_t before = game->engine().crashLog().count();
      c.moment();
      game->advance(0.2);
      EXPECT_EQ(game->engine().crashLog().count() - before, length < c.location ? 1u : 0u);
    }
  }
}

// The built-in player serves a whole customer of each form, from the lobby
// door to the next one.
TEST_F(ApplicationForms, TheAutoplayServesACustomerThroughEachForm) {
  for (auto [task, scene] : {std::pair{3, "LoanApplication"}, std::pair{6, "ATMApplication"}}) {
    SCOPED_TRACE(scene);
    Driver& g = start();
    g.store().setInt(keys::CurrentScene, task);
    AutoplayResult r = autoplay(g, 1);
    EXPECT_EQ(r.stopped, "");
    EXPECT_EQ(r.tasks, std::vector<int>{task});
    auto road = g.scenesVisited();
    EXPECT_NE(std::find(road.begin(), road.end(), scene), road.end());
  }
}

}  // namespace
}  // namespace bank::test
