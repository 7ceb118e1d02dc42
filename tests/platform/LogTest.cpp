// Log lines reach SDL's log, where a phone's system log takes them, under
// their category: errors and warnings always, information when verbose.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/Log.h"

namespace bank::test {
namespace {

struct Line {
  int category;
  SDL_LogPriority priority;
  std::string text;
  bool operator==(const Line&) const = default;
};

void capture(void* lines, int category, SDL_LogPriority priority, const char* message) {
  static_cast<std::vector<Line>*>(lines)->push_back({category, priority, message});
}

TEST(LogTest, LinesGoToSdlsLogWithTheirCategoryAndOnlyVerboseShowsInformation) {
  setLogQuiet(false);
  logInfo("set up");  // the game's output function is in place from the first line on
  SDL_LogOutputFunction before;
  void* beforeData;
  SDL_LogGetOutputFunction(&before, &beforeData);
  std::vector<Line> lines;
  SDL_LogSetOutputFunction(capture, &lines);
  clearLogTail();

  logInfo("quiet information", LogCategory::Assets);
  logWarn("a warning", LogCategory::Sdk);
  logError("an error", LogCategory::Video);
  setLogVerbose(true);
  logInfo("verbose information", LogCategory::Audio);
  setLogVerbose(false);

  SDL_LogSetOutputFunction(before, beforeData);
  setLogQuiet(true);
  EXPECT_EQ(lines, (std::vector<Line>{{SDL_LOG_CATEGORY_CUSTOM + 1, SDL_LOG_PRIORITY_WARN, "a warning"},
                                      {SDL_LOG_CATEGORY_VIDEO, SDL_LOG_PRIORITY_ERROR, "an error"},
                                      {SDL_LOG_CATEGORY_AUDIO, SDL_LOG_PRIORITY_INFO, "verbose information"}}));
  EXPECT_EQ(logTail(), (std::vector<std::string>{"quiet information", "warning: a warning", "error: an error",
                                                 "verbose information"}))
      << "the tail keeps every line as the desktop shows it";
}

}  // namespace
}  // namespace bank::test
