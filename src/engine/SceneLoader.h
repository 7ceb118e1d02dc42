#pragma once
// Builds object trees from scene and prefab data, validated against the
// registry. Errors name the file, the JSON path and the problem.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"
#include "engine/Registry.h"

namespace bank {

// Builds the objects of a scene document ({"objects": [...]}) into `roots`.
// Object references are bound at the end; nothing runs yet.
void buildScene(const json& doc, LoadContext& ctx, std::vector<Obj>& roots);

// Builds one object tree (a prefab at run time; `name` is the prefab's, so
// that one that includes itself is caught at once). References that are not
// relative to the prefab resolve among `others` too.
Obj buildPrefab(const json& prefab, LoadContext& ctx, const std::vector<Obj>& others, const std::string& name = {});

// Drops the object references of a tree that was built but never ran (its
// components may point at each other).
void releaseTree(SceneObject& root);

// Resolves an object path: "." and "./a/b" from `base`, "/a/b" from a root,
// "a/b" from the unique object named "a" (the whole path must be unique).
Obj resolvePath(const std::vector<Obj>& roots, SceneObject* base, const std::string& path, std::string& why);

}  // namespace bank
