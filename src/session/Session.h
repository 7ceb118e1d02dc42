#pragma once
// A recorded session. The header holds everything a run depends on besides
// its inputs: the game's version, the seed, the platform, the first scene,
// the screen, the clock, the network, where the remote settings come from,
// the data folder's files as they were at the start; then come every input
// the engine consumed with the step that consumed it, the digest of the
// asset folder, and every 60 steps a digest of the state (the session's
// end has one too).
//
// The file is "TDREC" and a format byte, then blocks, each written in one
// append: a 32-bit length, the payload, a 32-bit checksum of the payload.
// The header (JSON) and each data file (its bytes) have a block of their
// own, written with the first append. A block of records names the last step it completes, so a recording cut
// off by a kill (its last block torn) replays up to the last step of its
// last whole block. Pointer moves are stored as steps of 1/16 pixel from
// the point before, steps as counts from the record before, paths, keys
// and fetched documents once each, and of a digest's drawn things, keys and
// files only the bytes that changed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/Device.h"
#include "session/StateDigest.h"

namespace bank::session {

constexpr int kFormat = 2;
constexpr uint64_t kDigestEvery = 60;  // steps
constexpr size_t kMaxFileBytes = size_t(64) << 20;  // the most a reader takes
constexpr size_t kMaxBlockBytes = size_t(16) << 20;
// The most a replay plays: a day of play (at 60 steps a second), and no more
// steps than the file's bytes can hold (a digest of a dozen bytes or more
// every 60 steps).
constexpr uint64_t kMaxSteps = uint64_t(24) * 3600 * 60;
constexpr uint64_t kStepsPerByte = 8;
// In the crash log, the black box's note on an error names the recording:
// "error at step N <kRecordingNote> FILE: ...".
constexpr const char* kRecordingNote = "of the session recorded in";

struct Header {
  int format = kFormat;
  std::string game;  // the game's version
  uint64_t seed = 1;
  Platform platform = Platform::Android;
  std::string scene;  // the first scene
  bool strict = false;
  Vec2 screen{1920, 1080};
  // The clock read `clock` Unix seconds at real time `clockAt`, local time
  // `utcOffset` seconds ahead of UTC.
  int64_t clock = 0;
  int32_t utcOffset = 0;
  double clockAt = 0;
  Reachability network = Reachability::LocalNetwork;
  std::string remoteConfig;  // the address, without credentials or query
  std::string notice;        // shown on screen as the session started (a toast), if any
  std::map<std::string, std::string> data;  // data-folder files at the start, by name
};

struct Record {
  enum class Type : uint8_t { Input, Digest, Assets, End };
  Type type = Type::Input;
  uint64_t step = 0;
  InputEvent input;      // Input
  DigestChange digest;   // Digest, End: the state after the step
  uint64_t assets = 0;   // Assets: the asset folder's digest
};

class Writer {
 public:
  Writer() = default;
  ~Writer();
  Writer(const Writer&) = delete;
  // Creates `file` with its header; nothing is written past `maxBytes`.
  bool open(const std::string& file, const Header& h, size_t maxBytes, std::string& error);
  void add(const Record& r);
  // What was added since, as one block that completes `step`; `sync`: on
  // the disk before it returns. False once the file cannot take more.
  bool flush(uint64_t step, bool sync);
  void close();
  bool full() const { return full_; }
  bool pending() const { return !buf_.empty(); }  // records added since the last block
  size_t bytes() const { return bytes_; }

 private:
  struct Named {
    uint64_t id;
    uint32_t last;  // the value it had last
  };
  void putRef(std::map<std::string, uint64_t>& dict, const std::string& s);
  void putEntries(std::map<std::string, Named>& dict,
                  const std::vector<std::pair<std::string, std::optional<uint32_t>>>& list);
  bool writeBlock(const std::string& payload);
  int fd_ = -1;
  size_t maxBytes_ = 0, bytes_ = 0;
  bool full_ = false;
  std::string buf_;
  uint64_t base_ = 0;  // the step of the record before
  int64_t pointX_ = 0, pointY_ = 0, clock_ = 0, offset_ = 0;
  int finger_ = 0;
  std::map<std::string, Named> paths_, keys_, files_;
  std::map<std::string, uint64_t> documents_;
};

class Reader {
 public:
  // Reads and checks the whole file: false with `error` when it is not a
  // recording this game can read.
  bool open(const std::string& file, std::string& error);
  const Header& header() const { return header_; }
  uint64_t lastStep() const { return lastStep_; }
  bool ended() const { return ended_; }          // the session's end was recorded
  const std::string& cutOff() const { return cutOff_; }  // why the whole blocks stop early, if they do
  std::optional<uint64_t> assets() const { return assets_; }
  // The records in order; false at the end, or with `error` when one
  // cannot be read.
  bool next(Record& r, std::string& error);
  void rewind();

 private:
  bool decode(Record& r, std::string& error);
  struct Named {
    std::string name;
    uint32_t last = 0;
  };
  bool getRef(std::vector<std::string>& dict, std::string& out, std::string& error);
  bool getEntries(std::vector<Named>& dict, std::vector<std::pair<std::string, std::optional<uint32_t>>>& out,
                  std::string& error);
  Header header_;
  std::vector<std::string> blocks_;  // record payloads, their block type and step taken off
  uint64_t lastStep_ = 0;
  bool ended_ = false;
  std::string cutOff_;
  std::optional<uint64_t> assets_;
  // The cursor.
  size_t block_ = 0, at_ = 0;
  uint64_t base_ = 0;
  int64_t pointX_ = 0, pointY_ = 0, clock_ = 0, offset_ = 0;
  int finger_ = 0;
  std::vector<Named> paths_, keys_, files_;
  std::vector<std::string> documents_;
};

// A whole recording at once (tools and tests).
bool readAll(const std::string& file, Header& h, std::vector<Record>& records, std::string& error);
// Writes `records` in blocks that end at each digest; the last completes `lastStep`.
bool writeAll(const std::string& file, const Header& h, const std::vector<Record>& records, uint64_t lastStep,
              std::string& error);

// Every file under the asset root, by its path and content. An empty root
// (the app package) gives the digest of the game's version.
uint64_t assetFolderDigest(const std::string& root);

}  // namespace bank::session
