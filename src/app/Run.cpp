#include "app/Run.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/Autoplay.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlVideo.h"

namespace bank {

namespace {

const auto g_processStart = std::chrono::steady_clock::now();

double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

long peakRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

std::string defaultDataDir() {
  char* p = SDL_GetPrefPath("TellerDay", "TellerDay");
  std::string s = p ? p : "";
  SDL_free(p);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

EngineOptions engineOptions(const Options& o, std::string dataDir) {
  EngineOptions e;
  e.dataDir = std::move(dataDir);
  e.seed = o.seedGiven ? o.seed : uint64_t(std::random_device{}());
  e.platform = o.platform;
  return e;
}

// Without --config the game reads the settings it ships with; a screenshot
// shows ads only when asked to.
void applyDevice(Engine& eng, const Options& o, bool shippedConfig = true) {
  Device& d = eng.device();
  d.remoteConfigAddress = o.config.empty() && shippedConfig ? shippedRemoteConfig(eng.assets().root()) : o.config;
  if (o.network == "none") d.reachability = Reachability::None;
  else if (o.network == "carrier") d.reachability = Reachability::Carrier;
  if (!o.localTime.empty()) {
    int h = 0, m = 0, s = 0;
    if (std::sscanf(o.localTime.c_str(), "%d:%d:%d", &h, &m, &s) >= 2) {
      LocalTime t = d.localTime();
      t.hour = h;
      t.minute = m;
      t.second = s;
      d.fixLocalTime(t, eng.realTime());
    }
  }
}

void printStats(const Engine& eng, double firstFrameMs) {
  const auto& s = eng.stats;
  double mean = s.steps ? s.updateMicrosTotal / double(s.steps) : 0;
  double rmean = s.renders ? s.renderMicrosTotal / double(s.renders) : 0;
  std::printf("stats: first_frame_ms=%.1f frames=%llu update_us_mean=%.1f update_us_max=%.1f render_us_mean=%.1f peak_rss_kb=%ld\n",
              firstFrameMs, (unsigned long long)s.steps, mean, s.updateMicrosMax, rmean, peakRssKb());
}

// Runs without a real clock keep background work in step with the virtual
// one: a fetch ends before the next step, as it would within a frame or two.
void stepInStep(Engine& eng) {
  auto& main = eng.sdk().mainThread();
  if (main.jobsInFlight() > 0) main.waitIdle(30);
  eng.step();
}

const std::string& firstScene(Engine& eng) {
  const auto& p = eng.assets().project();
  return p.firstScene.empty() && !p.build.empty() ? p.build.front() : p.firstScene;
}

// --scene starts a window or headless run in that scene instead.
const std::string& firstScene(Engine& eng, const Options& o) { return o.scene.empty() ? firstScene(eng) : o.scene; }

int runScreenshot(const Options& o) {
  Options so = o;
  EngineOptions eo = engineOptions(so, "");  // a fresh state, nothing written
  if (!o.seedGiven) eo.seed = 1;
  auto video = SdlVideo::openOffscreen(o.sizeGiven ? o.width : 1920, o.sizeGiven ? o.height : 1080);
  if (!video) return 1;
  Vec2 out = video->outputSize();
  eo.screenWidth = out.x;
  eo.screenHeight = out.y;
  Engine eng(eo);
  applyDevice(eng, o, false);
  std::string err;
  if (!eng.loadSceneNow(o.scene, &err)) {
    std::fprintf(stderr, "cannot load scene %s\n", o.scene.c_str());
    return 1;
  }
  long steps = std::lround(o.at / Engine::kStep);
  for (long k = 0; k < steps; ++k) stepInStep(eng);
  eng.render(*video);
  if (!video->savePNG(o.screenshot)) return 1;
  std::printf("screenshot: %s scene=%s at=%.2f\n", o.screenshot.c_str(), eng.sceneName().c_str(), o.at);
  return 0;
}

int runHeadless(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  Engine eng(engineOptions(o, dir));
  applyDevice(eng, o);
  if (!eng.loadSceneNow(firstScene(eng, o))) return 1;
  double firstFrame = -1;
  long steps = o.quitAfter ? std::lround(*o.quitAfter / Engine::kStep) : -1;
  for (long k = 0; steps < 0 || k < steps; ++k) {
    stepInStep(eng);
    if (firstFrame < 0) firstFrame = msSinceStart();
    if (eng.quitRequested()) break;
  }
  if (o.stats) printStats(eng, firstFrame);
  return 0;
}

int runWindow(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  auto video = SdlVideo::openWindow("Teller Day", o.width, o.height);
  if (!video) return 1;
  EngineOptions eo = engineOptions(o, dir);
  Vec2 out = video->outputSize();
  eo.screenWidth = out.x;
  eo.screenHeight = out.y;
  Engine eng(eo, makeMixerAudio());
  eng.device().windowed = true;
  applyDevice(eng, o);
  if (!eng.loadSceneNow(firstScene(eng, o))) return 1;
  double firstFrame = -1;
  auto last = std::chrono::steady_clock::now();
  auto begin = last;
  double acc = 0;
  while (video->pumpEvents(eng) && !eng.quitRequested()) {
    auto now = std::chrono::steady_clock::now();
    acc += std::chrono::duration<double>(now - last).count();
    last = now;
    int n = 0;
    while (acc >= Engine::kStep && n < 5) {
      eng.step();
      acc -= Engine::kStep;
      ++n;
    }
    if (n == 5) acc = 0;  // fell behind: do not try to catch up
    Vec2 sz = video->outputSize();
    eng.device().screenWidth = sz.x;
    eng.device().screenHeight = sz.y;
    eng.render(*video);
    if (firstFrame < 0) firstFrame = msSinceStart();
    if (o.quitAfter && std::chrono::duration<double>(now - begin).count() >= *o.quitAfter) break;
    if (n == 0) SDL_Delay(1);
  }
  if (o.stats) printStats(eng, firstFrame);
  return 0;
}

int runAutoplay(const Options& o) {
  DriverOptions d;
  d.dataDir = o.dataDir;  // empty: a fresh folder of its own
  d.seed = o.seedGiven ? o.seed : uint64_t(std::random_device{}());
  d.platform = o.platform;
  d.scene = o.scene;
  d.strict = false;
  d.fixedClock = !o.localTime.empty();
  if (d.fixedClock) std::sscanf(o.localTime.c_str(), "%d:%d:%d", &d.localTime.hour, &d.localTime.minute, &d.localTime.second);
  d.network = o.network;
  std::unique_ptr<SdlVideo> video;
  if (!o.headless) {
    video = SdlVideo::openWindow("Teller Day (autoplay)", o.width, o.height);
    if (!video) return 1;
    d.makeAudio = [] { return makeMixerAudio(); };
    Vec2 out = video->outputSize();
    d.screenWidth = out.x;
    d.screenHeight = out.y;
    auto last = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
    SdlVideo* v = video.get();
    // Watched: draw every step and keep to real time.
    d.afterStep = [v, last](Engine& eng) {
      eng.device().windowed = true;
      if (!v->pumpEvents(eng, false) || eng.quitRequested()) return false;
      eng.render(*v);
      auto due = *last + std::chrono::microseconds(16667);
      auto now = std::chrono::steady_clock::now();
      if (due > now) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
      *last = std::max(due, now - std::chrono::milliseconds(50));
      return true;
    };
  }
  Driver driver(d);
  AutoplayResult r = autoplay(driver, o.autoplay);
  if (!r.stopped.empty()) std::printf("autoplay: stopped: %s\n", r.stopped.c_str());
  std::printf("%s\n", r.summary().c_str());
  if (o.stats) printStats(driver.engine(), -1);
  return r.stopped.empty() ? 0 : 3;
}

}  // namespace

std::string shippedRemoteConfig(const std::string& assetsDir) {
  return "file://" + std::filesystem::absolute(assetsDir + "/data/remote_settings.json").lexically_normal().string();
}

int runGame(const Options& o) {
  setLogVerbose(o.verbose);
  if (o.autoplay >= 0) return runAutoplay(o);
  if (!o.screenshot.empty()) return runScreenshot(o);
  if (o.headless) return runHeadless(o);
  return runWindow(o);
}

}  // namespace bank
