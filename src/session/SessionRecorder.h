#pragma once
// Records the running engine's session into a file (Session.h): the header
// at the start, each input as the engine consumes it, a digest of the state
// every 60 steps and at the end. It writes small appends: a block every 60
// steps, and one synced to the disk as the app goes away (a phone may end
// it there) and at the end, so a kill loses at most the last second.
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "engine/Engine.h"
#include "session/Session.h"

namespace bank {

class SessionRecorder : public InputTap {
 public:
  struct Settings {
    size_t maxBytes = session::kMaxFileBytes;  // beyond this the rest of the session is not recorded
    bool nameOnErrors = true;  // each logged error names the file in the crash log
    // The asset folder's digest (read on a thread of low priority) waits for
    // digestAssets(), or for the first digest of the state: a window's
    // start does not share the processor with it.
    bool digestAssetsLater = false;
    std::string notice;        // the toast the session starts with, if any
  };
  // The data folder's files a run reads as it starts, taken before the
  // engine reads them (it may mend a damaged one or set it aside).
  static std::map<std::string, std::string> dataFolderAtStart(const std::string& dataDir);

  // Starts on an engine that is set up (clock, network, settings address)
  // and has loaded no scene yet. A clock that is not fixed yet is fixed at
  // the system's time: a recorded session's clock moves with its steps.
  SessionRecorder(Engine& e, std::string file, const std::string& firstScene, std::map<std::string, std::string> data,
                  Settings s);
  SessionRecorder(Engine& e, std::string file, const std::string& firstScene, std::map<std::string, std::string> data)
      : SessionRecorder(e, std::move(file), firstScene, std::move(data), Settings{}) {}
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;

  bool recording() const { return recording_; }
  const std::string& file() const { return file_; }
  const std::string& error() const { return error_; }
  // The state at the end, written and on the disk; the engine goes on
  // unrecorded.
  void finish();

  // Starts reading the asset folder's digest (once).
  void digestAssets();

  void consumed(uint64_t step, const InputEvent& e) override;
  void stepped(uint64_t step) override;

 private:
  void addAssetsWhenKnown(bool wait);
  void flush(bool sync);
  Engine& eng_;
  std::string file_, error_;
  session::Writer writer_;
  bool recording_ = false, finished_ = false, assetsAdded_ = false;
  StateDigest last_;
  std::string assetRoot_;
  std::thread assetsWorker_;
  std::atomic<bool> assetsKnown_{false};
  uint64_t assets_ = 0;
  struct Errors;
  std::shared_ptr<Errors> errors_;
};

}  // namespace bank
