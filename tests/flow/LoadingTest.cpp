// The loading panel's hint cycle and version text.
#include <gtest/gtest.h>

#include "flow/Loading.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Builds a hint panel by hand inside the running MainMenu scene, then moves the clock through its
// five-second cycle. The hint objects are shared between the Loading component and the fixture's
// own list, from which shown tells the active ones by index. The list only grows, so a test that
// builds a second panel has to clear it first.
class LoadingTest : public PlayTest {
 protected:
  // A loading panel with `n` hint texts, started on the next step.
  Loading* panel(int n) {
    DriverOptions o;
    o.scene = "MainMenu";
    start(o);
    Obj root = game->engine().createObject("HintPanel");
    for (int k = 0; k < n; ++k) {
      Obj t = game->engine().createObject("Hint" + std::to_string(k), root.get());
      t->add<Text>()->text = "hint " + std::to_string(k);
      texts.push_back(t);
    }
    Obj v = game->engine().createObject("Version", root.get());
    v->add<Text>();
    auto* l = root->add<Loading>();
    // The fields are filled after the component is added but before any frame runs, so they are in
    // place when it starts.
    l->LoadingTxt = texts;
    l->Versiontext = v->ref<Text>();
    return l;
  }
  std::vector<int> shown() const {
    std::vector<int> out;
    for (size_t k = 0; k < texts.size(); ++k)
      if (texts[k]->activeSelf()) out.push_back(int(k));
    return out;
  }
  std::vector<Obj> texts;
};

TEST_F(LoadingTest, OneHintAtATimeChangesEveryFiveSecondsNeverRepeatsAndNeverStartsWithTheFirst) {
  Loading* l = panel(4);
  game->step();
  EXPECT_EQ(game->text("HintPanel/Version"), "V " + game->engine().device().appVersion);
  ASSERT_EQ(shown().size(), 1u);
  EXPECT_NE(shown()[0], 0) << "previousNumber starts at 0";
  int prev = shown()[0];
  for (int k = 0; k < 12; ++k) {
    // The two advances of 4.9 and 0.1 add up to one period, so each round checks both sides of a
    // single change.
    game->advance(4.9);
    ASSERT_EQ(shown(), std::vector<int>{prev}) << "no change within the 5 s";
    game->advance(0.1);
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_NE(shown()[0], prev);
    EXPECT_EQ(l->currentTextIndex, shown()[0]);
    prev = shown()[0];
  }
}

TEST_F(LoadingTest, FewerThanTwoHintsShowWhatThereIsAndStopCycling) {
  panel(1);
  game->step();
  EXPECT_EQ(shown(), std::vector<int>{0});
  // Eleven seconds cover two periods, so a cycle that was still running would have had two chances
  // to change the hint.
  game->advance(11);
  EXPECT_EQ(shown(), std::vector<int>{0});
  texts.clear();
  panel(0);
  game->advance(6);
  EXPECT_EQ(game->text("HintPanel/Version"), "V " + game->engine().device().appVersion);
}

}  // namespace
}  // namespace bank::test
