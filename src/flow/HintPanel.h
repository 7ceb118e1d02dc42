#pragma once
// The hint panel that repeats what the player must pick or type (the token
// machine's request, the locker room's visiting token).
#include <string>

#include "engine/Engine.h"

namespace bank {

class Text;

// A press of the hint: with one finger on the screen, the click sounds and
// `text` shows `shown`; a closed panel slides open ("Open"), stays 2.5 s and
// slides shut ("Close"), with the opening sound each way, run on `host`. A
// press while it is open only refreshes the text. `open` is the host's flag.
void pressHint(Component& host, bool& open, const Obj& panel, Text* text, const std::string& shown);

}  // namespace bank
