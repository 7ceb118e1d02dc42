#pragma once
// Whether a scene load was asked for: the scene came, or its file is not
// there yet (or did not load) and the engine said so by name.
#include <algorithm>
#include <string>

#include "app/Driver.h"
#include "platform/Log.h"

namespace bank::test {

inline bool sceneRequested(const Driver& game, const std::string& name) {
  auto visited = game.scenesVisited();
  if (std::find(visited.begin() + 1, visited.end(), name) != visited.end()) return true;
  for (auto& line : logTail())
    if (line.find("/" + name + ".json") != std::string::npos || line.find("'" + name + "'") != std::string::npos)
      return true;
  return false;
}

}  // namespace bank::test
