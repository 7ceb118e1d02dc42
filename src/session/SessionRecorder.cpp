/*
 * Taps a running engine and turns what it consumes into records for the session writer. The
 * constructor writes the header before it sets the tap; from then on consumed() adds inputs,
 * stepped() adds digests, and finish() adds the last one and closes the file. recording_ gates
 * this path and goes off when the file is full or finished, and the tap goes with it. Meanwhile a
 * worker thread hashes the asset folder and hands its result over through assets_ and
 * assetsKnown_.
 */
#include "session/SessionRecorder.h"

#include <SDL.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "sdk/Fetch.h"

namespace bank {

namespace {
// The files of the data folder that a run reads, and the most of each that
// is kept: more than any of them holds, and beyond what the progress store
// reads, so a file too large is too large again in the replay.
const char* const kDataFiles[] = {"progress.json", "remote_config.json", "adnetwork.json"};
constexpr size_t kDataFileBytes = (size_t(1) << 20) + 1;
constexpr int kNamedErrors = 20;  // per session, in the crash log
}  // namespace

// Shared with the error listener, which holds its own reference, so a call still running as the
// recorder goes away finds it alive. The counters are atomic because an error may be logged on
// another thread than the one that steps.
struct SessionRecorder::Errors {
  std::string file;
  CrashLog* log = nullptr;
  std::atomic<uint64_t> step{0};
  std::atomic<int> named{0};
};

std::map<std::string, std::string> SessionRecorder::dataFolderAtStart(const std::string& dataDir) {
  std::map<std::string, std::string> out;
  if (dataDir.empty()) return out;
  for (const char* name : kDataFiles) {
    std::string path = joinPath(dataDir, name);
    if (!fileExists(path)) continue;
    std::string text;
    ReadFailure why = ReadFailure::None;
    if (readFile(path, text, &why, kDataFileBytes) || why == ReadFailure::TooLarge) {
      if (text.size() > kDataFileBytes) text.resize(kDataFileBytes);
      out[name] = std::move(text);
    }
  }
  return out;
}

SessionRecorder::SessionRecorder(Engine& e, std::string file, const std::string& firstScene,
                                 std::map<std::string, std::string> data, Settings s)
    : eng_(e), file_(std::move(file)) {
  Device& d = e.device();
  // Must come before the header is filled: the clock's epoch and the real time it was fixed at are
  // read from the device below.
  if (!d.clockFixed()) d.fixClockAtSystemTime(e.realTime());
  session::Header h;
  h.game = BANK_VERSION;
  h.seed = e.options().seed;
  h.platform = e.options().platform;
  h.scene = firstScene;
  h.strict = e.options().strictScenes;
  h.screen = {d.screenWidth, d.screenHeight};
  h.clock = d.clockEpoch();
  h.utcOffset = d.utcOffset();
  h.clockAt = d.clockFixedAt();
  h.network = d.reachability;
  h.remoteConfig = sdk::redactAddress(d.remoteConfigAddress);
  h.notice = s.notice;
  h.data = std::move(data);
  if (!writer_.open(file_, h, s.maxBytes, error_)) {
    logWarn("the session is not recorded: " + error_);
    return;
  }
  recording_ = true;
  // An empty state, so the first digest lists every drawn thing, key and file as new.
  last_ = StateDigest{};
  e.setInputTap(this);
  assetRoot_ = e.assets().root();
  if (!s.digestAssetsLater) digestAssets();
  if (s.nameOnErrors && !e.options().dataDir.empty()) {
    errors_ = std::make_shared<Errors>();
    errors_->file = file_;
    errors_->log = &e.crashLog();
    auto name = [errors = errors_](const std::string& msg) {
      uint64_t step = errors->step;
      int n = errors->named++;
      // Errors 0 to 19 are listed in full, number 20 writes the one line that says more follow,
      // and later ones write nothing.
      if (n > kNamedErrors) return;
      std::string where = "at step " + std::to_string(step) + " " + session::kRecordingNote + " " + errors->file;
      errors->log->log(double(step) / 60,
                       n < kNamedErrors ? "error " + where + ": " + msg : "more errors " + where + " are not listed");
    };
    // What went wrong as the engine started (before this listened) too.
    for (auto& msg : e.startErrors()) name(msg);
    setErrorListener(name);
  }
}

SessionRecorder::~SessionRecorder() {
  finish();
  // finish() does not join the worker when recording stopped early, and destroying a thread still
  // joinable would end the program.
  if (assetsWorker_.joinable()) assetsWorker_.join();
}

void SessionRecorder::digestAssets() {
  // Joinable means started and not yet collected, assetsAdded_ means collected, so the folder is
  // read once at most.
  if (!recording_ || assetsWorker_.joinable() || assetsAdded_) return;
  assetsWorker_ = std::thread([this] {
    SDL_SetThreadPriority(SDL_THREAD_PRIORITY_LOW);
    assets_ = session::assetFolderDigest(assetRoot_);
    // Set after assets_, so whoever sees it true can join without a wait for the hashing.
    assetsKnown_ = true;
    SDL_TLSCleanup();  // the files were read through SDL
  });
}

void SessionRecorder::addAssetsWhenKnown(bool wait) {
  digestAssets();
  if (assetsAdded_ || !assetsWorker_.joinable()) return;
  // During play a digest not ready yet is left for a later call; only finish() waits for it.
  if (!assetsKnown_ && !wait) return;
  assetsWorker_.join();
  session::Record r;
  r.type = session::Record::Type::Assets;
  r.step = eng_.frameCount();
  r.assets = assets_;
  writer_.add(r);
  assetsAdded_ = true;
}

void SessionRecorder::flush(bool sync) {
  if (writer_.flush(eng_.frameCount(), sync) || !writer_.full()) return;
  // With recording_ off, finish() later writes no end record.
  recording_ = false;
  eng_.setInputTap(nullptr);
  logWarn("the session recording " + file_ + " is full; the rest of the session is not recorded");
}

void SessionRecorder::consumed(uint64_t step, const InputEvent& e) {
  if (!recording_) return;
  if (errors_) errors_->step = step;
  session::Record r;
  r.step = step;
  r.input = e;
  writer_.add(r);
  // Going away may be the app's last moment.
  if ((e.kind == InputKind::Pause && e.on) || (e.kind == InputKind::Focus && !e.on)) flush(true);
}

void SessionRecorder::stepped(uint64_t step) {
  if (!recording_) return;
  if (errors_) errors_->step = step;
  if (step % session::kDigestEvery) return;
  addAssetsWhenKnown(false);
  StateDigest now = digestState(eng_);
  session::Record r;
  r.type = session::Record::Type::Digest;
  r.step = step;
  r.digest = changeBetween(last_, now);
  writer_.add(r);
  // The next digest is stored as a change from this one, so a reader has to apply them all in
  // order.
  last_ = std::move(now);
  flush(false);
}

void SessionRecorder::finish() {
  if (finished_) return;
  finished_ = true;
  // Ahead of the check below, so the listener also goes when a full file stopped the recording
  // earlier.
  if (errors_) setErrorListener(nullptr);
  if (!recording_) return;
  addAssetsWhenKnown(true);
  session::Record r;
  r.type = session::Record::Type::End;
  r.step = eng_.frameCount();
  r.digest = changeBetween(last_, digestState(eng_));
  writer_.add(r);
  flush(true);
  writer_.close();
  recording_ = false;
  eng_.setInputTap(nullptr);
}

}  // namespace bank
