#pragma once
// Diagnostic log lines through SDL_Log, so that on a phone they reach the
// system log (logcat, the iOS console); on the desktop they go to stderr as
// "error: ...", "warning: ..." or the bare line. An in-memory tail keeps
// them for tests.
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

}  // namespace bank
