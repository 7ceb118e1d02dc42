// The level-complete screen: Continue advances the task cycle once and leads
// to the next customer or to the bank close; the screen's ad, review request
// and analytics events.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "play/SceneRequested.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class LevelCompleteTest : public PlayTest {
 protected:
  Driver& open(const std::string& network = "") {
    DriverOptions o;
    o.scene = "LevelComplete";
    o.network = network;
    clearLogTail();
    return start(o);
  }
  // Presses Continue like a finger does; the click lands on the release.
  void pressContinue() { ASSERT_TRUE(game->tap("Continue")); }
  // Steps after the Continue press until the scene was asked for; -1 if never.
  int stepsUntilRequested(const std::string& scene, int limit = 120) {
    for (int n = 0; n <= limit; ++n) {
      if (sceneRequested(*game, scene)) return n;
      game->step();
    }
    return -1;
  }
};

TEST_F(LevelCompleteTest, ContinueStoresTheNextPositionAndLoadsTheBankCloseAtOnceOrTheLobbyAfterAFifthOfASecond) {
  struct Case {
    int stored, next;
    const char* scene;
    int steps;  // 60 a second
  } cases[] = {
      {1, 2, "BankClose", 0},   // after task 1 the bank closes
      {7, 0, "MainGame", 12},   // after task 7 the cycle starts again, no close
      {42, 0, "MainGame", 12},  // a position outside the cycle starts it again
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    open();
    game->store().setInt("CurrentScene", c.stored);
    pressContinue();
    EXPECT_EQ(game->store().getInt("CurrentScene"), c.next);
    int steps = stepsUntilRequested(c.scene);
    EXPECT_NEAR(steps, c.steps, 1);
    if (c.steps > 0) {
      EXPECT_FALSE(sceneRequested(*game, "BankClose"));
    }
  }
}

TEST_F(LevelCompleteTest, ASecondPressBeforeTheLobbyLoadsSkipsNoCustomer) {
  open();
  game->store().setInt("CurrentScene", 0);
  pressContinue();
  pressContinue();
  game->advance(0.05);
  pressContinue();  // still inside the fifth of a second
  EXPECT_EQ(game->store().getInt("CurrentScene"), 1);
  EXPECT_GE(stepsUntilRequested("MainGame"), 0);
  EXPECT_FALSE(sceneRequested(*game, "BankClose"));
  EXPECT_EQ(game->timesHeard("effects/button_click"), 1);
  auto names = game->eventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "LevelCompletedScene"), 1);
}

TEST_F(LevelCompleteTest, FourteenCustomersCloseTheBankAfterTheSecondOfEachPairButNotBetweenSevenAndZero) {
  open();
  std::string order;
  for (int customer = 0; customer < 14; ++customer) {
    if (customer > 0) {
      game->engine().loadScene("LevelComplete");
      game->step();
      ASSERT_EQ(game->scene(), "LevelComplete");
    }
    clearLogTail();
    order += std::to_string(game->store().getInt("CurrentScene")) + " ";
    pressContinue();
    if (game->scene() == "BankClose") {
      order += "close ";
    } else {
      ASSERT_GE(stepsUntilRequested("MainGame"), 0) << order;
    }
  }
  EXPECT_EQ(order, "0 1 close 2 3 close 4 5 close 6 7 0 1 close 2 3 close 4 5 close ");
}

TEST_F(LevelCompleteTest, TheScreenNamesItsBuildIndexAndContinueIsLoggedOnceAnalyticsIsReady) {
  struct Case {
    const char* network;
    bool analyticsReady;
  } cases[] = {{"", true}, {"none", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.network);
    open(c.network);
    std::string name = "CompletedScene" + std::to_string(game->engine().buildIndexOf("LevelComplete"));
    EXPECT_EQ(name, "CompletedScene12");
    EXPECT_TRUE(game->loggedEvent(name));  // logged before analytics is ready too
    EXPECT_EQ(AdsManager::instance->reviewRequests, 1);
    EXPECT_FALSE(game->loggedEvent("LevelCompletedScene"));
    pressContinue();
    bool logged = false;
    for (auto& e : game->events())
      if (e.value("name", "") == "LevelCompletedScene") {
        logged = true;
        EXPECT_EQ(e["params"], nlohmann::json({{"ButtonClick", "Continue"}}));
      }
    EXPECT_EQ(logged, c.analyticsReady);
  }
}

TEST_F(LevelCompleteTest, TheInterstitialIsAskedForAtAdLocationTen) {
  // With a remote list of nine locations, location 10 lies beyond it: the
  // service reports that to the crash log; with ten it does not.
  for (const char* list : {"1_1_1_1_1_1_1_1_1", "1_1_1_1_1_1_1_1_1_1"}) {
    SCOPED_TRACE(list);
    open();
    game->advance(0.2);  // the first request of the screen has ended
    AdsManager::instance->adLocations = list;
    AdsManager::instance->UpdatedFirebaseKeys();
    game->engine().loadScene("LevelComplete");
    game->step();
    bool beyond = std::string(list).size() == 17;
    EXPECT_EQ(game->engine().crashLog().count(), beyond ? 1u : 0u);
    // Without an ad the screen simply waits for Continue.
    game->advance(5);
    EXPECT_EQ(game->scene(), "LevelComplete");
    EXPECT_TRUE(game->visible("Continue"));
  }
}

}  // namespace
}  // namespace bank::test
