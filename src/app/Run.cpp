#include "app/Run.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/Autoplay.h"
#include "app/BlackBox.h"
#include "app/FrameLoop.h"
#include "app/PlayerModel.h"
#include "app/Replay.h"
#include "platform/DurableFile.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/QuitSignal.h"
#include "platform/SdlVideo.h"
#include "platform/SessionRecorder.h"

namespace bank {

namespace {

const auto g_processStart = std::chrono::steady_clock::now();
constexpr const char* kIconFile = "icon/icon.png";

double msSinceStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_processStart).count();
}

long peakRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// Processor time of the whole process over its wall time, in % of one core.
double cpuPercent() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  double cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  double wall = msSinceStart() / 1000;
  return wall > 0 ? 100 * cpu / wall : 0;
}

std::string defaultDataDir() {
  char* p = SDL_GetPrefPath(BANK_APP_FOLDER, BANK_APP_FOLDER);
  std::string s = p ? p : "";
  SDL_free(p);
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

EngineOptions engineOptions(const Options& o, std::string dataDir) {
  EngineOptions e;
  e.assetsDir = o.assets;
  e.dataDir = std::move(dataDir);
  e.seed = o.seedGiven ? o.seed : uint64_t(std::random_device{}());
  e.platform = o.platform;
  return e;
}

// A screenshot shows ads only when asked to.
void applyDevice(Engine& eng, const Options& o, bool shippedConfig = true) {
  Device& d = eng.device();
  d.remoteConfigAddress = o.config.empty() && !shippedConfig ? "" : remoteConfigAddress(o, eng.assets().root());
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

void printStats(const Engine& eng, double firstFrameMs, uint64_t presents) {
  const auto& s = eng.stats;
  double mean = s.steps ? s.updateMicrosTotal / double(s.steps) : 0;
  double rmean = s.renders ? s.renderMicrosTotal / double(s.renders) : 0;
  std::printf("stats: first_frame_ms=%.1f frames=%llu update_us_mean=%.1f update_us_max=%.1f render_us_mean=%.1f "
              "peak_rss_kb=%ld cpu_pct=%.2f present_count=%llu\n",
              firstFrameMs, (unsigned long long)s.steps, mean, s.updateMicrosMax, rmean, peakRssKb(), cpuPercent(),
              (unsigned long long)presents);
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
  video->useFonts(o.assets);
  Vec2 out = video->outputSize();
  eo.screenWidth = out.x;
  eo.screenHeight = out.y;
  Engine eng(eo);
  applyDevice(eng, o, false);
  std::string err;
  if (!eng.loadSceneNow(o.scene, &err)) {
    logError("cannot load scene " + o.scene);
    return 1;
  }
  long steps = std::lround(o.at / Engine::kStep);
  for (long k = 0; k < steps; ++k) stepInStep(eng);
  eng.render(*video);
  if (!video->savePNG(o.screenshot)) return 1;
  std::printf("screenshot: %s scene=%s at=%.2f\n", o.screenshot.c_str(), eng.sceneName().c_str(), o.at);
  return 0;
}

// --record, or in a window the black box: the session from its start.
std::unique_ptr<SessionRecorder> recordSession(Engine& eng, const Options& o,
                                               std::map<std::string, std::string> atStart, bool blackBox) {
  SessionRecorder::Settings s;
  std::string file = o.record;
  if (file.empty() && blackBox) {
    file = blackBoxFile(eng.options().dataDir);
    s.maxBytes = kBlackBoxBytes;
  }
  s.digestAssetsLater = blackBox;  // after the window's first frame
  if (file.empty()) return nullptr;
  auto r = std::make_unique<SessionRecorder>(eng, file, firstScene(eng, o), std::move(atStart), s);
  if (!r->recording()) return nullptr;
  logInfo("recording the session in " + file);
  return r;
}

int runHeadless(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  auto atStart = o.record.empty() ? std::map<std::string, std::string>{} : SessionRecorder::dataFolderAtStart(dir);
  Engine eng(engineOptions(o, dir));
  applyDevice(eng, o);
  auto recorder = recordSession(eng, o, std::move(atStart), false);
  if (!eng.loadSceneNow(firstScene(eng, o))) return 1;
  double firstFrame = -1;
  long steps = o.quitAfter ? std::lround(*o.quitAfter / Engine::kStep) : -1;
  for (long k = 0; steps < 0 || k < steps; ++k) {
    stepInStep(eng);
    if (firstFrame < 0) firstFrame = msSinceStart();
    if (eng.quitRequested() || quitSignal()) break;
  }
  recorder.reset();
  if (o.stats) printStats(eng, firstFrame, 0);
  return 0;
}

int runWindow(const Options& o) {
  std::string dir = o.dataDir.empty() ? defaultDataDir() : o.dataDir;
  auto video = SdlVideo::openWindow("Teller Day", o.width, o.height, o.renderer);
  if (!video) return 1;
  EngineOptions eo = engineOptions(o, dir);
  Vec2 out = video->outputSize();
  eo.screenWidth = out.x;
  eo.screenHeight = out.y;
  auto atStart = SessionRecorder::dataFolderAtStart(dir);
  // The sound device opens after the first frame; the plays asked for
  // before then start on it.
  auto late = std::make_unique<LateAudio>();
  LateAudio& sound = *late;
  Engine eng(eo, std::move(late));
  eng.device().windowed = true;
  dressWindow(*video, eng, o.sizeGiven);
  applyDevice(eng, o);
  auto recorder = recordSession(eng, o, std::move(atStart), true);
  if (!eng.loadSceneNow(firstScene(eng, o))) return 1;
  FrameLoopSettings fs;
  fs.runInBackground = o.runInBackground;
  fs.quitAfter = o.quitAfter ? *o.quitAfter : -1;
  fs.followSystemClock = o.localTime.empty();
  FrameLoop loop(eng, *video, fs, [] { return msSinceStart() / 1000; });
  logInfo("renderer: " + video->rendererName());
  bool told = false;
  while (loop.iterate()) {
    if (!told && loop.firstFrameAt() >= 0) {
      told = true;
      logInfo("first frame at " + std::to_string(int(loop.firstFrameAt() * 1000)) + " ms");
      // What the first frame does not need waits for it.
      sound.open(makeMixerAudio());
      video->setIcon(eng.assets().path(kIconFile));
      if (recorder) recorder->digestAssets();
    }
    video->waitEvents(loop.sleepFor());
  }
  recorder.reset();
  if (o.stats) printStats(eng, loop.firstFrameAt() * 1000, loop.presents());
  return 0;
}

int runAutoplay(const Options& o) {
  DriverOptions d;
  d.assetsDir = o.assets;
  d.dataDir = o.dataDir;  // empty: a fresh folder of its own
  d.seed = o.seedGiven ? o.seed : uint64_t(std::random_device{}());
  d.platform = o.platform;
  d.scene = o.scene;
  d.strict = false;
  d.fixedClock = !o.localTime.empty();
  if (d.fixedClock) std::sscanf(o.localTime.c_str(), "%d:%d:%d", &d.localTime.hour, &d.localTime.minute, &d.localTime.second);
  d.network = o.network;
  d.remoteConfig = remoteConfigAddress(o, d.assetsDir);
  d.record = o.record;
  std::unique_ptr<SimulatedPlayer> player;
  if (!o.player.empty()) {
    PlayerProfile profile;
    std::string error;
    if (!loadPlayerProfile(o.assets, o.player, profile, error)) {
      logError("the player profile cannot be used: " + error);
      return 2;
    }
    player = std::make_unique<SimulatedPlayer>(profile, d.seed);
  }
  std::unique_ptr<SdlVideo> video;
  if (!o.headless) {
    video = SdlVideo::openWindow("Teller Day (autoplay)", o.width, o.height, o.renderer);
    if (!video) return 1;
    video->useFonts(o.assets);
    video->setIcon(joinPath(o.assets, kIconFile));
    d.makeAudio = [] { return makeMixerAudio(); };
    Vec2 out = video->outputSize();
    d.screenWidth = out.x;
    d.screenHeight = out.y;
    // Watched: frames when something changed, in real time; the player's
    // own input stays out.
    FrameLoopSettings fs;
    fs.runInBackground = o.runInBackground;
    fs.input = false;
    auto loop = std::make_shared<std::unique_ptr<FrameLoop>>();
    SdlVideo* v = video.get();
    d.afterStep = [v, loop, fs](Engine& eng) {
      if (!*loop || &(*loop)->engine() != &eng) {
        eng.device().windowed = true;
        *loop = std::make_unique<FrameLoop>(eng, *v, fs);
      }
      return (*loop)->afterStep() && !eng.quitRequested();
    };
  } else {
    d.afterStep = [](Engine&) { return !quitSignal(); };
  }
  uint64_t seed = d.seed;
  Driver driver(d);
  AutoplayOptions ao;
  ao.player = player.get();
  ao.measure = !o.summary.empty();
  // One line per customer, out at once: what was served survives a kill of the player.
  AutoplayResult r = autoplay(
      driver, o.autoplay,
      [](const AutoplayResult& p) {
        std::printf("autoplay: customer %d task %d\n", p.served, p.tasks.back());
        std::fflush(stdout);
      },
      ao);
  // Stopped from outside, not by the game: a clean end.
  bool asked = driver.stopped();
  if (asked && quitSignal()) r.stopped = std::string("asked to quit (") + quitSignalName() + ")";
  if (!r.stopped.empty()) std::printf("autoplay: stopped: %s\n", r.stopped.c_str());
  if (r.left) std::printf("autoplay: the player left after %.1f min\n", r.simSeconds / 60);
  std::printf("%s\n", r.summary().c_str());
  if (o.stats) printStats(driver.engine(), -1, 0);
  if (ao.measure) {
    nlohmann::json j = {{"seed", seed},
                        {"player", player ? player->profile().name : ""},
                        {"settings", d.remoteConfig},
                        {"customers_asked", o.autoplay},
                        {"left", r.left},
                        {"stopped", r.stopped}};
    j.update(r.figures);
    if (!AppendLog(o.summary).append(j.dump())) {
      logError("cannot write the session's figures to " + o.summary);
      return 1;
    }
  }
  return r.stopped.empty() || asked ? 0 : 3;
}

int runReplay(const Options& o) {
  ReplayOptions r;
  r.file = o.replay;
  r.assetsDir = o.assets;
  std::unique_ptr<SdlVideo> video;
  if (o.watch) {
    video = SdlVideo::openWindow("Teller Day (replay)", o.width, o.height, o.renderer);
    if (!video) return 1;
    video->useFonts(o.assets);
    video->setIcon(joinPath(o.assets, kIconFile));
    r.makeAudio = [] { return makeMixerAudio(); };
    // In real time; neither the player's input nor the window's notices
    // reach the game, which keeps the recorded screen.
    FrameLoopSettings fs;
    fs.input = false;
    fs.notices = false;
    auto loop = std::make_shared<std::unique_ptr<FrameLoop>>();
    SdlVideo* v = video.get();
    r.afterStep = [v, loop, fs](Engine& eng) {
      if (!*loop) {
        eng.framesSetScreen = false;
        *loop = std::make_unique<FrameLoop>(eng, *v, fs);
      }
      return (*loop)->afterStep();
    };
  } else {
    r.afterStep = [](Engine&) { return !quitSignal(); };
  }
  ReplayResult res = replaySession(r);
  if (res.outcome == ReplayResult::Outcome::Stopped && quitSignal())
    res.message = std::string("asked to quit (") + quitSignalName() + ")";
  if (!res.note.empty()) std::printf("replay: note: %s\n", res.note.c_str());
  std::printf("%s\n", res.line().c_str());
  return res.exitCode();
}

// --assets names the folder; otherwise the first place that holds one.
bool chooseAssets(Options& o) {
  if (!o.assets.empty()) {
    if (!fileExists(joinPath(o.assets, "project.json"))) {
      logError("no game assets in " + o.assets + " (it has no project.json)");
      return false;
    }
  } else {
    std::vector<std::string> tried;
    auto found = findAssetRoot(executableFolder(), &tried);
    if (!found) {
      std::string places;
      for (auto& t : tried) places += (places.empty() ? "" : ", ") + t;
      logError("cannot find the game's assets (looked in " + (places.empty() ? "no place" : places) +
               "); name the folder with --assets DIR");
      return false;
    }
    o.assets = *found;
  }
  logInfo("assets: " + (o.assets.empty() ? "the app package" : o.assets));
  return true;
}

}  // namespace

std::string shippedRemoteConfig(const std::string& assetsDir) {
  std::string root = assetsDir.empty() ? defaultAssetRoot().value_or("") : assetsDir;
  return "file://" + std::filesystem::absolute(joinPath(root, "data/remote_settings.json")).lexically_normal().string();
}

std::string remoteConfigAddress(const Options& o, const std::string& assetsDir) {
  if (o.config == "none") return "";
  return o.config.empty() ? shippedRemoteConfig(assetsDir) : o.config;
}

void dressWindow(SdlVideo& video, Engine& eng, bool sizeGiven) {
  video.setTitle(eng.assets().project().appName);
  video.useFonts(eng.assets().root());
  if (!sizeGiven && eng.prefs().getInt(kFullscreenSetting) == 1) video.setFullscreen(true);
  // The choice reaches the progress store as the window's notice (a
  // recording holds it).
  video.onFullscreenToggled = [&eng](bool on) {
    InputEvent e{InputKind::Fullscreen};
    e.on = on;
    eng.deliver(e);
  };
}

int runGame(const Options& given) {
  setLogVerbose(given.verbose);
  Options o = given;
  if (!chooseAssets(o)) return 1;
#ifdef __EMSCRIPTEN__
  return runWeb(o);
#endif
  if (!o.screenshot.empty() && o.autoplay < 0) return runScreenshot(o);
  // The game's own handler, not SDL's: the loops save and end with code 0.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  catchQuitSignals();
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the phone's Back reaches the game as a key
  if (!o.replay.empty()) return runReplay(o);
  if (o.autoplay >= 0) return runAutoplay(o);
  if (o.headless) return runHeadless(o);
  return runWindow(o);
}

}  // namespace bank
