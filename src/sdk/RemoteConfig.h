#pragma once
// Stand-in for the phone's remote-configuration service. The settings come
// from one document at the device's remote-configuration address: a JSON
// object mapping each key to its value (a text; numbers and booleans are
// read as their text). Fetches run on a background thread and complete on
// the main thread, where the document is read; activated values are kept in the data folder between
// runs; real-time updates come from reading the address again at an
// interval.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Device.h"
#include "sdk/Fetch.h"
#include "sdk/Fetches.h"
#include "sdk/MainThread.h"

namespace bank::sdk {

struct RemoteConfigSettings {
  double pollSeconds = 60;  // real-time updates: how often the address is read again; 0 never
  FetchLimits limits;
  size_t maxValueChars = 4096;
  size_t maxKeys = 512;
};

enum class LastFetch { NoFetchYet, Success, Failure, Pending };

// A value as the service hands it out, with the service's conversions.
struct ConfigValue {
  std::string text;
  std::string defaultText;  // the key's default, when one was set
  const std::string& stringValue() const { return text; }
  bool booleanValue() const;  // "true", "1", "yes", "y", "on" (any case); everything else false
  // The whole text as a finite number; else (inf, nan, overflow, anything
  // unreadable) the key's default number; else 0.
  double doubleValue() const;
  bool isNumber() const;  // the text itself is a finite number
};

using ConfigValues = std::map<std::string, std::string>;

class RemoteConfig {
 public:
  RemoteConfig(MainThread& main, Fetches& fetches, const Device& device, std::string dataDir);
  RemoteConfigSettings settings;

  // Asynchronous operations: `done` runs on the main thread.
  void setDefaults(const std::map<std::string, nlohmann::json>& defaults, std::function<void()> done);
  // A fetch newer than `cacheSeconds` is reused; 0 always reads the address.
  void fetch(double cacheSeconds, std::function<void()> done);
  void activate(std::function<void(bool changed)> done);
  LastFetch lastFetchStatus() const { return status_; }
  // The active value, else the default, else empty.
  ConfigValue value(const std::string& key) const;
  const ConfigValues& active() const { return active_; }

  // Real-time updates: `listener` gets an empty error text when new values
  // have been fetched (activate to use them), else what went wrong.
  int subscribe(std::function<void(const std::string& error)> listener);
  void unsubscribe(int token);

  void tick(double realTime);

  // One JSON object whose values are texts, numbers or booleans.
  static bool parseDocument(const std::string& body, const RemoteConfigSettings& s, ConfigValues& out,
                            std::string& error);
  static bool readValues(const nlohmann::json& doc, const RemoteConfigSettings& s, ConfigValues& out,
                         std::string& error);

 private:
  using Done = std::function<void(bool ok, const ConfigValues& values)>;
  bool readAddress(Done done);  // false when there is nothing to read
  void reportFailure(const std::string& address, const std::string& error);
  void saveActive() const;
  void loadActive();

  MainThread& main_;
  Fetches& fetches_;
  const Device& device_;
  std::string file_;
  ConfigValues defaults_, active_, fetched_;
  bool haveFetched_ = false;
  LastFetch status_ = LastFetch::NoFetchYet;
  double lastSuccessAt_ = -1, now_ = 0, nextPoll_ = -1;
  bool pollInFlight_ = false;
  std::string lastLogged_;
  std::map<int, std::function<void(const std::string&)>> listeners_;
  int nextToken_ = 1;
};

}  // namespace bank::sdk
