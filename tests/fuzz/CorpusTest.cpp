// Every seed of the fuzz targets and every input that once crashed a reader
// goes through its reader again: no crash, no exception, nothing wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Harness.h"
#include "platform/Log.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCorpus, EverySeedAndEveryInputThatOnceCrashedPassesItsReader) {
  setLogQuiet(true);
  int inputs = 0;
  for (auto& t : fuzz::targets()) {
    for (const char* kind : {"corpus", "regressions"}) {
      fs::path dir = fs::path(BANK_FUZZ_DIR) / kind / t.name;
      if (!fs::exists(dir)) continue;
      for (auto& e : fs::directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        std::string input(std::istreambuf_iterator<char>(in), {});
        EXPECT_EQ(t.run(input), "") << t.name << ": " << e.path().filename();
        ++inputs;
      }
    }
    EXPECT_TRUE(fs::exists(fs::path(BANK_FUZZ_DIR) / "corpus" / t.name)) << t.name << " has seeds";
  }
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace bank::test
