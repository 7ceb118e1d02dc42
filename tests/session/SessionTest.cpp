// The recording file and the state digest: every kind of record comes back
// as it was written; a file that is not a whole recording is read as far as
// it is whole, or refused; the digest sees what a player would, and names
// where two states part.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Effects.h"
#include "platform/Hash.h"
#include "session/Session.h"
#include "session/SessionRecorder.h"
#include "session/StateDigest.h"
#include "support/Play.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;
using session::Record;

// Recordings are written into a temporary folder, read back and compared field by field; files put
// together from bytes then show what the reader refuses and where it stops. The small builders
// make records and a header for the writer, while var(), zigzag() and block() encode the same
// format without it, so that a test can form blocks the writer would not. The digest tests take a
// StateDigest before and after a change, or fill two by hand, and compare them. A Folder deletes
// its directory and all that is in it when the test ends.
struct Folder {
  std::string path;
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "bank-session-XXXXXX").string();
    // mkdtemp() writes the unique name over the X's in place, so it needs the string's own buffer
    // and tmpl holds the final path afterwards.
    path = mkdtemp(tmpl.data()) ? tmpl : "";
  }
  ~Folder() { fs::remove_all(path); }
  std::string file(const std::string& name) const { return path + "/" + name; }
};

Record input(uint64_t step, InputEvent e) {
  Record r;
  r.step = step;
  r.input = std::move(e);
  return r;
}

InputEvent event(InputKind k, int finger = 0, Vec2 p = {}) { return InputEvent(k, finger, p); }

// Sets the fields that event() has no parameter for; as it takes and returns a value, it can stand
// inside an initialiser list.
InputEvent with(InputEvent e, const std::function<void(InputEvent&)>& set) {
  set(e);
  return e;
}

// An End record carries a digest too, so the type is a parameter.
Record digest(uint64_t step, DigestChange d, Record::Type type = Record::Type::Digest) {
  Record r;
  r.type = type;
  r.step = step;
  r.digest = std::move(d);
  return r;
}

session::Header header() {
  session::Header h;
  h.game = BANK_VERSION;
  // The top bit is set: this is 9223372036854775809, too large for a signed 64-bit number and not
  // exact as a double, so a seed that passes through either comes back changed.
  h.seed = 0x8000000000000001ull;
  h.platform = Platform::IPhone;
  h.scene = "Splash";
  h.screen = {2340, 1080};
  h.clock = 1798000000;
  h.utcOffset = -18000;
  h.clockAt = 0.5;
  h.network = Reachability::None;
  h.remoteConfig = "https://example.org/settings.json";
  // The second file holds a zero byte and 0xff, which is not valid UTF-8. The length 9 must be
  // given, since a string made from the bare literal would end at the zero byte.
  h.data = {{"progress.json", "{\"values\": {}}"}, {"adnetwork.json", std::string("\0\xff binary", 9)}};
  return h;
}

TEST(SessionFileTest, EveryRecordComesBackAsItWasWritten) {
  Folder dir;
  const std::string doc = "{\"show_ads\": true}";
  // Steps never go down, but several records may share one, and the gap from 20 to 521 is a long
  // one. Positions are multiples of 1/16 (20.0625, 1919.9375), which a float holds exactly, so
  // they can be compared for equality. The third move differs from the second by -10 in both axes,
  // the fourth by only -0.25 in x. A drawn entry without a value must come back without one, not
  // as 0.
  std::vector<Record> records = {
      input(1, event(InputKind::Down, 0, {10.5f, 20.0625f})),
      input(1, event(InputKind::Move, 0, {-3.25f, 4000})),
      input(1, event(InputKind::Move, 0, {-13.25f, 3990})),  // by whole pixels
      input(2, event(InputKind::Move, 0, {-13.5f, 3990})),
      input(2, event(InputKind::Down, 101, {1919.9375f, 0})),
      input(2, event(InputKind::Move, 101, {1900, 2})),
      input(3, event(InputKind::Up, 101, {1900, 2})),
      input(20, with(event(InputKind::Text), [](InputEvent& e) { e.text = "\xc3\xa9\xe6\xbc\xa2\n"; })),
      input(20, with(event(InputKind::KeyPress), [](InputEvent& e) { e.key = Key::Back; })),
      input(521, with(event(InputKind::Focus), [](InputEvent& e) { e.on = false; })),
      input(521, with(event(InputKind::Pause), [](InputEvent& e) { e.on = true; })),
      input(521, event(InputKind::Resize, 0, {1440, 1080})),
      input(521, with(event(InputKind::Clock), [](InputEvent& e) {
              // 1797996400 is the header's 1798000000 less 3600 seconds, and the offset changes
              // from -18000 to 3600, so both numbers differ from the header's.
              e.number = 1797996400;  // an hour back, in another time zone
              e.offset = 3600;
            })),
      input(522, with(event(InputKind::Fullscreen), [](InputEvent& e) { e.on = true; })),
      input(530, with(event(InputKind::Fetch), [&](InputEvent& e) {
              e.number = 1;
              e.on = true;
              e.text = doc;
            })),
      input(560, with(event(InputKind::Fetch), [&](InputEvent& e) {
              // However the repeated text is stored, the reader must hand it back in full here as
              // well.
              e.number = 2;
              e.on = true;
              e.text = doc;  // the same document polled again
            })),
      input(580, with(event(InputKind::Fetch), [](InputEvent& e) {
              e.number = 3;
              e.error = "timed out";
            })),
      digest(590, {0x1234, "MainMenu", 0.0f, {{"Canvas|box", 0x01020304u}, {"Canvas/Text[1]|text", 0xffu}},
                   {{"Sound", 7u}}, {{"analytics.jsonl", 0xabcdef01u}}}),
      digest(600, {0x5678, std::nullopt, std::nullopt, {{"Canvas|box", 0x01020305u}, {"Canvas/Text[1]|text", std::nullopt}},
                   {}, {{"analytics.jsonl", 0xabcdef02u}, {"crash.log", 3u}}}),
      [] {
        Record r;
        r.type = Record::Type::Assets;
        r.step = 600;
        r.assets = 0xdeadbeefcafef00dull;
        return r;
      }(),
      digest(601, {0x9abc, std::nullopt, std::nullopt, {{"Canvas/Text[1]|text", 0xffu}}, {}, {}}, Record::Type::End),
  };
  // 601 is the step of the End record, the last in the list.
  std::string error;
  ASSERT_TRUE(session::writeAll(dir.file("all.rec"), header(), records, 601, error)) << error;
  session::Header h;
  std::vector<Record> back;
  ASSERT_TRUE(session::readAll(dir.file("all.rec"), h, back, error)) << error;

  session::Header want = header();
  EXPECT_EQ(h.game, want.game);
  EXPECT_EQ(h.seed, want.seed);
  EXPECT_EQ(h.platform, want.platform);
  EXPECT_EQ(h.scene, want.scene);
  EXPECT_EQ(h.screen, want.screen);
  EXPECT_EQ(h.clock, want.clock);
  EXPECT_EQ(h.utcOffset, want.utcOffset);
  EXPECT_EQ(h.clockAt, want.clockAt);
  EXPECT_EQ(h.network, want.network);
  EXPECT_EQ(h.remoteConfig, want.remoteConfig);
  EXPECT_EQ(h.data, want.data);
  // Must stop the test on a mismatch, as the loop below indexes both lists with the same k.
  ASSERT_EQ(back.size(), records.size());
  for (size_t k = 0; k < records.size(); ++k) {
    SCOPED_TRACE("record " + std::to_string(k));
    const Record &a = records[k], &b = back[k];
    // All fields are compared for all kinds of record, so the reader must also leave the fields
    // that a kind does not use at their defaults. A Move, for example, must come back with empty
    // text and number as they were built.
    EXPECT_EQ(b.type, a.type);
    EXPECT_EQ(b.step, a.step);
    EXPECT_EQ(b.input.kind, a.input.kind);
    EXPECT_EQ(b.input.finger, a.input.finger);
    EXPECT_EQ(b.input.screen, a.input.screen);
    EXPECT_EQ(b.input.key, a.input.key);
    EXPECT_EQ(b.input.on, a.input.on);
    EXPECT_EQ(b.input.number, a.input.number);
    EXPECT_EQ(b.input.offset, a.input.offset);
    EXPECT_EQ(b.input.text, a.input.text);
    EXPECT_EQ(b.input.error, a.input.error);
    EXPECT_EQ(b.digest.value, a.digest.value);
    EXPECT_EQ(b.digest.scene, a.digest.scene);
    EXPECT_EQ(b.digest.timeScale, a.digest.timeScale);
    EXPECT_EQ(b.digest.drawn, a.digest.drawn);
    EXPECT_EQ(b.digest.store, a.digest.store);
    EXPECT_EQ(b.digest.files, a.digest.files);
    EXPECT_EQ(b.assets, a.assets);
  }
}

// Seven bits a byte, lowest first, with the high bit set on all bytes but the last. For 600 the
// low seven bits are 88, giving 0xd8, and 600 >> 7 = 4 follows as 0x04. The conversion to char
// drops the bits above the eighth.
std::string var(uint64_t v) {
  std::string b;
  for (; v >= 0x80; v >>= 7) b += char(v | 0x80);
  return b + char(v);
}
// Folds the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
// become 0, 1, 2, 3. It counts on v >> 63 being all ones for a negative v. INT64_MAX becomes 2^64
// - 2 and takes ten bytes.
std::string zigzag(int64_t v) { return var((uint64_t(v) << 1) ^ uint64_t(v >> 63)); }

// A block as the writer frames it: length, payload, checksum.
std::string block(const std::string& payload) {
  std::string b;
  auto u32 = [&](uint32_t v) {
    // Lowest byte first, whatever the machine's own order.
    for (int k = 0; k < 4; ++k) b += char(v >> (8 * k));
  };
  u32(uint32_t(payload.size()));
  b += payload;
  // The low 32 bits of the hash of the payload alone; the length is not covered. Length and
  // checksum add 8 bytes to each payload.
  u32(uint32_t(contentHash(payload)));
  return b;
}

// One good file is written and cut at its block borders; most cases then replace or append a
// single block and keep the rest. Blocks made here get a correct checksum, so such a case is
// judged by its content and not turned away as damaged.
TEST(SessionFileTest, AFileThatIsNoWholeRecordingIsReadAsFarAsItIsWholeOrRefused) {
  Folder dir;
  // Three blocks of records: up to steps 60, 120 and 180.
  std::vector<Record> records;
  for (uint64_t s : {60, 120, 180}) {
    // Gives steps 55 and 60, 115 and 120, 175 and 180. A file that loses its last block can
    // therefore be read up to 120, which the cases below rely on.
    records.push_back(input(s - 5, event(InputKind::Down, 0, {1, 1})));
    records.push_back(digest(s, {s, std::nullopt, std::nullopt, {}, {}}));
  }
  std::string error;
  ASSERT_TRUE(session::writeAll(dir.file("good.rec"), header(), records, 180, error)) << error;
  std::ifstream in(dir.file("good.rec"), std::ios::binary);
  const std::string good(std::istreambuf_iterator<char>(in), {});
  // Where each block starts: the header's, the data files', then the records'.
  std::vector<size_t> at;
  // Starts after the six bytes of name and format, and goes on while a length field can still be
  // read.
  for (size_t p = 6; p + 4 <= good.size();) {
    at.push_back(p);
    // Skips the length, the payload and the checksum: 8 bytes and the payload's size. The length's
    // fourth byte is left out, which holds for blocks under 16 MiB.
    p += 8 + (uint8_t(good[p]) | uint8_t(good[p + 1]) << 8 | uint8_t(good[p + 2]) << 16);
  }
  // One header block, one block for each of the two data files and three of records, six in all.
  // The offsets taken from this list below depend on that layout.
  ASSERT_EQ(at.size(), 1 + header().data.size() + 3);
  const size_t headerEnd = at[1], lastBlock = at.back();
  const std::string start = good.substr(0, 6);  // "TDREC" and the format
  nlohmann::json deep = nlohmann::json::array();
  for (int k = 0; k < 100; ++k) deep = nlohmann::json::array({deep});
  std::string damaged = good;
  // The block is 8 + n bytes long, so its middle lies at 4 + n/2, inside the payload. The length
  // stays right and one flipped bit makes the checksum fail.
  damaged[(lastBlock + good.size()) / 2] ^= 0x40;
  // The header with one value changed, and what comes after it as it was.
  auto withHeader = [&](const std::string& from, const std::string& to) {
    // The text starts at 11, after 6 bytes of start, 4 of length and the "H". Taking headerEnd -
    // 15 characters ends it 4 bytes before headerEnd, where the checksum begins.
    std::string text = good.substr(11, headerEnd - 15);
    size_t k = text.find(from);
    EXPECT_NE(k, std::string::npos) << from << " in " << text;
    // The length and checksum are worked out again, so a replacement may be longer or shorter than
    // what it replaces and the block still reads as whole.
    return start + block("H" + text.replace(k, from.size(), to)) + good.substr(headerEnd);
  };
  const std::string headerAndData = good.substr(0, at[1 + header().data.size()]);
  // Empty blocks, each 600 steps on: many steps from few bytes.
  std::string leaps = headerAndData;
  // An "R" block begins with the step it reaches. The last of these 200 blocks says 600 * 200 =
  // 120000, the number the refusal must name, though no block holds a record.
  for (uint64_t s = 600; s <= 600 * 200; s += 600) leaps += block("R" + var(s));
  // Blocks of a text record each, 600 steps on, up to a day and a block.
  std::string day = headerAndData;
  // Runs one block past kMaxSteps, so reading must stop there with the steps before it kept. The
  // 64 characters of text in each block give the file enough bytes for its steps; without them it
  // would be refused like the empty leaps above.
  for (uint64_t s = 600; s <= session::kMaxSteps + 600; s += 600)
    day += block("R" + var(s) + "\xf3" + var(600 - 15) + var(64) + std::string(64, 'x'));

  // The hand-made blocks follow the encoders above: in the data file block, \x10 is 16, the length
  // of "../progress.json"; in the record cut short, \xc8\x01 is 72 + 128 = step 200. Explicit
  // string lengths state how many bytes belong to the block.
  struct Case {
    const char* what;
    std::string bytes;
    // Looked for as a part of the error, so it can be shorter than the full message.
    const char* refused;  // null: it opens
    // Checked only for a file that opens, as is cutOff: the last step that can still be played.
    uint64_t lastStep;
    const char* cutOff;
  } cases[] = {
      {"an empty file", "", "not a recording of this game", 0, ""},
      {"another kind of file", "\x89PNG\r\n\x1a\n", "not a recording of this game", 0, ""},
      {"a later format", "TDREC\x03" + good.substr(6), "format 3", 0, ""},
      {"a header nesting deep", start + block("H" + deep.dump()), "nests too deep", 0, ""},
      {"a data file outside the data folder", good.substr(0, headerEnd) + block(std::string("D\x10../progress.json{}")),
       "outside the data folder", 0, ""},
      {"a record cut short in a whole block", good.substr(0, lastBlock) + block(std::string("R\xc8\x01\x0f", 4)),
       "damaged near step", 0, ""},
      {"torn in its last block", good.substr(0, (lastBlock + good.size()) / 2), nullptr, 120, "ends inside a block"},
      {"a byte changed in its last block", damaged, nullptr, 120, "is damaged"},
      {"a block that leaps a day ahead", good.substr(0, lastBlock) + block(std::string("R\x80\xf0\xc2\x02", 5)), nullptr,
       120, "out of order"},
      {"a clock beyond the year 9999", withHeader("\"unix\":1798000000", "\"unix\":9223372036854775807"),
       "the header's \"unix\": expected a whole number from 0 to 253402300799", 0, ""},
      {"a clock before 1970", withHeader("\"unix\":1798000000", "\"unix\":-9223372036854775808"), "\"unix\"", 0, ""},
      {"a clock fixed at 1e308", withHeader("\"at\":0.5", "\"at\":1e308"), "the header's \"at\": expected a number", 0,
       ""},
      {"an offset from UTC of a float's size", withHeader("\"utcOffset\":-18000", "\"utcOffset\":1e300"),
       "the header's \"utcOffset\"", 0, ""},
      {"a negative seed", withHeader("\"seed\":9223372036854775809", "\"seed\":-1.5"), "the header's \"seed\"", 0,
       ""},
      {"a first scene that is a path", withHeader("\"Splash\"", "\"../../../x\""),
       "the header's first scene \"../../../x\" is not a scene name", 0, ""},
      {"a clock set again beyond its range",
       good.substr(0, lastBlock) + block("R" + var(180) + "\x18" + zigzag(INT64_MAX) + zigzag(0) + "\x18" +
                                         zigzag(INT64_MAX) + zigzag(0)),
       "a clock out of range", 0, ""},
      {"many steps from few bytes", leaps, "asks for 120000 steps, more than a recording of", 0, ""},
      {"longer than a replay plays", day, nullptr, session::kMaxSteps, "at most 24 hours"},
      {"whole", good, nullptr, 180, ""},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    {
      // The inner scope closes the stream, so the bytes are on file before the reader opens it.
      std::ofstream out(dir.file("case.rec"), std::ios::binary | std::ios::trunc);
      out << c.bytes;
    }
    session::Reader r;
    bool opened = r.open(dir.file("case.rec"), error);
    if (c.refused) {
      EXPECT_FALSE(opened);
      EXPECT_NE(error.find(c.refused), std::string::npos) << error;
      continue;
    }
    ASSERT_TRUE(opened) << error;
    EXPECT_EQ(r.lastStep(), c.lastStep);
    EXPECT_NE(r.cutOff().find(c.cutOff), std::string::npos) << r.cutOff();
    // An empty string is found in any text, so the line above proves nothing for a whole file;
    // this one demands that no cut is reported for it.
    EXPECT_EQ(r.cutOff().empty(), std::string(c.cutOff).empty());
  }
  // Larger than any recording: refused before it is read.
  {
    std::ofstream out(dir.file("huge.rec"), std::ios::binary);
  }
  // Resizing needs a file that exists, hence the empty one made first. Its size then goes one byte
  // over the limit without that much being written here.
  fs::resize_file(dir.file("huge.rec"), session::kMaxFileBytes + 1);
  session::Reader r;
  EXPECT_FALSE(r.open(dir.file("huge.rec"), error));
  EXPECT_NE(error.find("larger than a recording can be"), std::string::npos) << error;
  // A FIFO is refused at once, not waited on for a writer; so is a folder.
  ASSERT_EQ(::mkfifo(dir.file("fifo.rec").c_str(), 0644), 0);
  fs::create_directory(dir.file("folder.rec"));
  EXPECT_FALSE(r.open(dir.file("fifo.rec"), error));
  EXPECT_EQ(error, "the file is not a regular file");
  EXPECT_FALSE(r.open(dir.file("folder.rec"), error));
  EXPECT_EQ(error, "the file is a folder");
}

// A window's recorder leaves the asset folder's digest for after its first
// frame; a session that shows none still gets it by its first state digest.
TEST(SessionFileTest, AnAssetDigestLeftForLaterIsRecordedAllTheSame) {
  setLogQuiet(true);
  Folder dir;
  Driver game(engineData("Alpha"));
  Engine& e = game.engine();
  SessionRecorder::Settings later;
  later.digestAssetsLater = true;
  {
    // The recorder lives in this block so that it has finished the file before the reader opens
    // it.
    SessionRecorder rec(e, dir.file("s.rec"), "Alpha", {}, later);
    ASSERT_TRUE(rec.recording());
    game.advance(1.05);  // digestAssets() never called; the first state digest starts it
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the steps go by faster than the files are read
    game.advance(1.45);
  }
  session::Reader r;
  std::string error;
  ASSERT_TRUE(r.open(dir.file("s.rec"), error)) << error;
  // Stops the test if no digest was recorded, because the next line reads the value.
  ASSERT_TRUE(r.assets().has_value());
  EXPECT_EQ(*r.assets(), session::assetFolderDigest(e.assets().root()));
  Record rec;
  uint64_t at = 0;
  // Reads to the end and keeps the step of the Assets record; at stays 0 if there is none, which
  // the check for more than 0 catches.
  while (r.next(rec, error))
    if (rec.type == Record::Type::Assets) at = rec.step;
  EXPECT_GT(at, 0u);
  EXPECT_LE(at, 2u * session::kDigestEvery) << "by the first digests, not only at the end (step " << r.lastStep() << ")";
}

// What the digest sees: the frame as drawn, what is stored and the data
// folder's files. Each change a player could see moves it and shows in the
// part of the drawn thing it belongs to; a hidden object's changes do not.
TEST(StateDigestTest, TheDigestSeesWhatTheFrameDrawsWhatIsStoredAndTheFilesWritten) {
  setLogQuiet(true);
  Driver game(engineData("Alpha"));
  Engine& e = game.engine();
  // Entries in the digest are keyed by the object's path, a bar and the kind of thing drawn: this
  // picture is "Sign|picture", and the text of its child Label is "Sign/Label|text".
  Obj o = e.createObject("Sign");
  auto* sprite = o->add<Image>();
  sprite->sprite.picture = "engine/coin.svg";
  sprite->size = {2, 2};
  Obj label = e.createObject("Label", o.get());
  auto* text = label->add<Text>();
  text->text = "Closed";
  Obj pad = e.createObject("Pad");
  auto* drawing = pad->add<SpriteRenderer>();
  drawing->texture = std::make_shared<Texture>(8, 4);
  drawing->texture->apply();
  Obj hidden = e.createObject("Hidden");
  hidden->add<SpriteRenderer>();
  hidden->setActive(false);
  using P = DrawnPart;
  // Changes are not undone, so the order of the cases matters. The type case stores 3 as a float
  // over the int 3 stored just before, leaving the number equal. Moving Sign to depth 5 keeps the
  // x and y of the first case, so that only its depth is new.
  struct Case {
    const char* what;
    std::function<void()> change;
    // When empty, only the digest's overall value is checked and part is a filler.
    std::string drawn;  // the drawn thing whose part changes ("" none)
    DrawnPart part;
    // False for the fill, which may alter more than the content part.
    bool alone = true;  // its other parts stay
  } cases[] = {
      {"moved", [&] { o->setLocalPosition({1, 2, 0}); }, "Sign|picture", P::Place},
      {"turned", [&] { o->setLocalEuler({0, 0, 30}); }, "Sign|picture", P::TurnAndSize},
      {"grown", [&] { o->setLocalScale({2, 2, 1}); }, "Sign|picture", P::TurnAndSize},
      {"another picture", [&] { sprite->sprite.picture = "lobby/door.svg"; }, "Sign|picture", P::Content},
      {"a part of it", [&] { sprite->fill = Image::Fill::Vertical, sprite->fillAmount = 0.5f; }, "Sign|picture",
       P::Content, false},
      {"faded", [&] { sprite->color.a = 0.5f; }, "Sign|picture", P::Colour},
      {"a new text", [&] { text->text = "Open"; }, "Sign/Label|text", P::Content},
      {"a bolder text", [&] { text->bold = !text->bold; }, "Sign/Label|text", P::Content},
      {"a stroke on the pad", [&] {
         auto px = drawing->texture->getPixels();
         // In a picture 8 wide, pixel 5 is column 5 of row 0, the one pixel that the rectangle
         // from (5, 0) to (6, 1) covers.
         px[5] = Rgba8{20, 20, 20, 255};
         drawing->texture->setPixels(px);
         drawing->texture->apply(TexRect{5, 0, 6, 1});
       }, "Pad|run-time picture", P::Content},
      {"drawn below the pad", [&] { o->setLocalPosition({1, 2, 5}); }, "", P::Place},
      {"the time scale", [&] { e.setTimeScale(0); }, "", P::Place},
      {"a stored value", [&] { e.prefs().setInt("CurrentScene", 3); }, "", P::Place},
      {"a stored value's type", [&] { e.prefs().setFloat("CurrentScene", 3); }, "", P::Place},
      {"an event logged", [&] { e.analytics().logEvent(1, "Probe", {}); }, "", P::Place},
      {"the crash log", [&] { e.crashLog().log(2, "a crash"); }, "", P::Place},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Taken anew for each case, since the earlier changes are still in place.
    StateDigest before = digestState(e);
    c.change();
    StateDigest after = digestState(e);
    EXPECT_NE(after.value, before.value);
    if (c.drawn.empty()) continue;
    uint32_t was = before.drawn.at(c.drawn), is = after.drawn.at(c.drawn);
    // Each drawn value packs four parts of one byte each. A part numbered 2 gives a shift of 16,
    // so bits 16 to 23 must differ, and the mask 0xff00ffff picks the bits that must not.
    int shift = 8 * int(c.part);
    EXPECT_NE((was >> shift) & 0xff, (is >> shift) & 0xff);
    if (c.alone) EXPECT_EQ(was & ~(0xffu << shift), is & ~(0xffu << shift)) << "the other parts stay";
  }
  // What comes and goes.
  StateDigest before = digestState(e);
  auto* glow = o->add<Outline>();
  StateDigest after = digestState(e);
  EXPECT_EQ(after.drawn.count("Sign|glow"), 1u) << "a glow drawn";
  glow->setEnabled(false);
  // With the glow off again the value is the very one from before it was added: the digest depends
  // on the present state, not on how it was reached.
  EXPECT_EQ(digestState(e).value, before.value);
  sprite->setEnabled(false);
  EXPECT_EQ(digestState(e).drawn.count("Sign|picture"), 0u) << "its renderer off";
  sprite->setEnabled(true);
  // The baseline for the next two checks, which expect no change, and for the last one, which
  // expects a change.
  before = digestState(e);
  hidden->setLocalPosition({5, 5, 0});
  EXPECT_EQ(digestState(e).value, before.value) << "a hidden object is not seen";
  // Unlike "a crash" above, this entry must leave the value alone because it contains
  // kRecordingNote.
  e.crashLog().log(3, std::string("error at step 9 ") + session::kRecordingNote + " /tmp/a.rec: gone");
  EXPECT_EQ(digestState(e).value, before.value) << "the black box's note names its own file";
  label->setActive(false);
  after = digestState(e);
  EXPECT_NE(after.value, before.value);
  EXPECT_EQ(after.drawn.count("Sign/Label|text"), 0u);
}

TEST(StateDigestTest, ADifferenceIsNamedByWhatIsDrawnItsPartsTheStoredKeyAndTheFile) {
  // The overall value is left untouched in both digests, so a difference has to be found from the
  // scene, the drawn things, the store and the files.
  StateDigest base;
  base.scene = "MainGame";
  // The bytes from lowest to highest are place, turn and size, picture, colour. Going from
  // 0x01010101 to 0x02020101 thus changes the picture and the colour. For a run-time picture the
  // third byte is reported as pixels, as in 7 to 0x00070007.
  base.drawn = {{"Canvas|box", 0x04030201u}, {"Canvas/Panel|picture", 0x01010101u}, {"Door|picture", 0u},
                {"Pad|run-time picture", 7u}, {"Hint|glow", 9u}, {kDrawingOrder, 1u}};
  base.store = {{"CurrentScene", 5u}, {"Sound", 0u}};
  base.files = {{"analytics.jsonl", 1u}};
  struct Case {
    const char* what;
    std::function<void(StateDigest&)> change;
    std::string says;
  } cases[] = {
      {"nothing", [](StateDigest&) {}, ""},
      {"the scene", [](StateDigest& s) { s.scene = "LevelComplete"; },
       "the scene is \"LevelComplete\", recorded \"MainGame\""},
      {"a place", [](StateDigest& s) { s.drawn["Door|picture"] = 0x000000aau; },
       "the picture of \"Door\" differs (place)"},
      {"a part and a colour", [](StateDigest& s) { s.drawn["Canvas/Panel|picture"] = 0x02020101u; },
       "the picture of \"Canvas/Panel\" differs (picture or its part, colour)"},
      {"pixels", [](StateDigest& s) { s.drawn["Pad|run-time picture"] = 0x00070007u; },
       "the run-time picture of \"Pad\" differs (pixels)"},
      {"one gone", [](StateDigest& s) { s.drawn.erase("Hint|glow"); }, "the glow of \"Hint\" is not drawn now"},
      {"one more", [](StateDigest& s) { s.drawn["Canvas/Toast|text"] = 1; },
       "the text of \"Canvas/Toast\" is drawn, not in the recording"},
      {"three things",
       [](StateDigest& s) {
         // All four bytes of the box change, yet Canvas/Panel is the one named: "/" sorts before
         // "|", which puts it first in key order. Its lowest byte stays 1, so place is not listed,
         // and the other two things are only counted.
         s.drawn["Canvas|box"] = 0xf0f0f0f0u;
         s.drawn["Canvas/Panel|picture"] = 1u;
         s.drawn["Door|picture"] = 1u;
       },
       "the picture of \"Canvas/Panel\" differs (turn and size, picture or its part, colour) (and 2 more)"},
      {"the order alone", [](StateDigest& s) { s.drawn[kDrawingOrder] = 2u; }, "the order things are drawn in differs"},
      {"a stored key", [](StateDigest& s) { s.store["CurrentScene"] = 6; },
       "stored key \"CurrentScene\": its value differs"},
      {"a file", [](StateDigest& s) { s.files["analytics.jsonl"] = 2; }, "the file \"analytics.jsonl\" differs"},
      {"a new file", [](StateDigest& s) { s.files["crash.log"] = 2; }, "the file \"crash.log\" is not in the recording"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case, so changes do not add up as they do in the test above.
    StateDigest now = base;
    c.change(now);
    // The recorded state comes first and the present one second; swapped, "not drawn now" and "not
    // in the recording" would change places.
    EXPECT_EQ(describeDifference(base, now), c.says);
  }
}

}  // namespace
}  // namespace bank::test
