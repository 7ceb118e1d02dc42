#include "app/Options.h"

#include <cstdlib>
#include <string_view>

namespace bank {

const char* usageText() {
  return "usage: bank-game [options]\n"
         "  --headless                 run without a window (virtual clock, silent)\n"
         "  --data-dir DIR             progress, logs and settings (a fresh folder is a fresh install)\n"
         "  --assets DIR               the game's assets (default: found next to the binary or installed)\n"
         "  --seed N                   fix every random draw\n"
         "  --platform P               android (default), iphone or desktop\n"
         "  --screenshot FILE --scene NAME --at SECONDS\n"
         "                             load NAME on a fresh state, run SECONDS, write a PNG, exit\n"
         "  --size WxH                 window or screenshot size in pixels\n"
         "  --quit-after SECONDS       run that long, then quit\n"
         "  --stats                    print frame statistics as the last line\n"
         "  --autoplay N               a built-in player serves N customers\n"
         "  --player PROFILE           with --autoplay: play as a simulated person (quick, typical, hesitant\n"
         "                             or a profile file ending in .json)\n"
         "  --summary FILE             with --autoplay: append the session's figures to FILE as one JSON line\n"
         "  --config URL               remote settings (http://, https:// or file://; none: no ads)\n"
         "  --local-time HH:MM:SS      a fixed local clock\n"
         "  --network none|carrier|local  network reachability\n"
         "  --renderer NAME            auto (default), software, opengl, opengles2, ...\n"
         "  --run-in-background        keep running while the window has no focus\n"
         "  --record FILE              record the session (inputs and state digests) into FILE\n"
         "  --replay FILE              play a recording back headless at full speed and check its digests\n"
         "  --watch                    with --replay: in a window, in real time\n"
         "  --frames parts|whole       redraw only what changed (default) or every frame whole\n"
         "  --check-frames             compare each frame with the same frame drawn whole (off screen when\n"
         "                             headless); the last line counts the frames that differ\n"
         "  --verbose                  more log lines\n";
}

namespace {
bool number(std::string_view s, double& out) {
  std::string t(s);
  char* end = nullptr;
  out = std::strtod(t.c_str(), &end);
  return !t.empty() && end && *end == 0;
}
}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  auto need = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    double d = 0;
    const char* v = nullptr;
    if (a == "--headless") o.headless = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--run-in-background") o.runInBackground = true;
    else if (a == "--watch") o.watch = true;
    else if (a == "--check-frames") o.checkFrames = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir") {
      if (!(v = need(i, "--data-dir"))) return false;
      o.dataDir = v;
    } else if (a == "--assets") {
      if (!(v = need(i, "--assets"))) return false;
      o.assets = v;
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return false;
      if (!number(v, d) || d < 0 || d >= 18446744073709551616.0) return error = "--seed needs a whole number", false;
      o.seed = uint64_t(d);
      o.seedGiven = true;
    } else if (a == "--platform") {
      if (!(v = need(i, "--platform"))) return false;
      if (!parsePlatform(v, o.platform)) return error = "--platform is android, iphone or desktop", false;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return false;
      o.screenshot = v;
    } else if (a == "--scene") {
      if (!(v = need(i, "--scene"))) return false;
      o.scene = v;
    } else if (a == "--at") {
      if (!(v = need(i, "--at"))) return false;
      if (!number(v, d) || d < 0) return error = "--at needs seconds", false;
      o.at = d;
    } else if (a == "--quit-after") {
      if (!(v = need(i, "--quit-after"))) return false;
      if (!number(v, d) || d < 0) return error = "--quit-after needs seconds", false;
      o.quitAfter = d;
    } else if (a == "--autoplay") {
      if (!(v = need(i, "--autoplay"))) return false;
      if (!number(v, d) || d < 0 || d > 1e9) return error = "--autoplay needs a number of customers", false;
      o.autoplay = int(d);
    } else if (a == "--player") {
      if (!(v = need(i, "--player"))) return false;
      o.player = v;
      if (o.player.empty()) return error = "--player needs a profile", false;
    } else if (a == "--summary") {
      if (!(v = need(i, "--summary"))) return false;
      o.summary = v;
      if (o.summary.empty()) return error = "--summary needs a file", false;
    } else if (a == "--config") {
      if (!(v = need(i, "--config"))) return false;
      o.config = v;
    } else if (a == "--local-time") {
      if (!(v = need(i, "--local-time"))) return false;
      o.localTime = v;
    } else if (a == "--network") {
      if (!(v = need(i, "--network"))) return false;
      o.network = v;
      if (o.network != "none" && o.network != "carrier" && o.network != "local")
        return error = "--network is none, carrier or local", false;
    } else if (a == "--renderer") {
      if (!(v = need(i, "--renderer"))) return false;
      o.renderer = v;
      if (o.renderer.empty()) return error = "--renderer needs a name", false;
    } else if (a == "--record") {
      if (!(v = need(i, "--record"))) return false;
      o.record = v;
    } else if (a == "--replay") {
      if (!(v = need(i, "--replay"))) return false;
      o.replay = v;
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return false;
      std::string_view f = v;
      if (f != "parts" && f != "whole") return error = "--frames is parts or whole", false;
      o.wholeFrames = f == "whole";
    } else if (a == "--size") {
      if (!(v = need(i, "--size"))) return false;
      int w = 0, h = 0;
      if (std::sscanf(v, "%5dx%5d", &w, &h) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384)
        return error = "--size is WxH (64 to 16384 pixels each)", false;
      o.width = w;
      o.height = h;
      o.sizeGiven = true;
    } else {
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  if (!o.screenshot.empty() && o.scene.empty()) return error = "--screenshot needs --scene", false;
  if (o.watch && o.replay.empty()) return error = "--watch goes with --replay", false;
  if (o.autoplay < 0 && !o.player.empty()) return error = "--player goes with --autoplay", false;
  if (o.autoplay < 0 && !o.summary.empty()) return error = "--summary goes with --autoplay", false;
  if (!o.replay.empty() && !o.record.empty()) return error = "--replay and --record do not go together", false;
  if (o.checkFrames && o.renderer != "auto" && o.renderer != "software")
    return error = "--check-frames checks the software renderer, which draws in parts", false;
  return true;
}

}  // namespace bank
