// The door every JSON document comes in by (size and nesting limits) and the
// readers behind it: what does not fit is told with the file, the JSON path
// and the problem, and the rest is still taken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/Assets.h"
#include "platform/JsonDoc.h"
#include "platform/Log.h"
#include "sdk/PhoneSdk.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

// Opens all brackets before closing any, so nested(2) is "[[]]" and the depth equals the argument.
std::string nested(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }

// The tests write real files into a folder of their own and read the problems back from the log's
// tail. SetUp empties that tail, so a line found by logged() comes from the running test and not
// from the one before it.
class ReadersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    clearLogTail();
    dir = fs::temp_directory_path() / ("readers-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // Returns the full path, because the messages checked later begin with it.
  std::string write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
    return (dir / rel).string();
  }
  // Joins the tail into one text, a line break after each entry, so a test can search for a piece
  // of a message without knowing which line holds it.
  std::string logged() const {
    std::string all;
    for (auto& l : logTail()) all += l + "\n";
    return all;
  }
  fs::path dir;
};

TEST_F(ReadersTest, DocumentsBeyondTheirSizeOrNestingLimitAreRefusedBeforeTheyAreParsed) {
  // The nesting cases sit on both sides of the scene limit: nested(64) is accepted, and one more
  // pair of brackets around it makes 65 levels and is refused. The long text is 2 << 20 letters,
  // twice the 1 MB allowed, while its nesting is only one level, so nothing but its size can
  // refuse it.
  struct Case {
    std::string text;
    JsonLimits limits;
    const char* problem;  // empty: accepted
  } cases[] = {
      {nested(65000), limits::kKeptSettings, "nested deeper than 8 levels"},
      {"[" + nested(64) + "]", limits::kScene, "nested deeper than 64 levels"},
      {nested(64), limits::kScene, ""},
      {R"(["[[[[[[[[[[ \" {{{{{{{{{{"])", limits::kProgress, ""},  // brackets inside a text do not nest
      {"[\"" + std::string(2 << 20, 'x') + "\"]", limits::kProgress, "larger than 1 MB"},
      {R"({"a": })", limits::kProgress, "not JSON"},
  };
  for (auto& c : cases) {
    json out;
    std::string error;
    bool ok = parseJson(c.text, c.limits, out, error);
    // An empty problem text begins with the terminating zero, so !*c.problem is true just for the
    // cases that must be accepted.
    EXPECT_EQ(ok, !*c.problem) << c.text.substr(0, 40);
    if (*c.problem) {
      EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
  }
}

TEST_F(ReadersTest, AFileIsReadNoFurtherThanItsLimitAndTheMessageNamesIt) {
  // Blanks after the closing brace are still valid JSON, so the 3 MB of them can fail on size
  // alone.
  std::string big = write("progress.json", "{\"values\": {}}" + std::string(3 << 20, ' '));
  json out;
  std::string error;
  EXPECT_FALSE(readJsonFile(big, limits::kProgress, out, error));
  EXPECT_EQ(error, big + ": the file is larger than 1 MB");
  // A scene whose children nest 30000 deep, through the asset folder.
  write("assets/project.json", R"({"build": ["Deep"], "layers": {"Default": 0}, "tags": ["Untagged"]})");
  // Each round opens an object and an array, so 30000 children make 60000 levels. All are opened
  // before the second loop closes them, which keeps the text well formed and leaves the depth as
  // the only thing to refuse.
  std::string deep;
  for (int k = 0; k < 30000; ++k) deep += R"({"name": "x", "children": [)";
  for (int k = 0; k < 30000; ++k) deep += "]}";
  std::string scene = write("assets/scenes/Deep.json", R"({"objects": [)" + deep + "]}");
  // Assets needs project.json in its root with the scene listed under build, which is why both
  // files are written before it is made.
  Assets assets((dir / "assets").string());
  EXPECT_EQ(assets.scene("Deep", &error), nullptr);
  EXPECT_EQ(error, scene + ": nested deeper than 64 levels");
}

// A file that cannot be read says why; a FIFO is refused at once, not
// waited on for a writer.
TEST_F(ReadersTest, AFileThatCannotBeReadNamesItsCause) {
  fs::create_directories(dir / "folder.json");
  write("empty.json", "");
  // Opening a FIFO for reading normally blocks until someone opens it for writing. Nobody does
  // here, so a reader that did not look at the kind of file first would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  struct Case {
    const char* name;
    const char* cause;
  };
  for (auto c : {Case{"folder.json", "is a folder"}, Case{"empty.json", "is empty"},
                 Case{"fifo.json", "is not a regular file"}, Case{"none.json", "cannot be read: No such file or directory"}}) {
    json out;
    std::string error;
    EXPECT_FALSE(readJsonFile((dir / c.name).string(), limits::kProgress, out, error)) << c.name;
    EXPECT_EQ(error, (dir / c.name).string() + ": " + c.cause);
  }
}

TEST_F(ReadersTest, KeptRemoteSettingsNestedDeepAreSetAsideAndTheGameStartsWithout) {
  // Has to be on disk before RemoteConfig is made, as the kept settings are looked at right after
  // construction, with no fetch in between.
  std::string kept = write("data/remote_config.json", "{\"active\": " + nested(65000) + "}");
  sdk::MainThread main;
  sdk::Fetches fetches(main, [](InputEvent) {});
  Device device;
  sdk::RemoteConfig rc(main, fetches, device, (dir / "data").string());
  EXPECT_TRUE(rc.active().empty());
  EXPECT_NE(logged().find("kept remote settings are damaged (" + kept + ": nested deeper than 8 levels)"),
            std::string::npos)
      << logged();
}

TEST_F(ReadersTest, AdNetworkValuesOfTheWrongKindOrRangeKeepTheirOwnAndAreEachTold) {
  // Wrong values stand next to good ones at several depths: a number out of range, a text where a
  // list belongs, a number where an object belongs. A reader that gave up on a whole object at its
  // first bad member would lose latencySeconds, tagline or pollSeconds, which are checked below.
  std::string file = write("data/adnetwork.json", R"({
    "rewardSeconds": 1e12,
    "networks": "Meadow Ads",
    "formats": {"banner": {"fillRate": "high", "latencySeconds": 2}, "interstitial": 5},
    "creatives": [{"title": 7, "tagline": "Bake!"}],
    "remoteConfig": {"maxBytes": 1e15, "pollSeconds": 30}
  })");
  Device device;
  sdk::PhoneSdk phone(device, BANK_ASSETS_DIR, (dir / "data").string(), 1, [](InputEvent) {});
  const auto& s = phone.simulatedNetwork().settings;
  EXPECT_EQ(s.rewardSeconds, 5) << "the built-in value";
  EXPECT_EQ(s.networks, std::vector<std::string>{"Simulated"});
  EXPECT_EQ(s.formats[int(sdk::AdFormat::Banner)].fillRate, 1);
  EXPECT_EQ(s.formats[int(sdk::AdFormat::Banner)].latencySeconds, 2) << "a good value next to a bad one is taken";
  // The creative with the bad title is kept as an entry; only its title is told as a problem, and
  // its tagline is still taken.
  ASSERT_EQ(s.creatives.size(), 1u);
  EXPECT_EQ(s.creatives[0].tagline, "Bake!");
  // Compared with a default-made FetchLimits and not with a number, so changing the built-in limit
  // does not break this test.
  EXPECT_EQ(phone.remoteConfig().settings.limits.maxBytes, sdk::FetchLimits{}.maxBytes);
  EXPECT_EQ(phone.remoteConfig().settings.pollSeconds, 30);
  std::string log = logged();
  // Each problem must carry the file, a colon and the JSON path, down to the index in a list, as
  // in /creatives/0/title.
  for (const char* path : {"/rewardSeconds", "/networks", "/formats/banner/fillRate", "/formats/interstitial",
                           "/creatives/0/title", "/remoteConfig/maxBytes"})
    EXPECT_NE(log.find(file + ": " + path + ": "), std::string::npos) << path << "\n" << log;
}

TEST_F(ReadersTest, TheSoundManifestKeepsGoodClipsAndTellsEachBadEntry) {
  // Of the five entries two survive. A plain number is no clip, and a path that climbs out with
  // ".." or starts at the root is refused together with its clip. A bad length costs only the
  // length: effects/long stays, and having no file member it gets its own name plus ".ogg".
  json m = json::parse(R"({
    "effects/good": {"file": "effects/good.ogg", "seconds": 0.5},
    "effects/number": 5,
    "effects/escape": {"file": "../../progress.json"},
    "effects/absolute": {"file": "/etc/hostname"},
    "effects/long": {"seconds": "long"}
  })");
  JsonProblems pr("sounds/manifest.json");
  auto clips = Assets::readSoundManifest(m, "/game/sounds", pr);
  ASSERT_EQ(clips.size(), 2u);
  EXPECT_EQ(clips.at("effects/good")->file, "/game/sounds/effects/good.ogg");
  EXPECT_DOUBLE_EQ(clips.at("effects/good")->seconds, 0.5);
  EXPECT_EQ(clips.at("effects/long")->file, "/game/sounds/effects/long.ogg") << "the file named after the clip";
  std::string all = pr.joined();
  for (const char* path : {"/effects/number: ", "/effects/escape/file: ", "/effects/absolute/file: ",
                           "/effects/long/seconds: "})
    EXPECT_NE(all.find(std::string("sounds/manifest.json: ") + path), std::string::npos) << path << "\n" << all;
}

// Layer numbers are bits of a 32-bit mask, so 31 is the last one and 40 is dropped while Default
// stays. In build the 3 is left out of the list, and its problem is told under its index in the
// document, /build/1.
TEST_F(ReadersTest, TheProjectTableRefusesLayersBeyondTheMaskAndNamesThatAreNotTexts) {
  JsonProblems pr("project.json");
  ProjectConfig p = Assets::readProject(
      json::parse(R"({"build": ["Splash", 3], "layers": {"Default": 0, "Deep": 40}, "tags": ["Untagged"]})"), pr);
  EXPECT_EQ(p.build, std::vector<std::string>{"Splash"});
  EXPECT_EQ(p.layers.count("Deep"), 0u);
  EXPECT_EQ(p.layers.at("Default"), 0);
  std::string all = pr.joined();
  EXPECT_NE(all.find("project.json: /build/1: "), std::string::npos) << all;
  EXPECT_NE(all.find("project.json: /layers/Deep: expected a layer number from 0 to 31"), std::string::npos) << all;
}

}  // namespace
}  // namespace bank::test
