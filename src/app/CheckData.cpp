/*
 * Loads the data files of an asset folder through the game's own readers and gathers what they
 * complain about. A private engine supplies the assets, and each file gets its own problem list,
 * which the Collector merges into one result. Scenes and prefabs are really built and then
 * released, because building is what applies their rules. The scene names are listed first, since
 * the project check compares its build list with them.
 */
#include "app/CheckData.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

#include "ads/FirebaseRC.h"
#include "ads/Publishers.h"
#include "app/PlayerModel.h"
#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "sdk/PhoneSdk.h"

namespace fs = std::filesystem;

namespace bank {

namespace {

// The names of the .json files of a folder of the assets, sorted.
std::vector<std::string> namesIn(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // With an error code the iterator does not throw: a folder that cannot be opened simply gives no
  // names.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Keeps a reference to the result, which must therefore outlive it.
class Collector {
 public:
  explicit Collector(DataCheckResult& r) : r_(r) {}
  void add(const JsonProblems& pr) {
    ++r_.files;
    r_.problems.insert(r_.problems.end(), pr.errors().begin(), pr.errors().end());
    // A file's list may hold fewer errors than were counted. With 25 counted and 20 kept, 21 lines
    // are added, the last saying "and 5 more", while the total rises by 25.
    if (pr.count() > pr.errors().size())
      r_.problems.push_back(pr.file() + ": /: and " + std::to_string(pr.count() - pr.errors().size()) + " more");
    r_.count += pr.count();
  }
  // A data file read through the door of its kind, then by `read`.
  template <class Read>
  void file(Engine& eng, const std::string& rel, const JsonLimits& limits, Read read) {
    JsonProblems pr(eng.assets().path(rel));
    json doc;
    std::string error;
    // The message starts with the file's path and ": ", which the problem list adds itself, so
    // that many characters are cut. The minimum keeps substr from throwing when the message is
    // shorter than that.
    if (!readJsonFile(pr.file(), limits, doc, error)) pr.error("", error.substr(std::min(error.size(), pr.file().size() + 2)));
    else read(doc, pr);
    add(pr);
  }

 private:
  DataCheckResult& r_;
};

void checkProject(Engine& eng, Collector& out, const std::vector<std::string>& sceneFiles) {
  // Each entry of the build list needs a scene file, and the first and menu scenes must be in that
  // list. Either of those two may be left empty. A missing file for the third entry is reported at
  // /build/2.
  out.file(eng, "project.json", limits::kProject, [&](const json& doc, JsonProblems& pr) {
    ProjectConfig p = Assets::readProject(doc, pr);
    std::set<std::string> files(sceneFiles.begin(), sceneFiles.end());
    for (size_t k = 0; k < p.build.size(); ++k)
      if (!files.count(p.build[k])) pr.error("/build/" + std::to_string(k), "no scene file scenes/" + p.build[k] + ".json");
    auto built = [&](const std::string& s) { return std::find(p.build.begin(), p.build.end(), s) != p.build.end(); };
    if (!p.firstScene.empty() && !built(p.firstScene)) pr.error("/firstScene", "not a scene of the build list");
    if (!p.menuScene.empty() && !built(p.menuScene)) pr.error("/menuScene", "not a scene of the build list");
  });
}

void checkScenes(Engine& eng, Collector& out, const std::vector<std::string>& names) {
  Assets& assets = eng.assets();
  for (auto& name : names) {
    // The context doubles as the file's problem list: the loader writes into it and the Collector
    // takes it at the end, whether or not the scene could be read.
    LoadContext ctx(assets.scenePath(name));
    ctx.strict = true;
    ctx.assets = &assets;
    std::string error;
    if (const json* doc = assets.scene(name, &error)) {
      std::vector<Obj> roots;
      buildScene(*doc, ctx, roots);
      // The objects were built only to run the rules, so each tree is released before the next
      // file is loaded.
      for (auto& r : roots) releaseTree(*r);
    } else {
      ctx.error("", error.substr(std::min(error.size(), ctx.file().size() + 2)));
    }
    out.add(ctx);
  }
}

void checkPrefabs(Engine& eng, Collector& out) {
  Assets& assets = eng.assets();
  for (auto& name : namesIn(assets.path("prefabs"))) {
    LoadContext ctx(assets.path("prefabs/" + name + ".json"));
    ctx.strict = true;
    ctx.pathsOutOpen = true;
    ctx.assets = &assets;
    std::string error;
    if (const json* doc = assets.prefab(name, &error)) {
      // Built without a parent scene, from the file alone, so a prefab that no scene uses is
      // checked too.
      Obj o = buildPrefab(*doc, ctx, {}, name);
      releaseTree(*o);
    } else {
      ctx.error("", error.substr(std::min(error.size(), ctx.file().size() + 2)));
    }
    out.add(ctx);
  }
}

}  // namespace

// The engine is local and strict, and opens no scene; it gives the readers their asset paths and
// the ad network check its SDK.
DataCheckResult checkData(const std::string& assetsDir) {
  DataCheckResult r;
  Collector out(r);
  EngineOptions eo;
  eo.assetsDir = assetsDir;
  eo.strictScenes = true;
  Engine eng(eo);
  std::vector<std::string> scenes = namesIn(eng.assets().path("scenes"));
  checkProject(eng, out, scenes);
  checkScenes(eng, out, scenes);
  checkPrefabs(eng, out);
  out.file(eng, "sounds/manifest.json", limits::kSoundManifest, [&](const json& doc, JsonProblems& pr) {
    // The manifest reader checks the entries, and this loop then checks that each clip it returned
    // has its file on disk.
    for (auto& [name, clip] : Assets::readSoundManifest(doc, eng.assets().path("sounds"), pr))
      if (!fileExists(clip->file)) pr.error("/" + name + "/file", "no sound file " + clip->file);
  });
  out.file(eng, "data/remote_settings.json", limits::kRemoteSettings, checkRemoteSettings);
  out.file(eng, "data/adnetwork.json", limits::kAdNetwork,
           [&](const json& doc, JsonProblems& pr) { phoneSdk(eng).readSettings(doc, pr); });
  out.file(eng, "data/publishers.json", limits::kPublishers,
           [](const json& doc, JsonProblems& pr) { readPublishers(doc, pr); });
  out.file(eng, "data/players.json", kPlayersLimits, checkPlayersFile);
  return r;
}

int runCheckData(const std::string& assetsDir) {
  setLogQuiet(true);  // every problem is printed once, below
  DataCheckResult r = checkData(assetsDir);
  setLogQuiet(false);
  for (auto& p : r.problems) std::printf("%s\n", p.c_str());
  std::printf("check-data: files=%d problems=%zu\n", r.files, r.count);
  // Uses the full count, not the number of printed lines, which is smaller when a file's list was
  // cut short.
  return r.count > 0 ? 1 : 0;
}

}  // namespace bank
