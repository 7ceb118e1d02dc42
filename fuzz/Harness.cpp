#include "Harness.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ads/Publishers.h"
#include "app/PlayerModel.h"
#include "engine/Assets.h"
#include "engine/Prefs.h"
#include "engine/SceneLoader.h"
#include "interaction/KeyName.h"
#include "platform/Hash.h"
#include "sdk/PhoneSdk.h"
#include "sdk/RemoteConfig.h"
#include "session/Session.h"

namespace fs = std::filesystem;

namespace bank::fuzz {

namespace {

// A folder of its own per process: an asset folder whose scene and prefab
// files are the input (the rest are the game's own, linked), a small one for
// the sound manifest and the publisher table, and a data folder for the
// files the game keeps.
struct Workspace {
  std::string top, assets, sounds, data;
  Workspace() {
    std::string tmpl = (fs::temp_directory_path() / "bank-fuzz-XXXXXX").string();
    top = mkdtemp(tmpl.data()) ? tmpl : "";
    assets = top + "/assets";
    sounds = top + "/sound-assets";
    data = top + "/data";
    const fs::path real = BANK_ASSETS_DIR;
    for (const char* d : {"scenes", "prefabs"}) fs::create_directories(assets + "/" + d);
    fs::create_directories(sounds + "/sounds");
    fs::create_directories(sounds + "/data");
    fs::create_directories(data);
    for (auto& p : {assets, sounds}) fs::copy_file(real / "project.json", p + "/project.json");
    fs::create_directory_symlink(real / "art", assets + "/art");
    fs::create_directory_symlink(real / "sounds", assets + "/sounds");
    for (auto& e : fs::directory_iterator(real / "prefabs"))
      fs::create_symlink(e.path(), assets + "/prefabs/" + e.path().filename().string());
  }
  ~Workspace() {
    std::error_code ec;
    if (!top.empty()) fs::remove_all(top, ec);  // links are removed, never followed
  }
  static void write(const std::string& file, std::string_view text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
  }
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void clearData() const {
    std::error_code ec;
    for (auto& e : fs::directory_iterator(data, ec)) fs::remove_all(e.path(), ec);
  }
};

Workspace& ws() {
  static Workspace w;
  return w;
}

std::string scene(std::string_view in) {
  Workspace& w = ws();
  Workspace::write(w.assets + "/scenes/Fuzz.json", in);
  Assets assets(w.assets);
  const json* doc = assets.scene("Fuzz", nullptr);
  if (!doc) return {};
  LoadContext ctx(assets.scenePath("Fuzz"));
  ctx.strict = true;
  ctx.assets = &assets;
  std::vector<Obj> roots;
  buildScene(*doc, ctx, roots);
  for (auto& r : roots) releaseTree(*r);
  return {};
}

// The input is a prefab file, which may include itself or the game's own.
std::string prefab(std::string_view in) {
  Workspace& w = ws();
  Workspace::write(w.assets + "/prefabs/Fuzz.json", in);
  Assets assets(w.assets);
  const json* doc = assets.prefab("Fuzz", nullptr);
  if (!doc) return {};
  LoadContext ctx(w.assets + "/prefabs/Fuzz.json");
  ctx.strict = true;
  ctx.assets = &assets;
  Obj o = buildPrefab(*doc, ctx, {}, "Fuzz");
  releaseTree(*o);
  return {};
}

// Whatever the file held, what the store saves loads back the same.
std::string progress(std::string_view in) {
  Workspace& w = ws();
  w.clearData();
  std::string file = w.data + "/progress.json";
  Workspace::write(file, in);
  Prefs first(file);
  if (!first.save()) return "the store cannot be saved";
  std::string saved = Workspace::read(file);
  Prefs second(file);
  if (second.size() != first.size()) return "a saved store does not load back whole";
  if (!second.save()) return "the store cannot be saved again";
  if (Workspace::read(file) != saved) return "a saved store does not load back the same";
  return {};
}

// The input as a fetched document and as the copy kept from an earlier run.
std::string remoteSettings(std::string_view in) {
  Workspace& w = ws();
  w.clearData();
  sdk::RemoteConfigSettings s;
  sdk::ConfigValues values;
  std::string error;
  if (!sdk::RemoteConfig::parseDocument(std::string(in), s, values, error) && error.empty())
    return "a document refused without a reason";
  if (values.size() > s.maxKeys) return "more keys than allowed";
  Workspace::write(w.data + "/remote_config.json", in);
  sdk::MainThread main;
  sdk::Fetches fetches(main, [](InputEvent) {});  // the kept copy only: nothing is fetched
  Device device;
  sdk::RemoteConfig kept(main, fetches, device, w.data);
  if (kept.active().size() > s.maxKeys) return "more kept keys than allowed";
  return {};
}

std::string adNetwork(std::string_view in) {
  Workspace& w = ws();
  w.clearData();
  Workspace::write(w.data + "/adnetwork.json", in);
  Device device;
  sdk::PhoneSdk sdk(device, BANK_ASSETS_DIR, w.data, 1, [](InputEvent) {});
  return {};
}

// Every clip the manifest names is a file inside the sounds folder.
std::string soundManifest(std::string_view in) {
  Workspace& w = ws();
  Workspace::write(w.sounds + "/sounds/manifest.json", in);
  Assets assets(w.sounds);
  for (auto& [name, clip] : assets.clips()) {
    fs::path rel = fs::path(clip->file).lexically_relative(w.sounds + "/sounds");
    if (rel.empty() || *rel.begin() == "..") return "the clip '" + name + "' lies outside the sounds folder";
  }
  return {};
}

// Only web addresses are ever kept.
std::string publishers(std::string_view in) {
  Workspace& w = ws();
  Workspace::write(w.sounds + "/data/publishers.json", in);
  Assets assets(w.sounds);
  auto web = [](const std::string& a) { return a.empty() || a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0; };
  for (auto& [code, row] : loadPublishers(assets))
    if (!web(row.moreGames) || !web(row.privacy)) return "the publisher '" + code + "' keeps an address that is not a web page";
  return {};
}

// Both ends trimmed, no line break or tab left, the rest in order, and a
// normalised text stays as it is.
std::string keypadText(std::string_view in) {
  std::string s(in);
  std::string n = KeyName::normalise(s);
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  if (!n.empty() && (blank(n.front()) || blank(n.back()))) return "not trimmed";
  if (n.find_first_of("\n\r\t") != std::string::npos) return "a line break or tab is left";
  size_t k = 0;
  for (char c : s)
    if (k < n.size() && c == n[k]) ++k;
  if (k != n.size()) return "characters were changed or reordered";
  if (KeyName::normalise(n) != n) return "normalising twice changes the text";
  return {};
}

// The same bytes framed right again: the header's length set to where its
// JSON object ends, and each block's checksum made right, so that a change
// inside the header (its clock, its first scene), even one that makes it
// longer or shorter, reaches the reader behind the framing instead of
// stopping at it.
std::string mended(std::string_view in) {
  std::string b(in);
  auto putU32 = [&](size_t at, uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + k] = char(v >> (8 * k));
  };
  if (b.size() > 12 && b[10] == 'H' && b[11] == '{') {
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t k = 11; k < b.size(); ++k) {
      char c = b[k];
      if (inString) {
        if (escaped) escaped = false;
        else if (c == '\\') escaped = true;
        else if (c == '"') inString = false;
      } else if (c == '"') {
        inString = true;
      } else if (c == '{' || c == '[') {
        ++depth;
      } else if ((c == '}' || c == ']') && --depth == 0) {
        if (b.size() < k + 5) b.resize(k + 5);
        putU32(6, uint32_t(k - 9));
        break;
      }
    }
  }
  for (size_t at = 6; at + 4 <= b.size();) {
    uint32_t n = 0;
    for (int k = 0; k < 4; ++k) n |= uint32_t(uint8_t(b[at + k])) << (8 * k);
    if (n == 0 || b.size() - at - 4 < size_t(n) + 4) break;
    putU32(at + 4 + n, uint32_t(contentHash(std::string_view(b).substr(at + 4, n))));
    at += 8 + n;
  }
  return b;
}

// One reading of a recording: as far as it is whole, the same again, its
// clock set on a device as a replay sets it, and within the bounds a
// replay keeps to.
std::string readRecording(const std::string& file, size_t bytes) {
  session::Reader r;
  std::string error;
  if (!r.open(file, error)) return error.empty() ? "a recording refused without a reason" : "";
  const session::Header& h = r.header();
  if (h.scene.find_first_of("/\\") != std::string::npos || h.scene.rfind(".", 0) == 0)
    return "a recording whose first scene is a path opens";
  if (r.lastStep() > session::kMaxSteps || r.lastStep() > session::kStepsPerByte * bytes)
    return "a recording asks for " + std::to_string(r.lastStep()) + " steps";
  double now = 0;
  Device device;
  device.realClock = [&] { return now; };
  device.setClock(h.clock, h.utcOffset, h.clockAt);
  auto look = [&] {
    now += 3600;
    (void)device.unixTime();
    (void)device.localTime();
  };
  look();
  auto count = [&] {
    session::Record rec;
    size_t n = 0;
    while (r.next(rec, error)) {
      ++n;
      if (rec.type == session::Record::Type::Input && rec.input.kind == InputKind::Clock) {
        device.setClock(rec.input.number, rec.input.offset, now);
        look();
      }
    }
    return n;
  };
  size_t first = count();
  std::string firstError = error;
  r.rewind();
  error.clear();
  if (count() != first || error != firstError) return "a second reading differs from the first";
  return {};
}

// A recording sent with a bug report, as it came and framed right again.
std::string recording(std::string_view in) {
  Workspace& w = ws();
  std::string file = w.data + "/case.rec";
  Workspace::write(file, in);
  std::string problem = readRecording(file, in.size());
  if (!problem.empty()) return problem;
  Workspace::write(file, mended(in));
  return readRecording(file, in.size());
}

// A players file: each profile it accepts stands alone too, and every draw
// stays within its bounds.
std::string players(std::string_view in) {
  json j, profiles;
  std::string error;
  if (!parseJson(in, kPlayersLimits, j, error)) return {};
  if (!readPlayersFile(j, "players.json", profiles, error)) return error.empty() ? "a file refused without a reason" : "";
  for (auto it = profiles.begin(); it != profiles.end(); ++it) {
    PlayerProfile p;
    JsonProblems pr("players.json");
    p.read(it.value(), pr, "");
    if (!pr.ok()) return "the profile '" + it.key() + "' is refused alone";
    SimulatedPlayer person(p, 1);
    for (const TimeDraw* t : {&p.thinkSeconds, &p.keySeconds, &p.pauseSeconds, &p.sessionMinutes})
      for (int k = 0; k < 8; ++k) {
        double v = person.draw(*t);
        if (!(v >= t->min && v <= t->max)) return "a draw outside its bounds in '" + it.key() + "'";
      }
  }
  return {};
}

}  // namespace

const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
      {"scene", &scene},
      {"prefab", &prefab},
      {"progress", &progress},
      {"remote_settings", &remoteSettings},
      {"adnetwork", &adNetwork},
      {"sound_manifest", &soundManifest},
      {"publishers", &publishers},
      {"keypad_text", &keypadText},
      {"recording", &recording},
      {"players", &players},
  };
  return all;
}

const Target* find(std::string_view name) {
  for (auto& t : targets())
    if (name == t.name) return &t;
  return nullptr;
}

}  // namespace bank::fuzz
