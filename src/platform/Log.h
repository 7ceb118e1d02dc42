#pragma once
// Diagnostic log lines through SDL_Log, so that on a phone they reach the
// system log (logcat, the iOS console); on the desktop they go to stderr as
// "error: ...", "warning: ..." or the bare line. An in-memory tail keeps
// them for tests.
#include <functional>
#include <string>
#include <vector>

namespace bank {

enum class LogLevel { Info, Warn, Error };
// SDL log categories the lines are filed under.
enum class LogCategory { App, Assets, Video, Audio, Sdk, Store };

void logLine(LogLevel level, const std::string& msg, LogCategory category = LogCategory::App);
inline void logInfo(const std::string& m, LogCategory c = LogCategory::App) { logLine(LogLevel::Info, m, c); }
inline void logWarn(const std::string& m, LogCategory c = LogCategory::App) { logLine(LogLevel::Warn, m, c); }
inline void logError(const std::string& m, LogCategory c = LogCategory::App) { logLine(LogLevel::Error, m, c); }

// The lines written since the last clear (bounded).
const std::vector<std::string>& logTail();
void clearLogTail();
// Info lines are shown only when verbose; warnings and errors always.
void setLogVerbose(bool on);
void setLogQuiet(bool on);  // tests: nothing shown (the tail still fills)
// Hears of every error line, on the thread that logged it (a session
// recording names its file in the crash log); empty: none.
void setErrorListener(std::function<void(const std::string&)> listener);

// Keeps the error lines logged on this thread from its making until stop():
// those of an engine's start, before any listener is there to hear them.
class ErrorCapture {
 public:
  static constexpr size_t kKept = 20;
  ErrorCapture();
  ~ErrorCapture() { stop(); }
  ErrorCapture(const ErrorCapture&) = delete;
  ErrorCapture& operator=(const ErrorCapture&) = delete;
  void stop();
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  friend void logLine(LogLevel, const std::string&, LogCategory);
  std::vector<std::string> lines_;
  ErrorCapture* outer_ = nullptr;
  bool capturing_ = true;
};

}  // namespace bank
