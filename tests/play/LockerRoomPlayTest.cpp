// The locker room visit played through input, with the timings, texts and
// sounds the player meets on the way.
#include "lockerroom/LockerRoomPlay.h"
#include "platform/Tween.h"

namespace bank::test {
namespace {

class LockerRoomPlayTest : public LockerRoomPlay {};

TEST_F(LockerRoomPlayTest, OneWholeVisitEndsInTheLevelCompleteScene) {
  startLockerRoom();
  shot("locker_00_start");
  game->advance(6);
  shot("locker_01_talk");
  guardDesk();
  shot("locker_02_lift");
  liftAndEntrance();
  shot("locker_03_hall");
  openTheBriefcase();
  shot("locker_04_case");
  for (auto& t : valuablesInTheCase()) placeValuable(t);
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/OpenDoor"); }, 6));
  shot("locker_05_done");
  ASSERT_TRUE(game->tap("lockerPanel/OpenDoor"));
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/KeyTurn"); }, 3));
  shot("locker_06_key");
  ASSERT_TRUE(game->tap("lockerPanel/KeyTurn"));
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
}

}  // namespace
}  // namespace bank::test
