// Where the game finds its assets, and whole-file reads through SDL_RWops.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/Files.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

// Each test works in its own folder under the system's temporary one, named after the process id
// so that test programs running side by side do not share files. SetUp removes the folder before
// making it, because a broken-off run with the same id may have left one.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("bank-files-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "bin");
  }
  void TearDown() override { fs::remove_all(dir); }
  // Gives back the folder the file lies in, not the file, since that is what findAssetRoot answers
  // with: put("bin/assets/project.json") returns dir/bin/assets.
  std::string put(const fs::path& rel, const std::string& text = "{}") {
    fs::create_directories((dir / rel).parent_path());
    std::ofstream(dir / rel, std::ios::binary) << text;
    return (dir / rel).parent_path().string();
  }
  std::string base() const { return (dir / "bin").string() + "/"; }
  fs::path dir;
};

TEST_F(FilesTest, TheAssetsNextToTheBinaryComeFirstThenTheInstalledOnesThenTheSourceTree) {
  auto places = assetRootCandidates(base());
  ASSERT_GE(places.size(), 2u);
  EXPECT_EQ(places[0], base() + "assets");
  EXPECT_EQ(places[1], (dir / "share/bank-game").string());
  std::vector<std::string> tried;
  // Nothing installed: a development build falls back to its source tree, a release build has none.
  EXPECT_EQ(findAssetRoot(base(), &tried), places.size() > 2 ? std::optional(places[2]) : std::nullopt);
  EXPECT_EQ(tried, places);

  // The installed copy is put down first and stays, so the second search has two roots to choose
  // from and shows that the order decides.
  std::string installed = put("share/bank-game/project.json");
  EXPECT_EQ(findAssetRoot(base()), installed);
  std::string beside = put("bin/assets/project.json");
  EXPECT_EQ(findAssetRoot(base()), beside);
  EXPECT_EQ(joinPath("", "scenes/A.json"), "scenes/A.json") << "an empty root is the phone's package";
}

TEST_F(FilesTest, AWholeFileIsReadUpToItsLimit) {
  // 70000 letters and "end" make 70003 bytes: a limit of exactly that passes, one byte less
  // refuses.
  std::string file = put("f/data.bin", std::string(70000, 'x') + "end") + "/data.bin";
  struct Case {
    size_t limit;
    bool ok;
    ReadFailure why;
  };
  for (auto c : {Case{70003, true, ReadFailure::None}, Case{70002, false, ReadFailure::TooLarge}}) {
    // Starts filled, so that a size of 0 after a refusal proves the old content was dropped.
    std::string out = "old";
    ReadFailure why;
    EXPECT_EQ(readFile(file, out, &why, c.limit), c.ok) << c.limit;
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(out.size(), c.ok ? 70003u : 0u);
  }
  std::string out, error;
  EXPECT_FALSE(readFile(file + ".missing", out, &error));
  EXPECT_EQ(error, file + ".missing: cannot be read: No such file or directory");
}

}  // namespace
}  // namespace bank::test
