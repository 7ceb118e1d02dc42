/*
 * Turns scene and prefab JSON into object trees, reporting problems to the LoadContext and mostly
 * carrying on, so that one load can show many errors. buildObject and buildInto call each other
 * down the tree: identity and transform keys first, then components, then children. For a prefab
 * instance the prefab's data goes in first, then the instance's keys, then its "set". The context
 * holds the state they share: the prefab chain, the base stack, the depth and the object count.
 * References are bound through resolvePath once the trees stand, and the checks run after that.
 */
#include "engine/SceneLoader.h"

#include <algorithm>
#include <functional>

namespace bank {

namespace {

// Parents come before their children in `out`. The pointers are raw, so the tree has to outlive
// the list.
void collect(const Obj& o, std::vector<SceneObject*>& out) {
  out.push_back(o.get());
  for (auto& c : o->children()) collect(c, out);
}

// Fills a component in three steps: the preset of an old name, the fields given, then a look for
// required ones left out. A bad type adds no component; a bad field is reported and the rest still
// load.
void loadComponent(SceneObject& obj, const json& j, LoadContext& ctx, const std::string& p) {
  if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
    return ctx.error(p, "expected a component {\"type\": name, ...}");
  std::string type = j["type"].get<std::string>();
  const TypeInfo* t = Registry::get().find(type);
  if (!t) return ctx.error(p + "/type", "unknown component type '" + type + "'");
  Component* c = obj.addComponent(t);
  // An old name: first the field values it stands for.
  const TypeAlias* alias = Registry::get().aliasOf(type);
  // Stands in when the type name is no alias, so the loops need no null test. It is static because
  // `preset` refers to it.
  static const json kNone = json::object();
  const json& preset = alias ? alias->preset : kNone;
  // Preset values are in no file, so their errors point at the "type" key that brought them in.
  // The listener is not told of them.
  for (auto& [key, val] : preset.items()) {
    if (const FieldInfo* f = t->field(key)) f->load(*c, val, ctx, p + "/type");
    else ctx.error(p + "/type", "the type name " + type + " sets '" + key + "', no field of " + t->name);
  }
  for (auto& [key, val] : j.items()) {
    if (key == "type") continue;
    // Tested before any loading, so the preset's value stands even if the scene repeats the key
    // with the same value.
    if (preset.contains(key)) {
      ctx.error(p + "/" + key, "'" + key + "' is given by the type name " + type);
      continue;
    }
    if (key == "enabled") {
      bool on = true;
      Codec<bool>::load(on, val, ctx, p + "/enabled");
      if (!on && !t->switchable)
        ctx.ruleBroken(p + "/enabled", "nothing switches a " + type + " on: off, the play would wait on it");
      c->setEnabled(on);
      continue;
    }
    const FieldInfo* f = t->field(key);
    if (!f) {
      ctx.error(p + "/" + key, "unknown field '" + key + "' of " + type);
      continue;
    }
    // A null has to be caught here: the loop at the end only asks whether the key is there.
    if (f->required && val.is_null()) ctx.ruleBroken(p + "/" + key, "needs a value (" + f->kind + ")");
    if (ctx.listener) ctx.listener->loaded(*c, *f, val, p + "/" + key);
    f->load(*c, val, ctx, p + "/" + key);
  }
  // What the code takes as given: without it the play would stop or crash.
  for (auto& f : t->fields)
    if (f.required && !j.contains(f.name) && !preset.contains(f.name))
      ctx.ruleBroken(p, "missing field '" + f.name + "' of " + type + " on '" + obj.path() + "'");
  // Both builders run the checks after binding, so a check can rely on references that are not yet
  // resolved at this point.
  if (t->check) ctx.deferCheck(*c, p);
}

// A key that is absent leaves the object's value alone. Instances and sets depend on this, as they
// run over values the prefab already gave.
void applyTransformKeys(SceneObject& o, const json& j, LoadContext& ctx, const std::string& p) {
  if (j.contains("position")) {
    Vec3 v;
    Codec<Vec3>::load(v, j["position"], ctx, p + "/position");
    o.setLocalPosition(v);
  }
  if (j.contains("rotation")) {
    // Starts from the current angles because a lone number sets z only: over (10, 20, 30), a
    // rotation of 45 gives (10, 20, 45).
    Vec3 v = o.localEuler();
    if (j["rotation"].is_number()) Codec<float>::load(v.z, j["rotation"], ctx, p + "/rotation");
    else Codec<Vec3>::load(v, j["rotation"], ctx, p + "/rotation");
    o.setLocalEuler(v);
  }
  // A scale beyond a hundred times is no layout, nor a picture's size.
  if (j.contains("scale") && withinRange<Vec3>(j["scale"], Range(-100, 100), ctx, p + "/scale")) {
    Vec3 v{1, 1, 1};
    // Two entries scale the plane and leave depth at 1: [2, 3] gives (2, 3, 1).
    if (j["scale"].is_array() && j["scale"].size() == 2) {
      Codec<Vec3>::load(v, j["scale"], ctx, p + "/scale");
      v.z = 1;
    } else {
      Codec<Vec3>::load(v, j["scale"], ctx, p + "/scale");
    }
    o.setLocalScale(v);
  }
}

void applyIdentityKeys(SceneObject& o, const json& j, LoadContext& ctx, const std::string& p) {
  if (j.contains("name")) Codec<std::string>::load(o.name, j["name"], ctx, p + "/name");
  if (j.contains("tag")) {
    Codec<std::string>::load(o.tag, j["tag"], ctx, p + "/tag");
    // The tag is stored before this test, so an unknown one is reported but stays on the object.
    // Without assets there is nothing to test against.
    if (ctx.assets && !ctx.assets->knownTag(o.tag))
      ctx.error(p + "/tag", "unknown tag '" + o.tag + "' (add it to project.json)");
  }
  if (j.contains("layer")) {
    const json& l = j["layer"];
    long long n = 0;
    // A number is used as it stands, without asking the assets; a name needs them and an index of
    // at least 0. In the error cases the layer keeps its earlier value.
    if (l.is_number()) {
      if (wholeIn(l, 0, 31, n)) o.layer = int(n);
      else ctx.error(p + "/layer", "expected a layer name or a layer number from 0 to 31");
    } else if (l.is_string() && ctx.assets && ctx.assets->layer(l.get<std::string>()) >= 0)
      o.layer = ctx.assets->layer(l.get<std::string>());
    else ctx.error(p + "/layer", "unknown layer " + l.dump());
  }
  if (j.contains("active")) {
    bool on = true;
    Codec<bool>::load(on, j["active"], ctx, p + "/active");
    o.setActive(on);
  }
}

// Declared ahead because buildInto and buildObject call each other.
Obj buildObject(const json& j, LoadContext& ctx, const std::string& p, SceneObject* parent);

// `fileRoot`: the object is a prefab file's, which may name its schema.
void buildInto(SceneObject& o, const json& j, LoadContext& ctx, const std::string& p, bool fileRoot = false) {
  // "prefab" and "set" count as known because buildObject handles them. "comment" is accepted and
  // has no effect.
  static const char* known[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                "components", "children", "prefab", "set", "comment"};
  for (auto& [key, val] : j.items()) {
    bool ok = fileRoot && key == "$schema" && val.is_string();
    for (auto* k : known) ok |= key == k;
    // Nothing builds a prefab file's root from another prefab: its keys would be dropped unseen.
    if (fileRoot && (key == "prefab" || key == "set"))
      ctx.error(p + "/" + key, "a prefab's root is an object of its own, not an instance of another prefab");
    else if (!ok) ctx.error(p + "/" + key, "unknown key '" + key + "' of an object");
  }
  // Works on an object that already exists, so an instance can pass through here twice. The second
  // time, identity and transform keys replace the prefab's values, while components and children
  // are added to the prefab's.
  applyIdentityKeys(o, j, ctx, p);
  applyTransformKeys(o, j, ctx, p);
  if (j.contains("components")) {
    const json& cs = j["components"];
    // The index goes into the path, so an error can read /objects/2/components/0/type.
    if (!cs.is_array()) ctx.error(p + "/components", "expected a list");
    else
      for (size_t k = 0; k < cs.size(); ++k) loadComponent(o, cs[k], ctx, p + "/components/" + std::to_string(k));
  }
  if (j.contains("children")) {
    const json& ch = j["children"];
    // buildObject attaches each child to `o` itself, so its result is not needed, and a null one
    // just means that child was refused.
    if (!ch.is_array()) ctx.error(p + "/children", "expected a list");
    else
      for (size_t k = 0; k < ch.size(); ++k) buildObject(ch[k], ctx, p + "/children/" + std::to_string(k), &o);
  }
}

// Overrides inside a prefab instance: {"child/path": {"Type": {"field": value}, "active": false, "tag": ...}}.
void applySets(SceneObject& root, const json& sets, LoadContext& ctx, const std::string& p) {
  if (!sets.is_object()) return ctx.error(p, "expected {\"child path\": {\"Type\": {fields}}}");
  for (auto& [path, comps] : sets.items()) {
    std::string sp = p + "/" + path;
    // The instance's own children are built by now, so a path can reach them as well as the
    // prefab's.
    SceneObject* target = path == "." ? &root : root.findChild(path);
    if (!target) {
      ctx.error(sp, "the prefab has no object '" + path + "'");
      continue;
    }
    if (!comps.is_object()) {
      ctx.error(sp, "expected {\"Type\": {fields}}");
      continue;
    }
    for (auto& [type, fields] : comps.items()) {
      // The fixed keys are tried before component types, so a type with one of these names could
      // not be reached from a set.
      if (type == "active") {
        bool on = true;
        Codec<bool>::load(on, fields, ctx, sp + "/active");
        target->setActive(on);
        continue;
      }
      if (type == "tag") {
        // Wrapped as a one-key object so that the value passes the same checks as in an object's
        // own data; the transform keys below do the same.
        applyIdentityKeys(*target, json{{"tag", fields}}, ctx, sp);
        continue;
      }
      if (type == "position" || type == "rotation" || type == "scale") {
        applyTransformKeys(*target, json{{type, fields}}, ctx, sp);
        continue;
      }
      Component* c = target->getByTypeName(type);
      if (!c) {
        ctx.error(sp + "/" + type, "'" + target->path() + "' has no " + type);
        continue;
      }
      if (!fields.is_object()) {
        ctx.error(sp + "/" + type, "expected {\"field\": value}");
        continue;
      }
      // An old name closes its preset fields here too, as in loadComponent.
      const TypeAlias* alias = Registry::get().aliasOf(type);
      for (auto& [fname, val] : fields.items()) {
        const FieldInfo* f = c->type()->field(fname);
        std::string at = sp + "/" + type + "/" + fname;
        if (!f) ctx.error(at, "unknown field '" + fname + "' of " + type);
        else if (alias && alias->preset.contains(fname))
          ctx.error(at, "'" + fname + "' is given by the type name " + type);
        else {
          if (f->required && val.is_null()) ctx.ruleBroken(at, "needs a value (" + f->kind + ")");
          if (ctx.listener) ctx.listener->loaded(*c, *f, val, at);
          // Origins are noted entry by entry: for a record field `f`, {"a": 1, "b": 2} notes f/a
          // and f/b, not f as a whole.
          if (f->kind == kRecordKind && val.is_object())  // a record keeps the entries the set does not give
            for (auto& [entry, v] : val.items()) ctx.setBy(*c, fname + "/" + entry, at + "/" + entry);
          else
            ctx.setBy(*c, fname, at);
          ctx.reloading = true;  // over the value the prefab gave
          f->load(*c, val, ctx, at);
          ctx.reloading = false;
        }
      }
    }
  }
}

// Returns null for data that is no object or goes past a limit, and then the whole subtree below
// it is skipped.
Obj buildObject(const json& j, LoadContext& ctx, const std::string& p, SceneObject* parent) {
  if (!j.is_object()) {
    ctx.error(p, "expected an object");
    return nullptr;
  }
  // The engine walks trees recursively: their depth and size stay bounded.
  if (ctx.objectDepth >= LoadContext::kMaxObjectDepth) {
    ctx.error(p, "objects nested deeper than " + std::to_string(LoadContext::kMaxObjectDepth) + " levels");
    return nullptr;
  }
  // The first object over the limit brings the count to kMaxObjects + 1 and is reported; later
  // ones are dropped silently, so the log gets one error instead of thousands.
  if (++ctx.objectsBuilt > LoadContext::kMaxObjects) {
    if (ctx.objectsBuilt == LoadContext::kMaxObjects + 1)
      ctx.error(p, "more than " + std::to_string(LoadContext::kMaxObjects) + " objects");
    return nullptr;
  }
  auto o = std::make_shared<SceneObject>("object");
  // Attached before loading, since messages such as the one for a missing field print the object's
  // path.
  if (parent) o->setParent(parent, false);
  // Raised after the early returns, so that each raise is matched by the decrement at the end.
  ++ctx.objectDepth;
  if (j.contains("prefab")) {
    Prefab pf;
    Codec<Prefab>::load(pf, j["prefab"], ctx, p + "/prefab");
    auto& chain = ctx.prefabChain;
    // The chain names the prefabs being built at this moment. If A holds B and B holds A, the
    // chain is A, B and the message ends in "A -> B -> A". Two instances of A side by side are
    // fine, because the name is taken off after each.
    if (pf.data && std::find(chain.begin(), chain.end(), pf.name) != chain.end()) {
      std::string names;
      for (auto it = std::find(chain.begin(), chain.end(), pf.name); it != chain.end(); ++it) names += *it + " -> ";
      ctx.error(p + "/prefab", "the prefab '" + pf.name + "' includes itself: " + names + pf.name);
      // Drops only the prefab's content; the instance's own keys and its set are still applied
      // below.
      pf.data = nullptr;
    }
    if (pf.data) {
      ctx.baseStack.push_back(o.get());
      chain.push_back(pf.name);
      // Errors inside the prefab carry its name in their JSON path.
      buildInto(*o, *pf.data, ctx, p + "/prefab:" + pf.name, true);
      chain.pop_back();
      ctx.baseStack.pop_back();
    }
    // Later steps win: with position [1, 0, 0] in the prefab and [5, 0, 0] in the instance, x ends
    // at 5, and a position set on "." would replace both.
    json inst = j;
    inst.erase("prefab");
    json sets = inst.contains("set") ? inst["set"] : json::object();
    inst.erase("set");
    // The object is the base again, but the prefab's name is off the chain, so a child given by
    // the instance may use the same prefab.
    ctx.baseStack.push_back(o.get());
    buildInto(*o, inst, ctx, p);
    applySets(*o, sets, ctx, p + "/set");
    ctx.baseStack.pop_back();
  } else {
    // An instance may go without a name, since the prefab's data can give it one.
    if (!j.contains("name")) ctx.error(p, "an object needs a \"name\"");
    if (j.contains("set")) ctx.error(p + "/set", "\"set\" is only for prefab instances");
    buildInto(*o, j, ctx, p);
  }
  --ctx.objectDepth;
  return o;
}

}  // namespace

// On failure the result is null and `why` says what went wrong; on success `why` is left
// untouched.
Obj resolvePath(const std::vector<Obj>& roots, SceneObject* base, const std::string& path, std::string& why) {
  if (path == ".") {
    if (base) return base->shared_from_this();
    why = "\".\" is only meaningful inside a prefab";
    return nullptr;
  }
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  if (path.rfind("./", 0) == 0) {
    if (!base) {
      why = "\"./\" paths are only meaningful inside a prefab";
      return nullptr;
    }
    SceneObject* o = base->findChild(path.substr(2));
    if (!o) why = "no object '" + path + "' under '" + base->path() + "'";
    return o ? o->shared_from_this() : nullptr;
  }
  std::string rest = path;
  bool absolute = !rest.empty() && rest[0] == '/';
  if (absolute) rest = rest.substr(1);
  // "/a/b/c" gives first "a" and tail "b/c". With no slash, `first` takes everything and `tail`
  // stays empty.
  size_t slash = rest.find('/');
  std::string first = rest.substr(0, slash);
  std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
  std::vector<SceneObject*> all;
  // A leading slash limits the first name to the roots; otherwise it may be at any depth.
  if (absolute) {
    for (auto& r : roots) all.push_back(r.get());
  } else {
    for (auto& r : roots) collect(r, all);
  }
  std::vector<SceneObject*> matches;
  for (auto* o : all) {
    if (o->name != first || !o->alive()) continue;
    // Only complete paths count as matches: two objects named "a" do not clash over "a/b" if just
    // one of them has that child.
    SceneObject* m = tail.empty() ? o : o->findChild(tail);
    if (m) matches.push_back(m);
  }
  if (matches.size() == 1) return matches[0]->shared_from_this();
  why = matches.empty() ? "no object '" + path + "'"
                        : "'" + path + "' names " + std::to_string(matches.size()) + " objects; give a longer path";
  return nullptr;
}

void releaseTree(SceneObject& root) {
  // The type knows which fields hold references, so a component without one is passed over. The
  // objects themselves stay in place.
  for (auto& c : root.components())
    if (c->type()) c->type()->releaseRefs(*c);
  for (auto& ch : root.children()) releaseTree(*ch);
}

void buildScene(const json& doc, LoadContext& ctx, std::vector<Obj>& roots) {
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    ctx.error("", "a scene file is {\"objects\": [...]}");
    return;
  }
  for (auto& [key, val] : doc.items())
    if (key != "objects" && key != "comment" && !(key == "$schema" && val.is_string()))
      ctx.error("/" + key, "unknown key of a scene file");
  const json& objs = doc["objects"];
  // A refused object is left out of `roots`, but the index still follows the file, so later error
  // paths stay right.
  for (size_t k = 0; k < objs.size(); ++k)
    if (Obj o = buildObject(objs[k], ctx, "/objects/" + std::to_string(k), nullptr)) roots.push_back(o);
  // Bound only after the last object is built, because a reference may name one further down the
  // list.
  ctx.bindAll([&](SceneObject* base, const std::string& path, std::string& why) {
    return resolvePath(roots, base, path, why);
  });
  ctx.runChecks(roots);
}

Obj buildPrefab(const json& prefab, LoadContext& ctx, const std::vector<Obj>& others, const std::string& name) {
  Obj o = std::make_shared<SceneObject>("object");
  ctx.baseStack.push_back(o.get());
  // Without a name the chain starts empty, and a prefab that includes itself is noticed one level
  // later.
  if (!name.empty()) ctx.prefabChain.push_back(name);
  ++ctx.objectsBuilt;
  buildInto(*o, prefab, ctx, "", true);
  if (!name.empty()) ctx.prefabChain.pop_back();
  ctx.baseStack.pop_back();
  // The new tree is searched together with `others`, so a plain name that is unique within the
  // prefab can still be ambiguous here.
  std::vector<Obj> scope = others;
  scope.push_back(o);
  ctx.bindAll([&](SceneObject* base, const std::string& path, std::string& why) {
    return resolvePath(scope, base, path, why);
  });
  ctx.runChecks(scope);
  return o;
}

}  // namespace bank
