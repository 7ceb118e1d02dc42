#pragma once
// The three ways to run the game: in a window, headless, or for a screenshot.
#include "app/Options.h"

namespace bank {

int runGame(const Options& o);

}  // namespace bank
