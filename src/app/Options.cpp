/*
 * Turns the command line into a filled Options and holds the help text printed for it.
 * parseOptions walks the arguments once and stores each setting as it meets it. Numeric values go
 * through readNumberOption, which first screens the characters with plainNumber and then converts
 * and range-checks the text. Combinations of options are judged after the walk, so their order on
 * the command line does not matter. The first problem ends the parse with one message in `error`,
 * and settings read before it stay in the Options.
 */
#include "app/Options.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>
#include <vector>

namespace bank {

// One literal joined from many pieces, so each line carries its own newline. Nothing ties it to
// parseOptions: an option added there has to be added here by hand, along with any change to its
// values.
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
         "  --frame-times FILE         a window writes when it showed each frame (ms from the start), one a line\n"
         "  --check-data               check every scene, prefab and data file of the assets; print each problem\n"
         "  --schema                   print the JSON Schema of scene and prefab files\n"
         "  --dump-scene NAME          print every object of scene NAME as loaded, its prefabs built\n"
         "  --verbose                  more log lines\n";
}

namespace {

// The whole text is the number, digits and a sign only (a point and an
// exponent where fractions are allowed): no "nan", "inf", hex or spaces.
bool plainNumber(std::string_view s, bool whole) {
  // Refusing empty text here is what lets readNumberOption look at text[0] afterwards.
  if (s.empty() || s.size() > 40) return false;
  // Only the characters are judged, not their order: "1-2" gets through and is refused later, when
  // the conversion stops before the end of the text. The cast matters because isdigit is undefined
  // for negative char values.
  for (char c : s)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' ||
          (!whole && (c == '.' || c == 'e' || c == 'E'))))
      return false;
  return true;
}

// Prints a limit without trailing zeros: 604800 stays "604800", where std::to_string would give
// "604800.000000".
std::string shownNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

// `out` is written only on success, so a default survives a bad value. lo, hi and out must have
// exactly the same type, or T cannot be deduced.
template <class T>
bool readNumberOption(std::string_view option, std::string_view text, T lo, T hi, T& out, std::string& error) {
  constexpr bool whole = std::is_integral_v<T>;
  T v{};
  bool ok = plainNumber(text, whole);
  if constexpr (whole) {
    if (ok) {
      const char* end = text.data() + text.size();
      // from_chars takes no leading plus, so one is stepped over: "+5" is read from the 5. For an
      // unsigned type it takes no minus either, so a seed of "-1" is refused instead of becoming a
      // huge number.
      auto r = std::from_chars(text.data() + (text[0] == '+'), end, v);  // out of range: an error, not a wrap
      ok = r.ec == std::errc() && r.ptr == end;
    }
  } else if (ok) {
    // strtod needs a terminated string, which a string_view does not promise, hence the copy. "1e"
    // fails because strtod stops before the e, and "1e999" fails because it overflows to infinity.
    std::string t(text);
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    ok = end == t.c_str() + t.size() && std::isfinite(d);
    v = d;
  }
  if (ok && v >= lo && v <= hi) {
    out = v;
    return true;
  }
  std::string range = whole ? std::to_string(lo) + " to " + std::to_string(hi)
                            : shownNumber(double(lo)) + " to " + shownNumber(double(hi));
  error = std::string(option) + " needs " + (whole ? "a whole number" : "a number") + " from " + range + ", not \"" +
          std::string(text.substr(0, 40)) + "\"";
  return false;
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A further number type needs its own line.
template bool readNumberOption<int>(std::string_view, std::string_view, int, int, int&, std::string&);
template bool readNumberOption<uint64_t>(std::string_view, std::string_view, uint64_t, uint64_t, uint64_t&,
                                         std::string&);
template bool readNumberOption<double>(std::string_view, std::string_view, double, double, double&, std::string&);

// A repeated option overwrites the earlier value. --help only sets its flag and the walk goes on,
// so a bad option after it still makes the parse fail.
bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
  // Moves the caller's `i` on to the value, so the loop's own ++i then lands on the next option.
  // The value is taken whatever it looks like, which lets "-5" reach the range check and be
  // reported there.
  auto need = [&](int& i, const char* name) -> const char* {
    if (i + 1 >= argc) {
      error = std::string(name) + " needs a value";
      return nullptr;
    }
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    const char* v = nullptr;
    // `a` was bound before need() moves `i`, so messages name the option and not its value. hi is
    // converted to lo's type, which must also be the type of `out`.
    auto number = [&](auto lo, auto hi, auto& out) {
      if (!(v = need(i, argv[i]))) return false;
      return readNumberOption(a, v, decltype(lo)(lo), decltype(lo)(hi), out, error);
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--stats") o.stats = true;
    else if (a == "--verbose") o.verbose = true;
    else if (a == "--run-in-background") o.runInBackground = true;
    else if (a == "--watch") o.watch = true;
    else if (a == "--check-frames") o.checkFrames = true;
    else if (a == "--check-data") o.checkData = true;
    else if (a == "--schema") o.schema = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir") {
      if (!(v = need(i, "--data-dir"))) return false;
      o.dataDir = v;
    } else if (a == "--dump-scene") {
      if (!(v = need(i, "--dump-scene"))) return false;
      o.dumpScene = v;
    } else if (a == "--assets") {
      if (!(v = need(i, "--assets"))) return false;
      o.assets = v;
    } else if (a == "--seed") {
      if (!number(uint64_t(0), std::numeric_limits<uint64_t>::max(), o.seed)) return false;
      // Tells an explicit --seed 0 from no seed at all, since both leave 0 in o.seed.
      o.seedGiven = true;
    } else if (a == "--platform") {
      if (!(v = need(i, "--platform"))) return false;
      // The comma operator sets the message and then returns false; the later one-line refusals
      // work the same way.
      if (!parsePlatform(v, o.platform)) return error = "--platform is android, iphone or desktop", false;
    } else if (a == "--screenshot") {
      if (!(v = need(i, "--screenshot"))) return false;
      o.screenshot = v;
    } else if (a == "--scene") {
      if (!(v = need(i, "--scene"))) return false;
      o.scene = v;
    } else if (a == "--at") {
      if (!number(0.0, kMaxSeconds, o.at)) return false;
    } else if (a == "--quit-after") {
      // quitAfter is an optional, so the number is read into a plain double first. It stays unset
      // unless the option is given, which keeps --quit-after 0 distinct from no limit.
      double s = 0;
      if (!number(0.0, kMaxSeconds, s)) return false;
      o.quitAfter = s;
    } else if (a == "--autoplay") {
      // Zero is a valid count and still means autoplay was asked for; only the default of -1 means
      // it was not.
      if (!number(0, kMaxCustomers, o.autoplay)) return false;
    } else if (a == "--player") {
      if (!(v = need(i, "--player"))) return false;
      o.player = v;
      // An empty profile would look like no --player at all to the check after the loop, so it is
      // refused here.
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
      // HH:MM or HH:MM:SS, each part in its own range.
      std::vector<std::string_view> parts;
      // Cuts at each colon: "9:05" gives "9" and "05". A trailing colon, as in "10:", leaves an
      // empty last part, which the number reader refuses.
      for (std::string_view t = v;;) {
        size_t colon = t.find(':');
        parts.push_back(t.substr(0, colon));
        if (colon == std::string_view::npos) break;
        t = t.substr(colon + 1);
      }
      if (parts.size() < 2 || parts.size() > 3)
        return error = "--local-time is HH:MM or HH:MM:SS, not \"" + std::string(v) + "\"", false;
      // The seconds may be left out, and an earlier --local-time may have set them, so they start
      // again from zero.
      o.localClock.second = 0;
      // Each part is checked by itself, so "24:00" is refused with a message about the hour and
      // its range, 0 to 23.
      if (!readNumberOption("--local-time's hour", parts[0], 0, 23, o.localClock.hour, error) ||
          !readNumberOption("--local-time's minute", parts[1], 0, 59, o.localClock.minute, error) ||
          (parts.size() == 3 &&
           !readNumberOption("--local-time's second", parts[2], 0, 59, o.localClock.second, error)))
        return false;
      // Stored only once every part has passed, so the text is never set from a time that could
      // not be read.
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
    } else if (a == "--frame-times") {
      if (!(v = need(i, "--frame-times"))) return false;
      o.frameTimes = v;
    } else if (a == "--frames") {
      if (!(v = need(i, "--frames"))) return false;
      std::string_view f = v;
      if (f != "parts" && f != "whole") return error = "--frames is parts or whole", false;
      o.wholeFrames = f == "whole";
    } else if (a == "--size") {
      if (!(v = need(i, "--size"))) return false;
      std::string_view s = v;
      // Splits at the first lower-case x. In "1280x720x2" the height becomes "720x2", which fails
      // as a number.
      size_t x = s.find('x');
      if (x == std::string_view::npos) return error = "--size is WxH, not \"" + std::string(s) + "\"", false;
      if (!readNumberOption("--size's width", s.substr(0, x), 64, 16384, o.width, error) ||
          !readNumberOption("--size's height", s.substr(x + 1), 64, 16384, o.height, error))
        return false;
      // The default size is an ordinary one, so the numbers alone cannot show whether the user
      // chose it.
      o.sizeGiven = true;
    } else {
      // Every argument must be a known option or the value of one; a bare word ends up here too.
      error = "unknown option " + std::string(a);
      return false;
    }
  }
  // From here on the options are checked against each other. This has to wait for the end of the
  // loop, because --scene may come after --screenshot.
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
