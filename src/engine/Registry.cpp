/*
 * Holds the table of component types, reads JSON values into their fields and calls their
 * operations by name. Static registrations fill the table first. During a scene load the codecs
 * write plain values at once, but queue object paths in the LoadContext, because the target may
 * not be built yet. bindAll then resolves the queued paths, and runChecks applies the data rules
 * to the bound components. At run time an Event goes through callOp, which finds operations in the
 * same table.
 */
#include "engine/Registry.h"

#include <algorithm>

#include "engine/DataCheck.h"
#include "platform/Log.h"

namespace bank {

// The first match wins. The result points into the `fields` vector, so adding a field to the type
// may invalidate it.
const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

// Of two operations with one name the earlier is found. TypeBuilder's function form of op relies
// on this lookup to refuse a second one.
const OpInfo* TypeInfo::op(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

void TypeInfo::releaseRefs(Component& c) const {
  for (auto& f : fields)
    if (f.release) f.release(c);
}

// Built on first use, so static registrations in different source files can reach it whatever
// order they run in.
Registry& Registry::get() {
  static Registry r;
  return r;
}

// The name map owns the descriptor and the C++ type map only borrows it. The descriptor sits on
// the heap, so the returned reference holds while the maps grow. It has no fields yet: the caller
// fills it and then calls completed.
TypeInfo& Registry::add(const std::string& name, std::type_index cpp,
                        std::function<std::shared_ptr<Component>()> create) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cpp = cpp;
  info->create = std::move(create);
  TypeInfo* raw = info.get();
  byName_[name] = std::move(info);
  byCpp_[cpp] = raw;
  return *raw;
}

void Registry::completed(TypeInfo& info) {
  // Marked before the waiting additions run, so that one of them calling extend for this type is
  // served at once.
  completed_.push_back(info.cpp);
  auto it = pending_.find(info.cpp);
  if (it == pending_.end()) return;
  // Taken out of the map first, so a nested call cannot disturb the list being walked.
  auto more = std::move(it->second);
  pending_.erase(it);
  for (auto& fn : more) fn(info);
}

void Registry::extend(std::type_index cpp, std::function<void(TypeInfo&)> more) {
  auto it = byCpp_.find(cpp);
  // An entry in byCpp_ is not enough: add makes it before the type's own fields and operations are
  // filled in, and an addition run then would come ahead of them.
  bool done = std::find(completed_.begin(), completed_.end(), cpp) != completed_.end();
  if (it != byCpp_.end() && done) more(*it->second);
  else pending_[cpp].push_back(std::move(more));
}

// A type's own name goes before an alias. An alias is followed one step only, so an alias that
// names another alias gives null.
const TypeInfo* Registry::find(std::string_view name) const {
  auto it = byName_.find(name);
  if (it != byName_.end()) return it->second.get();
  const TypeAlias* a = aliasOf(name);
  if (!a) return nullptr;
  it = byName_.find(a->type);
  return it == byName_.end() ? nullptr : it->second.get();
}

// The target is not looked up here. Registering the same alias name again replaces its type and
// preset.
void Registry::alias(const std::string& name, const std::string& type, json preset) {
  aliases_[name] = TypeAlias{name, type, std::move(preset)};
}

const TypeAlias* Registry::aliasOf(std::string_view name) const {
  auto it = aliases_.find(name);
  return it == aliases_.end() ? nullptr : &it->second;
}

std::vector<const TypeAlias*> Registry::aliases() const {
  std::vector<const TypeAlias*> v;
  for (auto& [n, a] : aliases_) v.push_back(&a);
  return v;
}

const TypeInfo* Registry::find(std::type_index cpp) const {
  auto it = byCpp_.find(cpp);
  return it == byCpp_.end() ? nullptr : it->second;
}

// In order of name, since the map is sorted; aliases are not among them.
std::vector<const TypeInfo*> Registry::all() const {
  std::vector<const TypeInfo*> v;
  for (auto& [n, t] : byName_) v.push_back(t.get());
  return v;
}

// Runs the operation on each matching component, not just the first. `component` is compared with
// the type's own name, so an alias must be translated beforehand, as the Event codec does. The
// kind of `arg` is not compared with the operation's: a text "5" given to an operation that takes
// an int arrives as 0, because ofText sets only `s`.
bool callOp(SceneObject& target, std::string_view op, const Arg& arg, std::string_view component) {
  bool any = false;
  // Copy: a handler may add components.
  auto comps = target.components();
  for (auto& c : comps) {
    // An earlier handler in this loop may have ended a component that the copy still lists.
    if (!c->alive() || !c->type()) continue;
    if (!component.empty() && c->type()->name != component) continue;
    if (const OpInfo* o = c->type()->op(op)) {
      o->call(*c, arg);
      any = true;
    }
  }
  return any;
}

// Wired calls run before the code's listeners. A missing or dead target is passed over silently,
// while a live one without the operation is logged.
void Event::invoke() const {
  // Copies: a handler may replace this event's handlers.
  auto wires = this->wires;
  auto listeners = listeners_;
  for (auto& w : wires) {
    if (!w.target || !w.target->alive()) continue;
    if (!callOp(*w.target, w.op, w.arg, w.component))
      logWarn("no operation '" + w.op + "' on '" + w.target->path() + "'");
  }
  for (auto& l : listeners) l();
}

// ---- codecs ----

void loadArg(Arg& a, const json& j, LoadContext& c, const std::string& p) {
  long long n = 0;
  float f = 0;
  // An integer beyond the int range, such as 3000000000, is an error and does not fall through to
  // the float case. A good one fills all three forms: 3 gives i = 3, f = 3.0 and s = "3".
  if (j.is_number_integer() || j.is_number_unsigned()) {
    if (wholeIn(j, INT32_MIN, INT32_MAX, n)) a = Arg::ofInt(int(n));
    else c.error(p, rangeProblem(INT32_MIN, INT32_MAX, true));
  } else if (j.is_number()) {
    if (asFloat(j, f)) a = Arg::ofFloat(f);
    else c.error(p, "the number is too large");
  } else if (j.is_string()) {
    a = Arg::ofText(j.get<std::string>());
  } else {
    c.error(p, "expected a number or a text");
  }
}

namespace {
// A range holds for a number and for each number of a vector.
void bound(json& s, double lo, double hi) {
  if (!s.is_object()) return;
  // An infinite limit means none was given, so the codec's own limit stays. With a range of 0 to
  // 60, an integer's minimum goes from INT32_MIN to 0.
  if (std::isfinite(lo)) s["minimum"] = lo;
  if (std::isfinite(hi)) s["maximum"] = hi;
  // Lists pass the limits to their items and alternatives to each choice, so a Vec3 is limited
  // both as a single number and as a list.
  if (auto it = s.find("items"); it != s.end()) bound(*it, lo, hi);
  if (auto it = s.find("anyOf"); it != s.end())
    for (auto& alt : *it) bound(alt, lo, hi);
}
}  // namespace

// Without a codec the schema starts empty, which in JSON Schema accepts any value.
json fieldSchema(json (*codec)(), double lo, double hi) {
  json s = codec ? codec() : json::object();
  bound(s, lo, hi);
  return s;
}

json arraySchema(json items) { return {{"type", "array"}, {"items", std::move(items)}}; }

json argSchema() { return {{"type", json::array({"number", "string"})}}; }

// Null is allowed because the reference codecs leave the reference as it is on null. The needed
// component appears only in the description; deferComponent's check enforces it when the path is
// bound.
json refSchema(const TypeInfo* type) {
  return {{"type", json::array({"string", "null"})},
          {"description", type ? "the path of an object with a " + type->name : std::string("the path of an object")}};
}

json Codec<int>::schema() { return {{"type", "integer"}, {"minimum", INT32_MIN}, {"maximum", INT32_MAX}}; }
json Codec<float>::schema() { return json::parse(R"({"type": "number"})"); }
json Codec<bool>::schema() { return json::parse(R"({"type": "boolean"})"); }
json Codec<std::string>::schema() { return json::parse(R"({"type": "string"})"); }
json Codec<Vec3>::schema() {
  return json::parse(R"({"anyOf": [{"type": "number"},
                                   {"type": "array", "items": {"type": "number"}, "minItems": 2, "maxItems": 3}]})");
}
json Codec<Vec2>::schema() {
  return json::parse(R"({"type": "array", "items": {"type": "number"}, "minItems": 2, "maxItems": 2})");
}
json Codec<Color>::schema() {
  return json::parse(R"({"anyOf": [{"type": "string", "pattern": "^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$"},
                                   {"type": "array", "items": {"type": "number"}, "minItems": 3, "maxItems": 4}]})");
}
json Codec<Obj>::schema() { return refSchema(nullptr); }
json Codec<Event>::schema() {
  json s = json::parse(R"({"type": "array", "items": {
    "type": "object",
    "properties": {
      "target": {"type": "string", "description": "the path of an object"},
      "op": {"type": "string", "description": "an operation of the target's components"},
      "component": {"type": "string", "description": "only this component type's operation"}},
    "required": ["target", "op"],
    "additionalProperties": false}})");
  // Not listed under "required": a call without it keeps an Arg of kind None.
  s["items"]["properties"]["arg"] = argSchema();
  return s;
}

// A refused value leaves `v` untouched, so the field keeps what it held before.
void Codec<int>::load(int& v, const json& j, LoadContext& c, const std::string& p) {
  long long n = 0;
  if (wholeIn(j, INT32_MIN, INT32_MAX, n)) v = int(n);
  else if (j.is_number()) c.error(p, rangeProblem(INT32_MIN, INT32_MAX, true));
  else c.error(p, "expected a whole number");
}

void Codec<float>::load(float& v, const json& j, LoadContext& c, const std::string& p) {
  if (!asFloat(j, v)) c.error(p, j.is_number() ? "the number is too large" : "expected a number");
}

void Codec<bool>::load(bool& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_boolean()) v = j.get<bool>();
  else c.error(p, "expected true or false");
}

void Codec<std::string>::load(std::string& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_string()) v = j.get<std::string>();
  else c.error(p, "expected a text");
}

void Codec<Vec3>::load(Vec3& v, const json& j, LoadContext& c, const std::string& p) {
  float s = 0;
  if (j.is_number()) {
    if (!asFloat(j, s)) return c.error(p, "the number is too large");
    v = {s, s, s};
    return;
  }
  if (!j.is_array() || j.size() < 2 || j.size() > 3) return c.error(p, "expected [x, y] or [x, y, z]");
  // Read into a scratch array so that a bad element cannot leave `v` half written. A missing z is
  // 0: [3, 4] gives {3, 4, 0}, while the plain number 2 gives {2, 2, 2}.
  float e[3] = {0, 0, 0};
  for (size_t k = 0; k < j.size(); ++k)
    if (!asFloat(j[k], e[k])) return c.error(p, "expected numbers");
  v = {e[0], e[1], e[2]};
}

void Codec<Vec2>::load(Vec2& v, const json& j, LoadContext& c, const std::string& p) {
  float x = 0, y = 0;
  // The size test must come before j[0] and j[1], as indexing a const array past its end is
  // undefined.
  if (!j.is_array() || j.size() != 2 || !asFloat(j[0], x) || !asFloat(j[1], y)) return c.error(p, "expected [x, y]");
  v = {x, y};
}

void Codec<Color>::load(Color& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_string()) {
    bool ok = false;
    Color col = Color::fromHex(j.get<std::string>(), &ok);
    if (!ok) return c.error(p, "expected a colour like \"#1F5F6B\" or \"#1F5F6B80\"");
    v = col;
    return;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // Alpha starts at 1, so a list of three numbers gives an opaque colour.
    float e[4] = {0, 0, 0, 1};
    for (size_t k = 0; k < j.size(); ++k)
      if (!asFloat(j[k], e[k])) return c.error(p, "expected colour numbers 0..1");
    v = {e[0], e[1], e[2], e[3]};
    return;
  }
  c.error(p, "expected a colour");
}

void Codec<Obj>::load(Obj& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_null()) return;
  if (!j.is_string()) return c.error(p, "expected an object path");
  // The binding writes through this address later, so the field must not move before bindAll.
  Obj* slot = &v;
  // On a reload this drops the path queued earlier for the same field; otherwise it would still be
  // resolved, and reported if it named nothing.
  c.forget(slot, slot + 1);
  c.deferObject(p, j.get<std::string>(), slot, [slot](Obj o) { *slot = std::move(o); });
}

void Codec<Event>::load(Event& v, const json& j, LoadContext& c, const std::string& p) {
  if (!j.is_array()) return c.error(p, "expected a list of calls");
  // Must come before the clear: queued bindings hold addresses of the old wires.
  c.forget(v.wires.data(), v.wires.data() + v.wires.size());
  v.wires.clear();
  // Sized once, since the bindings queued below keep pointers to the elements.
  v.wires.resize(j.size());
  for (size_t k = 0; k < j.size(); ++k) {
    const json& w = j[k];
    std::string wp = p + "/" + std::to_string(k);
    if (!w.is_object() || !w.contains("target") || !w.contains("op") || !w["target"].is_string() ||
        !w["op"].is_string()) {
      c.error(wp, "expected {\"target\": path, \"op\": name}");
      // The malformed entry stays as a wire without a target, which invoke skips.
      continue;
    }
    Wire* wire = &v.wires[k];
    wire->op = w["op"].get<std::string>();
    // An alias is turned into the type's own name here, because callOp compares own names.
    if (w.contains("component")) {
      if (!w["component"].is_string()) c.error(wp + "/component", "expected a component type name");
      else if (const TypeInfo* t = Registry::get().find(w["component"].get<std::string>())) wire->component = t->name;
      else wire->component = w["component"].get<std::string>();  // named below as it stands
    }
    if (w.contains("arg")) loadArg(wire->arg, w["arg"], c, wp + "/arg");
    // Reports a misspelt key such as "agr", which would otherwise drop the argument unnoticed.
    for (auto& [key, val] : w.items())
      if (key != "target" && key != "op" && key != "component" && key != "arg")
        c.error(wp + "/" + key, "unknown key of a call");
    std::string op = wire->op, comp = wire->component;
    // Whether the target has the operation can be told only once the tree is built, so the test
    // waits with the binding. Capturing the context by reference works because the context itself
    // keeps and runs the binding.
    c.deferObject(wp + "/target", w["target"].get<std::string>(), wire, [wire, op, comp, wp, &c](Obj o) {
      bool found = false;
      for (auto& cc : o->components()) {
        if (!cc->type() || (!comp.empty() && cc->type()->name != comp)) continue;
        if (cc->type()->op(op)) found = true;
      }
      if (!found) c.ruleBroken(wp + "/op", "'" + o->path() + "' has no operation '" + op + "'" +
                                               (comp.empty() ? "" : " on " + comp));
      wire->target = std::move(o);
    });
  }
}

// ---- LoadContext ----

void LoadContext::warn(const std::string& jsonPath, const std::string& what) {
  if (strict) return error(jsonPath, what);
  logWarn(file() + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what);
}

void LoadContext::deferCheck(Component& c, const std::string& jsonPath) { checks_.emplace_back(&c, jsonPath); }

// Setting the same field again overwrites the path, so a broken rule names the last place that
// gave the value.
void LoadContext::setBy(const Component& c, const std::string& field, const std::string& jsonPath) {
  sets_[{&c, field}] = jsonPath;
}

const std::string* LoadContext::setAt(const Component& c, std::string_view field) const {
  auto it = sets_.find({&c, std::string(field)});
  return it == sets_.end() ? nullptr : &it->second;
}

void LoadContext::runChecks(const std::vector<Obj>& scene) {
  auto checks = std::move(checks_);
  checks_.clear();
  for (auto& [c, path] : checks) {
    DataCheck d(*this, *c, path, scene);
    // Called without a test for an empty function, so only components whose type has a check may
    // be passed to deferCheck.
    c->type()->check(*c, d);
  }
}

void LoadContext::ruleBroken(const std::string& jsonPath, const std::string& rule) {
  error(jsonPath, rule);
  // The limit of 100 applies to this list only; each broken rule is still reported as an error.
  if (rules_.size() < 100) rules_.push_back(file() + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + rule);
}

void LoadContext::deferObject(const std::string& jsonPath, const std::string& objPath, const void* slot,
                              std::function<void(Obj)> bind) {
  Pending p;
  p.jsonPath = jsonPath;
  p.objPath = objPath;
  p.slot = slot;
  // Kept now, because the stack shows the prefab being built at this moment and will have changed
  // by the time bindAll runs.
  p.base = baseStack.empty() ? nullptr : baseStack.back();
  p.bind = std::move(bind);
  pending_.push_back(std::move(p));
}

// Drops the bindings whose slot lies in [begin, end). std::less is used because it orders pointers
// into unrelated objects, which the built-in comparison does not promise.
void LoadContext::forgetBytes(const char* begin, const char* end) {
  if (!reloading || begin == end) return;
  std::erase_if(pending_, [&](const Pending& p) {
    auto* s = static_cast<const char*>(p.slot);
    return s && !std::less<const char*>()(s, begin) && std::less<const char*>()(s, end);
  });
}

void LoadContext::bindAll(const std::function<Obj(SceneObject*, const std::string&, std::string&)>& resolve) {
  // Moved out so that a binding queued by another binding does not alter the list being walked.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    std::string why;
    Obj o = resolve(p.base, p.objPath, why);
    // "." and "./panel" stay inside the prefab; "panel" and "../panel" count as leading out of it.
    bool out = p.objPath != "." && p.objPath.rfind("./", 0) != 0;
    if (!o && pathsOutOpen && out) continue;
    // A reference that names nothing would be followed into nothing.
    if (!o) {
      ruleBroken(p.jsonPath, why.empty() ? "no object '" + p.objPath + "'" : why);
      continue;
    }
    // Set only by deferComponent. A target without the component breaks a rule and the reference
    // stays unbound.
    if (p.check && !p.check(o, why)) {
      ruleBroken(p.jsonPath, why);
      continue;
    }
    if (listener) listener->bound(p.jsonPath, o);
    p.bind(o);
  }
}

}  // namespace bank
