// Frame costs of a busy scene (200 objects, 50 tweens, 20 colliders) and the
// time to load it; the cost of a frame of the game's own screens as the
// window draws them (only when changed, only the changed part). Run:
// SDL_VIDEODRIVER=offscreen build/bench/bank_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "app/Driver.h"
#include "engine/Engine.h"
#include "platform/Log.h"
#include "sdl/SdlVideo.h"

namespace fs = std::filesystem;
using namespace bank;

namespace {

// A scratch asset folder holding one generated scene.
std::string benchAssets() {
  static std::string dir;
  if (!dir.empty()) return dir;
  dir = (fs::temp_directory_path() / "bank-bench-assets").string();
  fs::create_directories(dir + "/scenes");
  fs::create_directories(dir + "/art/engine");
  fs::copy_file(std::string(BANK_ASSETS_DIR) + "/art/engine/coin.svg", dir + "/art/engine/coin.svg",
                fs::copy_options::overwrite_existing);
  std::ofstream(dir + "/project.json")
      << R"({"firstScene": "Busy", "build": ["Busy"], "layers": {"Default": 0, "UI": 5}, "tags": ["Untagged", "Item"]})";
  json objs = json::array();
  objs.push_back({{"name", "Main Camera"}, {"components", {{{"type", "Camera"}}}}});
  for (int k = 0; k < 200; ++k) {
    float x = float(k % 20) * 1.7f - 16, y = float(k / 20) * 1.9f - 9;
    json comps = json::array();
    comps.push_back({{"type", "SpriteRenderer"}, {"sprite", "engine/coin.svg"}, {"size", {1.2, 1.2}}, {"order", k % 7}});
    if (k < 50)
      comps.push_back({{"type", "Tweens"},
                       {"tweens",
                        {{{"id", "Bob"}, {"property", "position"}, {"to", {0, 0.5, 0}}, {"relative", true},
                          {"duration", 0.7}, {"loops", -1}, {"loopType", "yoyo"}, {"autoplay", true}}}}});
    if (k >= 50 && k < 70)
      comps.push_back({{"type", "BoxCollider2D"}, {"size", {1.2, 1.2}}, {"body", k % 2 == 0}});
    objs.push_back({{"name", "Thing" + std::to_string(k)}, {"position", {x, y, 0}}, {"components", comps}});
  }
  objs.push_back({{"name", "Canvas"},
                  {"components", {{{"type", "Canvas"}}}},
                  {"children",
                   {{{"name", "Title"},
                     {"position", {0, 420, 0}},
                     {"components", {{{"type", "Text"}, {"text", "Busy scene"}, {"fontSize", 64}, {"size", {900, 100}}}}}}}}});
  std::ofstream(dir + "/scenes/Busy.json") << json{{"objects", objs}}.dump();
  return dir;
}

EngineOptions options() {
  EngineOptions o;
  o.assetsDir = benchAssets();
  return o;
}

void BM_UpdateBusyScene(benchmark::State& state) {
  setLogQuiet(true);
  Engine e(options());
  e.loadSceneNow("Busy");
  for (int k = 0; k < 60; ++k) e.step();
  for (auto _ : state) e.step();
}
BENCHMARK(BM_UpdateBusyScene)->Unit(benchmark::kMicrosecond);

void BM_RenderBusyScene(benchmark::State& state) {
  setLogQuiet(true);
  auto video = SdlVideo::openOffscreen(1920, 1080);
  if (!video) {
    state.SkipWithError("no offscreen video");
    return;
  }
  Engine e(options());
  e.loadSceneNow("Busy");
  e.step();
  e.render(*video);  // rasterise the pictures once
  for (auto _ : state) {
    e.step();
    e.render(*video);
  }
}
BENCHMARK(BM_RenderBusyScene)->Unit(benchmark::kMicrosecond);

// A step and its frame on a game screen left alone, at 1280 x 720: what a
// window pays 60 times a second there.
void presentScene(benchmark::State& state, const char* scene, double at) {
  setLogQuiet(true);
  auto video = SdlVideo::openOffscreen(1280, 720);
  if (!video) {
    state.SkipWithError("no offscreen video");
    return;
  }
  DriverOptions o;
  o.scene = scene;
  o.strict = false;
  o.screenWidth = 1280;
  o.screenHeight = 720;
  Driver d(o);
  d.advance(at);
  FramePresenter p;
  for (int k = 0; k < 120; ++k) {  // every picture made once
    d.step();
    p.present(d.engine(), *video);
  }
  uint64_t before = p.presents();
  for (auto _ : state) {
    d.step();
    p.present(d.engine(), *video);
  }
  state.counters["drawn"] = benchmark::Counter(double(p.presents() - before) / double(state.iterations()));
}
void BM_PrivacyNotice(benchmark::State& state) { presentScene(state, "Splash", 2); }
BENCHMARK(BM_PrivacyNotice)->Unit(benchmark::kMicrosecond);
void BM_MainMenu(benchmark::State& state) { presentScene(state, "MainMenu", 3); }
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMicrosecond);

void BM_LoadBusyScene(benchmark::State& state) {
  setLogQuiet(true);
  Engine e(options());
  e.loadSceneNow("Busy");  // parse once: the file is cached
  for (auto _ : state) e.loadSceneNow("Busy");
}
BENCHMARK(BM_LoadBusyScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
