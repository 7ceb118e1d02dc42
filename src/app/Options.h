#pragma once
// The command line of bank-game.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
  std::string localTime;  // "HH:MM:SS": a fixed local clock, as given
  struct {
    int hour = 0, minute = 0, second = 0;
  } localClock;  // the same, read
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
  std::string frameTimes;    // a window writes the time of each frame it shows into this file
  bool checkData = false;  // check every data file and exit
  bool schema = false;     // print the JSON Schema of scene and prefab files and exit
  std::string dumpScene;   // print this scene's objects as loaded and exit
  bool help = false;
};

// The most --at and --quit-after take (a week), and --autoplay.
constexpr double kMaxSeconds = 7 * 24 * 3600;
constexpr int kMaxCustomers = 1000000000;

// Reads every number option: the whole of `text` is a finite number from
// `lo` to `hi` (a whole number for an integer type), else false with
// `error` naming the option, the range and the text.
template <class T>
bool readNumberOption(std::string_view option, std::string_view text, T lo, T hi, T& out, std::string& error);

// Parses argv; false with `error` set on a bad command line.
bool parseOptions(int argc, char** argv, Options& o, std::string& error);
const char* usageText();

}  // namespace bank
