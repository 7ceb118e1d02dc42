// The longest step of each scene while the built-in player serves a whole
// day (fourteen customers), without ads and with the game's own ads. A step
// that ends in a scene load is counted apart, under the scene it loads.
// Run: build/bench/bank_step_bench [days]   (default 3; the table is of all)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "app/Autoplay.h"
#include "app/Run.h"
#include "platform/Log.h"

using namespace bank;

namespace {

struct Figures {
  long steps = 0;
  double total = 0, max = 0;
  void add(double us) {
    ++steps;
    total += us;
    max = std::max(max, us);
  }
};

void playDays(int days, bool ads, std::map<std::string, Figures>& table) {
  for (int day = 0; day < days; ++day) {
    DriverOptions o;
    o.seed = uint64_t(day + 1);
    o.strict = false;
    if (ads) o.remoteConfig = shippedRemoteConfig();
    std::string shown;
    o.afterStep = [&](Engine& e) {
      const std::string& now = e.sceneName();
      std::string row = now == shown || shown.empty() ? now : "load " + now;
      table[row + (ads ? " (ads)" : "")].add(e.stats.lastStepMicros);
      shown = now;
      return true;
    };
    Driver d(o);
    AutoplayResult r = autoplay(d, 14);
    if (!r.stopped.empty()) std::fprintf(stderr, "day %d stopped: %s\n", day + 1, r.stopped.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  setLogQuiet(true);
  int days = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  std::map<std::string, Figures> table;
  playDays(days, false, table);
  playDays(days, true, table);
  std::printf("%-34s %8s %9s %9s\n", "scene", "steps", "mean_us", "max_us");
  double worst = 0;
  for (auto& [name, f] : table) {
    std::printf("%-34s %8ld %9.1f %9.1f\n", name.c_str(), f.steps, f.total / double(f.steps), f.max);
    if (name.rfind("load ", 0) != 0) worst = std::max(worst, f.max);
  }
  std::printf("longest step outside scene loads: %.1f us\n", worst);
  return 0;
}
