/*
 * Builds one JSON Schema from the component registry, as a set of definitions that refer to each
 * other by name. Types and their old names give the component definition, an object holds
 * components and further objects, and a scene holds objects. A second form of each type, with
 * nothing required, serves the overrides of prefab instances. The object keys are written out by
 * hand and mirror those the scene loader accepts, so a key added there has to be added here as
 * well.
 */
#include "engine/Schema.h"

#include "engine/Assets.h"
#include "engine/Registry.h"

namespace bank {

namespace {

// For "object" this gives {"$ref": "#/$defs/object"}. The name goes into a JSON pointer unescaped,
// so it must not contain "/" or "~".
json defRef(const std::string& def) { return {{"$ref", "#/$defs/" + def}}; }

json vector3() { return Codec<Vec3>::schema(); }

// Each field of a component type, as the scene data may give it.
json fieldsOf(const TypeInfo& t) {
  json props = json::object();
  for (auto& f : t.fields) {
    json s = fieldSchema(f.schema, f.lo, f.hi);
    // The field's own doc line replaces any description its kind's schema brings along.
    if (!f.doc.empty()) s["description"] = f.doc;
    props[f.name] = s;
  }
  return props;
}

// A component in an object's list: its type, its switch and its fields,
// the required ones given. (Whole, not composed: validators are much
// faster without unevaluatedProperties.)
// By an old name (`alias`), the type's fields but those the name gives.
json componentOf(const TypeInfo& t, json props, const TypeAlias* alias = nullptr) {
  // `props` is a copy, and has to be: the caller uses the same fields again for the override form,
  // where "type" and "enabled" have no place.
  props["type"] = {{"const", alias ? alias->name : t.name}};
  props["enabled"] = {{"type", "boolean"}, {"description", "off: the component does nothing until the game switches it on"}};
  json required = json::array({"type"});
  // A required field that the old name presets must not be listed. The caller has removed it from
  // the properties, and as no others are allowed, nothing could then satisfy the schema.
  for (auto& f : t.fields)
    if (f.required && !(alias && alias->preset.contains(f.name))) required.push_back(f.name);
  return {{"type", "object"}, {"properties", props}, {"required", required}, {"additionalProperties", false}};
}

}  // namespace

json sceneSchema() {
  auto types = Registry::get().all();
  json defs = json::object();
  // Both loops fill these together: `names` for the list of valid types, `branches` to pick a
  // type's definition, `partial` for the overrides.
  json names = json::array(), branches = json::array(), partial = json::object();
  for (const TypeInfo* t : types) {
    names.push_back(t->name);
    json fields = fieldsOf(*t);
    defs["type." + t->name] = componentOf(*t, fields);
    // The condition requires "type" as well, because a `properties` test passes when the key is
    // absent; a component without a type would otherwise set off every branch.
    branches.push_back({{"if", {{"required", json::array({"type"})}, {"properties", {{"type", {{"const", t->name}}}}}}},
                        {"then", defRef("type." + t->name)}});
    // Nothing is required here, as an override names only the fields it changes.
    partial[t->name] = {{"type", "object"}, {"properties", fields}, {"additionalProperties", false}};
  }
  // The old names stored scenes still use.
  for (const TypeAlias* a : Registry::get().aliases()) {
    const TypeInfo* t = Registry::get().find(a->type);
    // Skipped before anything is added, so the names, branches and definitions stay in step.
    if (!t) continue;
    names.push_back(a->name);
    json fields = fieldsOf(*t);
    // The loader refuses fields that the old name already gives, so the schema does not offer
    // them.
    for (auto& [field, value] : a->preset.items()) fields.erase(field);
    defs["type." + a->name] = componentOf(*t, fields, a);
    branches.push_back({{"if", {{"required", json::array({"type"})}, {"properties", {{"type", {{"const", a->name}}}}}}},
                        {"then", defRef("type." + a->name)}});
    partial[a->name] = {{"type", "object"}, {"properties", fields}, {"additionalProperties", false}};
  }
  // The enum is what rejects an unknown type: it matches none of the branches, and so would pass
  // them all.
  defs["component"] = {{"type", "object"},
                       {"required", json::array({"type"})},
                       {"properties", {{"type", {{"enum", names}, {"description", "a component type of the registry"}}}}},
                       {"allOf", branches}};
  // A prefab instance's overrides: {"child path": {"Type": {fields}, "active": ...}}.
  json setEntry = partial;
  setEntry["active"] = {{"type", "boolean"}};
  setEntry["tag"] = {{"type", "string"}, {"description", "a tag of project.json"}};
  setEntry["position"] = vector3();
  setEntry["rotation"] = vector3();
  setEntry["scale"] = vector3();
  defs["set"] = {{"type", "object"},
                 {"description", "overrides inside the prefab, by child path (\".\": its root)"},
                 {"additionalProperties", {{"type", "object"}, {"properties", setEntry}, {"additionalProperties", false}}}};
  // An empty schema, as for "comment", accepts any value. "rotation" borrows the `anyOf` of the
  // vector schema, so that schema has to keep the key.
  json keys = {
      {"name", {{"type", "string"}}},
      {"tag", {{"type", "string"}, {"description", "a tag of project.json"}}},
      {"layer", {{"anyOf", json::array({{{"type", "string"}}, {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}})},
                 {"description", "a layer of project.json"}}},
      {"active", {{"type", "boolean"}}},
      {"position", vector3()},
      {"rotation", {{"description", "degrees about z, or [x, y, z]"}, {"anyOf", vector3()["anyOf"]}}},
      {"scale", vector3()},
      {"components", {{"type", "array"}, {"items", defRef("component")}}},
      {"children", {{"type", "array"}, {"items", defRef("object")}}},
      {"prefab", Codec<Prefab>::schema()},
      {"set", defRef("set")},
      {"comment", json::object()}};
  // As in buildObject, an object needs a name unless it is a prefab instance, and "set" is valid
  // only beside "prefab".
  defs["object"] = {{"type", "object"},
                    {"properties", keys},
                    {"additionalProperties", false},
                    {"anyOf", json::array({{{"required", json::array({"name"})}}, {{"required", json::array({"prefab"})}}})},
                    {"dependentRequired", {{"set", json::array({"prefab"})}}}};
  // Changed only after the object definition took its copy, so ordinary objects keep "prefab" and
  // "set" and get no "$schema".
  keys["$schema"] = {{"type", "string"}};
  keys.erase("prefab");  // a prefab's root is an object of its own
  keys.erase("set");
  defs["prefab"] = {{"type", "object"}, {"properties", keys}, {"additionalProperties", false}};
  defs["scene"] = {{"type", "object"},
                   {"required", json::array({"objects"})},
                   {"properties",
                    {{"$schema", {{"type", "string"}}},
                     {"comment", json::object()},
                     {"objects", {{"type", "array"}, {"items", defRef("object")}}}}},
                   {"additionalProperties", false}};
  // The presence of "objects" decides which definition applies, so a faulty scene gets errors
  // about scenes and not about prefabs too.
  return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
          {"title", "A scene or prefab file of the game"},
          {"description", "Made by bank-game --schema from the component registry; a scene is {\"objects\": [...]}, "
                          "a prefab one object."},
          {"if", {{"type", "object"}, {"required", json::array({"objects"})}}},
          {"then", defRef("scene")},
          {"else", defRef("prefab")},
          {"$defs", defs}};
}

}  // namespace bank
