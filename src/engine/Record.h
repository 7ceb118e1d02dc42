#pragma once
// Records: a JSON object whose keys are the members a struct describes, the
// way a component describes its fields. A record can be a field or an entry
// of a list field:
//
//   struct Line {
//     std::string who, text;
//     float wait = 0;
//     static void describe(RecordBuilder<Line>& r) {
//       r.member("who", &Line::who, Required).member("text", &Line::text).member("wait", &Line::wait, Required);
//     }
//   };
//   t.field("lines", &Talk::lines);  // "lines": [{"who": "a", "text": "Hi", "wait": 1.5}, ...]
//
// Unknown keys are errors. As with fields, object members are required
// unless Optional, value members only when Required.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/Registry.h"

namespace bank {

template <class R>
class RecordBuilder {
 public:
  struct Member {
    std::string name;
    bool required = false;
    std::function<void(R&, const json&, LoadContext&, const std::string&)> load;
    std::function<void(R&)> release;  // drops object references
    json (*schema)() = nullptr;
    double lo = -HUGE_VAL, hi = HUGE_VAL;
  };

  template <class F>
  RecordBuilder& member(const char* name, F R::*m, FieldOpts opts = {}) {
    Member e;
    e.name = name;
    e.required = (IsSingleRef<F>::value || opts.required) && !opts.optional;
    e.load = [m, opts](R& r, const json& j, LoadContext& c, const std::string& p) {
      loadWithin(r.*m, j, c, p, opts);
    };
    if constexpr (RefCodec<F>) e.release = [m](R& r) { Codec<F>::release(r.*m); };
    e.schema = &Codec<F>::schema;
    if constexpr (std::is_arithmetic_v<F> && !std::is_same_v<F, bool>) {
      e.lo = opts.lo;
      e.hi = opts.hi;
    }
    members_.push_back(std::move(e));
    return *this;
  }
  const std::vector<Member>& members() const { return members_; }

 private:
  std::vector<Member> members_;
};

template <class R>
concept Described = requires(RecordBuilder<R>& b) { R::describe(b); };

template <Described R>
const RecordBuilder<R>& recordOf() {
  static const RecordBuilder<R> b = [] {
    RecordBuilder<R> r;
    R::describe(r);
    return r;
  }();
  return b;
}

template <Described R>
struct Codec<R> {
  static constexpr const char* kind = kRecordKind.data();
  static constexpr bool isRef = true;
  static json schema() {
    json props = json::object(), required = json::array();
    for (auto& m : recordOf<R>().members()) {
      props[m.name] = fieldSchema(m.schema, m.lo, m.hi);
      if (m.required) required.push_back(m.name);
    }
    json s = {{"type", "object"}, {"properties", props}, {"additionalProperties", false}};
    if (!required.empty()) s["required"] = required;
    return s;
  }
  static void load(R& v, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected an object of named entries");
    const auto& members = recordOf<R>().members();
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      auto m = std::find_if(members.begin(), members.end(), [&](auto& e) { return e.name == key; });
      if (m == members.end()) c.error(p + "/" + key, "unknown entry '" + key + "'");
      else m->load(v, it.value(), c, p + "/" + key);
    }
    for (auto& m : members)
      if (m.required && !j.contains(m.name)) c.ruleBroken(p, "missing entry '" + m.name + "'");
  }
  static void release(R& v) {
    for (auto& m : recordOf<R>().members())
      if (m.release) m.release(v);
  }
};

}  // namespace bank
