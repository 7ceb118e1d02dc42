/*
 * Sets up the simulated ad network and the remote config from one JSON settings file, then drives
 * both from tick. The share sheet hook placed in the device points back at this object, so the
 * device must outlive it and the destructor takes the hook out.
 */
#include "platform/sdk/PhoneSdk.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

namespace bank::sdk {

namespace {

nlohmann::json readSettings(const std::string& assetsDir, const std::string& dataDir) {
  std::string own = dataDir.empty() ? "" : dataDir + "/adnetwork.json";
  // The file in the data directory replaces the one in the assets as a whole; the two are not
  // merged.
  std::string file = !own.empty() && std::filesystem::exists(own) ? own : joinPath(assetsDir, "data/adnetwork.json");
  std::string text;
  if (!readFile(file, text)) return nlohmann::json::object();
  // With exceptions off, bad syntax gives a discarded value, which is not an object either, so one
  // test covers both cases.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object()) {
    logWarn("the ad network settings in " + file + " are not one JSON object; using the built-in ones", LogCategory::Sdk);
    return nlohmann::json::object();
  }
  return j;
}

}  // namespace

PhoneSdk::PhoneSdk(Device& device, const std::string& assetsDir, const std::string& dataDir, uint64_t seed)
    : device_(device) {
  // Its own random source, so that ads never shift the game's own draws.
  network_ = std::make_unique<SimulatedAdNetwork>(device, seed ^ 0xad5eedull);
  remote_ = std::make_unique<RemoteConfig>(main_, device, dataDir);
  device.shareSheet = [this](const Device::Share& s) { shareSheet_.open(s); };
  nlohmann::json j = readSettings(assetsDir, dataDir);
  // A value of the wrong type throws and ends the reading there: settings already applied stay,
  // later ones keep their defaults.
  try {
    network_->settings.read(j);
    dependencyStatus = j.value("dependencyStatus", dependencyStatus);
    if (j.contains("remoteConfig") && j["remoteConfig"].is_object()) {
      const auto& r = j["remoteConfig"];
      auto& s = remote_->settings;
      // A missing key falls back to the value the setting already has.
      s.pollSeconds = r.value("pollSeconds", s.pollSeconds);
      s.limits.connectSeconds = r.value("connectSeconds", s.limits.connectSeconds);
      s.limits.totalSeconds = r.value("timeoutSeconds", s.limits.totalSeconds);
      s.limits.maxBytes = r.value("maxBytes", s.limits.maxBytes);
    }
  } catch (const std::exception& e) {
    logWarn(std::string("the ad network settings have a value of the wrong kind: ") + e.what());
  }
}

PhoneSdk::~PhoneSdk() { device_.shareSheet = nullptr; }

void PhoneSdk::checkDependencies(std::function<void(const std::string&)> done) {
  // Copied now, so a later change of dependencyStatus does not alter this answer.
  std::string status = dependencyStatus;
  main_.post([status, done = std::move(done)] { done(status); });
}

void PhoneSdk::tick(double realTime) {
  // Drained first, so that posted work is done before the remote config and the network move on.
  main_.drain();
  remote_->tick(realTime);
  network_->tick(realTime);
}

void PhoneSdk::applicationPaused(bool paused) { network_->notifyApplicationPaused(paused); }

}  // namespace bank::sdk
