/*
 * Loads one scene of the project's build list in strict mode and prints its object tree, one line
 * per object, with its components and their fields below. While buildScene runs, the tap listens
 * on the LoadContext and records each field's value and the object each JSON path was bound to.
 * Afterwards print walks the finished tree and asks the tap for the fields of each component. The
 * tap knows components by address, so printing has to come before the trees are released. Problems
 * in reading and in building both end up in the context, and one check there decides between
 * listing and failing.
 */
#include "app/SceneDump.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "engine/Engine.h"
#include "engine/SceneLoader.h"
#include "platform/Log.h"

namespace bank {

namespace {

// The value each field was given last, and the objects its paths named.
class FieldTap : public LoadContext::Listener {
 public:
  void loaded(Component& c, const FieldInfo& f, const json& value, const std::string& jsonPath) override {
    Given& g = fields_[&c][f.name];
    // A record loaded again keeps the entries the new value does not name.
    if (f.kind == kRecordKind && g.value.is_object() && value.is_object()) {
      for (auto it = value.begin(); it != value.end(); ++it) {
        const std::string entry = "/" + it.key();
        g.value[it.key()] = *it;
        // The entry's former source goes, so that each entry has at most one. With {a:1, b:2}
        // loaded first and {b:3} later, the value is {a:1, b:3}, and "/b" points to the later path
        // while "" still covers the rest.
        std::erase_if(g.from, [&](auto& s) { return s.first == entry; });
        g.from.emplace_back(entry, jsonPath + entry);
      }
      return;
    }
    g.value = value;
    // A whole new value drops the earlier sources along with the old value.
    g.from = {{"", jsonPath}};
  }
  void bound(const std::string& jsonPath, const Obj& to) override { bound_[jsonPath] = to->path(); }

  // The fields of `c` by name, each path replaced by what it names.
  std::map<std::string, json> fieldsOf(const Component& c) const {
    std::map<std::string, json> out;
    auto it = fields_.find(&c);
    if (it == fields_.end()) return out;
    for (auto& [name, g] : it->second) {
      json v = g.value;
      for (auto& [pointer, source] : g.from)
        for (auto b = bound_.lower_bound(source); b != bound_.end() && b->first.rfind(source, 0) == 0; ++b) {
          std::string rest = b->first.substr(source.size());
          // A shared prefix is not yet a shared path: for the source "/a/1" the bound path "/a/10"
          // leaves "0", which is no child of it.
          if (!rest.empty() && rest[0] != '/') continue;
          // What follows the source is the same below the pointer: with pointer "/b" read at
          // "/x/b", the bound path "/x/b/2" lands on "/b/2".
          json::json_pointer at(pointer + rest);
          // Writing through a pointer would create a missing entry, so a path the value no longer
          // has is passed over.
          if (v.contains(at)) v[at] = "@" + b->second;
        }
      out[name] = std::move(v);
    }
    return out;
  }

 private:
  struct Given {
    json value;
    std::vector<std::pair<std::string, std::string>> from;  // (pointer in value, JSON path it was read at)
  };
  std::map<const Component*, std::map<std::string, Given>> fields_;
  std::map<std::string, std::string> bound_;
};

// Numbers as the float a field keeps, so that 2 and 2.0 list alike.
json plain(const json& j) {
  if (j.is_number()) {
    float f = j.get<float>();
    // The limit keeps the cast within long long, and NaN and infinity fail it too. 2.0 lists as 2,
    // while 16777217 lists as 16777216, the nearest float.
    if (std::fabs(f) < 1e15f && f == std::trunc(f)) return static_cast<long long>(f);
    return f;
  }
  if (j.is_array() || j.is_object()) {
    json out = j;
    for (auto& v : out) v = plain(v);
    return out;
  }
  return j;
}

std::string vec(Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "[%.6g, %.6g, %.6g]", v.x, v.y, v.z);
  return buf;
}

void print(const SceneObject& o, const FieldTap& tap) {
  std::printf("%s%s tag=%s layer=%d position=%s rotation=%s scale=%s\n", o.path().c_str(),
              o.activeSelf() ? "" : " (inactive)", o.tag.c_str(), o.layer, vec(o.localPosition()).c_str(),
              vec(o.localEuler()).c_str(), vec(o.localScale()).c_str());
  for (auto& c : o.components()) {
    std::printf("  %s%s\n", c->type() ? c->type()->name.c_str() : "?", c->enabled() ? "" : " (off)");
    // The fields come out of a map in name order, so the order of loading does not show in the
    // listing.
    for (auto& [name, v] : tap.fieldsOf(*c)) std::printf("    %s: %s\n", name.c_str(), plain(v).dump().c_str());
  }
  for (auto& ch : o.children()) print(*ch, tap);
}

}  // namespace

int runDumpScene(const std::string& assetsDir, const std::string& name) {
  setLogQuiet(true);
  EngineOptions eo;
  eo.assetsDir = assetsDir;
  eo.strictScenes = true;
  Engine eng(eo);
  Assets& assets = eng.assets();
  auto& build = assets.project().build;
  // A name of the build list, never a path to a file elsewhere.
  if (std::find(build.begin(), build.end(), name) == build.end()) {
    std::fprintf(stderr, "bank-game: no scene '%s' in the build list\n", name.c_str());
    return 1;
  }
  LoadContext ctx(assets.scenePath(name));
  ctx.strict = true;
  ctx.assets = &assets;
  FieldTap tap;
  ctx.listener = &tap;
  std::vector<Obj> roots;
  std::string error;
  if (const json* doc = assets.scene(name, &error)) buildScene(*doc, ctx, roots);
  else ctx.error("", error);
  setLogQuiet(false);
  if (!ctx.ok()) {
    std::fprintf(stderr, "%s", ctx.joined().c_str());
    // A failed load can still have left roots behind, and they are released here as well.
    for (auto& r : roots) releaseTree(*r);
    return 1;
  }
  for (auto& r : roots) print(*r, tap);
  // A second pass, since print still needs the objects and their component addresses.
  for (auto& r : roots) releaseTree(*r);
  return 0;
}

}  // namespace bank
