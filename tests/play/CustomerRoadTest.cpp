// One customer from the door bell to the task scene, played with the steps
// the autoplay player uses: the lobby, the token machine, the lobby again and
// the waiting area.
#include "app/PlaySteps.h"
#include "flow/GameKeys.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

class CustomerRoadTest : public LobbyPlay {};

TEST_F(CustomerRoadTest, ACustomerGoesFromTheDoorBellToTheTaskSceneOfTheirToken) {
  // The cycle stands at the account statement, served at counter 1.
  Driver& g = startIn(scenes::MainGame, {{keys::CurrentScene, 2}});
  PlaySteps play(g);
  ASSERT_TRUE(play.lobby()) << play.error();
  ASSERT_TRUE(play.tokenMachine()) << play.error();
  EXPECT_EQ(stored(keys::GeneratedToken), 2);
  ASSERT_TRUE(play.lobby()) << play.error();
  ASSERT_EQ(g.scene(), scenes::CustomerService);
  EXPECT_TRUE(g.visible("CounterHint1"));
  EXPECT_EQ(g.text("counter_1/Display/Number"), "4");
  play.waitingArea();  // hands over once the task scene exists
  EXPECT_TRUE(sceneRequested("AccountStatement"));

  std::vector<std::string> order;
  for (auto& n : g.eventNames())
    if (n == "ClickOnOpenDoor" || n == "TicketObtained" || n == "WaitingTimeEnd" || n == "DragtoCounter")
      order.push_back(n);
  EXPECT_EQ(order, (std::vector<std::string>{"ClickOnOpenDoor", "TicketObtained", "WaitingTimeEnd", "DragtoCounter"}));
}

}  // namespace
}  // namespace bank::test
