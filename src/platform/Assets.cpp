/*
 * Loads the game's JSON tables below one root folder and answers lookups of layers, tags, scenes,
 * prefabs, sounds and pictures. Construction reads the project table and then the sound manifest,
 * so the name lookups work from maps filled once, while scenes and prefabs are parsed on first
 * request and kept. The codecs at the end turn JSON values of scene data into typed values, asking
 * the Assets of the load context to resolve names. They report problems through that context with
 * the path of the value, as an error or, for a picture or sound that can't be found, a warning.
 */
#include "platform/Assets.h"

#include "platform/Files.h"
#include "platform/Log.h"

namespace bank {

// Takes "#" plus six or eight hex digits of either case; anything else gives a default Color with
// ok set to false. For "#ff8000" the digits become 15,15,8,0,0,0, so red is 255/255, green 128/255
// and blue 0.
Color Color::fromHex(const std::string& hex, bool* ok) {
  auto val = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
  };
  if (ok) *ok = false;
  if (hex.size() != 7 && hex.size() != 9) return {};
  if (hex[0] != '#') return {};
  // Prefilled with 15 so that a six-digit colour, which never writes the last two places, gets
  // alpha 255/255, fully opaque.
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
  const json* p = loadJson(path("project.json"), &err);
  if (!p) {
    logError("cannot read the project table: " + err);
    // Without a project table the sound manifest isn't read either, so every clip lookup then
    // gives null.
    return;
  }
  try {
    if (p->contains("app")) {
      project_.appName = (*p)["app"].value("name", project_.appName);
      project_.appId = (*p)["app"].value("id", project_.appId);
    }
    project_.firstScene = p->value("firstScene", std::string{});
    // Named copies, because items() only refers to the object it walks, which must outlive the
    // loop. A missing key gives an empty list or object and its loop does nothing.
    const json build = p->value("build", json::array());
    const json layers = p->value("layers", json::object());
    const json tags = p->value("tags", json::array());
    for (auto& s : build) project_.build.push_back(s.get<std::string>());
    for (auto& [k, v] : layers.items()) project_.layers[k] = v.get<int>();
    for (auto& t : tags) project_.tags.insert(t.get<std::string>());
  } catch (const std::exception& e) {
    // A value of the wrong type ends the reading of this table only: entries stored before it
    // stay, and the sound manifest is still tried.
    logError(std::string("project table: ") + e.what());
  }
  // The sound manifest: clip name -> file and length.
  if (fileExists(path("sounds/manifest.json"))) {
    const json* m = loadJson(path("sounds/manifest.json"), &err);
    if (m && m->is_object()) {
      for (auto& [name, v] : m->items()) {
        auto c = std::make_shared<AudioClipData>();
        c->name = name;
        // An entry without "file" falls back to its own name, so a clip "door" is looked for at
        // sounds/door.ogg.
        c->file = path("sounds/" + v.value("file", name + ".ogg"));
        c->seconds = v.value("seconds", 0.0);
        clips_[name] = c;
      }
    } else {
      logError("cannot read the sound manifest: " + err);
    }
  }
}

// The returned pointer is owned by files_, and an entry is never replaced here once stored, so
// repeated calls share one document. Failures aren't cached: a later call reads the file again.
const json* Assets::loadJson(const std::string& file, std::string* error) {
  auto it = files_.find(file);
  if (it != files_.end()) return it->second.get();
  std::string text;
  if (!readFile(file, text, error)) return nullptr;
  try {
    auto j = std::make_unique<json>(json::parse(text));
    const json* raw = j.get();
    files_[file] = std::move(j);
    return raw;
  } catch (const std::exception& e) {
    if (error) *error = file + ": not valid JSON: " + e.what();
    return nullptr;
  }
}

// Gives -1 for an unknown name, which the layer mask codec relies on to report it.
int Assets::layer(const std::string& name) const {
  auto it = project_.layers.find(name);
  return it == project_.layers.end() ? -1 : it->second;
}

bool Assets::knownTag(const std::string& tag) const { return project_.tags.count(tag) > 0; }

std::string Assets::scenePath(const std::string& name) const { return path("scenes/" + name + ".json"); }

const json* Assets::scene(const std::string& name, std::string* error) { return loadJson(scenePath(name), error); }

const json* Assets::prefab(const std::string& name, std::string* error) {
  return loadJson(path("prefabs/" + name + ".json"), error);
}

Clip Assets::clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

// Works out each path once and keeps it under its relative name for later calls.
const std::string& Assets::picturePathRef(const std::string& rel) const {
  auto it = picturePaths_.find(rel);
  if (it == picturePaths_.end()) it = picturePaths_.emplace(rel, picturePath(rel)).first;
  return it->second;
}

bool Assets::pictureExists(const std::string& rel) const { return fileExists(picturePath(rel)); }

// ---- codecs of asset values ----

void Codec<Sprite>::load(Sprite& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (!j.is_string()) return c.error(p, "expected a picture path");
  v.picture = j.get<std::string>();
  // A missing picture is only a warning and the name stays in the sprite; an empty name means no
  // picture and isn't checked.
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
  if (name.empty()) {
    v = nullptr;
    return;
  }
  v = c.assets ? c.assets->clip(name) : nullptr;
  if (!v) c.warn(p, "no sound clip '" + name + "' in the sound manifest");
}

void Codec<LayerMask>::load(LayerMask& v, const json& j, LoadContext& c, const std::string& p) {
  // An integer is taken as the raw bit mask, with no check against the project's layers.
  if (j.is_number_integer()) {
    v.bits = j.get<uint32_t>();
    return;
  }
  if (j.is_string() && j.get<std::string>() == "Everything") {
    v.bits = 0xffffffffu;
    return;
  }
  if (!j.is_array()) return c.error(p, "expected a list of layer names");
  // Cleared first so the list replaces the earlier mask; an empty list therefore selects no layer.
  v.bits = 0;
  for (size_t k = 0; k < j.size(); ++k) {
    int layer = j[k].is_string() && c.assets ? c.assets->layer(j[k].get<std::string>()) : -1;
    if (layer < 0) {
      c.error(p + "/" + std::to_string(k), "unknown layer " + j[k].dump());
      // A bad entry is reported under its own index and skipped, so the remaining names still
      // count.
      continue;
    }
    // One bit per layer number: layers 0 and 3 give 1 + 8 = 9, and a repeated name changes
    // nothing.
    v.bits |= 1u << layer;
  }
}

void Codec<TransitionProfile>::load(TransitionProfile& v, const json& j, LoadContext& c, const std::string& p) {
  if (!j.is_object()) return c.error(p, "expected {\"duration\", \"color\", \"style\"}");
  for (auto& [k, val] : j.items()) {
    // Only the keys present are written, so an omitted one keeps the value v already had.
    if (k == "duration") Codec<float>::load(v.duration, val, c, p + "/duration");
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
  std::string err;
  // The data is the document cached by Assets, shared by every prefab value of the same name.
  v.data = c.assets ? c.assets->prefab(v.name, &err) : nullptr;
  if (!v.data) c.error(p, "no prefab '" + v.name + "' (" + err + ")");
}

}  // namespace bank
