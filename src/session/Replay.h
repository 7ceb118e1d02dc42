#pragma once
// Plays a recorded session back through the engine's input queue and checks
// the state against each digest of the recording.
#include <functional>
#include <memory>
#include <string>

#include "engine/Audio.h"

namespace bank {

class Engine;

struct ReplayOptions {
  std::string file;
  std::string assetsDir;  // empty: the game's own (defaultAssetRoot())
  // A replay in a window: called after every step, it draws and keeps to
  // real time; false stops the replay.
  std::function<bool(Engine&)> afterStep;
  std::function<std::unique_ptr<AudioBackend>()> makeAudio;
};

struct ReplayResult {
  enum class Outcome { Matched, Differs, CannotReplay, Stopped };
  Outcome outcome = Outcome::CannotReplay;
  uint64_t steps = 0;   // steps replayed
  uint64_t digest = 0;  // the state's digest after the last of them
  uint64_t differsAt = 0;  // the step whose digest differs
  std::string difference;  // what differs there
  std::string message;     // why it cannot be replayed, or why it stopped
  std::string note;        // on a recording cut short
  // The last line --replay prints.
  std::string line() const;
  int exitCode() const;  // 0 matched, 1 differs, 2 cannot be replayed here
};

ReplayResult replaySession(const ReplayOptions& o);

}  // namespace bank
