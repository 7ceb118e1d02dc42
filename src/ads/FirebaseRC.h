#pragma once
// Fetches and activates the remote ad settings and hands the first complete,
// valid set of a run to the ad service, which then starts the ad SDK.
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.h"

namespace bank {

class FirebaseRC : public Component {
 public:
  std::map<std::string, nlohmann::json> defaultValues;

  void FirebaseRCInit();  // once per run
  void DefaultValues();
  void FetchDataAsync();
  void FetchComplete();
  void ConfigUpdateListenerEventHandler(const std::string& error);
  void SaveKeysInPref();

  void onDestroy() override;

 private:
  bool started_ = false;
  int updates_ = 0;  // the real-time update subscription
  bool fromServer_ = false;  // the reading in progress is of values a server sent
};

// A settings document as the ad service would take it, for Android's keys
// and for the iPhone's ("ios_"): every key the acceptance test needs is
// there and every number a number. What would not be taken is told in `pr`.
void checkRemoteSettings(const nlohmann::json& doc, JsonProblems& pr);

}  // namespace bank
