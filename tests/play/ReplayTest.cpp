// Sessions recorded and played back through the same input queue: a whole
// day of the autoplay with its ads, a window session whose real-time steps
// vary, a recording cut short, one with an input moved by a step, and ones
// made by another version or on other assets.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/Autoplay.h"
#include "engine/Render.h"
#include "game/GameKeys.h"
#include "session/Replay.h"
#include "session/Session.h"
#include "session/StateDigest.h"
#include "support/LoopWindow.h"
#include "support/Play.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

ReplayResult replay(const std::string& file, const std::string& assets = {}) {
  ReplayOptions o;
  o.file = file;
  o.assetsDir = assets;
  return replaySession(o);
}

// Binary mode keeps the bytes as they are on disk, so a cut at a given size falls where it is
// meant to.
std::string bytesOf(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces what the file held, which lets one name serve several cuts. The stream is a temporary
// and closes at the end of the statement, so the bytes are written out before a replay opens the
// file.
void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ReplayTest : public ::testing::Test {
 protected:
  // One day of fourteen customers with the game's own ads, recorded once.
  static void SetUpTestSuite() {
    setLogQuiet(true);
    std::string tmpl = (fs::temp_directory_path() / "bank-replay-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    folder = tmpl;
    day = folder + "/day.rec";
    DriverOptions o;
    o.seed = 11;
    o.strict = false;
    o.remoteConfig = shippedRemoteConfig();
    o.record = day;
    // The first step after which each fault would change what is drawn.
    o.afterStep = [](Engine& e) {
      for (auto& [fault, step] : faultShows)
        if (!step && drawnDiffers(e, fault)) step = e.frameCount();
      return true;
    };
    Driver d(o);
    served = autoplay(d, 14);
    daySteps = d.engine().frameCount();
    dayDigest = digestState(d.engine()).value;
  }
  static void TearDownTestSuite() { fs::remove_all(folder); }
  void SetUp() override {
    setLogQuiet(true);
    ASSERT_EQ(served.served, 14) << served.stopped;
  }
  static inline std::string folder, day;
  static inline AutoplayResult served;
  static inline uint64_t daySteps = 0, dayDigest = 0;
  enum Fault { NoGlow, BlankSignature, NoFill };
  static FrameFaults faultOf(Fault f) {
    FrameFaults out;
    out.noGlow = f == NoGlow;
    out.blankRunTimePictures = f == BlankSignature;
    out.noFill = f == NoFill;
    return out;
  }
  // Whether the frame drawn with the fault looks other than without it.
  static bool drawnDiffers(Engine& e, Fault f) {
    Vec2 size{e.device().screenWidth, e.device().screenHeight};
    Frame good, bad;
    e.buildFrame(size, good);
    frameFaults() = faultOf(f);
    e.buildFrame(size, bad);
    frameFaults() = {};
    if (good.commands.size() != bad.commands.size()) return true;
    for (size_t k = 0; k < good.commands.size(); ++k) {
      const DrawCommand &a = good.commands[k], &b = bad.commands[k];
      // A run-time picture by its pixels (the blank one is another picture).
      if (a.texture && b.texture) {
        if (a.texture->contentHash() != b.texture->contentHash()) return true;
        continue;
      }
      if (!a.sameLook(b)) return true;
    }
    return false;
  }
  static inline std::map<Fault, uint64_t> faultShows = {{NoGlow, 0}, {BlankSignature, 0}, {NoFill, 0}};
};

TEST_F(ReplayTest, AWholeDayOfTheAutoplayWithAdsReplaysToTheSameDigest) {
  EXPECT_GT(served.interstitials, 0) << "a day with ads";
  EXPECT_GT(served.rewarded, 0);
  EXPECT_LT(fs::file_size(day), 1u << 20) << "a day takes less than a megabyte";
  ReplayResult r = replay(day);
  ASSERT_EQ(r.outcome, ReplayResult::Outcome::Matched) << r.line();
  EXPECT_EQ(r.steps, daySteps);
  EXPECT_EQ(r.digest, dayDigest);
  EXPECT_TRUE(r.note.empty()) << r.note;
  EXPECT_TRUE(std::regex_match(r.line(), std::regex("replay: steps=[0-9]+ digest=[0-9a-f]{16}"))) << r.line();
  EXPECT_EQ(r.exitCode(), 0);
  // The same assets in another folder (an installed game, another checkout).
  const std::string copy = folder + "/assets-elsewhere";
  fs::copy(defaultAssetRoot().value(), copy, fs::copy_options::recursive);
  ReplayResult moved = replay(day, copy);
  EXPECT_EQ(moved.outcome, ReplayResult::Outcome::Matched) << moved.line();
  EXPECT_EQ(moved.digest, dayDigest);
}

TEST_F(ReplayTest, ARecordingCutShortReplaysUpToItsLastWholeStep) {
  const std::string whole = bytesOf(day);
  const std::string cut = folder + "/cut.rec";
  uint64_t before = 0;
  // The cuts grow, so each replay must get further than the one before; the first must get past
  // step 0. A file of 1000 bytes would be cut at 30, 70 and 120.
  for (double at : {0.03, 0.07, 0.12}) {
    size_t size = size_t(double(whole.size()) * at);
    SCOPED_TRACE("cut at byte " + std::to_string(size));
    writeBytes(cut, whole.substr(0, size));
    ReplayResult r = replay(cut);
    // A short recording is not a mismatch: what is left still matches, and the note tells where it
    // stops.
    ASSERT_EQ(r.outcome, ReplayResult::Outcome::Matched) << r.line();
    EXPECT_GT(r.steps, before) << "a longer piece replays further";
    EXPECT_LT(r.steps, daySteps);
    EXPECT_EQ(r.steps % 60, 0u) << "up to the digest that closes its last whole block";
    EXPECT_NE(r.note.find("stops after step " + std::to_string(r.steps)), std::string::npos) << r.note;
    before = r.steps;
  }
}

TEST_F(ReplayTest, AnInputMovedByOneStepIsCaughtAtTheNextDigestNamingWhatDiffers) {
  session::Header h;
  std::vector<session::Record> records;
  std::string error;
  ASSERT_TRUE(session::readAll(day, h, records, error)) << error;
  // The release of the first press after the splash's first second: the
  // click it makes comes a step later.
  auto up = std::find_if(records.begin(), records.end(), [](const session::Record& r) {
    return r.type == session::Record::Type::Input && r.input.kind == InputKind::Up && r.step > 60;
  });
  ASSERT_NE(up, records.end());
  session::Record moved = *up;
  moved.step += 1;
  records.erase(up);
  auto after = std::find_if(records.begin(), records.end(), [&](const session::Record& r) {
    return r.step > moved.step || (r.step == moved.step && r.type != session::Record::Type::Input);
  });
  records.insert(after, moved);
  const std::string file = folder + "/moved.rec";
  ASSERT_TRUE(session::writeAll(file, h, records, daySteps, error)) << error;

  ReplayResult r = replay(file);
  ASSERT_EQ(r.outcome, ReplayResult::Outcome::Differs) << r.line();
  EXPECT_EQ(r.differsAt, (moved.step + 59) / 60 * 60) << "the next digest";
  EXPECT_TRUE(std::regex_search(
      r.difference, std::regex("the [a-z -]+ of \"[^\"]+\" (differs \\([a-z ,]+\\)|is not drawn now|is drawn, not in "
                               "the recording)|stored key \"")))
      << r.difference;
  EXPECT_EQ(r.line().rfind("replay: step " + std::to_string(r.differsAt) + " differs from the recording: ", 0), 0u);
  EXPECT_EQ(r.exitCode(), 1);
}

// A game that hides the hints' glow, whose signature pads stay blank or
// whose images draw whole whatever their fill replays the day as it was up
// to the first digest after the fault shows, and there names what differs.
TEST_F(ReplayTest, AGameThatDrawsWrongDiffersAtTheFirstDigestAfterItShowsNamingWhatDiffers) {
  struct Case {
    Fault fault;
    const char* says;
  } cases[] = {
      {NoGlow, "the glow of \"[^\"]+\" is not drawn now"},
      {BlankSignature, "the run-time picture of \"[^\"]+\" differs \\(pixels\\)"},
      {NoFill, "the picture of \"[^\"]+\" differs \\([a-z ,]*picture or its part"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.says);
    uint64_t shows = faultShows.at(c.fault);
    ASSERT_GT(shows, 0u) << "the day shows it";
    frameFaults() = faultOf(c.fault);
    ReplayResult r = replay(day);
    frameFaults() = {};
    ASSERT_EQ(r.outcome, ReplayResult::Outcome::Differs) << r.line();
    EXPECT_EQ(r.differsAt, (shows + 59) / 60 * 60) << "the first digest after step " << shows;
    EXPECT_TRUE(std::regex_search(r.difference, std::regex(c.says))) << r.difference;
  }
}

TEST_F(ReplayTest, ARecordingFromAnotherVersionOrOnOtherAssetsSaysSoAndStops) {
  session::Header h;
  std::vector<session::Record> records;
  std::string error;
  ASSERT_TRUE(session::readAll(day, h, records, error)) << error;
  // Only the version in the header changes and the records stay the same, so the refusal can come
  // from nothing else.
  h.game = "0.0.1";
  const std::string older = folder + "/older.rec";
  ASSERT_TRUE(session::writeAll(older, h, records, daySteps, error)) << error;
  struct Case {
    std::string file, assets, says;
  } cases[] = {{older, "", "made by version 0.0.1 of the game"}, {day, BANK_TEST_DATA, "made on other assets"}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.says);
    ReplayResult r = replay(c.file, c.assets);
    EXPECT_EQ(r.outcome, ReplayResult::Outcome::CannotReplay);
    EXPECT_NE(r.line().find(c.says), std::string::npos) << r.line();
    EXPECT_EQ(r.steps, 0u) << "it stops before the first step";
    EXPECT_EQ(r.exitCode(), 2);
  }
}

// A player in a window: passes of the frame loop come at uneven moments, so
// one pass runs no step and another several; presses, a look away, a
// minimised window and a window of its own size all pass the queue.
TEST(ReplayWindowTest, AWindowSessionReplaysInHeadlessSteps) {
  setLogQuiet(true);
  std::string tmpl = (fs::temp_directory_path() / "bank-replay-window-XXXXXX").string();
  ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
  const std::string file = tmpl + "/window.rec";
  uint64_t steps = 0, digest = 0;
  {
    DriverOptions o;
    o.record = file;
    o.remoteConfig = shippedRemoteConfig();
    o.waitForBackground = false;  // the fetch lands when it lands, as in a window
    Driver game(o);
    LoopWindow w(game.engine());
    // With steps of 1/60 s, 0.004 s is less than one step and 0.07 s a little more than four. The
    // pass counter lives outside run, so the pattern carries on from one call to the next.
    const double gaps[] = {1.0 / 60, 1.0 / 30, 0.004, 0.07, 1.0 / 60, 0.011};
    int pass = 0;
    auto run = [&](double seconds) {
      for (double t = 0; t < seconds; ++pass) {
        double dt = gaps[pass % 6];
        // The clock moves before the pass, so the loop finds this gap as the time gone by.
        w.now += dt;
        t += dt;
        w.loop->iterate();
      }
    };
    auto mouse = [&](Uint32 type, Vec2 screen) {
      SDL_Event ev{};
      ev.type = type;
      // Window points: from the top left, one per output pixel here.
      int x = int(screen.x), y = int(game.engine().device().screenHeight - screen.y);
      if (type == SDL_MOUSEMOTION) {
        ev.motion.x = x;
        ev.motion.y = y;
      } else {
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.x = x;
        ev.button.y = y;
      }
      SDL_PushEvent(&ev);
    };
    run(1);
    EXPECT_EQ(game.engine().device().screenWidth, 640) << "the window's own size reached the game";
    Vec2 accept = game.screenPointOf(game.find("AcceptButton"));
    mouse(SDL_MOUSEMOTION, accept + Vec2{-30, 10});
    run(0.3);
    mouse(SDL_MOUSEMOTION, accept);
    mouse(SDL_MOUSEBUTTONDOWN, accept);
    // Keeps the press and the release in different passes of the loop.
    run(0.1);
    mouse(SDL_MOUSEBUTTONUP, accept);
    run(2);
    EXPECT_EQ(game.store().getInt(keys::PrivacyPopUP), 12) << "the press went through the window";
    LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    run(1);
    LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    run(1);
    LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    run(3);
    LoopWindow::push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    run(14);
    EXPECT_EQ(game.scene(), scenes::MainMenu);
    // Both values are read before the block destroys the game, for comparison with the replay.
    steps = game.engine().frameCount();
    digest = digestState(game.engine()).value;
  }
  ReplayResult r = replay(file);
  EXPECT_EQ(r.outcome, ReplayResult::Outcome::Matched) << r.line();
  // The same number of steps and the same digest show that the uneven gaps leave no trace: only
  // the step at which an input arrived counts.
  EXPECT_EQ(r.steps, steps);
  EXPECT_EQ(r.digest, digest);
  // The checks above are expectations, which do not stop the test, so the folder is removed even
  // when one of them fails.
  fs::remove_all(tmpl);
}

}  // namespace
}  // namespace bank::test
