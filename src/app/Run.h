#pragma once
// The three ways to run the game: in a window, headless, or for a screenshot.
#include <string>

#include "app/Options.h"

namespace bank {

int runGame(const Options& o);

// The address of the remote settings the game ships with (they show its own ads).
std::string shippedRemoteConfig(const std::string& assetsDir = BANK_ASSETS_DIR);
// Where the remote settings of a run come from: --config's address, none
// for "none" (no remote settings, hence no ads), else the shipped ones.
std::string remoteConfigAddress(const Options& o, const std::string& assetsDir);

}  // namespace bank
