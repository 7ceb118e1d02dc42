// Work handed to a background thread comes back on the main thread, also
// when it fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Log.h"
#include "sdk/MainThread.h"

namespace bank::test {
namespace {

bool logged(const std::string& line) {
  auto& t = logTail();
  return std::find(t.begin(), t.end(), line) != t.end();
}

TEST(MainThreadTest, AJobThatFailsIsReportedOnTheMainThread) {
  setLogQuiet(true);
  clearLogTail();
  sdk::MainThread main;
  main.runInBackground([](const std::atomic<bool>&) -> sdk::MainThread::Completion {
    throw std::runtime_error("no route");
  });
  ASSERT_TRUE(main.waitIdle(5));
  EXPECT_FALSE(logged("error: a background job failed: no route")) << "not from the job's own thread";
  main.drain();
  EXPECT_TRUE(logged("error: a background job failed: no route"));
}

}  // namespace
}  // namespace bank::test
