/*
 * Reads the project table and the sound manifest once, on construction, and parses scene, prefab
 * and data files on demand through one cache. The codecs below turn JSON values into pictures,
 * clips, layer masks, transitions and prefabs, asking the Assets of the load context to resolve
 * names. The readers collect problems with the JSON path of the bad value and keep what fits, so
 * one wrong entry does not discard the rest. Pointers to parsed JSON point into the cache and are
 * valid as long as the Assets object lives.
 */
#include "engine/Assets.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

namespace bank {

// Accepts # with six or eight hex digits; other input gives the default colour and sets ok to
// false. "#FF8000" becomes 255, 128 and 0, divided by 255: about 1, 0.502 and 0, with alpha 1.
Color Color::fromHex(const std::string& hex, bool* ok) {
  auto val = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  // Set to false first, so the early returns below need not report failure themselves.
  if (ok) *ok = false;
  if (hex.size() != 7 && hex.size() != 9) return {};
  if (hex[0] != '#') return {};
  // The last two digits start as 15, so a colour written without alpha gets 15 * 16 + 15 = 255,
  // fully opaque.
  int v[8] = {15, 15, 15, 15, 15, 15, 15, 15};
  for (size_t k = 1; k < hex.size(); ++k) {
    v[k - 1] = val(hex[k]);
    if (v[k - 1] < 0) return {};
  }
  if (ok) *ok = true;
  return {float(v[0] * 16 + v[1]) / 255.f, float(v[2] * 16 + v[3]) / 255.f, float(v[4] * 16 + v[5]) / 255.f,
          float(v[6] * 16 + v[7]) / 255.f};
}

std::string Assets::path(const std::string& rel) const { return joinPath(root_, rel); }

Assets::Assets(std::string root) : root_(std::move(root)) {
  std::string err;
  const json* p = loadJson(path("project.json"), limits::kProject, &err);
  // Without the project table the constructor stops here, and the layers, tags and sound clips all
  // stay empty.
  if (!p) {
    logError("cannot read the project table: " + err);
    return;
  }
  JsonProblems pr(path("project.json"));
  project_ = readProject(*p, pr);
  // Errors are logged, but the entries that could be read stay in use.
  if (!pr.ok()) logError("the project table has errors:\n" + pr.joined());
  // The manifest is optional: a missing file is passed over silently, while one that is there but
  // cannot be read is logged.
  if (fileExists(path("sounds/manifest.json"))) {
    const json* m = loadJson(path("sounds/manifest.json"), limits::kSoundManifest, &err);
    if (!m) {
      logError("cannot read the sound manifest: " + err);
    } else {
      JsonProblems mp(path("sounds/manifest.json"));
      clips_ = readSoundManifest(*m, path("sounds"), mp);
      if (!mp.ok()) logError("the sound manifest has errors:\n" + mp.joined());
    }
  }
}

ProjectConfig Assets::readProject(const json& p, JsonProblems& pr) {
  ProjectConfig c;
  if (!p.is_object()) {
    pr.error("", "expected {\"build\": [...], \"layers\": {...}, \"tags\": [...]}");
    return c;
  }
  if (p.contains("app")) {
    readMember(pr, p["app"], "/app", "name", c.appName);
    readMember(pr, p["app"], "/app", "id", c.appId);
  }
  readMember(pr, p, "", "firstScene", c.firstScene);
  readMember(pr, p, "", "menuScene", c.menuScene);
  // Shared by both name lists. A wrong entry is reported by its index, such as /tags/2, and left
  // out.
  auto texts = [&](const char* key, auto add) {
    if (!p.contains(key)) return;
    const json& list = p[key];
    if (!list.is_array()) return pr.error(std::string("/") + key, "expected a list of names");
    for (size_t k = 0; k < list.size(); ++k) {
      if (list[k].is_string()) add(list[k].get<std::string>());
      else pr.error(std::string("/") + key + "/" + std::to_string(k), "expected a name");
    }
  };
  // The build list keeps the file's order, as a scene's position is its build index. Tags go into
  // a set, where order and duplicates do not matter.
  texts("build", [&](std::string s) { c.build.push_back(std::move(s)); });
  texts("tags", [&](std::string s) { c.tags.insert(std::move(s)); });
  if (p.contains("layers")) {
    if (!p["layers"].is_object()) pr.error("/layers", "expected {\"name\": number}");
    else
      for (auto& [k, v] : p["layers"].items()) {
        long long n = 0;
        // The upper limit is 31 because a layer is one bit of the 32-bit LayerMask.
        if (wholeIn(v, 0, 31, n)) c.layers[k] = int(n);
        else pr.error("/layers/" + k, "expected a layer number from 0 to 31");
      }
  }
  return c;
}

std::map<std::string, Clip, std::less<>> Assets::readSoundManifest(const json& m, const std::string& soundsDir,
                                                                   JsonProblems& pr) {
  std::map<std::string, Clip, std::less<>> clips;
  if (!m.is_object()) {
    pr.error("", "expected {\"clip name\": {\"file\": ..., \"seconds\": ...}}");
    return clips;
  }
  for (auto& [name, v] : m.items()) {
    std::string p = "/" + name;
    if (!v.is_object()) {
      pr.error(p, "expected {\"file\": ..., \"seconds\": ...}");
      continue;
    }
    auto c = std::make_shared<AudioClipData>();
    c->name = name;
    // The file key may be left out: a clip named "effects/bell" then uses "effects/bell.ogg".
    std::string file = name + ".ogg";
    readMember(pr, v, p, "file", file, 512);
    // A clip is a file of the sounds folder, never one elsewhere.
    std::filesystem::path rel(file);
    // The path is judged by its parts, not resolved. "effects/a.ogg" passes, while
    // "effects/../a.ogg" is refused although it would end up inside the folder.
    bool inside = !file.empty() && rel.is_relative();
    for (auto& part : rel) inside &= part != "..";
    if (!inside) {
      pr.error(p + "/file", "expected a path inside the sounds folder");
      continue;
    }
    readMember(pr, v, p, "seconds", c->seconds, 0, 24 * 3600);
    c->file = soundsDir + "/" + file;
    clips[name] = c;
  }
  return clips;
}

// The full path is the cache key, so the limits count only for the read that fills the entry. A
// failed read is not kept, and the next call tries the file again; error is written only on
// failure.
const json* Assets::loadJson(const std::string& file, const JsonLimits& limits, std::string* error) {
  auto it = files_.find(file);
  if (it != files_.end()) return it->second.get();
  auto j = std::make_unique<json>();
  std::string err;
  if (!readJsonFile(file, limits, *j, err)) {
    if (error) *error = err;
    return nullptr;
  }
  // The pointer is taken before the move. The JSON stays at its address when the map grows,
  // because the map holds it by unique_ptr.
  const json* raw = j.get();
  files_[file] = std::move(j);
  return raw;
}

// Callers must test for -1 before they shift by the result, as the LayerMask codec does.
int Assets::layer(const std::string& name) const {
  auto it = project_.layers.find(name);
  return it == project_.layers.end() ? -1 : it->second;
}

bool Assets::knownTag(const std::string& tag) const { return project_.tags.count(tag) > 0; }

std::string Assets::scenePath(const std::string& name) const { return path("scenes/" + name + ".json"); }

const json* Assets::scene(const std::string& name, std::string* error) {
  return loadJson(scenePath(name), limits::kScene, error);
}

const json* Assets::prefab(const std::string& name, std::string* error) {
  return loadJson(path("prefabs/" + name + ".json"), limits::kPrefab, error);
}

Clip Assets::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

const std::string& Assets::picturePathRef(const std::string& rel) const {
  auto it = picturePaths_.find(rel);
  // References to elements of an unordered_map survive a rehash, so a returned address stays good
  // when more pictures are added. Erasing entries would break callers that hold one.
  if (it == picturePaths_.end()) it = picturePaths_.emplace(rel, picturePath(rel)).first;
  return it->second;
}

bool Assets::pictureExists(const std::string& rel) const { return fileExists(picturePath(rel)); }

// ---- codecs of asset values ----

json Codec<Sprite>::schema() {
  return json::parse(R"({"type": ["string", "null"], "description": "a picture under assets/art"})");
}
json Codec<Clip>::schema() {
  return json::parse(R"({"type": ["string", "null"], "description": "a clip of the sound manifest"})");
}
json Codec<LayerMask>::schema() {
  // Allows the same three forms that load reads: bits as a number, the word "Everything", or a
  // list of names.
  return json::parse(R"({"anyOf": [{"type": "integer", "minimum": 0, "maximum": 4294967295},
                                   {"const": "Everything"},
                                   {"type": "array", "items": {"type": "string"}}],
                         "description": "layer names of project.json"})");
}
json Codec<TransitionProfile>::schema() {
  json s = json::parse(R"({"type": "object",
                           "properties": {"duration": {"type": "number"}, "style": {"enum": ["fade", "wipe", "iris"]}},
                           "additionalProperties": false})");
  // The colour's schema comes from its own codec, so the two cannot drift apart.
  s["properties"]["color"] = Codec<Color>::schema();
  return s;
}
json Codec<Prefab>::schema() {
  // The pattern refuses what load refuses: an empty name, a leading dot and either kind of slash.
  // A change to one needs the same change in the other.
  return json::parse(R"({"type": "string", "pattern": "^[^./\\\\][^/\\\\]*$",
                         "description": "a file of assets/prefabs, without .json"})");
}

void Codec<Sprite>::load(Sprite& v, const json& j, LoadContext& c, const std::string& p) {
  // Null clears the sprite. A picture that is not found gives only a warning, and its path is kept
  // in the value.
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) return c.error(p, "expected a picture path");
  v.picture = j.get<std::string>();
  if (c.assets && !v.picture.empty() && !c.assets->pictureExists(v.picture))
    c.warn(p, "no picture '" + v.picture + "' in assets/art");
}

void Codec<Clip>::load(Clip& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_null()) {
    v = nullptr;
    return;
  }
  if (!j.is_string()) return c.error(p, "expected a sound clip name");
  std::string name = j.get<std::string>();
  // An empty name means no sound, like null, and gives no warning; a name missing from the
  // manifest warns and also leaves the clip null.
  if (name.empty()) {
    v = nullptr;
    return;
  }
  v = c.assets ? c.assets->clip(name) : nullptr;
  if (!v) c.warn(p, "no sound clip '" + name + "' in the sound manifest");
}

void Codec<LayerMask>::load(LayerMask& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_number()) {
    long long n = 0;
    // A number out of range is reported and the mask keeps its former bits.
    if (!wholeIn(j, 0, 0xffffffffll, n)) return c.error(p, "expected layer bits from 0 to 4294967295");
    v.bits = uint32_t(n);
    return;
  }
  if (j.is_string() && j.get<std::string>() == "Everything") {
    v.bits = 0xffffffffu;
    return;
  }
  if (!j.is_array()) return c.error(p, "expected a list of layer names");
  // A mask starts with every bit set, so it has to be cleared before the named layers are added.
  v.bits = 0;
  for (size_t k = 0; k < j.size(); ++k) {
    int layer = j[k].is_string() && c.assets ? c.assets->layer(j[k].get<std::string>()) : -1;
    if (layer < 0) {
      c.error(p + "/" + std::to_string(k), "unknown layer " + j[k].dump());
      continue;
    }
    // Layers 0 and 5 give 1 | 32 = 33. An unknown name is reported and skipped, and the remaining
    // names still count.
    v.bits |= 1u << layer;
  }
}

void Codec<TransitionProfile>::load(TransitionProfile& v, const json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object()) return c.error(p, "expected {\"duration\", \"color\", \"style\"}");
  // Only the keys present are loaded, so a setting left out keeps the value v already had. An
  // unknown key is an error, which brings misspelt names to light.
  for (auto& [k, val] : j.items()) {
    if (k == "duration") loadWithin(v.duration, val, c, p + "/duration", Range(0, 60));
    else if (k == "color") Codec<Color>::load(v.color, val, c, p + "/color");
    else if (k == "style") {
      Codec<std::string>::load(v.style, val, c, p + "/style");
      if (v.style != "fade" && v.style != "wipe" && v.style != "iris")
        c.error(p + "/style", "expected \"fade\", \"wipe\" or \"iris\"");
    } else c.error(p + "/" + k, "unknown key of a transition");
  }
}

void Codec<Prefab>::load(Prefab& v, const json& j, LoadContext& c, const std::string& p) {
  if (!j.is_string()) return c.error(p, "expected a prefab name");
  v.name = j.get<std::string>();
  // A name of the prefabs folder, not a path out of it.
  if (v.name.empty() || v.name[0] == '.' || v.name.find_first_of("/\\") != std::string::npos)
    return c.error(p, "expected a prefab name, not a path");
  std::string err;
  // The data is not copied: it points into the cache of Assets, so a Prefab must not be used after
  // that object is gone. When the file cannot be read, data is null and the prefab counts as
  // empty.
  v.data = c.assets ? c.assets->prefab(v.name, &err) : nullptr;
  if (!v.data) c.error(p, "no prefab '" + v.name + "' (" + err + ")");
}

}  // namespace bank
