#pragma once
// The stand-ins for the phone SDKs, one set per run: the ad-mediation
// network, the mobile back end's dependency check and remote configuration
// (its analytics and crash log are the engine's Analytics and CrashLog),
// the share sheet, the short notice (toast), and the queue that brings their completions back to the
// main thread.
// Their behaviour is set in adnetwork.json: the data folder's copy if there
// is one, else the one shipped in the assets.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Device.h"
#include "sdk/AdMediation.h"
#include "sdk/Fetches.h"
#include "sdk/MainThread.h"
#include "sdk/RemoteConfig.h"
#include "sdk/ShareSheet.h"
#include "sdk/SimulatedAdNetwork.h"
#include "sdk/Toast.h"

namespace bank::sdk {

class PhoneSdk : public PhoneServices {
 public:
  // `arrive` brings a fetched document into the engine's input queue.
  PhoneSdk(Device& device, const std::string& assetsDir, const std::string& dataDir, uint64_t seed,
           std::function<void(InputEvent)> arrive);
  ~PhoneSdk() override;

  MainThread& mainThread() { return main_; }
  Fetches& fetches() { return fetches_; }
  AdMediation& ads() { return *network_; }
  SimulatedAdNetwork& simulatedNetwork() { return *network_; }
  RemoteConfig& remoteConfig() { return *remote_; }
  ShareSheet& shareSheet() { return shareSheet_; }
  Toast& toast() { return toast_; }

  // The analytics SDK's dependency check: "available" or the failure
  // status, on the main thread.
  void checkDependencies(std::function<void(const std::string& status)> done);
  std::string dependencyStatus = "available";
  // Network reachability as the platform reports it. A settings server
  // that fails to answer says nothing about the network.
  Reachability reachability() const { return device_.reachability; }

  // Takes the settings of an adnetwork.json document; what does not fit
  // keeps its value and is told in `pr`.
  void readSettings(const nlohmann::json& j, JsonProblems& pr);

  // Main thread, at the start of every step, with the fetch results the
  // step consumed.
  void tick(double realTime, const std::vector<InputEvent>& fetched = {}) override;
  void applicationPaused(bool paused) override;

 private:
  MainThread main_;  // first in, last out: the others post to it
  Fetches fetches_;
  Device& device_;
  std::unique_ptr<SimulatedAdNetwork> network_;
  std::unique_ptr<RemoteConfig> remote_;
  ShareSheet shareSheet_;
  Toast toast_;
};

}  // namespace bank::sdk

namespace bank {

// The stand-ins of an engine (the running one unless told).
sdk::PhoneSdk& phoneSdk(Engine& e = engine());

}  // namespace bank
