#pragma once
// A headless game with the ad service, and a small controller that asks it
// for things and records when its continuations run.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "support/Play.h"

namespace bank::test {

// The quietest scene that carries the service prefabs.
inline constexpr const char* kAdsScene = "EngineDemo";

class AdCaller : public Component {
 public:
  static inline ClassRef<AdCaller> instance;
  std::vector<double> calls;  // real time of each run
  void awake() override { instance = this; }
  void hit() { calls.push_back(engine().realTime()); }
};

class AdsTest : public PlayTest {
 protected:
  Driver& startAds(DriverOptions o = {}) {
    if (o.scene.empty()) o.scene = kAdsScene;
    Driver& d = start(std::move(o));
    caller = newCaller();
    return d;
  }
  AdsManager& ads() { return *AdsManager::instance; }
  // A controller in the running scene: it goes with the next scene load.
  Ref<AdCaller> newCaller() {
    auto obj = game->engine().createObject("AdCaller");
    return Ref<AdCaller>(obj->add<AdCaller>());
  }
  Continuation cont() { return continuation(caller.get(), &AdCaller::hit); }
  Ref<AdCaller> caller;
};

}  // namespace bank::test
