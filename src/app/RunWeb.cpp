// The game in a browser: the browser drives the frame loop, the data folder
// lives in IndexedDB, and the page may read (never change) where things are.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <SDL.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Driver.h"
#include "app/FrameLoop.h"
#include "app/Run.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "sdl/AudioMixer.h"
#include "sdl/SdlVideo.h"

namespace bank {

namespace {

constexpr const char* kDataDir = "/data";

struct WebGame {
  Options options;
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrameLoop> loop;
  bool drawn = false;
  double wakeAt = 0;  // page clock, seconds: the loop's next pass
  uint64_t sceneFrom = 0;  // the step at which the running scene loaded
};

WebGame* g_game = nullptr;

double pageSeconds() { return emscripten_get_now() / 1000.0; }

// One pass of the game's frame loop when one is due (the browser asks every
// frame; left alone, the loop wakes as seldom as on the desktop) or input
// came; then what changed in the data folder goes to IndexedDB.
void iterate(void* arg) {
  auto& w = *static_cast<WebGame*>(arg);
  double now = pageSeconds();
  // Half a browser frame early: the pass is then not put off by a frame.
  if (now < w.wakeAt - 0.008 && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  bool running = w.loop->iterate();  // each step has saved what it changed
  w.wakeAt = now + w.loop->sleepFor();
  if (!w.drawn && w.loop->firstFrameAt() >= 0) {
    w.drawn = true;
    EM_ASM(Module.bankFirstFrame && Module.bankFirstFrame());
  }
  EM_ASM(Module.bankSyncData && Module.bankSyncData());
  if (!running) {
    // The player left the game (the menu's exit): a page cannot close itself.
    emscripten_cancel_main_loop();
    EM_ASM(Module.bankClosed && Module.bankClosed());
  }
}

void start() {
  WebGame& w = *g_game;
  const Options& o = w.options;
  w.video = SdlVideo::openWindow("Teller Day", o.width, o.height, o.renderer);
  if (!w.video) {
    EM_ASM(Module.bankFailed && Module.bankFailed("cannot open the game's canvas"));
    return;
  }
  EngineOptions eo;
  eo.assetsDir = o.assets;
  eo.dataDir = kDataDir;
  eo.seed = o.seedGiven ? o.seed : uint64_t(std::random_device{}());
  eo.platform = o.platform;
  Vec2 out = w.video->outputSize();
  eo.screenWidth = out.x;
  eo.screenHeight = out.y;
  w.engine = std::make_unique<Engine>(eo, makeMixerAudio());
  Engine& eng = *w.engine;
  eng.device().windowed = true;
  w.video->setTitle(eng.assets().project().appName);
  w.video->useFonts(eng.assets().root());
  // The settings the game ships with are served beside the page, as a phone
  // would fetch them from the game's server.
  eng.device().remoteConfigAddress =
      o.config.empty() ? emscripten_run_script_string("new URL('remote_settings.json', location.href).href") : o.config;
  const auto& p = eng.assets().project();
  std::string first = o.scene.empty() ? (p.firstScene.empty() && !p.build.empty() ? p.build.front() : p.firstScene) : o.scene;
  eng.openScene(first);  // one that does not open shows its card
  // The phone's share sheet is the browser's (or, without one, the
  // clipboard); the game is away while the sheet is open.
  eng.device().shareSheet = [](const Device::Share& s) {
    int sheet = EM_ASM_INT(return Module.bankShare(UTF8ToString($0), UTF8ToString($1), UTF8ToString($2)),
                           s.subject.c_str(), s.text.c_str(), s.chooserTitle.c_str());
    if (sheet) g_game->engine->notifyFocus(false);
  };
  eng.onSceneLoaded.push_back([](const std::string&) { g_game->sceneFrom = g_game->engine->frameCount(); });
  w.loop = std::make_unique<FrameLoop>(eng, *w.video, FrameLoopSettings{}, pageSeconds);
  emscripten_set_main_loop_arg(iterate, &w, 0, 0);
}

}  // namespace

int runWeb(const Options& o) {
  setLogVerbose(o.verbose);
  g_game = new WebGame;
  g_game->options = o;  // lives as long as the page
  // The data folder is IndexedDB: the page reads it in, then starts the game.
  EM_ASM(Module.bankMountData(UTF8ToString($0)), kDataDir);
  return 0;
}

}  // namespace bank

extern "C" {

EMSCRIPTEN_KEEPALIVE void bank_web_start() { bank::start(); }

// The page covers the game (the turn card of a phone held upright): the game
// pauses as it does in the background, and goes on when uncovered.
EMSCRIPTEN_KEEPALIVE void bank_web_covered(int covered) {
  if (bank::g_game && bank::g_game->video) {
    bank::g_game->video->setCovered(covered != 0);
    bank::g_game->wakeAt = 0;
  }
}

// The browser's share sheet closed: the game has the focus again.
EMSCRIPTEN_KEEPALIVE void bank_web_share_closed() {
  if (bank::g_game && bank::g_game->engine) bank::g_game->engine->notifyFocus(true);
}

// A check for tests: the frame on screen (perhaps drawn in parts) is drawn
// again whole, and the pixels that differ are counted. The game does not
// move; only the screen is drawn again.
EMSCRIPTEN_KEEPALIVE const char* bank_web_check_frame() {
  static std::string out;
  nlohmann::json j = nlohmann::json::object();
  if (bank::g_game && bank::g_game->loop) {
    bank::WebGame& w = *bank::g_game;
    std::vector<uint8_t> shown, whole;
    uint64_t partial = w.loop->partialPresents();
    bool read = w.video->readPixels(shown);
    w.loop->redrawWhole();
    read = read && w.video->readPixels(whole) && shown.size() == whole.size();
    long differ = 0;
    int width = int(w.video->outputSize().x);
    bank::PixelRect where{1 << 30, 1 << 30, -1, -1};
    for (size_t k = 0; read && k + 3 < shown.size(); k += 4)
      if (shown[k] != whole[k] || shown[k + 1] != whole[k + 1] || shown[k + 2] != whole[k + 2]) {
        ++differ;
        int x = int(k / 4) % width, y = int(k / 4) / width;
        where = {std::min(where.x0, x), std::min(where.y0, y), std::max(where.x1, x + 1), std::max(where.y1, y + 1)};
      }
    j["read"] = read;
    j["differ"] = differ;
    if (differ) j["where"] = {where.x0, where.y0, where.x1, where.y1};  // from the top left
    j["partialPresents"] = partial;
    j["presents"] = w.loop->presents();
  }
  out = j.dump();
  return out.c_str();
}

// What the page may read: the running scene, the game's clock and, for a
// path, whether the player sees that object, where a finger would touch it
// (CSS pixels, origin top left) and its text. Read only: nothing here acts
// on the game.
EMSCRIPTEN_KEEPALIVE const char* bank_web_look(const char* path) {
  static std::string out;
  nlohmann::json j = nlohmann::json::object();
  if (bank::g_game && bank::g_game->engine) {
    bank::Engine& eng = *bank::g_game->engine;
    j["scene"] = eng.sceneName();
    j["time"] = eng.realTime();  // the game's unscaled clock, seconds
    j["step"] = eng.frameCount();
    j["sceneSteps"] = eng.frameCount() - bank::g_game->sceneFrom;  // since the running scene loaded
    j["away"] = bank::g_game->loop && bank::g_game->loop->away();  // paused: hidden, blurred or covered
    if (bank::SceneObject* o = path && *path ? eng.find(path) : nullptr) {
      j["visible"] = bank::seenByPlayer(*o);
      bank::Vec2 s = eng.view().worldToScreen(bank::aimPointOf(*o));
      double cssW = 0, cssH = 0;
      emscripten_get_element_css_size("#canvas", &cssW, &cssH);
      bank::View& v = eng.view();
      double kx = cssW / v.outputWidth(), ky = cssH / v.outputHeight();
      j["x"] = s.x * kx;
      j["y"] = (v.outputHeight() - s.y) * ky;
      if (auto* t = o->get<bank::Text>()) j["text"] = t->text;
      else if (auto* t = o->getInChildren<bank::Text>()) j["text"] = t->text;
    }
  }
  out = j.dump();
  return out.c_str();
}
}
#endif
