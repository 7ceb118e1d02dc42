#pragma once
// Plays the locker room visit ("LockerRoom") through input, as a person
// would: it waits for the guard, reads the cabinet's number, reads the code
// on the hint card and moves what the hints point at.
#include <string>

#include "app/Run.h"
#include "app/play/LockerRoomPlay.h"
#include "lockerroom/LockerRoomManager.h"
#include "sdk/SimulatedAdNetwork.h"
#include "support/ScenePlay.h"

namespace bank::test {

class LockerRoomPlay : public ScenePlayTest {
 protected:
  Driver& startLockerRoom(uint64_t seed = 1, DriverOptions o = {}) { return startScene("LockerRoom", seed, o); }
  // The game with ads at every location, on a network that fills every
  // request after a second; the formats are up a few seconds into the talk.
  Driver& startWithAds() {
    DriverOptions o;
    o.remoteConfig = everyLocationOn();
    startLockerRoom(1, o);
    reliableAds();
    return *game;
  }
  LockerRoomManager& room() { return *LockerRoomManager::instance; }
  std::string bubble(const char* who) { return game->text(std::string(who) + "/Bubble/Text"); }

  // The parts of the visit, each ending where the next begins.
  void guardDesk() {
    PlaySteps play(*game);
    ASSERT_TRUE(lockerRoomPlay::guardDesk(play, *game, &label)) << play.error();
  }
  void liftAndEntrance() {
    PlaySteps play(*game);
    ASSERT_TRUE(lockerRoomPlay::liftAndEntrance(play, *game)) << play.error();
  }
  void untilTheThirdFloor() {
    ASSERT_TRUE(game->tap("Lift/Entrance"));
    ASSERT_TRUE(game->runUntil([&] { return pressable("LiftBtn"); }, 5));
    ASSERT_TRUE(game->tap("LiftBtn"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("keypadUI"); }, 20));
  }
  // From the talk's end to the picked key on the desk.
  void untilTheKey() {
    ASSERT_TRUE(game->runUntil([&] { return pressable("TokenMachine"); }, 40));
    ASSERT_TRUE(game->tap("TokenMachine"));
    ASSERT_TRUE(game->runUntil([&] { return pressable("TokenSlip"); }, 2));
    ASSERT_TRUE(game->drag("TokenSlip", "tokenKeyCollector"));
    ASSERT_TRUE(game->tap("keycupboard"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("keycodePanel"); }, 2));
    ASSERT_TRUE(game->tap("Hook" + room().lockerLabel()));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("key"); }, 2));
  }
  // From the hall to the open briefcase.
  void openTheBriefcase() {
    ASSERT_TRUE(game->tap("Locker" + label));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("Hint9"); }, 3));
    ASSERT_TRUE(game->drag("lockerOpenKey", "lockerPanel/Knob"));
    ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/Inside"); }, 3));
    ASSERT_TRUE(game->tap("lockerPanel/Inside"));
    game->advance(0.5);
    ASSERT_TRUE(game->tap("ClosedBriefcase/Clasp"));
    ASSERT_TRUE(game->visible("OpenBriefcase"));
  }
  // The tags of the valuables shown in the open briefcase.
  std::vector<std::string> valuablesInTheCase() {
    std::vector<std::string> out;
    for (auto& valuable : room().objectInBreifcase)
      if (game->visible("Valuable_" + valuable->tag)) out.push_back(valuable->tag);
    return out;
  }
  void placeValuable(const std::string& tag) {
    ASSERT_TRUE(game->drag("Valuable_" + tag, "Places/" + tag));
    game->advance(0.3);
  }

  std::string label;  // the visitor's locker, as the cabinet shows it
};

}  // namespace bank::test
