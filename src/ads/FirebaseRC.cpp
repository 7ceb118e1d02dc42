/*
 * Moves remote settings from the phone SDK into the fields of the running ad service. One table
 * ties each key to a field and its type. Init sets defaults, starts a fetch and subscribes to live
 * updates, and the callbacks of all three end in SaveKeysInPref. That method tests the table
 * before it writes a single field, so a partial set changes nothing, and it stops early once the
 * ad service reports its settings accepted. The same table drives checkRemoteSettings, which
 * judges a settings document without touching the ad service.
 */
#include "ads/FirebaseRC.h"

#include <algorithm>
#include <cfloat>
#include <variant>

#include "ads/AdsManager.h"
#include "platform/Log.h"
#include "sdk/PhoneSdk.h"

namespace bank {

namespace {

// A string key outside the acceptance test: its absence does not block the set, and an empty value
// leaves the field as it was. It is a type of its own so that the variant can tell it from a plain
// string field.
struct Untested {
  std::string AdsManager::*field;
};
using Field = std::variant<bool AdsManager::*, float AdsManager::*, std::string AdsManager::*, Untested>;

// The name is stored without the platform prefix. The alternative that `field` holds decides both
// how the key is tested and how its text is converted.
struct RemoteKey {
  const char* name;
  Field field;
};

// In the order of the validity test.
const RemoteKey kKeys[] = {
    {"show_banner_ad", &AdsManager::show_banner_ad},
    {"show_appopen_ad", &AdsManager::show_appopen_ad},
    {"show_mrec_ad", &AdsManager::show_mrec_ad},
    {"show_interstitial_ad", &AdsManager::show_interstitial_ad},
    {"show_rewarded_ad", &AdsManager::show_rewarded_ad},
    {"banner_ad_retry_delay", &AdsManager::banner_ad_retry_delay},
    {"interstitialRetryDelay", &AdsManager::interstitialRetryDelay},
    {"rewardedRetryDelay", &AdsManager::rewardedRetryDelay},
    {"applovin_banner_id", &AdsManager::applovin_banner_id},
    {"applovin_interstitial_id", &AdsManager::applovin_interstitial_id},
    {"applovin_rewarded_id", &AdsManager::applovin_rewarded_id},
    {"applovin_appopen_id", &AdsManager::applovin_appopen_id},
    {"stopRequestingBannerAfterNofill", &AdsManager::stopRequestingBannerAfterNofill},
    {"stopRequestingInterstitialAfterNofill", &AdsManager::stopRequestingInterstitialAfterNofill},
    {"stopRequestingAppopenAfterNofill", &AdsManager::stopRequestingAppopenAfterNofill},
    {"banner_retry_delay_attempt_times", &AdsManager::banner_retry_delay_attempt_times},
    {"stopRequestingRewardedAfterNofill", &AdsManager::stopRequestingRewardedAfterNofill},
    {"stopRequestingMrecAfterNofill", &AdsManager::stopRequestingMrecAfterNofill},
    {"usingAdaptiveBanner", &AdsManager::usingAdaptiveBanner},
    {"show_black_image", &AdsManager::show_black_image},
    {"banner_position", &AdsManager::banner_position},
    {"requestInterstitialOnInitialize", &AdsManager::requestInterstitialOnInitialize},
    {"requestRewardedOnInitialize", &AdsManager::requestRewardedOnInitialize},
    {"sendInterstitialRequestAfterShowingAd", &AdsManager::sendInterstitialRequestAfterShowingAd},
    {"sendRewardedRequestAfterShowingAd", &AdsManager::sendRewardedRequestAfterShowingAd},
    {"adLocations", &AdsManager::adLocations},
    {"store_name", &AdsManager::store_name},
    {"applovin_mrec_id", Untested{&AdsManager::applovin_mrec_id}},
};

// The four numbers a server must send: their defaults fail the test.
const char* kNumberDefaults[] = {"banner_ad_retry_delay", "interstitialRetryDelay", "rewardedRetryDelay",
                                 "banner_retry_delay_attempt_times"};

// "ios_" on iPhone, nothing on Android; no keys at all elsewhere.
bool keyPrefix(std::string& prefix) {
  switch (engine().device().platform) {
    case Platform::Android: prefix = ""; return true;
    case Platform::IPhone: prefix = "ios_"; return true;
    // The false return tells callers to skip the keys altogether; an empty prefix could not say
    // that, since it is Android's valid one.
    case Platform::Desktop: return false;
  }
  return false;
}

}  // namespace

void FirebaseRC::FirebaseRCInit() {
  // A second call would subscribe again and overwrite the only id that onDestroy can unsubscribe.
  if (started_) return;
  started_ = true;
  DefaultValues();
  FetchDataAsync();
  Ref<FirebaseRC> self(this);
  updates_ = phoneSdk().remoteConfig().subscribe([self](const std::string& error) {
    // The handle is tested when the callback runs, because that can be long after the subscription
    // was made.
    if (self) self->ConfigUpdateListenerEventHandler(error);
  });
}

void FirebaseRC::DefaultValues() {
  std::string prefix;
  // Without a prefix no number defaults are added, but setDefaults still runs with whatever the
  // map holds. The value is an integer on purpose: SaveKeysInPref compares text with exactly "-1",
  // and the JSON library writes a floating -1 as "-1.0".
  if (keyPrefix(prefix))
    for (const char* k : kNumberDefaults) defaultValues[prefix + k] = -1;
  Ref<FirebaseRC> self(this);
  phoneSdk().remoteConfig().setDefaults(defaultValues, [self] {
    if (self) self->SaveKeysInPref();
  });
}

void FirebaseRC::FetchDataAsync() {
  Ref<FirebaseRC> self(this);
  phoneSdk().remoteConfig().fetch(0, [self] {
    if (self) self->FetchComplete();
  });
}

void FirebaseRC::FetchComplete() {
  auto& rc = phoneSdk().remoteConfig();
  if (rc.lastFetchStatus() != sdk::LastFetch::Success) return;  // not repeated; the fetcher logged why
  Ref<FirebaseRC> self(this);
  rc.activate([self](bool) {
    if (!self) return;
    // The flag is raised only around this one reading. It makes a refused set a warning here,
    // while the same refusal after DefaultValues is logged as information.
    self->fromServer_ = true;
    self->SaveKeysInPref();
    self->fromServer_ = false;
  });
}

void FirebaseRC::ConfigUpdateListenerEventHandler(const std::string& error) {
  // An update that arrives with an error is dropped and the values in use stay. Otherwise it is
  // activated at once, without the fetch status test of FetchComplete.
  if (!error.empty()) return;
  Ref<FirebaseRC> self(this);
  phoneSdk().remoteConfig().activate([self](bool) {
    if (!self) return;
    self->fromServer_ = true;
    self->SaveKeysInPref();
    self->fromServer_ = false;
  });
}

// Works in two passes over the table: the first only tests, the second only writes. A refusal in
// the first pass therefore leaves the ad service exactly as it was.
void FirebaseRC::SaveKeysInPref() {
  std::string prefix;
  if (!keyPrefix(prefix)) return;
  auto& rc = phoneSdk().remoteConfig();
  for (const auto& k : kKeys) {
    if (std::holds_alternative<Untested>(k.field)) continue;
    std::string text = rc.value(prefix + k.name).stringValue();
    bool number = std::holds_alternative<float AdsManager::*>(k.field);
    // Only the exact text "-1" refuses a number, so "0" passes, and so does "abc", which the
    // second pass converts with a warning. Bools and strings are refused when empty.
    if (number ? text == "-1" : text.empty()) {
      std::string why = "remote settings not accepted: \"" + prefix + k.name + "\" is " + (number ? "-1" : "missing");
      if (fromServer_) logWarn(why);
      else logInfo(why);
      // The first key that fails ends the reading, so the log names one key even when several are
      // missing.
      return;
    }
  }
  // The values only go to a running ad service.
  if (!AdsManager::instance) return;
  AdsManager& ads = *AdsManager::instance;
  // The first accepted set wins: later updates still pass through the test above but no longer
  // change the fields.
  if (ads.settingsAccepted()) return;
  for (const auto& k : kKeys) {
    sdk::ConfigValue v = rc.value(prefix + k.name);
    std::visit(
        [&](auto&& f) {
          using F = std::decay_t<decltype(f)>;
          if constexpr (std::is_same_v<F, bool AdsManager::*>) ads.*f = v.booleanValue();
          else if constexpr (std::is_same_v<F, float AdsManager::*>) {
            // Converting a double beyond float's range is undefined in C++, so it is clamped
            // first: 1e300 becomes FLT_MAX.
            ads.*f = float(std::clamp(v.doubleValue(), -double(FLT_MAX), double(FLT_MAX)));
            if (!v.isNumber()) {
              std::string shown = v.text.size() > 40 ? v.text.substr(0, 40) + "..." : v.text;
              logWarn("remote setting \"" + prefix + k.name + "\" is \"" + shown + "\", not a number: taken as " +
                      std::to_string(ads.*f));
            }
          }
          else if constexpr (std::is_same_v<F, std::string AdsManager::*>) ads.*f = v.stringValue();
          else if (!v.stringValue().empty()) ads.*(f.field) = v.stringValue();
        },
        k.field);
  }
  prefs().save();
  // Comes last, so that the ad service finds every field written when it is told to go ahead.
  ads.acceptSettings();
}

// Unlike SaveKeysInPref it goes on after a problem and tests both prefixes, so one run reports
// every key at fault. A document that cannot be read at all gives a single error at the root.
void checkRemoteSettings(const nlohmann::json& doc, JsonProblems& pr) {
  sdk::ConfigValues values;
  std::string error;
  if (!sdk::RemoteConfig::readValues(doc, sdk::RemoteConfigSettings{}, values, error)) return pr.error("", error);
  for (const char* prefix : {"", "ios_"})
    for (const auto& k : kKeys) {
      std::string key = prefix + std::string(k.name);
      auto it = values.find(key);
      bool number = std::holds_alternative<float AdsManager::*>(k.field);
      if (it == values.end()) {
        // An untested key may be missing; it may also be empty, by the last condition below.
        if (!std::holds_alternative<Untested>(k.field))
          pr.error("/" + key, "missing: the ad service takes no settings without it");
        continue;
      }
      sdk::ConfigValue v;
      v.text = it->second;
      // Stricter than the running game: "abc" for a number is an error here, where SaveKeysInPref
      // would take it with a warning.
      if (number && (!v.isNumber() || v.text == "-1"))
        pr.error("/" + key, v.text == "-1" ? "-1 is the value of no settings" : "expected a number");
      else if (!number && !std::holds_alternative<Untested>(k.field) && v.text.empty())
        pr.error("/" + key, "empty: the ad service takes no settings without it");
    }
}

void FirebaseRC::onDestroy() {
  // Zero means no subscription, so a component that was never started, or is destroyed twice,
  // unsubscribes nothing.
  if (updates_) phoneSdk().remoteConfig().unsubscribe(updates_);
  updates_ = 0;
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(FirebaseRC) {
  t.op("FirebaseRCInit", &FirebaseRC::FirebaseRCInit)
      .op("DefaultValues", &FirebaseRC::DefaultValues)
      .op("FetchDataAsync", &FirebaseRC::FetchDataAsync)
      .op("FetchComplete", &FirebaseRC::FetchComplete)
      .op("SaveKeysInPref", &FirebaseRC::SaveKeysInPref);
}
