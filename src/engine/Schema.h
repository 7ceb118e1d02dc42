#pragma once
// The JSON Schema (draft 2020-12) of scene and prefab files, made from the
// registry: each component type with its fields, their kinds, whether the
// scene must give them and their doc lines. An editor that knows JSON
// Schema checks and completes a scene file as it is typed.
#include "platform/JsonDoc.h"

namespace bank {

json sceneSchema();

}  // namespace bank
