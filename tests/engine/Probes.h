/*
 * Gives tests components whose public fields and shared log show which hooks ran, which references
 * were bound, where a drag led and how often a trigger was entered.
 */
#pragma once
// Small components that record what the engine does to them.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bank::test {

std::vector<std::string>& hookLog();

class Probe : public Component {
 public:
  // Set in awake, so it names the Probe that awoke last, and a newly loaded scene's Probe takes it
  // over.
  static inline ClassRef<Probe> instance;
  std::string note;
  Obj target;
  std::vector<Obj> others;
  int counter = 0;
  bool afterLoadRequest = false;
  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void bump() { ++counter; }
  void loadBeta();
};

// Follows the pointer while held.
class Dragger : public Component {
 public:
  bool held = false;
  Vec3 grab;
  void onPress() override;
  void onRelease() override { held = false; }
  void update() override;
};

class ZoneProbe : public Component {
 public:
  int enters = 0;
  std::string lastTag;
  void onTriggerEnter(SceneObject& other) override {
    ++enters;
    lastTag = other.tag;
  }
};

}  // namespace bank::test
