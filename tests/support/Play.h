#pragma once
// Fixtures for tests: a headless game in a fresh data folder with a fixed
// seed, driven only through input.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include "app/Driver.h"
#include "app/Run.h"
#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace bank::test {

// The game's remote settings with every ad location on and the next
// interstitial loaded 20 s after one closes: the ads the ad tests were
// written for, whatever the game ships. A file of the test process's own.
inline std::string everyLocationOn(const std::string& assetsDir = {}) {
  std::string shipped = shippedRemoteConfig(assetsDir);
  std::string text;
  if (!readFile(shipped.substr(std::string("file://").size()), text)) return shipped;
  auto j = nlohmann::json::parse(text);
  for (const char* p : {"", "ios_"}) {
    j[std::string(p) + "adLocations"] = "1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1_1";
    j[std::string(p) + "interstitialRetryDelay"] = 20;
  }
  struct File {
    std::string path = (std::filesystem::temp_directory_path() /
                        ("bank-tests-every-location-" + std::to_string(getpid()) + ".json")).string();
    ~File() { std::filesystem::remove(path); }
  };
  static File file;
  writeFileDurably(file.path, j.dump());
  return "file://" + file.path;
}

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
  // Ads at every location on a network that fills every request after a second.
  Driver& startWithReliableAds(DriverOptions o = {}) {
    o.remoteConfig = everyLocationOn(o.assetsDir);
    start(std::move(o));
    reliableAds();
    return *game;
  }
  void reliableAds() {
    for (auto& f : phoneSdk(game->engine()).simulatedNetwork().settings.formats)
      f = sdk::AdFormatSettings{1, 1, sdk::kNoFill, 0, 0.01, 0};
  }
  std::unique_ptr<Driver> game;
};

}  // namespace bank::test
