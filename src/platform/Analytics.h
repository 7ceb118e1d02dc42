#pragma once
// Stand-ins for the phone's analytics and crash-log services: events are
// appended as JSON lines to analytics.jsonl in the data folder, crash-log
// messages to crash.log, one whole record per line (readers skip a line
// that does not parse). Without a data folder they go nowhere. Nothing is
// kept in memory but counts, however long the game runs.
#include <nlohmann/json.hpp>
#include <mutex>
#include <string>
#include <vector>

#include "platform/DurableFile.h"

namespace bank {

class Analytics {
 public:
  explicit Analytics(const std::string& dataDir);
  // {"t": <simulated seconds>, "name": ..., "params": {...}}
  void logEvent(double t, const std::string& name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());

 private:
  AppendLog file_;
};

class CrashLog {
 public:
  explicit CrashLog(const std::string& dataDir);
  void log(double t, const std::string& message);  // from any thread
  bool reportUncaught = false;
  size_t count() const { return count_; }  // messages of this run

 private:
  std::mutex mutex_;
  AppendLog file_;
  size_t count_ = 0;
};

}  // namespace bank
