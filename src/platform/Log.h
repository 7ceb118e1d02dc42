#pragma once
// Diagnostic log lines: stderr, plus an in-memory tail that tests can read.
#include <string>
#include <vector>

namespace bank {

enum class LogLevel { Info, Warn, Error };

void logLine(LogLevel level, const std::string& msg);
inline void logInfo(const std::string& m) { logLine(LogLevel::Info, m); }
inline void logWarn(const std::string& m) { logLine(LogLevel::Warn, m); }
inline void logError(const std::string& m) { logLine(LogLevel::Error, m); }

// The lines written since the last clear (bounded).
const std::vector<std::string>& logTail();
void clearLogTail();
// Info lines go to stderr only when verbose; warnings and errors always.
void setLogVerbose(bool on);
void setLogQuiet(bool on);  // tests: nothing to stderr

}  // namespace bank
