// One customer from the door bell to the task scene, played as a person
// would: the lobby, the token machine, the lobby again and the waiting area.
#include "game/GameKeys.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

class CustomerRoadTest : public LobbyPlay {};

TEST_F(CustomerRoadTest, ACustomerGoesFromTheDoorBellToTheTaskSceneOfTheirToken) {
  // The cycle stands at the loan application, served at counter 3.
  Driver& g = startIn(scenes::MainGame, {{keys::CurrentScene, 3}});
  ASSERT_TRUE(g.tap("doorcollider"));
  ASSERT_TRUE(g.waitForScene(scenes::TokenGenerationScene, 12));

  ASSERT_TRUE(g.runUntil([&] { return g.visible("StartHint"); }, 1));
  ASSERT_TRUE(g.tap("tokenGeneratorBtn"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("screenPanel"); }, 4));
  g.advance(1);
  EXPECT_EQ(g.text("task/Body/Request"), "Loan Application");
  ASSERT_TRUE(g.tap("screenPanel/Content/B1"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("TokenHint"); }, 6));
  g.advance(1);
  ASSERT_TRUE(g.drag("token", "tokenTray"));
  ASSERT_TRUE(g.waitForScene(scenes::MainGame, 2));

  ASSERT_TRUE(g.tap("characterLeftAnim"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("WaitingCue"); }, 8));
  ASSERT_TRUE(g.tap("WaitingCue"));
  ASSERT_TRUE(g.waitForScene(scenes::CustomerService, 2));

  EXPECT_TRUE(g.visible("CounterHint3"));
  EXPECT_EQ(g.text("counter_3/Display/Number"), "5");
  g.advance(4.1);
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_3"));
  EXPECT_TRUE(g.runUntil([&] { return sceneRequested("LoanApplication"); }, 6));

  EXPECT_EQ(stored(keys::GeneratedToken), 3);
  std::vector<std::string> order;
  for (auto& n : g.eventNames())
    if (n == "ClickOnOpenDoor" || n == "TicketObtained" || n == "WaitingTimeEnd" || n == "DragtoCounter")
      order.push_back(n);
  EXPECT_EQ(order, (std::vector<std::string>{"ClickOnOpenDoor", "TicketObtained", "WaitingTimeEnd", "DragtoCounter"}));
}

}  // namespace
}  // namespace bank::test
