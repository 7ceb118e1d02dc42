#pragma once
// The card a scene that did not open leaves over the screen: the scene
// could not be opened, the first thing wrong with its data (file, JSON path
// and rule, for the designer) and one button, which the Back key presses
// too. It lives on an overlay canvas of its own, above the game and its ads,
// and takes every press meant for the screen below.
#include <functional>
#include <string>
#include <vector>

#include "engine/Object.h"

namespace bank {

// A scene the game's flow asked for that did not open: its file could not
// be read or its data break the rules its play depends on.
struct SceneRefusal {
  std::string scene;
  std::string why;                    // the first broken rule, else the first problem, its file under the assets
  std::vector<std::string> problems;  // every one, "file: /json/path: rule"
  double at = 0;                      // when, on the real clock
};

// Builds the card; `back` runs on its button.
Obj showRefusalCard(const SceneRefusal& refusal, const std::string& button, std::function<void()> back);

}  // namespace bank
