#pragma once
// A headless game with the ad service, and a small controller that asks it
// for things and records when its continuations run.
#include <fstream>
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
    game.reset();  // one engine at a time: the old one's objects unsubscribe from their own SDK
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

  // The game with ads at every location, on a network that fills every
  // request after a second and never fails to display. The formats are up
  // after `settle` seconds.
  Driver& startWithAds(DriverOptions o = {}, double settle = 5) {
    o.remoteConfig = everyLocationOn();
    startAds(std::move(o));
    reliableAds();
    game->advance(settle);
    return *game;
  }
  // A new launch on the same data folder, on the same reliable network.
  void relaunchWithAds(double settle = 5) {
    game->relaunch();
    caller = newCaller();
    reliableAds();
    game->advance(settle);
  }
  sdk::SimulatedAdNetwork& network() { return phoneSdk(game->engine()).simulatedNetwork(); }
  sdk::AdFormatSettings& format(sdk::AdFormat f) { return network().settings.format(f); }
  int callsOf(const std::string& prefix) const { return int(phoneSdk(game->engine()).simulatedNetwork().calls(prefix)); }
  // Until the remote set has been accepted, before any format starts.
  void untilAccepted() { ASSERT_TRUE(game->runUntil([&] { return ads().settingsAccepted(); }, 2)); }
  std::string fileText(const std::string& name) const {
    std::ifstream in(game->dataDir() + "/" + name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  Ref<AdCaller> caller;
};

}  // namespace bank::test
