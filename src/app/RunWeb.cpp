// The game in a browser: the browser drives the frame loop, the data folder
// lives in IndexedDB, and the page may read (never change) where things are.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <random>

#include "app/Driver.h"
#include "app/FrameLoop.h"
#include "app/Run.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SdlVideo.h"

namespace bank {

namespace {

constexpr const char* kDataDir = "/data";

struct WebGame {
  Options options;
  std::unique_ptr<SdlVideo> video;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<FrameLoop> loop;
  bool drawn = false;
};

WebGame* g_game = nullptr;

// One pass of the game's frame loop for each frame the browser asks for;
// then what changed in the data folder goes to IndexedDB.
void iterate(void* arg) {
  auto& w = *static_cast<WebGame*>(arg);
  bool running = w.loop->iterate();  // each step has saved what it changed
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
  w.loop = std::make_unique<FrameLoop>(eng, *w.video);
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
  if (bank::g_game && bank::g_game->video) bank::g_game->video->setCovered(covered != 0);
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
