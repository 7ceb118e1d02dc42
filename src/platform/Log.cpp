#include "platform/Log.h"

#include <cstdio>

namespace bank {

namespace {
std::vector<std::string> g_tail;
bool g_verbose = false;
bool g_quiet = false;
constexpr size_t kTailMax = 2000;
}  // namespace

void logLine(LogLevel level, const std::string& msg) {
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warn ? "warning: " : "";
  std::string line = prefix + msg;
  if (g_tail.size() >= kTailMax) g_tail.erase(g_tail.begin(), g_tail.begin() + kTailMax / 2);
  g_tail.push_back(line);
  if (g_quiet) return;
  if (level != LogLevel::Info || g_verbose) std::fprintf(stderr, "%s\n", line.c_str());
}

const std::vector<std::string>& logTail() { return g_tail; }
void clearLogTail() { g_tail.clear(); }
void setLogVerbose(bool on) { g_verbose = on; }
void setLogQuiet(bool on) { g_quiet = on; }

}  // namespace bank
