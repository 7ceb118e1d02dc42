#pragma once
// The registry of component types: their data fields, which scene files set,
// and their operations, which buttons, animation events and continuations call
// by name. Each component class registers itself next to its code:
//
//   BANK_COMPONENT(Door) {
//     t.field("panel", &Door::panel).op("Open", &Door::Open);
//   }
//
// Code elsewhere may add to a registered type with extendType<T>(...).
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Object.h"
#include "engine/Sequence.h"
#include "platform/JsonDoc.h"

namespace bank {

class LoadContext;
class Assets;
class DataCheck;

// The one argument an operation may take.
struct Arg {
  enum Kind { None, Int, Float, Text } kind = None;
  int i = 0;
  float f = 0;
  std::string s;
  static Arg none() { return {}; }
  static Arg ofInt(int v) { Arg a; a.kind = Int; a.i = v; a.f = float(v); a.s = std::to_string(v); return a; }
  static Arg ofFloat(float v) { Arg a; a.kind = Float; a.f = v; a.i = clampToInt(v); return a; }
  static Arg ofText(std::string v) { Arg a; a.kind = Text; a.s = std::move(v); return a; }
};

// The kind of a record field: loaded again, it keeps the entries the new value does not give.
inline constexpr std::string_view kRecordKind = "record of named entries";

struct FieldInfo {
  std::string name;
  std::string kind;  // for error messages
  bool required = false;
  std::function<void(Component&, const json&, LoadContext&, const std::string& jsonPath)> load;
  std::function<void(Component&)> release;  // drops object references of a dead component
  json (*schema)() = nullptr;  // what the scene data may hold (JSON Schema), once all types are known
  double lo = -HUGE_VAL, hi = HUGE_VAL;  // the values a number field takes
  std::string doc;  // a line for the people who edit scene files
};

struct OpInfo {
  std::string name;
  Arg::Kind arg = Arg::None;
  std::function<void(Component&, const Arg&)> call;
};

struct TypeInfo {
  std::string name;
  std::type_index cpp = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  // The type's rules on its loaded data (DataCheck); empty: none.
  std::function<void(Component&, DataCheck&)> check;
  // Code switches it on and off, so the data may have it off. Of any other
  // type nothing switches it on: "enabled": false would leave the play
  // waiting on it.
  bool switchable = false;
  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
  void releaseRefs(Component& c) const;
};

// An older name of a registered type, kept so that the scenes and prefabs
// stored with it load unchanged. `preset` holds the field values the old
// name stood for (one class may stand in for several old ones); they are
// read before the component's own, which may not set them again.
struct TypeAlias {
  std::string name, type;
  json preset = json::object();
};

class Registry {
 public:
  static Registry& get();
  TypeInfo& add(const std::string& name, std::type_index cpp, std::function<std::shared_ptr<Component>()> create);
  // The type's own registration is complete: what others added to it so
  // far is added now (extend).
  void completed(TypeInfo& info);
  // Adds to the type of `cpp`: at once when its registration is complete,
  // else right after it completes, whatever the order of the static
  // registrations of the two files.
  void extend(std::type_index cpp, std::function<void(TypeInfo&)> more);
  // The type of a name, its own or an alias's.
  const TypeInfo* find(std::string_view name) const;
  const TypeInfo* find(std::type_index cpp) const;
  // Registers `name` as another name of `type` (registered before or after:
  // the alias is resolved when looked up).
  void alias(const std::string& name, const std::string& type, json preset = json::object());
  // The alias of that name, or null for a type's own name or an unknown one.
  const TypeAlias* aliasOf(std::string_view name) const;
  std::vector<const TypeAlias*> aliases() const;
  template <class T>
  const TypeInfo* of() const { return find(std::type_index(typeid(T))); }
  std::vector<const TypeInfo*> all() const;

 private:
  std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byCpp_;
  std::map<std::string, TypeAlias, std::less<>> aliases_;
  std::map<std::type_index, std::vector<std::function<void(TypeInfo&)>>> pending_;
  std::vector<std::type_index> completed_;
};

// A list of calls the scene data wires (button clicks, zone events, clip events).
struct Wire {
  Obj target;
  std::string component;  // type name; empty: every component that has the op
  std::string op;
  Arg arg;
};

class Event {
 public:
  std::vector<Wire> wires;
  void invoke() const;
  // Runtime listeners, as buttons get them from code.
  void addListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void removeAllListeners() { listeners_.clear(); wires.clear(); }
  void set(std::function<void()> fn) { removeAllListeners(); addListener(std::move(fn)); }
  bool empty() const { return wires.empty() && listeners_.empty(); }
  void release() { wires.clear(); listeners_.clear(); }

 private:
  std::vector<std::function<void()>> listeners_;
};

// Calls operation `op` on the components of `target` (all that have it, or
// only `component`). Returns false when none had it.
bool callOp(SceneObject& target, std::string_view op, const Arg& arg = {}, std::string_view component = {});

// ---- field codecs: how a C++ field type reads from scene data ----

// The argument of a wired call or a clip event: a whole number, a number or a text.
void loadArg(Arg& a, const json& j, LoadContext& c, const std::string& p);
json argSchema();
json arraySchema(json items);
// An object path, of an object with a component of `type` when there is one.
json refSchema(const TypeInfo* type);

template <class F, class Enable = void>
struct Codec;  // specialised below and in the headers of the value types

template <>
struct Codec<int> {
  static constexpr const char* kind = "integer";
  static json schema();
  static void load(int& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<float> {
  static constexpr const char* kind = "number";
  static json schema();
  static void load(float& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<bool> {
  static constexpr const char* kind = "boolean";
  static json schema();
  static void load(bool& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<std::string> {
  static constexpr const char* kind = "text";
  static json schema();
  static void load(std::string& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Vec3> {
  static constexpr const char* kind = "vector [x, y, z]";
  static json schema();
  static void load(Vec3& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Vec2> {
  static constexpr const char* kind = "vector [x, y]";
  static json schema();
  static void load(Vec2& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Color> {
  static constexpr const char* kind = "colour \"#RRGGBB\" or \"#RRGGBBAA\"";
  static json schema();
  static void load(Color& v, const json& j, LoadContext& c, const std::string& p);
};
template <>
struct Codec<Obj> {
  static constexpr const char* kind = "object path";
  static constexpr bool isRef = true;
  static json schema();
  static void load(Obj& v, const json& j, LoadContext& c, const std::string& p);
  static void release(Obj& v) { v.reset(); }
};
template <>
struct Codec<Event> {
  static constexpr const char* kind = "list of calls";
  static constexpr bool isRef = true;
  static json schema();
  static void load(Event& v, const json& j, LoadContext& c, const std::string& p);
  static void release(Event& v) { v.release(); }
};
template <class T>
struct Codec<Ref<T>> {
  static constexpr const char* kind = "object path (with the component)";
  static constexpr bool isRef = true;
  static json schema() { return refSchema(Registry::get().of<T>()); }
  static void load(Ref<T>& v, const json& j, LoadContext& c, const std::string& p);
  static void release(Ref<T>& v) { v.reset(); }
};
template <class T>
struct Codec<std::vector<T>> {
  static constexpr const char* kind = "list";
  static constexpr bool isRef = requires { Codec<T>::isRef; };
  static json schema() { return arraySchema(Codec<T>::schema()); }
  static void load(std::vector<T>& v, const json& j, LoadContext& c, const std::string& p);
  static void release(std::vector<T>& v) {
    if constexpr (isRef) v.clear();
  }
};

template <class F>
concept RefCodec = requires { Codec<F>::isRef; };

template <class F>
struct IsSingleRef : std::false_type {};
template <>
struct IsSingleRef<Obj> : std::true_type {};
template <class T>
struct IsSingleRef<Ref<T>> : std::true_type {};

// Context of one scene file being loaded: error collection and the object
// references that are bound once the whole tree exists.
class LoadContext : public JsonProblems {
 public:
  explicit LoadContext(std::string file) : JsonProblems(std::move(file)) {}
  void warn(const std::string& jsonPath, const std::string& what);
  bool strict = false;  // warnings count as errors (tests, validation)
  Assets* assets = nullptr;
  // Defers binding of an object path until the tree is complete; `slot` is
  // the memory the binding writes.
  void deferObject(const std::string& jsonPath, const std::string& objPath, const void* slot,
                   std::function<void(Obj)> bind);
  template <class T>
  void deferComponent(const std::string& jsonPath, const std::string& objPath, Ref<T>* slot);
  // A value loaded again (a prefab instance's "set") drops the bindings into
  // the storage it replaces, which may be freed before they run.
  bool reloading = false;
  template <class T>
  void forget(const T* begin, const T* end) {
    forgetBytes(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end));
  }
  // A prefab checked on its own: a path out of it (not "." or "./...") is
  // for the scene that builds it to resolve.
  bool pathsOutOpen = false;
  // Hears of each field value as it loads (a prefab's, then its instance's
  // "set" over it) and of each object path as it binds: what a scene holds
  // once its prefabs are built (bank-game --dump-scene).
  struct Listener {
    virtual void loaded(Component& c, const FieldInfo& f, const json& value, const std::string& jsonPath) = 0;
    virtual void bound(const std::string& jsonPath, const Obj& to) = 0;

   protected:
    ~Listener() = default;
  };
  Listener* listener = nullptr;
  // Runs the deferred bindings; `resolve` finds an object by path.
  void bindAll(const std::function<Obj(SceneObject* base, const std::string&, std::string& why)>& resolve);
  // Paths starting with "./" resolve relative to the innermost prefab root
  // being built (or the scene when there is none).
  std::vector<SceneObject*> baseStack;
  // The prefabs being built, outermost first, and how much has been built:
  // a prefab that includes itself, a tree nested too deep or too many
  // objects stop the load.
  std::vector<std::string> prefabChain;
  int objectDepth = 0;
  size_t objectsBuilt = 0;
  static constexpr int kMaxObjectDepth = 32;
  static constexpr size_t kMaxObjects = 20000;
  // A component whose type has data rules; they run once all is bound.
  void deferCheck(Component& c, const std::string& jsonPath);
  // A prefab instance's "set" gave `field` of `c` at `jsonPath`: a rule it
  // breaks names that place, where the value is written.
  void setBy(const Component& c, const std::string& field, const std::string& jsonPath);
  const std::string* setAt(const Component& c, std::string_view field) const;
  void runChecks(const std::vector<Obj>& scene);
  // A broken data rule: an error, and the scene must not start even where
  // other errors are let pass.
  void ruleBroken(const std::string& jsonPath, const std::string& rule);
  bool rulesBroken() const { return !rules_.empty(); }
  // The broken rules, each "file: /json/path: rule" (the first hundred).
  const std::vector<std::string>& brokenRules() const { return rules_; }

 private:
  void forgetBytes(const char* begin, const char* end);
  struct Pending {
    std::string jsonPath, objPath;
    const void* slot = nullptr;
    SceneObject* base = nullptr;
    std::function<void(Obj)> bind;
    std::function<bool(Obj, std::string&)> check;
  };
  std::vector<Pending> pending_;
  std::vector<std::pair<Component*, std::string>> checks_;
  std::map<std::pair<const Component*, std::string>, std::string> sets_;
  std::vector<std::string> rules_;
};

template <class T>
void LoadContext::deferComponent(const std::string& jsonPath, const std::string& objPath, Ref<T>* slot) {
  Pending p;
  p.jsonPath = jsonPath;
  p.objPath = objPath;
  p.slot = slot;
  p.base = baseStack.empty() ? nullptr : baseStack.back();
  p.bind = [slot](Obj o) { *slot = Ref<T>(o->get<T>()); };
  p.check = [](Obj o, std::string& why) {
    if (o->get<T>()) return true;
    why = "object '" + o->path() + "' has no component of the needed kind";
    return false;
  };
  pending_.push_back(std::move(p));
}

template <class T>
void Codec<Ref<T>>::load(Ref<T>& v, const json& j, LoadContext& c, const std::string& p) {
  if (j.is_null()) return;
  if (!j.is_string()) return c.error(p, "expected an object path");
  c.forget(&v, &v + 1);
  c.deferComponent<T>(p, j.get<std::string>(), &v);
}

template <class T>
void Codec<std::vector<T>>::load(std::vector<T>& v, const json& j, LoadContext& c, const std::string& p) {
  if (!j.is_array()) return c.error(p, "expected a list");
  c.forget(v.data(), v.data() + v.size());
  v.clear();
  v.resize(j.size());  // no resize after this: deferred bindings point into it
  for (size_t k = 0; k < j.size(); ++k) Codec<T>::load(v[k], j[k], c, p + "/" + std::to_string(k));
}

struct FieldOpts {
  bool optional = false;
  bool required = false;
  double lo = -HUGE_VAL, hi = HUGE_VAL;  // a number field, or each of a vector's: the values it takes
  // The same options with a range (Required.within(0, 60)).
  constexpr FieldOpts within(double l, double h) const { return {optional, required, l, h}; }
};
// Object fields are required unless Optional; value fields (numbers, texts,
// lists) only when Required.
inline constexpr FieldOpts Optional{true, false};
inline constexpr FieldOpts Required{false, true};
// A number (or vector) field that sets a count, a rate, a size or a time:
// what it may hold, so that no value sends the layout or the clock astray.
constexpr FieldOpts Range(double lo, double hi) { return {false, false, lo, hi}; }

// The JSON Schema of a field: its codec's, with the range of a number field.
json fieldSchema(json (*codec)(), double lo, double hi);

// Whether `j`, the data of a field of type F, keeps to the range of `opts`
// (each number of a vector); false with the error at `p` when not.
template <class F>
bool withinRange(const json& j, const FieldOpts& opts, LoadContext& ctx, const std::string& p) {
  constexpr bool number = std::is_arithmetic_v<F> && !std::is_same_v<F, bool>;
  if constexpr (number || std::is_same_v<F, Vec2> || std::is_same_v<F, Vec3>) {
    double d = 0;
    auto inside = [&](const json& x) { return !x.is_number() || numberIn(x, opts.lo, opts.hi, d); };
    bool ok = j.is_array() && !number ? std::all_of(j.begin(), j.end(), inside) : inside(j);
    if (!ok) ctx.error(p, rangeProblem(opts.lo, opts.hi, std::is_integral_v<F>) + (number ? "" : " each"));
    return ok;
  }
  return true;
}

// A value of a record's member or a codec's own key, within its range.
template <class F>
void loadWithin(F& v, const json& j, LoadContext& ctx, const std::string& p, const FieldOpts& opts) {
  if (withinRange<F>(j, opts, ctx, p)) Codec<F>::load(v, j, ctx, p);
}

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class F, class C>
  TypeBuilder& field(const char* name, F C::*member, FieldOpts opts = {}) {
    static_assert(std::is_base_of_v<C, T>);
    FieldInfo f;
    f.name = name;
    f.kind = Codec<F>::kind;
    f.required = (IsSingleRef<F>::value || opts.required) && !opts.optional;
    f.load = [member, opts](Component& c, const json& j, LoadContext& ctx, const std::string& p) {
      if (withinRange<F>(j, opts, ctx, p)) Codec<F>::load(static_cast<T&>(c).*member, j, ctx, p);
    };
    if constexpr (RefCodec<F>)
      f.release = [member](Component& c) { Codec<F>::release(static_cast<T&>(c).*member); };
    f.schema = &Codec<F>::schema;
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
      f.lo = opts.lo;
      f.hi = opts.hi;
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // A field that is not a member of its own (an entry of an array member):
  // `where` gives the value to read into.
  template <class F>
  TypeBuilder& field(std::string name, std::function<F&(T&)> where) {
    FieldInfo f;
    f.name = std::move(name);
    f.kind = Codec<F>::kind;
    f.load = [where](Component& c, const json& j, LoadContext& ctx, const std::string& p) {
      Codec<F>::load(where(static_cast<T&>(c)), j, ctx, p);
    };
    f.schema = &Codec<F>::schema;
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // The doc line of the field added last, for editors of scene files.
  TypeBuilder& doc(const char* line) {
    if (!info_.fields.empty()) info_.fields.back().doc = line;
    return *this;
  }

  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)()) {
    return addOp(name, Arg::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(int)) {
    return addOp(name, Arg::Int, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.i); });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(float)) {
    return addOp(name, Arg::Float, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.f); });
  }
  template <class C>
  TypeBuilder& op(const char* name, void (C::*fn)(const std::string&)) {
    return addOp(name, Arg::Text, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(a.s); });
  }
  // A timed sequence: started on the component's own object.
  template <class C>
  TypeBuilder& op(const char* name, Task (C::*fn)()) {
    return addOp(name, Arg::None,
                 [fn](Component& c, const Arg&) { c.startSequence((static_cast<T&>(c).*fn)()); });
  }
  // An operation that is a function rather than a member of the type (one
  // that other code names, say). A second operation of the same name is
  // not added.
  TypeBuilder& op(const std::string& name, std::function<void(T&)> fn) {
    if (info_.op(name)) return *this;
    return addOp(name, Arg::None, [fn = std::move(fn)](Component& c, const Arg&) { fn(static_cast<T&>(c)); });
  }
  // Code switches components of the type on and off: the data may have them off.
  TypeBuilder& switchable() {
    info_.switchable = true;
    return *this;
  }
  // The type's rules on its loaded data, run by the loader (DataCheck).
  TypeBuilder& check(void (*fn)(const T&, DataCheck&)) {
    info_.check = [fn](Component& c, DataCheck& d) { fn(static_cast<const T&>(c), d); };
    return *this;
  }
  // Adds the fields and operations that a base class describes.
  template <class B>
  TypeBuilder& base(void (*describe)(TypeBuilder<B>&)) {
    static_assert(std::is_base_of_v<B, T>);
    TypeBuilder<B> b(info_);
    describe(b);
    return *this;
  }

 private:
  TypeBuilder& addOp(std::string name, Arg::Kind k, std::function<void(Component&, const Arg&)> fn) {
    info_.ops.push_back(OpInfo{std::move(name), k, std::move(fn)});
    return *this;
  }
  TypeInfo& info_;
};

template <class T>
struct AutoRegister {
  AutoRegister(const char* name, void (*fill)(TypeBuilder<T>&)) {
    TypeInfo& info = Registry::get().add(name, typeid(T), [] { return std::make_shared<T>(); });
    TypeBuilder<T> b(info);
    fill(b);
    Registry::get().completed(info);
  }
};

// Adds fields or operations to the registered type T from outside its own
// registration, for what other folders name (each scene's keypad
// operations, say):
//
//   static const bool added = (extendType<Keypad>([](TypeBuilder<Keypad>& t) {
//     t.op("EnterCode", [](Keypad& k) { k.enter(); });
//   }), true);
template <class T>
void extendType(std::function<void(TypeBuilder<T>&)> more) {
  Registry::get().extend(typeid(T), [more = std::move(more)](TypeInfo& info) {
    TypeBuilder<T> b(info);
    more(b);
  });
}

#define BANK_COMPONENT_NAMED(T, NAME)                                        \
  static void bank_fill_##T(::bank::TypeBuilder<T>&);                        \
  static ::bank::AutoRegister<T> bank_autoreg_##T(NAME, &bank_fill_##T);     \
  static void bank_fill_##T([[maybe_unused]] ::bank::TypeBuilder<T>& t)
#define BANK_COMPONENT(T) BANK_COMPONENT_NAMED(T, #T)

// An old type name that scene data may still use, next to the type's own
// registration:
//
//   const TypeAliasRegistration oldName("SideDoor", "Door", {{"side", true}});
struct TypeAliasRegistration {
  TypeAliasRegistration(const std::string& name, const std::string& type, json preset = json::object()) {
    Registry::get().alias(name, type, std::move(preset));
  }
};

template <class T>
T* SceneObject::add() {
  return static_cast<T*>(addComponent(Registry::get().of<T>()));
}

}  // namespace bank
