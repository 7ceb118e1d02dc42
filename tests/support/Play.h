#pragma once
// Fixtures for tests: a headless game in a fresh data folder with a fixed
// seed, driven only through input.
#include <gtest/gtest.h>

#include <memory>

#include "app/Driver.h"
#include "app/Run.h"
#include "platform/Log.h"

namespace bank::test {

inline DriverOptions engineData(const std::string& scene) {
  DriverOptions o;
  o.assetsDir = BANK_TEST_DATA;
  o.scene = scene;
  return o;
}

class PlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    clearLogTail();
  }
  Driver& start(DriverOptions o = {}) {
    game = std::make_unique<Driver>(std::move(o));
    return *game;
  }
  // The game's own ads on a network that fills every request after a second.
  Driver& startWithReliableAds(DriverOptions o = {}) {
    o.remoteConfig = shippedRemoteConfig(o.assetsDir);
    start(std::move(o));
    reliableAds();
    return *game;
  }
  void reliableAds() {
    for (auto& f : game->engine().sdk().simulatedNetwork().settings.formats)
      f = sdk::AdFormatSettings{1, 1, sdk::kNoFill, 0, 0.01, 0};
  }
  std::unique_ptr<Driver> game;
};

}  // namespace bank::test
