#pragma once
// The command line of bank-game.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Device.h"

namespace bank {

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the platform's user data folder
  std::string assets;   // empty: found next to the binary, in <prefix>/share/bank-game, ...
  uint64_t seed = 0;
  bool seedGiven = false;
  Platform platform = Platform::Android;
  std::string screenshot, scene;
  double at = 0;
  std::optional<double> quitAfter;
  bool stats = false;
  int autoplay = -1;
  std::string player;   // with --autoplay: a simulated person (a profile's name or a .json file)
  std::string summary;  // with --autoplay: the session's figures, one JSON line appended here
  std::string config;  // remote configuration address
  std::string localTime;  // "HH:MM:SS": a fixed local clock
  std::string network;    // none, carrier, local
  int width = 1280, height = 720;
  bool sizeGiven = false;
  bool verbose = false;
  std::string renderer = "auto";  // auto, software, or one of SDL's render drivers
  bool runInBackground = false;   // a window without focus keeps running
  std::string record;  // record the session into this file
  std::string replay;  // play this recording back and check it
  bool watch = false;  // the replay in a window, in real time
  bool wholeFrames = false;  // --frames whole: every frame drawn whole
  bool checkFrames = false;  // each frame compared with the same frame drawn whole
  bool help = false;
};

// Parses argv; false with `error` set on a bad command line.
bool parseOptions(int argc, char** argv, Options& o, std::string& error);
const char* usageText();

}  // namespace bank
