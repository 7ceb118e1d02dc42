/*
 * Turns a session's header, data files and records into a file of framed blocks, and back again.
 * After a magic text and a format byte, the file is a row of blocks whose payload starts with its
 * kind: H for the header, D for a data file, R for records. Writer::add encodes into a buffer that
 * flush closes as one R block; Reader::open checks the blocks and next decodes one record at a
 * time. Records hold differences from a running state (step, pointer, finger, clock,
 * dictionaries), so add and decode must change together, and records can only be read in order
 * from the first.
 */
#include "session/Session.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/Files.h"
#include "platform/Hash.h"
#include "platform/JsonDoc.h"

namespace bank::session {

namespace {

using json = nlohmann::json;
constexpr char kMagic[] = "TDREC";
// The text's closing zero byte is not part of the file.
constexpr size_t kMagicBytes = 5;
constexpr int kHeaderDepth = 8;  // the header nests two deep
constexpr uint64_t kMaxBlockSteps = 10 * kDigestEvery;
constexpr size_t kMaxHeaderText = 4096;
// The clock a recording may set: 1970 to the end of year 9999, within 18
// hours of UTC, fixed within a year of the run's start.
constexpr long long kMinClock = 0, kMaxClock = 253402300799;
constexpr long long kMaxUtcOffset = 18 * 3600;
constexpr double kMaxClockAt = 366.0 * 24 * 3600;

// Record codes, the low four bits of a record's first byte.
enum Code : uint8_t {
  // The numbers are part of the file format: moving or inserting a name changes what existing
  // recordings mean. The sixteen codes, 0 to 15, fill the four bits, so there is no room for
  // another without a new layout.
  kDown, kMove, kUp, kText, kKey, kFocus, kPause, kResize, kClock, kFetch, kDigest, kAssets, kEnd, kFullscreen,
  kMoveOn,      // a move of the finger of the pointer record before: no finger byte
  kMovePixels,  // the same, by whole pixels (a mouse's)
};

// Only the low 32 bits of the hash are kept.
uint32_t checksum(std::string_view payload) { return uint32_t(contentHash(payload)); }

// The lowest byte goes first whatever the machine's own byte order, so recordings can move between
// platforms. Cursor::u32 and u64 read it back the same way.
void putU32(std::string& b, uint32_t v) {
  for (int k = 0; k < 4; ++k) b += char(v >> (8 * k));
}
void putU64(std::string& b, uint64_t v) {
  for (int k = 0; k < 8; ++k) b += char(v >> (8 * k));
}
// Seven bits to a byte, the lowest first, with the high bit set while more follow. 300 becomes the
// bytes 0xAC 0x02, and a value below 128 takes a single byte.
void putVar(std::string& b, uint64_t v) {
  while (v >= 0x80) {
    b += char(v | 0x80);
    v >>= 7;
  }
  b += char(v);
}
// Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1, -2
// become 0, 1, 2, 3. Cursor::sgn undoes it.
void putSigned(std::string& b, int64_t v) { putVar(b, (uint64_t(v) << 1) ^ uint64_t(v >> 63)); }
void putText(std::string& b, const std::string& s) {
  putVar(b, s.size());
  b += s;
}

// Positions become whole counts of 1/kPointQuantum before any difference is taken. Sums of whole
// numbers stay exact, so rounding does not build up over a long row of moves.
int64_t quantum(float v) { return int64_t(std::llround(double(v) * kPointQuantum)); }

// Reads from one payload; every read checks what is left.
struct Cursor {
  // `at` refers to the owner's offset, so reading moves the owner on. That is how getRef and
  // getEntries, with cursors of their own over the same block, go on where decode's cursor
  // stopped.
  const std::string& b;
  size_t& at;
  bool u8(uint8_t& v) {
    if (at >= b.size()) return false;
    v = uint8_t(b[at++]);
    return true;
  }
  bool u32(uint32_t& v) {
    // The subtraction is unsigned and relies on `at` never passing the end; each read keeps to
    // that by testing before it moves on.
    if (b.size() - at < 4) return false;
    v = 0;
    for (int k = 0; k < 4; ++k) v |= uint32_t(uint8_t(b[at++])) << (8 * k);
    return true;
  }
  bool u64(uint64_t& v) {
    if (b.size() - at < 8) return false;
    v = 0;
    for (int k = 0; k < 8; ++k) v |= uint64_t(uint8_t(b[at++])) << (8 * k);
    return true;
  }
  bool var(uint64_t& v) {
    v = 0;
    // Ten bytes at most, at shifts 0 to 63. A tenth byte that still announces another makes the
    // read fail instead of shifting beyond the type's width.
    for (int shift = 0; shift < 64; shift += 7) {
      uint8_t c;
      if (!u8(c)) return false;
      v |= uint64_t(c & 0x7f) << shift;
      if (!(c & 0x80)) return true;
    }
    return false;
  }
  bool sgn(int64_t& v) {
    uint64_t u;
    if (!var(u)) return false;
    v = int64_t(u >> 1) ^ -int64_t(u & 1);
    return true;
  }
  bool text(std::string& s) {
    uint64_t n;
    // The length is compared with what is left before any byte is copied, so a huge length in a
    // damaged record costs no memory.
    if (!var(n) || n > b.size() - at) return false;
    s.assign(b, at, size_t(n));
    at += size_t(n);
    return true;
  }
};

json headerJson(const Header& h) {
  json j;
  j["format"] = h.format;
  j["game"] = h.game;
  j["seed"] = h.seed;
  j["platform"] = platformName(h.platform);
  j["scene"] = h.scene;
  j["strict"] = h.strict;
  j["screen"] = {h.screen.x, h.screen.y};
  j["clock"] = {{"unix", h.clock}, {"utcOffset", h.utcOffset}, {"at", h.clockAt}};
  j["network"] = int(h.network);
  j["remoteConfig"] = h.remoteConfig;
  // An empty notice is left out, and readHeader takes a missing one as none.
  if (!h.notice.empty()) j["notice"] = h.notice;
  return j;
}

// Our own header nests two deep; a deeper one is not ours.
bool shallow(const std::string& text) {
  // Runs over the raw characters before the parser sees them, so a deeply nested text is refused
  // without being built. Brackets inside strings do not count, and the escape flag keeps a \" from
  // ending a string early.
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kHeaderDepth) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// A header value of the kind and in the range it must be: a header is
// outside input, and a number beyond what it converts to is undefined.
struct HeaderValues {
  // The caller's own error text: a check that fails leaves its message there, and the caller has
  // only to return false.
  std::string& error;
  const json* at(const json& obj, const char* key) {
    if (!obj.is_object() || !obj.contains(key)) {
      error = std::string("the header has no \"") + key + "\"";
      return nullptr;
    }
    return &obj[key];
  }
  bool bad(const char* key, const std::string& what) {
    error = std::string("the header's \"") + key + "\": " + what;
    return false;
  }
  template <class T>
  bool whole(const json& obj, const char* key, long long lo, long long hi, T& out) {
    long long v = 0;
    const json* x = at(obj, key);
    if (!x) return false;
    // The range is checked on the long long, before the cast to T, so lo and hi must fit T.
    if (!wholeIn(*x, lo, hi, v)) return bad(key, rangeProblem(double(lo), double(hi), true));
    out = T(v);
    return true;
  }
  bool number(const json& obj, const char* key, double lo, double hi, double& out) {
    const json* x = at(obj, key);
    if (!x) return false;
    if (!numberIn(*x, lo, hi, out)) return bad(key, rangeProblem(lo, hi, false));
    return true;
  }
  bool text(const json& obj, const char* key, std::string& out) {
    const json* x = at(obj, key);
    if (!x) return false;
    if (!x->is_string() || x->get_ref<const std::string&>().size() > kMaxHeaderText)
      return bad(key, "expected a text of at most " + std::to_string(kMaxHeaderText) + " characters");
    out = x->get<std::string>();
    return true;
  }
};

bool readHeader(const std::string& text, Header& h, std::string& error) {
  if (!shallow(text)) return error = "the header nests too deep", false;
  // With exceptions switched off, a text that does not parse gives a discarded value, which is no
  // object and so ends at the next line.
  json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return error = "the header is not one JSON object", false;
  HeaderValues v{error};
  std::string platform;
  double sw = 0, sh = 0;
  const json* screen = v.at(j, "screen");
  const json* clock = v.at(j, "clock");
  const json* seed = v.at(j, "seed");
  const json* strict = v.at(j, "strict");
  // The four pointers are tested together before any is dereferenced. When several keys are
  // missing, the message names the last one looked up.
  if (!screen || !clock || !seed || !strict) return false;
  if (!v.whole(j, "format", 0, 255, h.format) || !v.text(j, "game", h.game) || !v.text(j, "platform", platform) ||
      !v.text(j, "scene", h.scene) || !v.text(j, "remoteConfig", h.remoteConfig))
    return false;
  // Any 64-bit seed: the one number beyond what wholeIn reads.
  if (seed->is_number_unsigned()) h.seed = seed->get<uint64_t>();
  else if (seed->is_number_integer() && seed->get<int64_t>() >= 0) h.seed = uint64_t(seed->get<int64_t>());
  else return v.bad("seed", "expected a whole number from 0 to 18446744073709551615");
  if (!parsePlatform(platform, h.platform)) return error = "an unknown platform", false;
  if (!strict->is_boolean()) return v.bad("strict", "expected true or false");
  h.strict = strict->get<bool>();
  // A scene of the build list is a plain name; a path is not of a recording.
  if (h.scene.empty() || h.scene[0] == '.' || h.scene.find_first_of("/\\") != std::string::npos)
    return error = "the header's first scene \"" + h.scene.substr(0, 64) + "\" is not a scene name", false;
  if (!screen->is_array() || screen->size() != 2 || !numberIn((*screen)[0], 1, 65536, sw) ||
      !numberIn((*screen)[1], 1, 65536, sh))
    return error = "the screen's size is out of range", false;
  // Both sides were checked to lie from 1 to 65536, so narrowing them to float is well defined.
  h.screen = {float(sw), float(sh)};
  if (!v.whole(*clock, "unix", kMinClock, kMaxClock, h.clock) ||
      !v.whole(*clock, "utcOffset", -kMaxUtcOffset, kMaxUtcOffset, h.utcOffset) ||
      !v.number(*clock, "at", 0, kMaxClockAt, h.clockAt))
    return false;
  int net = 0;
  // Checked as a plain number first, so only 0, 1 or 2 is ever cast to Reachability.
  if (!v.whole(j, "network", 0, 2, net)) return false;
  h.network = Reachability(net);
  return !j.contains("notice") || v.text(j, "notice", h.notice);
}

// A data file: its name, then its bytes as they were (a damaged file is
// no text at all).
bool readDataFile(const std::string& payload, Header& h, std::string& error) {
  // Starts at 1 to pass over the block's kind byte, D.
  size_t at = 1;
  Cursor c{payload, at};
  std::string name;
  if (!c.text(name)) return error = "a data file's block is cut short", false;
  // The name is later joined to a data folder's path, so it must be one plain component: no
  // separator of either kind, and neither "." nor "..".
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos || name == "." ||
      name == "..")
    return error = "the recording names a data file outside the data folder", false;
  // All that follows the name is the content, with no length of its own because the block's length
  // ends it. An empty rest is an empty file, and a name that comes twice keeps its last content.
  h.data[name] = payload.substr(at);
  return true;
}

}  // namespace

// ---- writing ----

Writer::~Writer() { close(); }

bool Writer::open(const std::string& file, const Header& h, size_t maxBytes, std::string& error) {
  // A recording still open on this writer is closed first, so its descriptor does not leak.
  close();
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) return error = "cannot create " + file + ": " + std::strerror(errno), false;
  maxBytes_ = maxBytes;
  std::string start(kMagic, kMagicBytes);
  start += char(kFormat);
  // The same framing writeBlock gives: length, payload, checksum. The length counts the payload
  // alone, so a payload of 10 bytes takes 18 in the file.
  auto frame = [](std::string& out, const std::string& payload) {
    putU32(out, uint32_t(payload.size()));
    out += payload;
    putU32(out, checksum(payload));
  };
  // The replace handler puts a substitute character where a text is not valid UTF-8; by default
  // dump would throw there.
  frame(start, "H" + headerJson(h).dump(-1, ' ', false, json::error_handler_t::replace));
  for (auto& [name, bytes] : h.data) {
    std::string payload = "D";
    putText(payload, name);
    frame(start, payload + bytes);
  }
  // The header and data files go out in one write, and a short one counts as a failure: without a
  // whole header the reader refuses the file.
  if (::write(fd_, start.data(), start.size()) != ssize_t(start.size())) {
    error = "cannot write " + file + ": " + std::strerror(errno);
    close();
    return false;
  }
  // The start counts towards the size limit that writeBlock keeps.
  bytes_ = start.size();
  base_ = 0;
  pointX_ = pointY_ = 0;
  finger_ = 0;
  // Clock records are differences from the one before, and the first is a difference from the
  // header's clock. Reader::rewind starts from the same values.
  clock_ = h.clock;
  offset_ = h.utcOffset;
  return true;
}

void Writer::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

// Writes 0 and the text itself the first time, later only its number plus one. The first text gets
// number 0 and comes back as 1, the second as 2, which leaves 0 free to mean new.
void Writer::putRef(std::map<std::string, uint64_t>& dict, const std::string& s) {
  auto it = dict.find(s);
  if (it != dict.end()) {
    putVar(buf_, it->second + 1);
    return;
  }
  putVar(buf_, 0);
  putText(buf_, s);
  dict.emplace(s, dict.size());
}

// Each entry: its name as a step from the one before in the dictionary (or
// the name itself when new), whether it is gone, and which of its four
// bytes changed, then those bytes.
void Writer::putEntries(std::map<std::string, Named>& dict,
                        const std::vector<std::pair<std::string, std::optional<uint32_t>>>& list) {
  // The reader rebuilds this dictionary from the entries alone, so numbers are given in the order
  // names are first written, without gaps.
  putVar(buf_, list.size());
  int64_t prev = -1;
  for (auto& [name, v] : list) {
    auto it = dict.find(name);
    bool fresh = it == dict.end();
    if (fresh) it = dict.emplace(name, Named{dict.size(), 0}).first;
    Named& n = it->second;
    // Exclusive-or with the last value shows which bytes changed. From 0x11223344 to 0x11223355
    // only the lowest differs, so the mask is 1 and one byte follows. A new name is compared with
    // 0, and an entry that is gone has no mask.
    unsigned mask = 0;
    if (v)
      for (int k = 0; k < 4; ++k)
        if (((*v ^ n.last) >> (8 * k)) & 0xff) mask |= 1u << k;
    // Names that come in dictionary order give 0. After number 4, number 5 gives 0 and number 2
    // gives -3, which zig folds to 5.
    int64_t step = fresh ? 0 : int64_t(n.id) - prev - 1;
    uint64_t zig = (uint64_t(step) << 1) ^ uint64_t(step >> 63);
    // Bit 0 says gone, bits 1 to 4 are the mask, bit 5 says new, and the step starts at bit 6. A
    // known name that is next in order with only its lowest byte changed gives 2: one byte for the
    // code and one for the value.
    putVar(buf_, zig << 6 | uint64_t(fresh) << 5 | mask << 1 | (v ? 0 : 1));
    if (fresh) putText(buf_, name);
    for (int k = 0; k < 4; ++k)
      if (mask & (1u << k)) buf_ += char(*v >> (8 * k));
    // An entry that is gone keeps its old value here, and the reader does likewise, so if it
    // returns, the difference is taken from the same number on both sides.
    if (v) n.last = *v;
    prev = int64_t(n.id);
  }
}

// Encodes into buf_ alone; nothing reaches the file until flush. Since each record moves the
// running state on, records have to be added in the order they happened. Once the writer is full,
// further ones are dropped.
void Writer::add(const Record& r) {
  if (full_) return;
  uint8_t code = kEnd;
  const InputEvent& e = r.input;
  switch (r.type) {
    case Record::Type::Digest: code = kDigest; break;
    case Record::Type::Assets: code = kAssets; break;
    case Record::Type::End: code = kEnd; break;
    case Record::Type::Input:
      switch (e.kind) {
        case InputKind::Down: code = kDown; break;
        case InputKind::Move: {
          // Picks the shortest form of a move. Another finger than the last needs kMove, which
          // names it; the same finger takes kMovePixels when both differences are whole pixels,
          // and kMoveOn otherwise.
          int64_t dx = quantum(e.screen.x) - pointX_, dy = quantum(e.screen.y) - pointY_;
          bool whole = dx % int64_t(kPointQuantum) == 0 && dy % int64_t(kPointQuantum) == 0;
          code = e.finger != finger_ ? kMove : whole ? kMovePixels : kMoveOn;
          break;
        }
        case InputKind::Up: code = kUp; break;
        case InputKind::Text: code = kText; break;
        case InputKind::KeyPress: code = kKey; break;
        case InputKind::Focus: code = kFocus; break;
        case InputKind::Pause: code = kPause; break;
        case InputKind::Resize: code = kResize; break;
        case InputKind::Clock: code = kClock; break;
        case InputKind::Fetch: code = kFetch; break;
        case InputKind::Fullscreen: code = kFullscreen; break;
      }
  }
  // Steps do not run backwards: a record stamped earlier than the one before is stored at that
  // one's step.
  uint64_t delta = r.step > base_ ? r.step - base_ : 0;
  base_ += delta;
  // The upper four bits hold the steps since the last record. 0 to 14 fit as they are; 15
  // announces a further number that adds to it, so 20 is written as 15 and then 5.
  buf_ += char(code | (std::min<uint64_t>(delta, 15) << 4));
  if (delta >= 15) putVar(buf_, delta - 15);
  switch (code) {
    case kDown:
    case kMove:
    case kUp:
    case kMoveOn:
    case kMovePixels: {
      int64_t x = quantum(e.screen.x), y = quantum(e.screen.y);
      // The finger passes through uint32_t so that a negative one takes at most five bytes; decode
      // turns it back into the same int.
      if (code != kMoveOn && code != kMovePixels) putVar(buf_, uint64_t(uint32_t(e.finger)));
      finger_ = e.finger;
      int64_t unit = code == kMovePixels ? int64_t(kPointQuantum) : 1;
      // The division is exact: kMovePixels was chosen only where both differences are multiples of
      // the unit.
      putSigned(buf_, (x - pointX_) / unit);
      putSigned(buf_, (y - pointY_) / unit);
      // Keeps the rounded position, the one the reader arrives at, and not the event's float;
      // otherwise the two sides would drift apart.
      pointX_ = x;
      pointY_ = y;
      break;
    }
    case kText: putText(buf_, e.text); break;
    case kKey: buf_ += char(e.key); break;
    case kFocus:
    case kPause:
    case kFullscreen: buf_ += char(e.on); break;
    case kResize:
      // Negative sizes become 0 first, because converting a negative float to an unsigned number
      // is undefined. Fractions of a pixel are dropped.
      putVar(buf_, uint64_t(std::max(0.0f, e.screen.x)));
      putVar(buf_, uint64_t(std::max(0.0f, e.screen.y)));
      break;
    case kClock:
      putSigned(buf_, e.number - clock_);
      putSigned(buf_, int64_t(e.offset) - offset_);
      clock_ = e.number;
      offset_ = e.offset;
      break;
    case kFetch:
      putVar(buf_, uint64_t(e.number));
      buf_ += char(e.on);
      putRef(documents_, e.text);  // a polled document comes again and again
      putText(buf_, e.error);
      break;
    case kDigest:
    case kEnd: {
      const DigestChange& d = r.digest;
      putU64(buf_, d.value);
      // Bit 0 says a scene follows, bit 1 a time scale; decode reads the two in this order.
      buf_ += char((d.scene ? 1 : 0) | (d.timeScale ? 2 : 0));
      if (d.scene) putText(buf_, *d.scene);
      if (d.timeScale) {
        // The float's bits are copied as they are, so the scale comes back exactly, with no
        // rounding through text.
        uint32_t bits;
        std::memcpy(&bits, &*d.timeScale, 4);
        putU32(buf_, bits);
      }
      // Three dictionaries, each with numbers of its own. Their order here has to match the
      // getEntries calls in decode.
      putEntries(paths_, d.drawn);
      putEntries(keys_, d.store);
      putEntries(files_, d.files);
      break;
    }
    case kAssets: putU64(buf_, r.assets); break;
  }
}

bool Writer::writeBlock(const std::string& payload) {
  std::string block;
  putU32(block, uint32_t(payload.size()));
  block += payload;
  putU32(block, checksum(payload));
  // A block that would pass the limit is not begun, so the file still ends on a whole block. With
  // a limit of 1000 and 990 bytes written, a payload of 2 just fits with its 8 bytes of framing,
  // and one of 3 does not.
  if (bytes_ + block.size() > maxBytes_) {
    // Stays set: later records build on the dictionaries and differences of the lost block and
    // could not be decoded without it.
    full_ = true;
    return false;
  }
  // One write: a kill leaves the block whole or torn at the end, which a
  // reader drops.
  size_t done = 0;
  while (done < block.size()) {
    ssize_t w = ::write(fd_, block.data() + done, block.size() - done);
    // A signal that interrupts the call before anything is written is no failure, so the write is
    // tried again; after a partial write the loop goes on from `done`.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      full_ = true;  // the disk refused it: the rest would not read anyway
      return false;
    }
    done += size_t(w);
  }
  bytes_ += block.size();
  return true;
}

bool Writer::flush(uint64_t step, bool sync) {
  if (fd_ < 0 || full_) return false;
  std::string payload = "R";
  // The block names the step it reaches, which may be later than its last record's. That is how
  // steps without any input still get replayed.
  putVar(payload, step);
  payload += buf_;
  // The records leave the buffer even if the write then fails. Nothing is added after that, since
  // writeBlock has set full_.
  buf_.clear();
  if (!writeBlock(payload)) return false;
  if (sync) ::fsync(fd_);
  return true;
}

// ---- reading ----

bool Reader::open(const std::string& file, std::string& error) {
  *this = Reader();
  std::string bytes;
  ReadFailure why = ReadFailure::None;
  if (!readFile(file, bytes, &why, kMaxFileBytes)) {
    error = why == ReadFailure::TooLarge ? "the file is larger than a recording can be" : "the file " + describe(why);
    return false;
  }
  // One byte more than the magic text is required, so that the format byte read next is there.
  if (bytes.size() < kMagicBytes + 1 || bytes.compare(0, kMagicBytes, kMagic) != 0)
    return error = "not a recording of this game", false;
  if (uint8_t(bytes[kMagicBytes]) != kFormat)
    return error = "a recording in format " + std::to_string(int(uint8_t(bytes[kMagicBytes]))) +
                   ", which this version does not read",
           false;
  size_t at = kMagicBytes + 1;
  bool haveHeader = false;
  while (at < bytes.size()) {
    size_t start = at;
    Cursor c{bytes, at};
    uint32_t n = 0, sum = 0;
    // The rest must hold the payload and its checksum. The sum is made in size_t, where adding 4
    // cannot wrap a 32-bit length round to a small one.
    if (!c.u32(n) || n == 0 || n > kMaxBlockBytes || bytes.size() - at < size_t(n) + 4) {
      // A torn or damaged block ends the reading but not the open: the blocks before it stand, and
      // cutOff_ keeps the reason for whoever asks. Problems in the header or a data file fail the
      // whole open instead.
      cutOff_ = "it ends inside a block at byte " + std::to_string(start);
      break;
    }
    std::string payload = bytes.substr(at, n);
    at += n;
    // Cannot fail, as the length test above counted these four bytes.
    c.u32(sum);
    if (sum != checksum(payload)) {
      cutOff_ = "the block at byte " + std::to_string(start) + " is damaged";
      break;
    }
    if (!haveHeader) {
      // The first block must be the header: the records' clock differences start from its values.
      if (payload[0] != 'H') return error = "the recording has no header", false;
      if (!readHeader(payload.substr(1), header_, error)) return false;
      haveHeader = true;
      continue;
    }
    if (payload[0] == 'D') {
      if (!readDataFile(payload, header_, error)) return false;
      continue;
    }
    if (payload[0] != 'R') continue;  // a kind of block this version does not know
    size_t p = 1;
    Cursor pc{payload, p};
    uint64_t step = 0;
    // Blocks close at least every digest: one that leaps far ahead (a
    // replay that would run for days) is not of a recording.
    if (!pc.var(step) || step < lastStep_ || step - lastStep_ > kMaxBlockSteps) {
      cutOff_ = "the block at byte " + std::to_string(start) + " is out of order";
      break;
    }
    if (step > kMaxSteps) {
      // 216000 steps make an hour: 60 a second for 3600 seconds.
      cutOff_ = "a replay plays at most " + std::to_string(kMaxSteps / 216000) + " hours";
      break;
    }
    lastStep_ = step;
    // Only the records are kept; the kind byte and the step in front of them have done their work.
    blocks_.push_back(payload.substr(p));
  }
  if (!haveHeader) return error = "the recording has no header", false;
  // Each 60 steps of a session take a digest of a dozen bytes or more: a
  // file that asks for many more steps than its bytes hold is not one.
  if (lastStep_ > kStepsPerByte * bytes.size())
    return error = "it asks for " + std::to_string(lastStep_) + " steps, more than a recording of " +
                   std::to_string(bytes.size()) + " bytes holds",
           false;
  // One pass over the records: they all read, and the assets' digest and
  // the end are known before a replay starts.
  rewind();
  Record r;
  while (next(r, error)) {
    if (r.type == Record::Type::Assets) assets_ = r.assets;
    if (r.type == Record::Type::End) ended_ = true;
  }
  // Unlike a torn end, a record that does not decode inside a block whose checksum matched fails
  // the open.
  if (!error.empty()) return false;
  // The pass above used up the records and filled the dictionaries, so the reader goes back for
  // the caller to start at the first record.
  rewind();
  return true;
}

// Puts back all that decode carries from record to record. The dictionaries must be emptied too,
// because decoding the records again adds each name again, and old entries would shift the
// numbers. It needs the header already read, for the clock.
void Reader::rewind() {
  block_ = at_ = 0;
  base_ = 0;
  pointX_ = pointY_ = 0;
  finger_ = 0;
  clock_ = header_.clock;
  offset_ = header_.utcOffset;
  paths_.clear();
  keys_.clear();
  files_.clear();
  documents_.clear();
}

bool Reader::getRef(std::vector<std::string>& dict, std::string& out, std::string& error) {
  Cursor c{blocks_[block_], at_};
  uint64_t ref;
  // False without a message means the bytes ran out; next then supplies the text "a record is cut
  // short".
  if (!c.var(ref)) return false;
  if (ref == 0) {
    if (!c.text(out)) return false;
    dict.push_back(out);
    return true;
  }
  if (ref > dict.size()) return error = "a reference to nothing", false;
  out = dict[size_t(ref - 1)];
  return true;
}

bool Reader::getEntries(std::vector<Named>& dict, std::vector<std::pair<std::string, std::optional<uint32_t>>>& out,
                        std::string& error) {
  Cursor c{blocks_[block_], at_};
  uint64_t n;
  // An entry takes at least one byte, so a count above the block's size cannot be right and is
  // refused before the loop.
  if (!c.var(n) || n > blocks_[block_].size()) return false;
  out.clear();
  int64_t prev = -1;
  for (uint64_t k = 0; k < n; ++k) {
    uint64_t code;
    if (!c.var(code)) return false;
    // The parts of the code word that Writer::putEntries packs: 32 is bit 5, the mark of a new
    // name.
    bool gone = code & 1, fresh = code & 32;
    unsigned mask = unsigned(code >> 1) & 15;
    uint64_t zig = code >> 6;
    int64_t step = int64_t(zig >> 1) ^ -int64_t(zig & 1);
    size_t id;
    if (fresh) {
      Named named;
      if (!c.text(named.name)) return false;
      dict.push_back(std::move(named));
      id = dict.size() - 1;
    } else {
      // Reverses the writer's step: after number 4, a step of -3 leads to 2. The step has at most
      // 57 bits and a sign, so the sum cannot overflow before the range test.
      int64_t want = prev + 1 + step;
      if (want < 0 || uint64_t(want) >= dict.size()) return error = "a reference to nothing", false;
      id = size_t(want);
    }
    Named& e = dict[id];
    std::optional<uint32_t> v;
    if (!gone) {
      // Starts from the last value and replaces only the bytes named in the mask: 0x11223344 with
      // mask 1 and the byte 0x55 gives 0x11223355.
      uint32_t value = e.last;
      for (int b = 0; b < 4; ++b) {
        if (!(mask & (1u << b))) continue;
        uint8_t byte;
        if (!c.u8(byte)) return false;
        value = (value & ~(0xffu << (8 * b))) | uint32_t(byte) << (8 * b);
      }
      e.last = value;
      v = value;
    }
    out.emplace_back(e.name, v);
    prev = int64_t(id);
  }
  return true;
}

bool Reader::next(Record& r, std::string& error) {
  // Cleared on every call, so that false with an empty error means the end of the records, and
  // false with a text means damage.
  error.clear();
  // A loop and not a single test, because a block may hold no records at all, only the step it
  // reaches.
  while (block_ < blocks_.size() && at_ >= blocks_[block_].size()) {
    ++block_;
    at_ = 0;
  }
  if (block_ >= blocks_.size()) return false;
  if (!decode(r, error)) {
    if (error.empty()) error = "a record is cut short";
    error = "the recording is damaged near step " + std::to_string(base_) + ": " + error;
    return false;
  }
  return true;
}

bool Reader::decode(Record& r, std::string& error) {
  const std::string& b = blocks_[block_];
  Cursor c{b, at_};
  uint8_t first;
  if (!c.u8(first)) return false;
  // The other half of Writer::add's step: 15 in the upper bits means a further number is added, so
  // 15 followed by 5 gives 20 steps.
  uint64_t delta = first >> 4;
  if (delta == 15) {
    uint64_t more;
    if (!c.var(more) || more > (uint64_t(1) << 40)) return false;
    delta += more;
  }
  base_ += delta;
  // Clears what the caller's last record left behind. The input cases below set no type and rely
  // on a fresh Record being an Input.
  r = Record();
  r.step = base_;
  InputEvent& e = r.input;
  uint8_t code = first & 15;
  switch (code) {
    case kDown:
    case kMove:
    case kUp:
    case kMoveOn:
    case kMovePixels: {
      e.kind = code == kDown ? InputKind::Down : code == kUp ? InputKind::Up : InputKind::Move;
      // kMoveOn and kMovePixels carry no finger, so the last one stands in. It goes through
      // uint32_t as in the writer: -1 travels as 4294967295 and comes back as -1.
      uint64_t finger = uint64_t(uint32_t(finger_));
      int64_t dx, dy;
      bool own = code != kMoveOn && code != kMovePixels;
      if ((own && !c.var(finger)) || !c.sgn(dx) || !c.sgn(dy) || finger > 0xffffffffu) return false;
      // A point far off any screen is not of a recording (and would not fit).
      int64_t unit = code == kMovePixels ? int64_t(kPointQuantum) : 1, far = int64_t(1) << 40;
      // Tests d by itself first, so the product with the unit is formed only for a bounded d; then
      // the new position must stay within the same bounds.
      auto within = [&](int64_t d, int64_t at) { return d >= -far && d <= far && at + d * unit >= -far && at + d * unit <= far; };
      if (!within(dx, pointX_) || !within(dy, pointY_)) return false;
      e.finger = int(uint32_t(finger));
      finger_ = e.finger;
      pointX_ += dx * unit;
      pointY_ += dy * unit;
      e.screen = {float(double(pointX_) / kPointQuantum), float(double(pointY_) / kPointQuantum)};
      break;
    }
    case kText:
      e.kind = InputKind::Text;
      if (!c.text(e.text)) return false;
      break;
    case kKey: {
      e.kind = InputKind::KeyPress;
      uint8_t k;
      // Key::Other is the highest value accepted; a larger byte is refused before the cast.
      if (!c.u8(k) || k > uint8_t(Key::Other)) return false;
      e.key = Key(k);
      break;
    }
    case kFocus:
    case kPause:
    case kFullscreen: {
      e.kind = code == kFocus ? InputKind::Focus : code == kPause ? InputKind::Pause : InputKind::Fullscreen;
      uint8_t on;
      if (!c.u8(on)) return false;
      e.on = on != 0;
      break;
    }
    case kResize: {
      e.kind = InputKind::Resize;
      uint64_t w, h;
      // The same upper bound that readHeader sets for the first screen, though 0 is allowed here.
      if (!c.var(w) || !c.var(h) || w > 65536 || h > 65536) return false;
      e.screen = {float(w), float(h)};
      break;
    }
    case kClock: {
      e.kind = InputKind::Clock;
      int64_t dt, doff;
      if (!c.sgn(dt) || !c.sgn(doff)) return false;
      // Within the header's ranges, checked before the sum: beyond them it
      // is not of a recording (and the sum could overflow).
      if (dt < kMinClock - clock_ || dt > kMaxClock - clock_ || doff < -kMaxUtcOffset - offset_ ||
          doff > kMaxUtcOffset - offset_)
        return error = "a clock out of range", false;
      clock_ += dt;
      offset_ += doff;
      e.number = clock_;
      e.offset = int32_t(offset_);
      break;
    }
    case kFetch: {
      e.kind = InputKind::Fetch;
      uint64_t number;
      uint8_t ok;
      // The chain stops at the first failure and fixes the order of the fields: number, flag,
      // document, error text. It has to stay the order Writer::add uses.
      if (!c.var(number) || !c.u8(ok) || !getRef(documents_, e.text, error) || !c.text(e.error)) return false;
      e.number = int64_t(number);
      e.on = ok != 0;
      break;
    }
    case kDigest:
    case kEnd: {
      r.type = code == kDigest ? Record::Type::Digest : Record::Type::End;
      DigestChange& d = r.digest;
      uint8_t flags;
      if (!c.u64(d.value) || !c.u8(flags)) return false;
      // Without its flag the field stays an empty optional, which means unchanged and not blank.
      if (flags & 1) {
        std::string scene;
        if (!c.text(scene)) return false;
        d.scene = scene;
      }
      if (flags & 2) {
        uint32_t bits;
        if (!c.u32(bits)) return false;
        float f;
        std::memcpy(&f, &bits, 4);
        d.timeScale = f;
      }
      if (!getEntries(paths_, d.drawn, error) || !getEntries(keys_, d.store, error) ||
          !getEntries(files_, d.files, error))
        return false;
      break;
    }
    case kAssets:
      r.type = Record::Type::Assets;
      if (!c.u64(r.assets)) return false;
      break;
    default: return error = "a record of an unknown kind", false;
  }
  return true;
}

// ---- whole files ----

bool readAll(const std::string& file, Header& h, std::vector<Record>& records, std::string& error) {
  Reader r;
  if (!r.open(file, error)) return false;
  h = r.header();
  records.clear();
  Record rec;
  while (r.next(rec, error)) records.push_back(rec);
  // The loop ends both at the last record and on damage; an empty error means all of them were
  // read.
  return error.empty();
}

bool writeAll(const std::string& file, const Header& h, const std::vector<Record>& records, uint64_t lastStep,
              std::string& error) {
  Writer w;
  if (!w.open(file, h, kMaxFileBytes, error)) return false;
  uint64_t flushed = 0;
  for (auto& r : records) {
    w.add(r);
    // A block is closed at each digest, as the reader refuses one that leaps more than
    // kMaxBlockSteps beyond the block before.
    if (r.type == Record::Type::Digest || r.type == Record::Type::End) {
      if (!w.flush(r.step, false)) return error = "cannot write " + file, false;
      flushed = r.step;
    }
  }
  // Covers what comes after the last digest. With that digest at step 600 and lastStep 630, a
  // block is written even without records, so the reader learns of the 30 further steps. It is
  // skipped when nothing is pending and no step is missing.
  if ((w.pending() || lastStep > flushed) && !w.flush(lastStep, true)) return error = "cannot write " + file, false;
  return true;
}

uint64_t assetFolderDigest(const std::string& root) {
  Fnv64 h;
  if (root.empty()) {
    // With no folder to walk, the game's version stands for the assets packed with it.
    h.text("package " BANK_VERSION);
    return h.value;
  }
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
       !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), root, ec).generic_string());
  // Directories are walked in no fixed order, so the names are sorted; otherwise the same assets
  // could give different digests.
  std::sort(files.begin(), files.end());
  for (auto& f : files) {
    std::string bytes;
    readFile(joinPath(root, f), bytes);
    // The name, relative to the root and with forward slashes, is hashed along with the content.
    // Renaming a file changes the digest, while moving the whole folder elsewhere does not.
    h.text(f);
    h.u64(contentHash(bytes));
  }
  return h.value;
}

}  // namespace bank::session
