// The waiting area played through input: the counter of each token calls,
// the player draws a line from the customer to it, and the customer walks
// off to the task scene of the token.
#include "ads/AdsManager.h"
#include "engine/Render.h"
#include "game/GameKeys.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

class WaitingAreaTest : public LobbyPlay {
 protected:
  int count(const std::string& event) {
    int n = 0;
    for (auto& e : game->eventNames()) n += e == event;
    return n;
  }
  // The line shows nothing: no points, or both on one spot.
  bool lineGone() {
    auto& pts = game->find("lineRen")->get<LineRenderer>()->points;
    return pts.size() < 2 || pts.front() == pts.back();
  }
  bool customerWaits() { return game->visible("waitingPlayer") && !game->visible("player"); }
};

struct TokenRow {
  int token;
  const char* number;
  const char* counter;
  int hint;
  const char* callOut;
  const char* scene;
};

const TokenRow kTokens[] = {
    {0, "2", "counter_1", 1, "voice/counter_one", "MainCounter"},
    {1, "3", "lockerRoomCounter", 4, "voice/goto_locker_room", "LockerRoom"},
    {2, "4", "counter_1", 1, "voice/counter_one", "AccountStatement"},
    {3, "5", "counter_3", 3, "voice/counter_three", "LoanApplication"},
    {4, "6", "counter_2", 2, "voice/counter_two", "BillPayment"},
    {5, "7", "counter_2", 2, "voice/counter_two", "CashDeposite"},
    {6, "8", "counter_3", 3, "voice/counter_three", "ATMApplication"},
    {7, "9", "counter_2", 2, "voice/counter_two", "CashDeposite"},
};

TEST_F(WaitingAreaTest, EachTokenCallsItsCounterAndALineThereSendsTheCustomerToItsTask) {
  for (const TokenRow& row : kTokens) {
    SCOPED_TRACE(row.token);
    clearLogTail();
    Driver& g = startIn(scenes::CustomerService, {{keys::GeneratedToken, row.token}});
    std::string counter = row.counter;
    EXPECT_EQ(g.text("playerToken/Number"), row.number);
    EXPECT_EQ(g.text(counter + "/Display/Number"), row.number);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(g.visible("CounterHint" + std::to_string(k)), k == row.hint) << k;
    EXPECT_EQ(g.timesHeard(row.callOut), 1);
    EXPECT_EQ(g.text("taskText"), "I am waiting ");

    g.advance(4.1);
    ASSERT_TRUE(g.dragFromTo("waitingPlayer", counter));
    EXPECT_TRUE(g.loggedEvent("DragtoCounter"));
    EXPECT_TRUE(g.timesHeard("effects/coin_clink") > 0);
    EXPECT_FALSE(customerWaits());
    EXPECT_FALSE(g.visible("waitingBar"));
    EXPECT_FALSE(g.visible("CounterHint" + std::to_string(row.hint)));
    ASSERT_TRUE(g.visible("openNextScene"));
    double walking = g.now();
    ASSERT_TRUE(g.runUntil([&] { return sceneRequested(row.scene); }, 6));
    EXPECT_NEAR(g.now() - walking, 5.1, 1e-6);
    EXPECT_EQ(stored(keys::FirsTimeAd_1), 12);
  }
}

TEST_F(WaitingAreaTest, LinesThatDoNotMatchVanishAndThePlayerDrawsAgain) {
  // Token 4 is served at counter 2.
  Driver& g = startIn(scenes::CustomerService, {{keys::GeneratedToken, 4}, {keys::FirsTimeAd_1, 12}});
  g.advance(3);
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_2"));
  ASSERT_LT(g.now(), 4);
  EXPECT_TRUE(customerWaits()) << "the counter number reaches the line after 4 s";
  EXPECT_TRUE(lineGone());
  g.advance(1);
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_3"));
  EXPECT_TRUE(customerWaits());
  EXPECT_TRUE(lineGone());
  EXPECT_TRUE(g.visible("CounterHint2"));
  ASSERT_TRUE(g.dragFromTo("counter_1", "counter_2"));  // not from the customer: no line
  EXPECT_TRUE(customerWaits());

  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_2"));
  EXPECT_FALSE(customerWaits());
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_2"));  // the customer has gone
  EXPECT_EQ(count("DragtoCounter"), 1);
  EXPECT_TRUE(g.runUntil([&] { return sceneRequested("BillPayment"); }, 6));
}

// With a remote list of 21 ad locations, location 22 lies beyond it and the
// ad service reports that to the crash log; location 5 does not.
TEST_F(WaitingAreaTest, TheFirstWalkAsksForAdLocation22AndLaterOnesForLocation5) {
  for (int flag : {0, 12}) {
    SCOPED_TRACE(flag);
    Driver& g = startIn(scenes::CustomerService, {{keys::GeneratedToken, 0}, {keys::FirsTimeAd_1, flag}});
    auto& ads = *AdsManager::instance;
    ads.IsFirebaseInitialize = true;
    ads.adLocations = "1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1";
    ads.UpdatedFirebaseKeys();
    g.advance(4.1);
    ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_1"));
    ASSERT_TRUE(g.runUntil([&] { return sceneRequested("MainCounter"); }, 6));
    EXPECT_EQ(g.engine().crashLog().count(), flag == 0 ? 1u : 0u);
    EXPECT_EQ(stored(keys::FirsTimeAd_1), 12);
  }
}

// The waiting bar runs out after 25 s: the customer goes without a line; a
// token that no counter serves leaves them in the waiting area.
TEST_F(WaitingAreaTest, WhenTheWaitingTimeRunsOutTheCustomerGoesOnTheirOwn) {
  struct Case {
    int token;
    const char* scene;
  };
  for (Case c : {Case{3, "LoanApplication"}, Case{9, nullptr}}) {
    SCOPED_TRACE(c.token);
    clearLogTail();
    Driver& g = startIn(scenes::CustomerService, {{keys::GeneratedToken, c.token}});
    g.advance(2.2);
    EXPECT_EQ(g.text("taskText"), c.scene ? "I am waiting " : "I want to talk to Manager");
    if (!c.scene) {
      for (int k = 1; k <= 4; ++k) EXPECT_FALSE(g.visible("CounterHint" + std::to_string(k)));
    }
    EXPECT_TRUE(g.loggedEvent("WaitingTimeStart"));
    ASSERT_TRUE(g.runUntil([&] { return g.visible("player"); }, 25));
    EXPECT_FALSE(g.visible("waitingBar"));
    EXPECT_FALSE(g.loggedEvent("DragtoCounter"));
    if (c.scene) {
      EXPECT_TRUE(g.runUntil([&] { return sceneRequested(c.scene); }, 6));
    } else {
      g.advance(8);
      EXPECT_EQ(g.scene(), scenes::CustomerService);
      EXPECT_TRUE(g.visible("player"));
    }
  }
}

}  // namespace
}  // namespace bank::test
