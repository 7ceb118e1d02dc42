#pragma once
// Animatable properties of an object, shared by tweens and clips.
#include <string>
#include <vector>

#include "engine/Object.h"

namespace bank {

// Number of values of a property; 0 when unknown.
int propSize(const std::string& prop);
void readProp(const SceneObject& o, const std::string& prop, std::vector<float>& out);
void writeProp(SceneObject& o, const std::string& prop, const std::vector<float>& v);

}  // namespace bank
