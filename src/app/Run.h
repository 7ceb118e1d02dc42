#pragma once
// The three ways to run the game: in a window, headless, or for a screenshot.
#include <string>

#include "app/Options.h"

namespace bank {

class Engine;
class SdlVideo;

int runGame(const Options& o);
// The code a run ends with when another running game holds its data folder.
constexpr int kExitDataFolderInUse = 4;
#ifdef __EMSCRIPTEN__
// The browser runs the frame loop: this starts the game and returns.
int runWeb(const Options& o);
#endif

// The game's window: its title and fonts (its icon comes after the first
// frame), and the remembered fullscreen setting unless --size asked for a
// window; F11 and Alt+Enter change the setting (saved at once).
void dressWindow(SdlVideo& video, Engine& eng, bool sizeGiven);

// The address of the remote settings the game ships with (they show its own
// ads); empty `assetsDir`: the game's own assets.
std::string shippedRemoteConfig(const std::string& assetsDir = {});
// Where the remote settings of a run come from: --config's address, none
// for "none" (no remote settings, hence no ads), else the shipped ones.
std::string remoteConfigAddress(const Options& o, const std::string& assetsDir);

}  // namespace bank
