#pragma once
// Damaged copies of the game's own data: scene documents to break on
// purpose, and an asset folder that is the game's own but for the scene
// files given.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace bank::test {

inline nlohmann::json shippedScene(const std::string& scene) {
  std::ifstream in(std::string(BANK_ASSETS_DIR) + "/scenes/" + scene + ".json");
  return nlohmann::json::parse(in);
}

// The JSON path of the first component of `type` in a scene document, and
// the component itself.
inline std::pair<std::string, nlohmann::json*> findComponent(nlohmann::json& doc, const std::string& type) {
  using json = nlohmann::json;
  std::function<std::pair<std::string, json*>(json&, const std::string&)> walk = [&](json& o, const std::string& p) {
    if (o.contains("components"))
      for (size_t k = 0; k < o["components"].size(); ++k)
        if (o["components"][k].value("type", "") == type)
          return std::make_pair(p + "/components/" + std::to_string(k), &o["components"][k]);
    if (o.contains("children"))
      for (size_t k = 0; k < o["children"].size(); ++k)
        if (auto found = walk(o["children"][k], p + "/children/" + std::to_string(k)); found.second) return found;
    return std::make_pair(std::string(), static_cast<json*>(nullptr));
  };
  for (size_t k = 0; k < doc["objects"].size(); ++k)
    if (auto found = walk(doc["objects"][k], "/objects/" + std::to_string(k)); found.second) return found;
  return {"", nullptr};
}

// The object named `name` anywhere in a scene document.
inline nlohmann::json* findObject(nlohmann::json& doc, const std::string& name) {
  using json = nlohmann::json;
  std::function<json*(json&)> walk = [&](json& o) -> json* {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      for (auto& c : o["children"])
        if (json* f = walk(c)) return f;
    return nullptr;
  };
  for (auto& o : doc["objects"])
    if (json* f = walk(o)) return f;
  return nullptr;
}

// The JSON path of the object named `name` in a scene document; empty when none.
inline std::string objectPath(nlohmann::json& doc, const std::string& name) {
  std::function<std::string(nlohmann::json&, const std::string&)> walk = [&](nlohmann::json& o, const std::string& p) {
    if (o.value("name", "") == name) return p;
    if (o.contains("children"))
      for (size_t k = 0; k < o["children"].size(); ++k)
        if (auto f = walk(o["children"][k], p + "/children/" + std::to_string(k)); !f.empty()) return f;
    return std::string();
  };
  for (size_t k = 0; k < doc["objects"].size(); ++k)
    if (auto f = walk(doc["objects"][k], "/objects/" + std::to_string(k)); !f.empty()) return f;
  return "";
}

class DamagedAssets {
 public:
  explicit DamagedAssets(const std::map<std::string, nlohmann::json>& scenes) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "bank-assets-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    fs::path shipped = BANK_ASSETS_DIR;
    for (auto& e : fs::directory_iterator(shipped))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
    fs::create_directory(dir_ / "scenes");
    for (auto& e : fs::directory_iterator(shipped / "scenes"))
      if (!scenes.count(e.path().stem().string())) fs::create_symlink(e.path(), dir_ / "scenes" / e.path().filename());
    for (auto& [scene, doc] : scenes) std::ofstream(dir_ / "scenes" / (scene + ".json")) << doc.dump(1);
  }
  DamagedAssets(const std::string& scene, const nlohmann::json& doc) : DamagedAssets({{scene, doc}}) {}
  ~DamagedAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  DamagedAssets(const DamagedAssets&) = delete;
  std::string dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

}  // namespace bank::test
