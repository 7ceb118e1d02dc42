// A libFuzzer target for one reader: BANK_FUZZ_TARGET names it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Harness.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  bank::setLogQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bank::fuzz::Target* target = bank::fuzz::find(BANK_FUZZ_TARGET);
  if (!target) {
    std::fprintf(stderr, "fuzz: no target %s\n", BANK_FUZZ_TARGET);
    std::abort();
  }
  std::string problem = target->run({reinterpret_cast<const char*>(data), size});
  // Nothing kept from one input to the next: libFuzzer takes memory that a
  // run leaves behind for a leak.
  bank::clearLogTail();
  if (!problem.empty()) {
    std::fprintf(stderr, "fuzz: %s: %s\n", BANK_FUZZ_TARGET, problem.c_str());
    std::abort();
  }
  return 0;
}
