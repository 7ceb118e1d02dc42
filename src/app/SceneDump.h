#pragma once
// bank-game --dump-scene: what a scene holds once its prefabs are built and
// their "set" applied, object by object, with every field as loaded.
#include <string>

namespace bank {

// Every object of scene `name` of `assetsDir` in tree order: its path, name,
// tag, layer, whether it is active, its local place, turn and size; under it
// each component with the fields the data gave it, each object path written
// as the path of the object it names ("@Root/child"). Two versions of a
// scene whose listings are equal load the same. 0, or 1 with the problems
// when the scene does not load.
int runDumpScene(const std::string& assetsDir, const std::string& name);

}  // namespace bank
