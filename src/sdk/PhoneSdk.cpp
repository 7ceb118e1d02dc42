#include "sdk/PhoneSdk.h"

#include <filesystem>

#include "platform/Files.h"
#include "platform/Log.h"

namespace bank::sdk {

namespace {
// Every engine gets the stand-ins, whatever the binary.
const bool kMadeWithEachEngine = [] {
  Engine::setPhoneServicesMaker([](Engine& e) -> std::unique_ptr<PhoneServices> {
    const EngineOptions& o = e.options();
    return std::make_unique<PhoneSdk>(e.device(), o.assetsDir, o.dataDir, o.seed,
                                      [&e](InputEvent ev) { e.input().arrive(std::move(ev)); });
  });
  return true;
}();
}  // namespace

PhoneSdk::PhoneSdk(Device& device, const std::string& assetsDir, const std::string& dataDir, uint64_t seed,
                   std::function<void(InputEvent)> arrive)
    : fetches_(main_, std::move(arrive)), device_(device) {
  // Its own random source, so that ads never shift the game's own draws.
  network_ = std::make_unique<SimulatedAdNetwork>(device, seed ^ 0xad5eedull);
  remote_ = std::make_unique<RemoteConfig>(main_, fetches_, device, dataDir);
  device.shareSheet = [this](const Device::Share& s) { shareSheet_.open(s); };
  std::string own = dataDir.empty() ? "" : dataDir + "/adnetwork.json";
  // With no data folder `own` is empty, so the shipped file is taken without a look at the disk.
  std::string file = !own.empty() && std::filesystem::exists(own) ? own : joinPath(assetsDir, "data/adnetwork.json");
  if (!fileExists(file)) return;
  nlohmann::json j;
  std::string error;
  if (!readJsonFile(file, limits::kAdNetwork, j, error)) {
    logWarn("the ad network settings cannot be read (" + error + "); using the built-in ones", LogCategory::Sdk);
    return;
  }
  JsonProblems pr(file);
  readSettings(j, pr);
  if (!pr.ok())
    logWarn("the ad network settings have errors (those values keep their built-in ones):\n" + pr.joined(),
            LogCategory::Sdk);
}

void PhoneSdk::readSettings(const nlohmann::json& j, JsonProblems& pr) {
  network_->settings.read(j, pr);
  if (!j.is_object()) return;
  readMember(pr, j, "", "dependencyStatus", dependencyStatus, 200);
  if (!j.contains("remoteConfig")) return;
  const auto& r = j["remoteConfig"];
  if (!r.is_object()) return pr.error("/remoteConfig", "expected {\"pollSeconds\": ..., ...}");
  auto& s = remote_->settings;
  readMember(pr, r, "/remoteConfig", "pollSeconds", s.pollSeconds, 0, 86400);
  readMember(pr, r, "/remoteConfig", "connectSeconds", s.limits.connectSeconds, 0.1, 300);
  readMember(pr, r, "/remoteConfig", "timeoutSeconds", s.limits.totalSeconds, 0.1, 600);
  // The limit passes through a double and is written back in any case, so a document without
  // maxBytes leaves it as it was.
  double maxBytes = double(s.limits.maxBytes);
  readMember(pr, r, "/remoteConfig", "maxBytes", maxBytes, 1, double(limits::kRemoteSettings.maxBytes));
  s.limits.maxBytes = size_t(maxBytes);
}

// The handler set in the constructor captures this object, so it has to be cleared before the
// object goes.
PhoneSdk::~PhoneSdk() { device_.shareSheet = nullptr; }

void PhoneSdk::checkDependencies(std::function<void(const std::string&)> done) {
  // The status is copied now: a change of dependencyStatus before the queue is drained does not
  // alter this answer.
  std::string status = dependencyStatus;
  main_.post([status, done = std::move(done)] { done(status); });
}

void PhoneSdk::tick(double realTime, const std::vector<InputEvent>& fetched) {
  // After what the main thread posted before they arrived.
  for (auto& f : fetched) main_.post([this, f] { fetches_.arrived(f); });
  // Runs before the remote settings get the new time, so a fetch that completes here is stamped
  // with the previous step's time.
  main_.drain();
  remote_->tick(realTime);
  network_->tick(realTime);
  toast_.tick(realTime);
}

void PhoneSdk::applicationPaused(bool paused) { network_->notifyApplicationPaused(paused); }

}  // namespace bank::sdk

namespace bank {

sdk::PhoneSdk& phoneSdk(Engine& e) {
  PhoneServices* s = e.phoneServices();
  if (!s) {
    logError("this engine has no phone services");
    std::abort();
  }
  return static_cast<sdk::PhoneSdk&>(*s);
}

}  // namespace bank
