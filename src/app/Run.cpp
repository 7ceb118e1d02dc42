#include "app/Run.h"

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <random>

#include "app/Autoplay.h"
#include "app/BlackBox.h"
#include "app/CheckData.h"
#include "app/FrameLoop.h"
#include "app/PlayerModel.h"
#include "app/SceneDump.h"
#include "engine/Engine.h"
#include "engine/Schema.h"
#include "platform/DataFolder.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/QuitSignal.h"
#include "sdk/PhoneSdk.h"
#include "sdl/AudioMixer.h"
#include "sdl/SdlVideo.h"
#include "session/Replay.h"
#include "session/SessionRecorder.h"

namespace bank {

namespace {

constexpr const char* kIconFile = "icon/icon.png";
constexpr const char* kNarrowScreenNote = "Make the window wider to play";

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
double bootClockMs() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// When the process started on the boot clock: its start time in
// /proc/self/stat (in clock ticks, so up to one tick early), else now.
double processStartMs() {
  double now = bootClockMs();
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t close = stat.rfind(')');  // the command's name may hold anything
  if (close == std::string::npos) return now;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  for (int k = 3; k <= 22 && fields >> field; ++k) {  // field 22 is the start time
  }
  char* end = nullptr;
  double ticks = std::strtod(field.c_str(), &end);
  long hz = sysconf(_SC_CLK_TCK);
  if (!end || *end || hz <= 0) return now;
  double start = ticks * 1000.0 / double(hz);
  return start <= now ? start : now;
}

double nowMs() { return bootClockMs(); }
#else
double processStartMs() { return 0; }
double nowMs() {
  static const auto t0 = std::chrono::steady_clock::now();  // the first clock the program reads
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}
#endif

const double g_processStart = processStartMs();

// Milliseconds since the process started (before the program was loaded).
double msSinceStart() { return nowMs() - g_processStart; }

// Linux gives ru_maxrss in kilobytes, the unit named in the statistics line.
long peakRssKb() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  return ru.ru_maxrss;
}

// Processor time of the whole process over its wall time, in % of one core.
double cpuPercent() {
  rusage ru{};
  getrusage(RUSAGE_SELF, &ru);
  // User and system time together: 1.5 s of processor time over 6 s of wall time gives 25. Several
  // busy threads can push the result above 100.
  double cpu = double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
  double wall = msSinceStart() / 1000;
  return wall > 0 ? 100 * cpu / wall : 0;
}

// The platform's user data folder, made if need be; empty with `why` when
// it cannot be, with `shown` naming where it would be (when that is known).
std::string userDataDir(std::string& shown, std::string& why) {
  char* p = SDL_GetPrefPath(BANK_APP_FOLDER, BANK_APP_FOLDER);
  std::string s = p ? p : "";
  SDL_free(p);
  while (!s.empty() && s.back() == '/') s.pop_back();
  shown = s;
  if (!s.empty()) return s;
  why = SDL_GetError();
  // Where SDL makes it on Linux and its kin.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (xdg && *xdg) shown = xdg;
  else if (home && *home) shown = std::string(home) + "/.local/share";
  if (!shown.empty()) shown += "/" BANK_APP_FOLDER "/" BANK_APP_FOLDER;
  return s;
}

// The run's data folder (--data-dir, else the user's), this game's alone.
// False when another running game holds it: said on the log and, in a
// window, in a message box. When nothing can be saved there, `notice` says
// so (once, on the log here, on screen where the caller shows it) and the
// game plays on; `dir` is then empty unless there is a folder to read.
bool takeDataFolder(std::string& dir, DataFolderLock& lock, std::string& notice, SdlVideo* window) {
  std::string shown = dir, why;
  if (dir.empty()) dir = userDataDir(shown, why);
  if (!dir.empty()) {
    switch (lock.take(dir, why)) {
      case DataFolderLock::Result::InUse: {
        std::string inUse = "the data folder " + dir + " is in use by another running game (" + why + ")";
        std::string wayOut = "close that game first, or give this one another folder with --data-dir DIR";
        logError(inUse + "; " + wayOut);
        if (window)
          window->showError("Teller Day", "The game cannot start: " + inUse + ".\n\nTo play, " + wayOut + ".");
        return false;
      }
      case DataFolderLock::Result::NoLock: break;
      case DataFolderLock::Result::Taken: why = notWritable(dir); break;
    }
  }
  if (dir.empty() || !why.empty()) {
    notice = "progress cannot be saved: " +
             (shown.empty() ? std::string("there is no data folder") : shown + " is not writable");
    logError(notice + " (" + why +
                 "); the game plays on, keeping nothing; name a folder it can write with --data-dir DIR",
             LogCategory::Store);
    std::error_code ec;
    if (!dir.empty() && !std::filesystem::is_directory(dir, ec)) dir.clear();
  }
  return true;
}

EngineOptions engineOptions(const Options& o, std::string dataDir) {
  EngineOptions e;
  e.assetsDir = o.assets;
  e.dataDir = std::move(dataDir);
  // Without --seed each run draws a new seed, so its random draws differ from run to run.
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
    LocalTime t = d.localTime();
    t.hour = o.localClock.hour;
    t.minute = o.localClock.minute;
    t.second = o.localClock.second;
    d.fixLocalTime(t, eng.realTime());
  }
}

// What the frames of a run came to, whichever way they were drawn.
struct Shown {
  uint64_t presents = 0;
  double firstFrameS = -1;  // process seconds at the return of the first present
  void add(uint64_t n, double first) {
    presents += n;
    if (firstFrameS < 0) firstFrameS = first;
  }
};

// `frames` and `present_count`: frames presented; `steps`: steps run.
void printStats(const Engine::Stats& s, const Shown& shown) {
  double mean = s.steps ? s.updateMicrosTotal / double(s.steps) : 0;
  double rmean = s.renders ? s.renderMicrosTotal / double(s.renders) : 0;
  std::printf("stats: first_frame_ms=%.1f frames=%llu steps=%llu update_us_mean=%.1f update_us_max=%.1f "
              "render_us_mean=%.1f peak_rss_kb=%ld cpu_pct=%.2f present_count=%llu\n",
              shown.firstFrameS < 0 ? -1.0 : shown.firstFrameS * 1000, (unsigned long long)shown.presents,
              (unsigned long long)s.steps, mean, s.updateMicrosMax, rmean, peakRssKb(), cpuPercent(),
              (unsigned long long)shown.presents);
}

double processSeconds() { return msSinceStart() / 1000; }

// The check of --check-frames for a run, and its last line and exit code.
struct Checking {
  std::unique_ptr<FrameCheck> check;
  explicit Checking(const Options& o, FrameCheck::Open open) {
    if (o.checkFrames) check = std::make_unique<FrameCheck>(std::move(open));
  }
  FrameCheck* get() const { return check.get(); }
  int finish(int code) const {
    if (!check) return code;
    std::printf("%s\n", check->line().c_str());
    return code == 0 && check->differing() > 0 ? 1 : code;
  }
};

// A frame drawn whole off screen, for a run without a window.
FrameCheck::Open offscreenReference(const std::string& assetRoot) {
  return [assetRoot](Vec2 size) -> std::unique_ptr<RenderBackend> {
    auto v = SdlVideo::openOffscreen(std::max(1, int(size.x)), std::max(1, int(size.y)));
    if (v) v->useFonts(assetRoot);
    return v;
  };
}

// Headless runs draw frames only to check them or to draw them whole.
std::unique_ptr<OffscreenFrames> offscreenFrames(const Options& o, const std::string& assetRoot, FrameCheck* check) {
  if (!o.checkFrames && !o.wholeFrames) return nullptr;
  FrameLoopSettings s;
  s.wholeFrames = o.wholeFrames;
  s.check = check;
  auto f = std::make_unique<OffscreenFrames>(assetRoot, s);
  f->clock = processSeconds;
  return f;
}

// A window's renderer: the software one when the frames are checked.
std::string rendererFor(const Options& o) { return o.checkFrames ? std::string("software") : o.renderer; }

// Runs without a real clock keep background work in step with the virtual
// one: a fetch ends before the next step, as it would within a frame or two.
void stepInStep(Engine& eng) {
  auto& main = phoneSdk(eng).mainThread();
  if (main.jobsInFlight() > 0) main.waitIdle(30);
  eng.step();
}

const std::string& firstScene(Engine& eng) {
  // Falls back to the first scene of the build list when the project names none. The reference
  // points into the engine's project data, so it must not outlive the engine.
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
  eng.narrowScreenNote = kNarrowScreenNote;
  applyDevice(eng, o, false);
  // A scene that does not open shows what the player would see: its card.
  bool opened = eng.openScene(o.scene);
  long steps = std::lround(o.at / Engine::kStep);
  for (long k = 0; k < steps; ++k) stepInStep(eng);
  eng.render(*video);
  if (!video->savePNG(o.screenshot)) return 1;
  if (!opened) {
    std::printf("screenshot: %s scene=%s could not be opened: %s\n", o.screenshot.c_str(), o.scene.c_str(),
                eng.refusal()->why.c_str());
    return 1;
  }
  std::printf("screenshot: %s scene=%s at=%.2f\n", o.screenshot.c_str(), eng.sceneName().c_str(), o.at);
  return 0;
}

// --record, or in a window the black box: the session from its start.
std::unique_ptr<SessionRecorder> recordSession(Engine& eng, const Options& o,
                                               std::map<std::string, std::string> atStart, bool blackBox,
                                               const std::string& notice = {}) {
  SessionRecorder::Settings s;
  s.notice = notice;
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
  std::string dir = o.dataDir, notice;
  DataFolderLock lock;
  if (!takeDataFolder(dir, lock, notice, nullptr)) return kExitDataFolderInUse;
  auto atStart = o.record.empty() ? std::map<std::string, std::string>{} : SessionRecorder::dataFolderAtStart(dir);
  EngineOptions eo = engineOptions(o, dir);
  if (o.sizeGiven) {
    eo.screenWidth = float(o.width);
    eo.screenHeight = float(o.height);
  }
  Engine eng(eo);
  applyDevice(eng, o);
  auto recorder = recordSession(eng, o, std::move(atStart), false);
  if (!eng.loadSceneNow(firstScene(eng, o))) return 1;
  Checking checking(o, offscreenReference(o.assets));
  auto frames = offscreenFrames(o, o.assets, checking.get());
  long steps = o.quitAfter ? std::lround(*o.quitAfter / Engine::kStep) : -1;
  for (long k = 0; steps < 0 || k < steps; ++k) {
    stepInStep(eng);
    if (frames) frames->present(eng);
    if (eng.quitRequested() || quitSignal()) break;
  }
  recorder.reset();
  Shown shown;
  if (frames) shown.add(frames->presents(), frames->firstFrameAt());
  if (o.stats) printStats(eng.stats, shown);
  return checking.finish(0);
}

int runWindow(const Options& o) {
  auto video = SdlVideo::openWindow("Teller Day", o.width, o.height, rendererFor(o));
  if (!video) return 1;
  std::string dir = o.dataDir, notice;
  DataFolderLock lock;
  if (!takeDataFolder(dir, lock, notice, video.get())) return kExitDataFolderInUse;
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
  eng.narrowScreenNote = kNarrowScreenNote;
  dressWindow(*video, eng, o.sizeGiven);
  applyDevice(eng, o);
  auto recorder = recordSession(eng, o, std::move(atStart), true, notice);
  eng.openScene(firstScene(eng, o));  // one that does not open shows its card
  if (!notice.empty()) phoneSdk(eng).toast().show(notice, eng.realTime());
  FrameLoopSettings fs;
  fs.runInBackground = o.runInBackground;
  fs.quitAfter = o.quitAfter ? *o.quitAfter : -1;
  fs.followSystemClock = o.localTime.empty();
  SdlVideo* v = video.get();
  Checking checking(o, [v](Vec2 size) { return v->openLike(size); });
  fs.wholeFrames = o.wholeFrames;
  fs.check = checking.get();
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> times(nullptr, &std::fclose);
  if (!o.frameTimes.empty()) {
    times.reset(std::fopen(o.frameTimes.c_str(), "w"));
    if (!times) {
      logWarn("cannot write the frame times to " + o.frameTimes);
    } else {
      std::setvbuf(times.get(), nullptr, _IOLBF, 0);  // each line as it comes
      fs.presented = [f = times.get()](double t) { std::fprintf(f, "%.3f\n", t * 1000); };
    }
  }
  FrameLoop loop(eng, *video, fs, processSeconds);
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
  Shown shown;
  shown.add(loop.presents(), loop.firstFrameAt());
  if (o.stats) printStats(eng.stats, shown);
  return checking.finish(0);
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
  if (d.fixedClock) {
    d.localTime.hour = o.localClock.hour;
    d.localTime.minute = o.localClock.minute;
    d.localTime.second = o.localClock.second;
  }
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
  std::unique_ptr<Checking> checking;
  std::unique_ptr<OffscreenFrames> frames;
  // The frames shown by each engine's loop (a relaunch makes another).
  auto shown = std::make_shared<Shown>();
  std::function<void()> lastLoop;  // adds the last loop's frames
  if (!o.headless) {
    video = SdlVideo::openWindow("Teller Day (autoplay)", o.width, o.height, rendererFor(o));
    if (!video) return 1;
  }
  // Without --data-dir it plays on a fresh folder of its own, which no other
  // game knows.
  DataFolderLock lock;
  std::string notice;
  if (!o.dataDir.empty() && !takeDataFolder(d.dataDir, lock, notice, video.get())) return kExitDataFolderInUse;
  if (video) {
    video->useFonts(o.assets);
    video->setIcon(joinPath(o.assets, kIconFile));
    d.makeAudio = [] { return makeMixerAudio(); };
    Vec2 out = video->outputSize();
    d.screenWidth = out.x;
    d.screenHeight = out.y;
    // Watched: frames when something changed, in real time; the player's
    // own input stays out.
    SdlVideo* v = video.get();
    checking = std::make_unique<Checking>(o, [v](Vec2 size) { return v->openLike(size); });
    FrameLoopSettings fs;
    fs.runInBackground = o.runInBackground;
    fs.input = false;
    fs.wholeFrames = o.wholeFrames;
    fs.check = checking->get();
    auto loop = std::make_shared<std::unique_ptr<FrameLoop>>();
    d.afterStep = [v, loop, fs, shown](Engine& eng) {
      if (!*loop || &(*loop)->engine() != &eng) {
        if (*loop) shown->add((*loop)->presents(), (*loop)->firstFrameAt());
        eng.device().windowed = true;
        eng.narrowScreenNote = kNarrowScreenNote;
        *loop = std::make_unique<FrameLoop>(eng, *v, fs, processSeconds);
      }
      return (*loop)->afterStep() && !eng.quitRequested();
    };
    lastLoop = [loop, shown] {
      if (*loop) shown->add((*loop)->presents(), (*loop)->firstFrameAt());
      loop->reset();
    };
  } else {
    checking = std::make_unique<Checking>(o, offscreenReference(o.assets));
    frames = offscreenFrames(o, o.assets, checking->get());
    if (o.sizeGiven) {
      d.screenWidth = float(o.width);
      d.screenHeight = float(o.height);
    }
    OffscreenFrames* f = frames.get();
    d.afterStep = [f](Engine& eng) {
      if (f) f->present(eng);
      return !quitSignal();
    };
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
  if (lastLoop) lastLoop();
  if (frames) shown->add(frames->presents(), frames->firstFrameAt());
  if (o.stats) printStats(driver.engine().stats, *shown);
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
  return checking->finish(r.stopped.empty() || asked ? 0 : 3);
}

int runReplay(const Options& o) {
  ReplayOptions r;
  r.file = o.replay;
  r.assetsDir = o.assets;
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<Checking> checking;
  std::unique_ptr<OffscreenFrames> frames;
  auto stats = std::make_shared<Engine::Stats>();  // the replayed engine's, as it ends
  std::function<void(Shown&)> shownBy;
  if (o.watch) {
    video = SdlVideo::openWindow("Teller Day (replay)", o.width, o.height, rendererFor(o));
    if (!video) return 1;
    video->useFonts(o.assets);
    video->setIcon(joinPath(o.assets, kIconFile));
    r.makeAudio = [] { return makeMixerAudio(); };
    SdlVideo* v = video.get();
    checking = std::make_unique<Checking>(o, [v](Vec2 size) { return v->openLike(size); });
    // In real time; neither the player's input nor the window's notices
    // reach the game, which keeps the recorded screen.
    FrameLoopSettings fs;
    fs.input = false;
    fs.notices = false;
    fs.wholeFrames = o.wholeFrames;
    fs.check = checking->get();
    auto loop = std::make_shared<std::unique_ptr<FrameLoop>>();
    r.afterStep = [v, loop, fs, stats](Engine& eng) {
      if (!*loop) {
        eng.framesSetScreen = false;
        *loop = std::make_unique<FrameLoop>(eng, *v, fs, processSeconds);
      }
      *stats = eng.stats;
      return (*loop)->afterStep();
    };
    shownBy = [loop](Shown& s) {
      if (*loop) s.add((*loop)->presents(), (*loop)->firstFrameAt());
    };
  } else {
    checking = std::make_unique<Checking>(o, offscreenReference(o.assets));
    frames = offscreenFrames(o, o.assets, checking->get());
    OffscreenFrames* f = frames.get();
    r.afterStep = [f, stats](Engine& eng) {
      if (f) f->present(eng);
      *stats = eng.stats;
      return !quitSignal();
    };
    shownBy = [f](Shown& s) {
      if (f) s.add(f->presents(), f->firstFrameAt());
    };
  }
  ReplayResult res = replaySession(r);
  if (res.outcome == ReplayResult::Outcome::Stopped && quitSignal())
    res.message = std::string("asked to quit (") + quitSignalName() + ")";
  if (!res.note.empty()) std::printf("replay: note: %s\n", res.note.c_str());
  std::printf("%s\n", res.line().c_str());
  Shown shown;
  shownBy(shown);
  if (o.stats) printStats(*stats, shown);
  return checking->finish(res.exitCode());
}

int printSchema() {
  std::printf("%s\n", sceneSchema().dump(1).c_str());
  return 0;
}

// --assets names the folder; otherwise the first place that holds one.
bool chooseAssets(Options& o) {
  if (!o.assets.empty()) {
    // project.json is what marks a folder as game assets.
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
    // Stored in the options so that the modes use the same folder. An empty path is a valid find
    // and stands for the app package, which is why the test above is on the optional and not on
    // the text.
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

// "none" gives an empty address, no option the settings shipped with the assets, and other text is
// used as it stands.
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
#ifndef __EMSCRIPTEN__
  if (o.schema) return printSchema();  // needs no assets
#endif
  if (!chooseAssets(o)) return 1;
#ifdef __EMSCRIPTEN__
  return runWeb(o);
#endif
  if (o.checkData) return runCheckData(o.assets);
  if (!o.dumpScene.empty()) return runDumpScene(o.assets, o.dumpScene);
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
