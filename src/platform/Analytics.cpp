/*
 * Turns each analytics event into one JSON line and each crash message into one text line, then
 * appends it to a log file.
 */
#include "platform/Analytics.h"

#include <cmath>
#include <cstdio>

namespace bank {

Analytics::Analytics(const std::string& dataDir) : file_(dataDir.empty() ? "" : dataDir + "/analytics.jsonl") {}

void Analytics::logEvent(double t, const std::string& name, const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  // Rounds to milliseconds: 1.23456 is written as 1.235.
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["name"] = name;
  line["params"] = params;
  file_.append(line.dump());
}

CrashLog::CrashLog(const std::string& dataDir) : file_(dataDir.empty() ? "" : dataDir + "/crash.log") {}

void CrashLog::log(double t, const std::string& message) {
  // Held over both the count and the append, so concurrent messages reach the log in counted
  // order.
  std::lock_guard lock(mutex_);
  ++count_;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", t);
  std::string line = stamp + message;
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';  // one message, one line
  file_.append(line);
}

}  // namespace bank
