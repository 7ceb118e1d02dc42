#pragma once
// One harness per reader of outside data, shared by the libFuzzer targets
// (fuzz/target.cpp) and by the test suite, which runs every seed and every
// input that ever crashed a reader (fuzz/corpus, fuzz/regressions).
#include <string>
#include <string_view>
#include <vector>

namespace bank::fuzz {

struct Target {
  const char* name;
  // Feeds `input` to the reader; the reader must neither crash nor throw.
  // Returns what is wrong with the result, empty when all is well.
  std::string (*run)(std::string_view input);
};

const std::vector<Target>& targets();
const Target* find(std::string_view name);

}  // namespace bank::fuzz
