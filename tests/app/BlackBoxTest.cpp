// The black box's file for a new session: made at once, so that two
// sessions started in the same second never record into one file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "app/BlackBox.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

TEST(BlackBox, SessionsStartedInOneSecondEachGetAFileOfTheirOwn) {
  std::string tmpl = (fs::temp_directory_path() / "bank-box-XXXXXX").string();
  ASSERT_TRUE(mkdtemp(tmpl.data()));
  std::set<std::string> names;
  for (int k = 0; k < kBlackBoxSessions; ++k) {
    std::string file = blackBoxFile(tmpl);
    ASSERT_FALSE(file.empty());
    EXPECT_TRUE(fs::exists(file)) << "made before the next session asks";
    names.insert(file);
  }
  EXPECT_EQ(names.size(), size_t(kBlackBoxSessions));
  fs::remove_all(tmpl);
}

}  // namespace
}  // namespace bank::test
