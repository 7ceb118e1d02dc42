// The lobby played through input: the new customer from the door bell to the
// token machine, the returning customer from the machine to the waiting area.
#include "flow/GameKeys.h"
#include "flow/SoundManager.h"
#include "lobby/GameManager.h"
#include "play/LobbyPlay.h"
#include "platform/Render.h"

namespace bank::test {
namespace {

class LobbyTest : public LobbyPlay {};

TEST_F(LobbyTest, NewCustomerRingsComesInAndWalksToTheTokenMachine) {
  Driver& g = startIn(scenes::MainGame);
  EXPECT_TRUE(g.visible("DoorHint"));
  g.advance(4);
  auto bell = g.sounds();
  ASSERT_FALSE(bell.empty());
  EXPECT_EQ(bell.front().clip, "effects/door_bell");
  EXPECT_TRUE(bell.front().loop);
  EXPECT_LT(bell.front().end, 0) << "the bell rings on until the door is pressed";

  ASSERT_TRUE(g.press("doorcollider"));
  double pressed = g.now();
  EXPECT_TRUE(g.loggedEvent("ClickOnOpenDoor"));
  EXPECT_FALSE(g.visible("DoorHint"));
  EXPECT_FALSE(g.visible("doorcollider"));
  EXPECT_EQ(g.timesHeard("effects/sliding_door", pressed - kStep), 1);
  g.release();
  double shown = secondsUntil([&] { return g.visible("characterAnim"); });
  EXPECT_NEAR(g.now() - pressed, 1.5, 1e-6) << shown;
  EXPECT_FALSE(g.visible("characterSprite"));
  EXPECT_FALSE(SoundManager::instance->audiosource->isPlaying()) << "the sliding door played once";

  ASSERT_GE(secondsUntil([&] { return g.find("ScreenTransition") != nullptr; }), 0) << "the customer reaches the machine";
  EXPECT_NEAR(secondsUntil([&] { return g.scene() == scenes::TokenGenerationScene; }), 2.0, 1e-6);
  EXPECT_EQ(stored(keys::Scenetwo), 1);
}

}  // namespace
}  // namespace bank::test
