#pragma once
// Stand-ins for the phone's analytics and crash-log services: events are
// appended as JSON lines to analytics.jsonl in the data folder, crash-log
// messages to crash.log. Without a data folder they go nowhere. Nothing is
// kept in memory but counts, however long the game runs.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace bank {

class Analytics {
 public:
  explicit Analytics(std::string dataDir);
  // {"t": <simulated seconds>, "name": ..., "params": {...}}
  void logEvent(double t, const std::string& name, const nlohmann::ordered_json& params = nlohmann::ordered_json::object());

 private:
  std::string file_;
};

class CrashLog {
 public:
  explicit CrashLog(std::string dataDir);
  void log(double t, const std::string& message);
  bool reportUncaught = false;
  size_t count() const { return count_; }  // messages of this run

 private:
  std::string file_;
  size_t count_ = 0;
};

}  // namespace bank
