#pragma once
// The three ways to run the game: in a window, headless, or for a screenshot.
#include <string>

#include "app/Options.h"

namespace bank {

int runGame(const Options& o);
#ifdef __EMSCRIPTEN__
// The browser runs the frame loop: this starts the game and returns.
int runWeb(const Options& o);
#endif

// The address of the remote settings the game ships with (they show its own ads).
std::string shippedRemoteConfig(const std::string& assetsDir = BANK_ASSETS_DIR);

}  // namespace bank
