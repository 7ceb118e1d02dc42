// The longest step of each scene while the built-in player serves a whole
// day (fourteen customers), without ads and with the game's own ads: in
// wall time, and in the main thread's processor time from one step to the
// next (the step and the player's own moves; a busy machine's preemption
// does not inflate it). A step that ends in a scene load is counted apart,
// under the scene it loads.
// Run: build/bench/bank_step_bench [days]   (default 3; the table is of all)
#include <time.h>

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

double threadCpuMicros() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

struct Figures {
  long steps = 0;
  double total = 0, max = 0, maxCpu = 0;
  void add(double us, double cpu) {
    ++steps;
    total += us;
    max = std::max(max, us);
    maxCpu = std::max(maxCpu, cpu);
  }
};

void playDays(int days, bool ads, std::map<std::string, Figures>& table) {
  for (int day = 0; day < days; ++day) {
    DriverOptions o;
    o.seed = uint64_t(day + 1);
    o.strict = false;
    if (ads) o.remoteConfig = shippedRemoteConfig(o.assetsDir);
    std::string shown;
    double cpu = -1;  // from the first step on (not the start before it)
    o.afterStep = [&](Engine& e) {
      double now = threadCpuMicros();
      const std::string& scene = e.sceneName();
      std::string row = scene == shown || shown.empty() ? scene : "load " + scene;
      table[row + (ads ? " (ads)" : "")].add(e.stats.lastStepMicros, cpu < 0 ? 0 : now - cpu);
      shown = e.sceneName();
      cpu = now;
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
  std::printf("%-34s %8s %9s %9s %11s\n", "scene", "steps", "mean_us", "max_us", "max_cpu_us");
  double worst = 0, worstCpu = 0;
  for (auto& [name, f] : table) {
    std::printf("%-34s %8ld %9.1f %9.1f %11.1f\n", name.c_str(), f.steps, f.total / double(f.steps), f.max, f.maxCpu);
    if (name.rfind("load ", 0) == 0) continue;
    worst = std::max(worst, f.max);
    worstCpu = std::max(worstCpu, f.maxCpu);
  }
  std::printf("longest step outside scene loads: %.1f us (processor time %.1f us)\n", worst, worstCpu);
  return 0;
}
