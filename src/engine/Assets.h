#pragma once
// The asset folder: the project table (scene build order, layers, tags),
// scene and prefab files, pictures, fonts and the sound manifest. Every file
// is read through platform/Files.h, so an empty root (the phone's packed
// assets) works as well as a folder.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Registry.h"

namespace bank {

struct ProjectConfig {
  // The project table's "app": the window title and the app's identifier.
  std::string appName;
  std::string appId;
  std::string firstScene;
  std::string menuScene;  // where the card of a scene that did not open leads
  std::vector<std::string> build;  // scene names in build-index order
  std::map<std::string, int> layers;
  std::set<std::string> tags;
};

struct AudioClipData {
  std::string name;  // e.g. "effects/door_bell"
  std::string file;  // under the asset root
  double seconds = 0;
};
using Clip = std::shared_ptr<const AudioClipData>;

// A picture of the art folder (SVG or PNG), by its path under assets/art.
struct Sprite {
  std::string picture;
  bool empty() const { return picture.empty(); }
  bool operator==(const Sprite&) const = default;
};

struct LayerMask {
  uint32_t bits = 0xffffffffu;
  bool has(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// Settings of the full-screen transition effect.
struct TransitionProfile {
  float duration = 1.0f;  // cover and uncover, in seconds
  Color color{0.12f, 0.37f, 0.42f, 1};
  std::string style = "fade";  // "fade", "wipe" or "iris"
};

// An object tree kept as data, to be built at run time.
struct Prefab {
  std::string name;
  const json* data = nullptr;
  bool empty() const { return data == nullptr; }
};

class Assets {
 public:
  explicit Assets(std::string root);
  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const;
  const ProjectConfig& project() const { return project_; }
  int layer(const std::string& name) const;  // -1 when unknown
  bool knownTag(const std::string& tag) const;
  // Parsed scene file (cached); null with `error` set when it cannot be read.
  const json* scene(const std::string& name, std::string* error);
  std::string scenePath(const std::string& name) const;
  const json* prefab(const std::string& name, std::string* error);
  // A JSON data file under the root ("data/publishers.json"), parsed once.
  const json* data(const std::string& rel, const JsonLimits& limits, std::string* error) {
    return loadJson(path(rel), limits, error);
  }
  // The font of Text, under the root.
  static const char* fontFile(bool bold) { return bold ? "fonts/DejaVuSans-Bold.ttf" : "fonts/DejaVuSans.ttf"; }
  Clip clip(const std::string& name) const;
  const std::map<std::string, Clip, std::less<>>& clips() const { return clips_; }
  bool pictureExists(const std::string& rel) const;
  std::string picturePath(const std::string& rel) const { return path("art/" + rel); }
  // The same path, kept for the run: one string per picture, so frames can
  // hold it and compare pictures by address.
  const std::string& picturePathRef(const std::string& rel) const;

  // The readers of the project table and the sound manifest; what does not
  // fit is left out and told in `pr`.
  static ProjectConfig readProject(const json& project, JsonProblems& pr);
  static std::map<std::string, Clip, std::less<>> readSoundManifest(const json& manifest, const std::string& soundsDir,
                                                                    JsonProblems& pr);

 private:
  const json* loadJson(const std::string& file, const JsonLimits& limits, std::string* error);
  std::string root_;
  ProjectConfig project_;
  std::map<std::string, std::unique_ptr<json>> files_;
  std::map<std::string, Clip, std::less<>> clips_;
  mutable std::unordered_map<std::string, std::string> picturePaths_;
};

template <>
struct Codec<Sprite> {
  static constexpr const char* kind = "picture path";
  static json schema();
  static void load(Sprite& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Clip> {
  static constexpr const char* kind = "sound clip name";
  static json schema();
  static void load(Clip& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<LayerMask> {
  static constexpr const char* kind = "list of layer names";
  static json schema();
  static void load(LayerMask& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<TransitionProfile> {
  static constexpr const char* kind = "transition {duration, color, style}";
  static json schema();
  static void load(TransitionProfile& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Prefab> {
  static constexpr const char* kind = "prefab name";
  static json schema();
  static void load(Prefab& v, const json& j, LoadContext& c, const std::string& p);
};

}  // namespace bank
