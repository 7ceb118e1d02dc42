/*
 * Rebuilds the conditions a recorded session began in, plays its inputs into a new engine step by
 * step and compares the engine's state with the digests recorded along the way. The reader's
 * header supplies the seed, platform, screen, clock, network and data files; the records then
 * drive the loop. What would make the comparison meaningless, such as another game version or
 * other assets, is refused before the engine is built. The first digest that differs ends the
 * replay, and the result carries the step, the difference and the exit code.
 */
#include "session/Replay.h"

#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>

#include "engine/Engine.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "sdk/PhoneSdk.h"
#include "session/Session.h"
#include "session/StateDigest.h"

namespace fs = std::filesystem;

namespace bank {

namespace {

std::string hex(uint64_t v) {
  char buf[20];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// A data folder of its own, as the recorded session found its own.
struct ScratchFolder {
  std::string path;
  // mkdtemp writes the folder's real name over the X's, so it needs a writable string of its own.
  // When it fails, path stays empty: replaySession tests for that, and the destructor then removes
  // nothing.
  ScratchFolder() {
    std::string tmpl = (fs::temp_directory_path() / "bank-replay-XXXXXX").string();
    if (char* made = mkdtemp(tmpl.data())) path = made;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

ReplayResult cannot(std::string why) {
  ReplayResult r;
  r.outcome = ReplayResult::Outcome::CannotReplay;
  r.message = std::move(why);
  return r;
}

}  // namespace

std::string ReplayResult::line() const {
  switch (outcome) {
    case Outcome::Matched: return "replay: steps=" + std::to_string(steps) + " digest=" + hex(digest);
    case Outcome::Differs: return "replay: step " + std::to_string(differsAt) + " differs from the recording: " + difference;
    case Outcome::Stopped: return "replay: stopped at step " + std::to_string(steps) + ": " + message;
    case Outcome::CannotReplay: break;
  }
  return "replay: " + message;
}

// A replay stopped by closing its window counts as success, since no digest differed up to there.
int ReplayResult::exitCode() const {
  switch (outcome) {
    case Outcome::Matched:
    case Outcome::Stopped: return 0;
    case Outcome::Differs: return 1;
    case Outcome::CannotReplay: break;
  }
  return 2;
}

ReplayResult replaySession(const ReplayOptions& o) {
  session::Reader reader;
  std::string error;
  if (!reader.open(o.file, error)) return cannot("cannot replay " + o.file + ": " + error);
  const session::Header& h = reader.header();
  if (h.game != BANK_VERSION)
    return cannot("the recording was made by version " + h.game + " of the game; this is version " BANK_VERSION);
  // The resolved root serves only the digest check and its message; the engine gets o.assetsDir as
  // it was given, empty or not.
  std::string root = o.assetsDir.empty() ? defaultAssetRoot().value_or("") : o.assetsDir;
  std::string note;
  if (!reader.assets()) note = "the recording does not say which assets it was made on";
  else if (*reader.assets() != session::assetFolderDigest(root))
    return cannot("the recording was made on other assets than these (" + (root.empty() ? "the app package" : root) +
                  "); name the ones it was made on with --assets DIR");
  if (!reader.cutOff().empty() || !reader.ended())
    note += (note.empty() ? "" : "; ") + std::string("the recording stops after step ") + std::to_string(reader.lastStep()) +
            (reader.cutOff().empty() ? std::string(" (the session did not end)") : " (" + reader.cutOff() + ")") +
            "; replaying up to there";

  // Declared before the engine, so it is destroyed after it: the folder is still there while the
  // engine shuts down.
  ScratchFolder data;
  if (data.path.empty()) return cannot("cannot make a scratch data folder");
  for (auto& [name, text] : h.data)
    if (!writeFileDurably(joinPath(data.path, name), text, &error)) return cannot(error);
  EngineOptions eo;
  eo.assetsDir = o.assetsDir;
  eo.dataDir = data.path;
  eo.seed = h.seed;
  eo.platform = h.platform;
  eo.strictScenes = h.strict;
  eo.screenWidth = h.screen.x;
  eo.screenHeight = h.screen.y;
  Engine eng(eo, o.makeAudio ? o.makeAudio() : nullptr);
  phoneSdk(eng).fetches().replaying = true;
  Device& d = eng.device();
  // Clock, network and remote config address are set before the first scene loads, so that what
  // runs during loading already meets the recorded values.
  d.setClock(h.clock, h.utcOffset, h.clockAt);
  d.reachability = h.network;
  d.remoteConfigAddress = h.remoteConfig;
  if (!eng.loadSceneNow(h.scene, &error)) return cannot("the first scene \"" + h.scene + "\" does not load: " + error);
  if (!h.notice.empty()) phoneSdk(eng).toast().show(h.notice, eng.realTime());

  ReplayResult r;
  r.note = note;
  StateDigest recorded;
  session::Record rec;
  bool have = reader.next(rec, error);
  auto isInput = [&] { return have && rec.type == session::Record::Type::Input; };
  // The order within a step is the recording's own: inputs stamped 5 are delivered before step 5
  // runs, and a digest stamped 5 is compared after it. Swapping the two would shift the state by
  // one step against its digest.
  for (uint64_t step = 1; step <= reader.lastStep(); ++step) {
    while (isInput() && rec.step <= step) {
      eng.deliver(rec.input);
      have = reader.next(rec, error);
    }
    // next returns false at the end as well as on damage; only the error text tells them apart.
    if (!error.empty()) return cannot(error);
    eng.step();
    r.steps = step;
    while (have && rec.step <= step && !isInput()) {
      if (rec.type == session::Record::Type::Digest || rec.type == session::Record::Type::End) {
        // A digest record holds only what changed since the one before, so the full recorded state
        // is built up in `recorded`. Leaving one out would spoil the later descriptions of a
        // difference.
        applyChange(recorded, rec.digest);
        StateDigest now = digestState(eng);
        if (now.value != recorded.value) {
          r.outcome = ReplayResult::Outcome::Differs;
          r.differsAt = step;
          r.difference = describeDifference(recorded, now);
          if (r.difference.empty())
            r.difference = "the state differs in a way its parts do not show (digest " + hex(now.value) +
                           ", recorded " + hex(recorded.value) + ")";
          r.digest = now.value;
          return r;
        }
      }
      have = reader.next(rec, error);
    }
    if (o.afterStep && !o.afterStep(eng)) {
      r.outcome = ReplayResult::Outcome::Stopped;
      r.message = "the window was closed";
      return r;
    }
  }
  // What came after the last whole step: the app going away, as it was killed.
  while (isInput()) {
    if (!rec.input.queued()) eng.deliver(rec.input);
    have = reader.next(rec, error);
  }
  if (!error.empty()) return cannot(error);
  r.outcome = ReplayResult::Outcome::Matched;
  r.digest = digestState(eng).value;
  return r;
}

}  // namespace bank
