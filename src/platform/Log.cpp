/*
 * Sends each log line to the in-memory tail and, unless quiet, to SDL. Error lines go on to the
 * logging thread's innermost ErrorCapture and then to the error listener. Tail, settings and SDL
 * output are handled under one mutex, while the listener is called after its release, so that it
 * can log in turn.
 */
#include "platform/Log.h"

#include <SDL.h>

#include <cstdio>
#include <mutex>

namespace bank {

namespace {
std::mutex g_mutex;
std::vector<std::string> g_tail;
bool g_verbose = false;
bool g_quiet = false;
bool g_setUp = false;
std::function<void(const std::string&)> g_errorListener;
constexpr size_t kTailMax = 2000;
// One per thread, so a capture never picks up another thread's errors and needs no lock.
thread_local ErrorCapture* t_capture = nullptr;

int sdlCategory(LogCategory c) {
  switch (c) {
    case LogCategory::App: break;
    case LogCategory::Video: return SDL_LOG_CATEGORY_VIDEO;
    case LogCategory::Audio: return SDL_LOG_CATEGORY_AUDIO;
    case LogCategory::Assets: return SDL_LOG_CATEGORY_CUSTOM;
    case LogCategory::Sdk: return SDL_LOG_CATEGORY_CUSTOM + 1;
    case LogCategory::Store: return SDL_LOG_CATEGORY_CUSTOM + 2;
  }
  return SDL_LOG_CATEGORY_APPLICATION;
}

const char* prefix(SDL_LogPriority p) {
  // SDL's priorities rise with severity, so a critical line is marked as an error too.
  return p >= SDL_LOG_PRIORITY_ERROR ? "error: " : p == SDL_LOG_PRIORITY_WARN ? "warning: " : "";
}

#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
// The desktop keeps its plain stderr lines; a phone keeps SDL's system log.
void toStderr(void*, int, SDL_LogPriority priority, const char* message) {
  std::fprintf(stderr, "%s%s\n", prefix(priority), message);
}
#endif

SDL_LogPriority threshold() { return g_verbose ? SDL_LOG_PRIORITY_INFO : SDL_LOG_PRIORITY_WARN; }

// Called with g_mutex held. SDL_Quit resets the priorities; they are set
// again whenever a category has lost them.
void setUp(int category) {
  if (!g_setUp) {
    g_setUp = true;
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    SDL_LogSetOutputFunction(toStderr, nullptr);
#endif
  }
  if (SDL_LogGetPriority(category) != threshold()) SDL_LogSetAllPriority(threshold());
}
}  // namespace

void logLine(LogLevel level, const std::string& msg, LogCategory category) {
  SDL_LogPriority p = level == LogLevel::Error  ? SDL_LOG_PRIORITY_ERROR
                      : level == LogLevel::Warn ? SDL_LOG_PRIORITY_WARN
                                                : SDL_LOG_PRIORITY_INFO;
  int cat = sdlCategory(category);
  std::function<void(const std::string&)> listener;
  {
    std::lock_guard lock(g_mutex);
    setUp(cat);
    // Drops the oldest 1000 lines at once when 2000 are held, so that the costly shift of the
    // vector does not come with every line.
    if (g_tail.size() >= kTailMax) g_tail.erase(g_tail.begin(), g_tail.begin() + kTailMax / 2);
    g_tail.push_back(prefix(p) + msg);
    // The message goes in as an argument, never as the format, so a percent sign in it is
    // harmless.
    if (!g_quiet) SDL_LogMessage(cat, p, "%s", msg.c_str());
    // Copied under the lock, so setErrorListener() may replace the original while this copy runs.
    if (level == LogLevel::Error) listener = g_errorListener;
  }
  // The first 20 errors are kept and later ones left out, without the "error: " prefix that the
  // tail adds.
  if (level == LogLevel::Error && t_capture && t_capture->lines_.size() < ErrorCapture::kKept)
    t_capture->lines_.push_back(msg);
  // Outside the lock, and never into itself: the listener may log.
  static thread_local bool telling = false;
  // An error logged by the listener itself still reaches the tail but does not call it again,
  // which would recurse without end.
  if (listener && !telling) {
    telling = true;
    listener(msg);
    telling = false;
  }
}

ErrorCapture::ErrorCapture() : outer_(t_capture) { t_capture = this; }

void ErrorCapture::stop() {
  if (!capturing_) return;
  capturing_ = false;
  // Nested captures are to be stopped innermost first, on the thread that made them; each then
  // hands over to the one around it. The destructor's second call does nothing.
  if (t_capture == this) t_capture = outer_;
}

void setErrorListener(std::function<void(const std::string&)> listener) {
  std::lock_guard lock(g_mutex);
  g_errorListener = std::move(listener);
}

const std::vector<std::string>& logTail() { return g_tail; }
void clearLogTail() {
  std::lock_guard lock(g_mutex);
  g_tail.clear();
}
void setLogVerbose(bool on) {
  std::lock_guard lock(g_mutex);
  g_verbose = on;
  // Applies the new threshold at once, to all categories, rather than at the next line.
  setUp(SDL_LOG_CATEGORY_APPLICATION);
}
void setLogQuiet(bool on) {
  std::lock_guard lock(g_mutex);
  g_quiet = on;
}

}  // namespace bank
