/*
 * Moves remote settings through three maps: defaults set by the game, values fetched from the
 * address, and active values that the game reads. A fetch or a poll only fills the fetched map;
 * activate() copies it to the active one and saves that to a file, which the constructor loads
 * again on the next run. Callbacks go through the main thread's queue or the input queue, so none
 * of them runs inside the call that asked for it.
 */
#include "sdk/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/DurableFile.h"
#include "platform/Files.h"
#include "platform/JsonDoc.h"
#include "platform/Log.h"

namespace bank::sdk {

namespace {

// Numbers become their JSON text, so 1.50 is kept as "1.5". Null, lists and objects are refused
// and leave `out` alone.
bool asText(const nlohmann::json& v, std::string& out) {
  if (v.is_string()) out = v.get<std::string>();
  else if (v.is_boolean()) out = v.get<bool>() ? "true" : "false";
  else if (v.is_number()) out = v.dump();
  else return false;
  return true;
}

}  // namespace

bool ConfigValue::booleanValue() const {
  std::string t = text;
  // The cast to unsigned char matters: tolower is undefined for a negative char, which bytes above
  // 127 can be.
  std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return t == "true" || t == "1" || t == "yes" || t == "y" || t == "on";
}

namespace {
// The number must reach the end of the text: "12" gives 12, while "12px" stops at the p and is
// refused. "1e999" overflows to infinity and is refused too. `out` is written only on success.
bool finiteNumber(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (!end || *end != '\0' || !std::isfinite(v)) return false;
  out = v;
  return true;
}
}  // namespace

bool ConfigValue::isNumber() const {
  double v;
  return finiteNumber(text, v);
}

double ConfigValue::doubleValue() const {
  double v = 0;
  if (finiteNumber(text, v) || finiteNumber(defaultText, v)) return v;
  return 0;
}

RemoteConfig::RemoteConfig(MainThread& main, Fetches& fetches, const Device& device, std::string dataDir)
    : main_(main), fetches_(fetches), device_(device), file_(dataDir.empty() ? "" : dataDir + "/remote_config.json") {
  loadActive();
}

bool RemoteConfig::parseDocument(const std::string& body, const RemoteConfigSettings& s, ConfigValues& out,
                                 std::string& error) {
  json doc;
  if (!parseJson(body, limits::kRemoteSettings, doc, error)) {
    error = "the document is " + error;
    return false;
  }
  return readValues(doc, s, out, error);
}

bool RemoteConfig::readValues(const json& doc, const RemoteConfigSettings& s, ConfigValues& out, std::string& error) {
  if (!doc.is_object()) {
    error = "the document is not one JSON object";
    return false;
  }
  if (doc.size() > s.maxKeys) {
    error = "the document has too many keys";
    return false;
  }
  // Collected aside, so a document that fails at a later key leaves `out` untouched.
  ConfigValues values;
  for (auto& [key, v] : doc.items()) {
    std::string text;
    std::string shown = key.size() > 60 ? key.substr(0, 60) + "..." : key;
    if (!asText(v, text)) {
      error = "the value of \"" + shown + "\" is not a text, number or boolean";
      return false;
    }
    // Both limits count bytes; a text of exactly maxValueChars still passes.
    if (text.size() > s.maxValueChars || key.size() > s.maxValueChars) {
      error = "the value of \"" + shown + "\" is too long";
      return false;
    }
    values[key] = std::move(text);
  }
  out = std::move(values);
  return true;
}

// Replaces the whole set of defaults instead of merging into it, once the queue is drained. A
// default that asText() refuses is left out without a message.
void RemoteConfig::setDefaults(const std::map<std::string, nlohmann::json>& defaults, std::function<void()> done) {
  ConfigValues d;
  for (auto& [k, v] : defaults) {
    std::string text;
    if (asText(v, text)) d[k] = text;
  }
  main_.post([this, d = std::move(d), done = std::move(done)] {
    defaults_ = d;
    if (done) done();
  });
}

void RemoteConfig::reportFailure(const std::string& address, const std::string& error) {
  std::string line = "remote settings from " + redactAddress(address) + " not taken: " + error;
  if (line == lastLogged_) return;  // a dead server polled again says nothing new
  lastLogged_ = line;
  logWarn(line, LogCategory::Sdk);
}

// When this returns false, `done` is dropped and will not be called, so the caller has to finish
// the operation itself.
bool RemoteConfig::readAddress(Done done) {
  std::string address = device_.remoteConfigAddress;
  if (address.empty()) return false;
  if (addressKind(address) == AddressKind::Refused) {
    reportFailure(address, "only http, https and file addresses are used");
    return false;
  }
  // The settings are copied so that the document is judged by the limits in force when it was
  // asked for.
  RemoteConfigSettings s = settings;
  fetches_.fetch(address, s.limits, [this, address, s, done = std::move(done)](const FetchResult& r) {
    ConfigValues values;
    std::string error = r.error;
    bool parsed = r.ok && parseDocument(r.body, s, values, error);
    // Forgetting the last message lets the same failure be logged again after a success in
    // between.
    if (parsed) lastLogged_.clear();
    else reportFailure(address, error);
    done(parsed, values);
  });
  return true;
}

void RemoteConfig::fetch(double cacheSeconds, std::function<void()> done) {
  // With cacheSeconds 3600, a success at 100 and the time now 500, 400 seconds have passed and
  // nothing is read. While a fetch is pending the status is not Success, so a second call reads
  // the address again.
  if (cacheSeconds > 0 && status_ == LastFetch::Success && now_ - lastSuccessAt_ < cacheSeconds) {
    main_.post(std::move(done));
    return;
  }
  status_ = LastFetch::Pending;
  bool started = readAddress([this, done](bool ok, const ConfigValues& values) {
    status_ = ok ? LastFetch::Success : LastFetch::Failure;
    if (ok) {
      fetched_ = values;
      haveFetched_ = true;
      lastSuccessAt_ = now_;
    }
    if (done) done();
  });
  if (!started) {
    // Nothing was started, so the failure is queued here; the status stays Pending until then.
    main_.post([this, done = std::move(done)] {
      status_ = LastFetch::Failure;
      if (done) done();
    });
  }
}

void RemoteConfig::activate(std::function<void(bool)> done) {
  main_.post([this, done = std::move(done)] {
    // Without haveFetched_, activating before the first fetch would replace the values loaded from
    // the file with an empty map.
    bool changed = haveFetched_ && fetched_ != active_;
    if (changed) {
      active_ = fetched_;
      saveActive();
    }
    if (done) done(changed);
  });
}

ConfigValue RemoteConfig::value(const std::string& key) const {
  ConfigValue v;
  if (auto it = defaults_.find(key); it != defaults_.end()) v.text = v.defaultText = it->second;
  if (auto it = active_.find(key); it != active_.end()) v.text = it->second;
  return v;
}

int RemoteConfig::subscribe(std::function<void(const std::string&)> listener) {
  int token = nextToken_++;
  listeners_[token] = std::move(listener);
  // A negative nextPoll_ means no poll is planned. The first listener starts the interval:
  // subscribed at 10 with pollSeconds 60, the first poll is due at 70.
  if (nextPoll_ < 0) nextPoll_ = now_ + settings.pollSeconds;
  return token;
}

void RemoteConfig::unsubscribe(int token) {
  listeners_.erase(token);
  if (listeners_.empty()) nextPoll_ = -1;
}

void RemoteConfig::tick(double realTime) {
  now_ = realTime;
  if (listeners_.empty() || settings.pollSeconds <= 0 || nextPoll_ < 0 || now_ < nextPoll_ || pollInFlight_) return;
  nextPoll_ = now_ + settings.pollSeconds;
  // The result comes through the input queue in a later step, so the callback cannot clear the
  // flag before this assignment sets it. If nothing could be started the flag stays false and the
  // next interval tries again.
  pollInFlight_ = readAddress([this](bool ok, const ConfigValues& values) {
    pollInFlight_ = false;
    std::string error;
    // A failure is told to the listeners at each poll, but values equal to the active or the last
    // fetched ones are not announced again.
    if (!ok) error = "the settings could not be read";
    else if (values == active_ || (haveFetched_ && values == fetched_)) return;  // nothing new
    if (ok) {
      fetched_ = values;
      haveFetched_ = true;
    }
    // Listeners may subscribe or unsubscribe while being told, so the loop walks a copy and skips
    // those an earlier one has removed.
    auto copy = listeners_;
    for (auto& [token, fn] : copy)
      if (listeners_.count(token)) fn(error);
  });
}

void RemoteConfig::saveActive() const {
  if (file_.empty()) return;
  nlohmann::json j;
  j["active"] = active_;
  std::string error;
  if (!writeFileDurably(file_, j.dump(1), &error))
    logWarn("cannot keep the remote settings (" + error + "); the last kept copy stays", LogCategory::Sdk);
}

void RemoteConfig::loadActive() {
  if (file_.empty() || !std::filesystem::exists(file_)) return;
  json j;
  ConfigValues values;
  std::string error;
  if (!readJsonFile(file_, limits::kKeptSettings, j, error)) {
    logWarn("the kept remote settings are damaged (" + error + "); starting without them");
    return;
  }
  // The kept values pass the same checks as a fetched document; one bad value rejects the whole
  // set, and the defaults answer instead.
  if (!j.is_object() || !j.contains("active")) error = "no \"active\" settings";
  else if (readValues(j["active"], settings, values, error)) {
    active_ = std::move(values);
    return;
  }
  logWarn("the kept remote settings in " + file_ + " are damaged (" + error + "); starting without them");
}

}  // namespace bank::sdk
