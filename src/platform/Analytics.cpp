#include "platform/Analytics.h"

#include <cmath>
#include <cstdio>

#include "platform/Log.h"

namespace bank {

namespace {
void appendLine(const std::string& file, const std::string& line) {
  if (file.empty()) return;
  std::FILE* f = std::fopen(file.c_str(), "ab");
  if (!f) {
    logWarn("cannot append to " + file);
    return;
  }
  std::fputs(line.c_str(), f);
  std::fputc('\n', f);
  std::fclose(f);
}
}  // namespace

Analytics::Analytics(std::string dataDir) : file_(dataDir.empty() ? "" : dataDir + "/analytics.jsonl") {}

void Analytics::logEvent(double t, const std::string& name, const nlohmann::ordered_json& params) {
  nlohmann::ordered_json line;
  line["t"] = std::round(t * 1000.0) / 1000.0;
  line["name"] = name;
  line["params"] = params;
  appendLine(file_, line.dump());
}

CrashLog::CrashLog(std::string dataDir) : file_(dataDir.empty() ? "" : dataDir + "/crash.log") {}

void CrashLog::log(double t, const std::string& message) {
  ++count_;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%.3f ", t);
  appendLine(file_, stamp + message);
}

}  // namespace bank
