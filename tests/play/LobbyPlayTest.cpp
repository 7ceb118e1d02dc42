// The lobby played through input: the new customer from the door bell to the
// token machine, the returning customer from the machine to the waiting area.
#include "engine/Animation.h"
#include "engine/Render.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"
#include "lobby/GameManager.h"
#include "lobby/TimesUp.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

// The tests play the lobby by tapping what is on screen and then read back what the player would
// notice: sounds, visibility, scenes, logged events. The stored Scenetwo value chooses the setup:
// with none the new customer waits behind the door, with 1 the returning one stands ready, with 5
// neither appears. The first visit leaves 1 behind for the second, and the second start puts it
// back to 0. Starting, stored values and timed waits come from the base fixture; the two helpers
// here search the sound and event logs.
class LobbyTest : public LobbyPlay {
 protected:
  // Half a step of slack lets a sound stamped at t itself count in spite of rounding, while one
  // from the step before stays out.
  bool heardSince(const std::string& clip, double t) { return game->timesHeard(clip, t - kStep / 2) > 0; }
  int count(const std::string& event) {
    int n = 0;
    for (auto& e : game->eventNames()) n += e == event;
    return n;
  }
};

TEST_F(LobbyTest, NewCustomerRingsComesInAndWalksToTheTokenMachine) {
  Driver& g = startIn(scenes::MainGame);
  EXPECT_TRUE(g.visible("DoorHint"));
  g.advance(4);
  // This is a copy of the log as it stands; the check that the bell has stopped has to ask for the
  // sounds again. A negative end marks a sound still playing.
  auto bell = g.sounds();
  ASSERT_FALSE(bell.empty());
  EXPECT_EQ(bell.front().clip, "effects/door_bell");
  EXPECT_TRUE(bell.front().loop);
  EXPECT_LT(bell.front().end, 0) << "the bell rings on until the door is pressed";

  // The finger stays down until the release below, so these checks show that the door answers the
  // press and not the lift.
  ASSERT_TRUE(g.press("doorcollider"));
  double pressed = g.now();
  EXPECT_TRUE(g.loggedEvent("ClickOnOpenDoor"));
  EXPECT_FALSE(g.visible("DoorHint"));
  EXPECT_FALSE(g.visible("doorcollider"));
  EXPECT_TRUE(heardSince("effects/sliding_door", pressed));
  EXPECT_GE(g.sounds().front().end, 0) << "the bell stopped";
  g.release();
  ASSERT_TRUE(g.runUntil([&] { return g.visible("characterAnim"); }, 3));
  EXPECT_NEAR(g.now() - pressed, 1.5, 1e-6);
  EXPECT_FALSE(g.visible("characterSprite"));
  EXPECT_FALSE(SoundManager::instance->audiosource->isPlaying()) << "the sliding door played once";

  ASSERT_GE(secondsUntil([&] { return g.find("ScreenTransition") != nullptr; }), 0) << "the customer reaches the machine";
  EXPECT_NEAR(secondsUntil([&] { return g.scene() == scenes::TokenGenerationScene; }), 2.0, 1e-6);
  EXPECT_EQ(stored(keys::Scenetwo), 1);
}

TEST_F(LobbyTest, TheWalkingCustomerCanBeHurriedToTheMachineButNotSentToTheChair) {
  Driver& g = startIn(scenes::MainGame);
  ASSERT_TRUE(g.tap("doorcollider"));
  // At the machine the side figure takes over and stands still for a moment.
  ASSERT_TRUE(g.runUntil([&] { return g.visible("characterLeftAnim"); }, 8));
  double t = g.now();
  ASSERT_TRUE(g.tap("characterLeftAnim"));
  EXPECT_FALSE(heardSince("effects/button_click", t)) << "no chair to go to";
  ASSERT_TRUE(g.tap("machinecollider"));
  EXPECT_TRUE(g.loggedEvent("TapOnTicketCounter"));
  EXPECT_FALSE(g.visible("tokenMachineCollider/MachineHint"));
  EXPECT_TRUE(g.find("characterLeftAnim")->get<Animator>()->getBool("sidewalk"));
  EXPECT_TRUE(g.waitForScene(scenes::TokenGenerationScene, 4));
}

TEST_F(LobbyTest, ReturningCustomerSitsDownAndIsCalledToTheWaitingArea) {
  Driver& g = startIn(scenes::MainGame, {{keys::Scenetwo, 1}});
  EXPECT_EQ(stored(keys::Scenetwo), 0);
  SceneObject* customer = g.find("characterLeftAnim");
  EXPECT_TRUE(g.visible("characterLeftAnim"));
  EXPECT_EQ(customer->position(), Vec3(-12, -8, 0));
  EXPECT_EQ(customer->localScale(), Vec3(2, 2, 2));
  EXPECT_EQ(customer->get<SortingGroup>()->order, 9);
  EXPECT_TRUE(g.visible("CustomerHint"));
  EXPECT_FALSE(g.visible("characterSprite"));
  EXPECT_FALSE(g.visible("doorcollider"));
  EXPECT_TRUE(heardSince("voice/be_seated", 0));
  EXPECT_EQ(g.timesHeard("effects/door_bell"), 0);

  double t = g.now();
  ASSERT_TRUE(g.tap("characterLeftAnim"));
  EXPECT_TRUE(heardSince("effects/button_click", t));
  EXPECT_FALSE(g.visible("CustomerHint"));
  // Reaching the chair clinks; the cue comes 1.8 s later.
  ASSERT_TRUE(g.runUntil([&] { return heardSince("effects/coin_clink", t); }, 8));
  double atChair = g.now();
  ASSERT_TRUE(g.runUntil([&] { return g.visible("WaitingCue"); }, 3));
  EXPECT_NEAR(g.now() - atChair, 1.8, 1e-6);
  // With the half step in heardSince the window reaches one and a half steps back, so the voice
  // may start in the step before the cue is seen.
  EXPECT_TRUE(heardSince("voice/timer_instruction", g.now() - kStep));
  EXPECT_TRUE(g.visible("characterAnim"));
  EXPECT_FALSE(g.visible("characterLeftAnim"));
  EXPECT_TRUE(g.find("characterAnim")->get<Animator>()->getBool("sitting"));
  g.step();
  EXPECT_TRUE(g.loggedEvent("WaitingTimeStart"));

  ASSERT_TRUE(g.press("WaitingCue"));
  double called = g.now();
  g.release();
  ASSERT_TRUE(g.waitForScene(scenes::CustomerService, 2));
  EXPECT_NEAR(g.now() - called, 1.0, 1e-6);
  EXPECT_EQ(count("WaitingTimeEnd"), 1);
}

TEST_F(LobbyTest, WhenTheWaitingTimeRunsOutTheCustomerIsCalledAnyway) {
  Driver& g = startIn(scenes::MainGame, {{keys::Scenetwo, 1}});
  ASSERT_TRUE(g.tap("characterLeftAnim"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("WaitingCue"); }, 10));
  // Nobody presses the cue here, so the 14 s must cover the whole waiting time.
  EXPECT_TRUE(g.waitForScene(scenes::CustomerService, 14));
  EXPECT_EQ(count("WaitingTimeEnd"), 1);
}

TEST_F(LobbyTest, AnUnknownLobbyStateSetsUpNeitherCustomer) {
  Driver& g = startIn(scenes::MainGame, {{keys::Scenetwo, 5}});
  g.advance(1);
  EXPECT_EQ(g.timesHeard("effects/door_bell"), 0);
  EXPECT_FALSE(g.visible("doorcollider"));
  EXPECT_FALSE(g.visible("characterLeftAnim"));
  EXPECT_EQ(stored(keys::Scenetwo), 5);
}

// The driver's clock reads 15:30:00 when the game starts.
TEST_F(LobbyTest, TheWallClockShowsTheLocalTime) {
  Driver& g = startIn(scenes::MainGame);
  g.step();
  auto z = [&](const char* arm) { return g.find(std::string("Clock/") + arm)->localEuler().z; };
  // Half an hour is 180 degrees, and 90 less gives the 90 expected. For the hour arm 15 of 24
  // hours make 225, and 90 more give 315.
  EXPECT_FLOAT_EQ(z("MinuteArm"), 90);
  EXPECT_FLOAT_EQ(z("HourArm"), 315) << "one turn a day";
  float before = g.find("Clock/SecondArm")->euler().z;
  // The step above and 0.9 s stay short of the first full second; 0.2 s more passes it and the arm
  // jumps to 6 - 90 = -84 degrees.
  g.advance(0.9);
  EXPECT_FLOAT_EQ(g.find("Clock/SecondArm")->euler().z, before) << "not turned before the second changes";
  g.advance(0.2);  // 15:30:01
  EXPECT_FLOAT_EQ(g.find("Clock/SecondArm")->euler().z, 1.0f / 60 * 360 - 90);
}

TEST_F(LobbyTest, TheWaitingCueDoesNothingOnceTheLobbyIsGone) {
  Driver& g = startIn(scenes::MainGame, {{keys::Scenetwo, 1}});
  // Holding the object keeps the cue alive after its scene is unloaded; the bare pointer from find
  // could dangle.
  Obj cue = g.find("WaitingCue")->shared_from_this();
  g.engine().loadScene(scenes::TokenGenerationScene);
  g.step();
  ASSERT_FALSE(GameManager::Instance);
  cue->get<TimesUp>()->GotoNextScene();  // a late event from the lobby's cue
  // Two seconds outlast the 1 s between a press on the cue and the scene change, so a load begun
  // by the late call would show.
  g.advance(2);
  EXPECT_EQ(g.scene(), scenes::TokenGenerationScene);
  EXPECT_FALSE(g.loggedEvent("WaitingTimeEnd"));
}

}  // namespace
}  // namespace bank::test
