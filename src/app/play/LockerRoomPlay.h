#pragma once
// The locker room visit played through input, in three parts that the play
// tests also use one by one. Each returns once its part has handed over.
#include <string>

#include "app/PlaySteps.h"

namespace bank::lockerRoomPlay {

// From the scene's start: waits out the talk, prints the token and hands it
// over, picks the key the cabinet asks for and hands it over; returns when
// the lift can be pressed. `label` receives the locker number read on the
// cabinet ("101".."112").
bool guardDesk(PlaySteps& play, Driver& d, std::string* label = nullptr);
// The lift to the third floor, the code from the hint card on the keypad,
// the thumb scan and the door; returns in the locker hall.
bool liftAndEntrance(PlaySteps& play, Driver& d);
// The visitor's locker, its key, the briefcase and every valuable in it,
// the door and the key; returns when "LevelComplete" has loaded.
bool locker(PlaySteps& play, Driver& d, const std::string& label);

}  // namespace bank::lockerRoomPlay
