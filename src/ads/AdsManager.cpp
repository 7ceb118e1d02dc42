#include "ads/AdsManager.h"

#include <fstream>

#include "ads/PopUpManager.h"
#include "flow/GameKeys.h"
#include "platform/Log.h"

namespace bank {

namespace {

struct RewardEntry {
  RewardPopUp popUp;
  std::function<void()> action;
  std::function<bool()> live;  // empty: always there
};

// The reward ids with the pop-up that follows each; the actions come from
// the scenes that ask for them.
std::map<std::string, RewardEntry>& rewards() {
  static std::map<std::string, RewardEntry> table = {
      {"AutoFillNameByAd_BI", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"AutoFillNameByAd_BP", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"AutoFillNameByAd_AS", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"AutoFillNameByAd_CD", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"AutoFillFormData_LF", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"AutoFillFormData_ATM", {RewardPopUp::AutoFill, nullptr, nullptr}},
      {"SkipGuardCilent", {RewardPopUp::Skip, nullptr, nullptr}},
      {"SkipManagerCilent", {RewardPopUp::Skip, nullptr, nullptr}},
  };
  return table;
}

}  // namespace

RewardRegistration::RewardRegistration(const std::string& id, std::function<void()> action)
    : RewardRegistration(id, std::move(action), nullptr) {}

RewardRegistration::RewardRegistration(const std::string& id, std::function<void()> action,
                                       std::function<bool()> live)
    : id_(id) {
  auto& t = rewards();
  auto it = t.find(id);
  if (it == t.end()) {
    logError("no reward id '" + id + "': its action is not registered");
    return;
  }
  previousAction_ = std::move(it->second.action);
  previousLive_ = std::move(it->second.live);
  it->second.action = std::move(action);
  it->second.live = std::move(live);
}

RewardRegistration::~RewardRegistration() {
  auto& t = rewards();
  auto it = t.find(id_);
  if (it == t.end()) return;
  it->second.action = std::move(previousAction_);
  it->second.live = std::move(previousLive_);
}

// ---- lifecycle ----

void AdsManager::awake() {
  if (instance && instance.get() != this) {
    engine().destroyNow(gameObject()->root());
    return;
  }
  instance = this;
  engine().keepAcrossLoads(gameObject()->root());
  engine().device().keepAwake = true;
  loadPageTable();
}

// Publisher rows keyed by the remote "store_name" code. Only web addresses
// are kept: the remote code picks a row, it never supplies an address.
void AdsManager::loadPageTable() {
  pages_.clear();
  std::ifstream in(engine().assets().path("data/publishers.json"));
  try {
    json j = json::parse(in);
    auto web = [](const std::string& a) { return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0; };
    for (auto& r : j.at("publishers")) {
      PageRow row;
      row.moreGames = r.value("moreGames", "");
      row.privacy = r.value("privacy", "");
      if (!web(row.moreGames)) row.moreGames.clear();
      if (!web(row.privacy)) row.privacy.clear();
      pages_[r.at("code").get<std::string>()] = row;
    }
  } catch (const std::exception& e) {
    logError(std::string("cannot read the publisher table: ") + e.what());
  }
}

void AdsManager::start() {
  if (prefs().getInt(keys::firstTimeUser) == 1 && BannerBackImage) BannerBackImage->setActive(false);
  AnalyticsInitialize();
}

void AdsManager::onDestroy() {
  if (instance.get() == this) instance.reset();
}

// ---- analytics ----

bool AdsManager::CheckNetworkAvailablity() {
  bool reachable = engine().device().reachability != Reachability::None;
  if (reachable && !isAdsInitialized) AnalyticsInitialize();
  return reachable;
}

void AdsManager::AnalyticsInitialize() {
  // Readiness comes only from the analytics SDK's dependency check; until it
  // has answered, parameterised events and crash-log messages are dropped.
}

void AdsManager::FirebaseLogEvent(const std::string& name) {
  engine().analytics().logEvent(engine().realTime(), name);
}

void AdsManager::FirebaseLogEventInGame(const std::string& name, const std::string& param, const std::string& value) {
  if (!IsFirebaseInitialize) return;
  nlohmann::ordered_json p;
  p[param] = value;
  engine().analytics().logEvent(engine().realTime(), name, p);
}

void AdsManager::FirebaseLogEventInGame(const std::string& name) {
  if (!IsFirebaseInitialize) return;
  engine().analytics().logEvent(engine().realTime(), name);
}

void AdsManager::CrashLyticsLog(const std::string& message) {
  if (IsFirebaseInitialize) engine().crashLog().log(engine().realTime(), message);
}

// ---- interstitials ----

void AdsManager::finish(const Continuation& cb) {
  interstitialLoadingAndShowingCalled = false;
  if (cb) cb();
  if (LoadingAdPanel) LoadingAdPanel->setActive(false);
}

bool AdsManager::locationSwitchedOff(int location) {
  if (isTesting || noOfAdLocations.empty()) return false;
  if (location < 1 || location > int(noOfAdLocations.size())) {
    CrashLyticsLog("DEV ISSUE:- ARRAY OUT OF BOUNDS ERROR WHILE CALLING INTERSTITIAL");
    return true;
  }
  return noOfAdLocations[size_t(location - 1)] == "0";
}

void AdsManager::LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                         Continuation callBack, float waitTime) {
  if (interstitialLoadingAndShowingCalled) {
    // Refused while another request runs: no ad, but its continuation still
    // runs once, so no caller waits for ever.
    if (callBack) callBack();
    return;
  }
  interstitialLoadingAndShowingCalled = true;
  startSequence(interstitialRequest(hasCustomLoading, noOfLocation, loadingTime, std::move(callBack), waitTime));
}

Task AdsManager::interstitialRequest(bool custom, int location, float loadingTime, Continuation cb, float waitTime) {
  // The clamp comes first so that a switched-off location waits the same
  // bounded time as every other path.
  if (loadingTime > 6) loadingTime = 6;
  if (loadingTime <= 0) loadingTime = 4;
  if (locationSwitchedOff(location)) {
    if (custom) co_await wait(loadingTime);
    finish(cb);
    co_return;
  }
  co_await waitReal(waitTime);
  if (!CheckNetworkAvailablity() || !isAdsInitialized) {
    interstitialLoadingAndShowingCalled = false;
    if (custom) co_await wait(loadingTime);
    finish(cb);
    co_return;
  }
  // The ad formats come with the ad network; without a loaded ad the
  // request ends as when nothing is loaded.
  if (!custom) {
    finish(cb);
    co_return;
  }
  co_await waitReal(loadingTime * 0.5);
  co_await waitReal(loadingTime * 0.5);
  finish(cb);
}

// ---- banner and medium rectangle ----

void AdsManager::ShowBanner() {
  isBannerShowing = true;
  if (isBannerLoaded && BannerBackImage) BannerBackImage->setActive(true);
}

void AdsManager::HideBanner() {
  isBannerShowing = false;
  if (BannerBackImage) BannerBackImage->setActive(false);
}

void AdsManager::ShowMREC() { isMrecShowing = true; }
void AdsManager::HideMREC() { isMrecShowing = false; }

// ---- rewarded ----

void AdsManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
  sName = rewardID;
  if (!CheckNetworkAvailablity() || !isRewardedInitialized) {
    startSequence(noAdFeedback());
    return;
  }
}

Task AdsManager::noAdFeedback() {
  if (LoadingAdPanel) LoadingAdPanel->setActive(false);
  if (NoAdAvailablePanel) NoAdAvailablePanel->setActive(true);
  co_await waitReal(1.5);
  if (NoAdAvailablePanel) NoAdAvailablePanel->setActive(false);
}

void AdsManager::GetReward() {
  auto& t = rewards();
  auto it = t.find(sName);
  // A controller whose scene has gone gets nothing, and no pop-up claims it did.
  if (it != t.end() && (!it->second.live || it->second.live())) {
    if (it->second.action) it->second.action();
    if (PopUpManager::instance) {
      if (it->second.popUp == RewardPopUp::AutoFill) PopUpManager::instance->OpenPopUp_AutoFill();
      else PopUpManager::instance->OpenPopUp_Skip();
    }
  }
  prefs().save();
}

// ---- app-open, pages, review ----

void AdsManager::ShowAppOpenAdOnGameStart() {
  ++appOpenRequests;
  if (!allowToShowAppOpen || !isAppOpenAdInitialized || !CheckNetworkAvailablity()) return;
}

void AdsManager::RateUs() {
  if (engine().device().platform != Platform::Android) return;
  engine().device().openAddress("https://play.google.com/store/apps/details?id=" + engine().device().appId);
}

void AdsManager::PrivacyPolicy() { openPage(true); }
void AdsManager::MoreGames() { openPage(false); }

void AdsManager::openPage(bool privacy) {
  auto it = pages_.find(store_name);
  std::string url = it == pages_.end() ? "" : privacy ? it->second.privacy : it->second.moreGames;
  if (!store_name.empty() && !url.empty()) {
    engine().device().openAddress(url);
    return;
  }
  if (!showingNotification) startSequence(notice());
  CheckNetworkAvailablity();
}

Task AdsManager::notice() {
  showingNotification = true;
  if (noInternetNotification) noInternetNotification->setActive(true);
  co_await waitReal(2.8);
  if (noInternetNotification) noInternetNotification->setActive(false);
  showingNotification = false;
}

void AdsManager::InitializeAdsThroughFirebase() {
  if (isAdsInitialized) return;
  isAdsInitialized = true;
}

void AdsManager::UpdatedFirebaseKeys() {
  noOfAdLocations.clear();
  std::string cur;
  for (char c : adLocations) {
    if (c == '_') {
      noOfAdLocations.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  noOfAdLocations.push_back(cur);
}

void AdsManager::RequestReview() { ++reviewRequests; }

}  // namespace bank

using namespace bank;

BANK_COMPONENT(AdsManager) {
  t.field("LoadingAdPanel", &AdsManager::LoadingAdPanel)
      .field("NoAdAvailablePanel", &AdsManager::NoAdAvailablePanel)
      .field("BannerBackImage", &AdsManager::BannerBackImage)
      .field("noInternetNotification", &AdsManager::noInternetNotification)
      .field("isDebugging", &AdsManager::isDebugging)
      .field("isTesting", &AdsManager::isTesting)
      .field("deviceOrientation", &AdsManager::deviceOrientation)
      .op("ShowBanner", &AdsManager::ShowBanner)
      .op("HideBanner", &AdsManager::HideBanner)
      .op("ShowMREC", &AdsManager::ShowMREC)
      .op("HideMREC", &AdsManager::HideMREC)
      .op("FetchAndCheckRewardedAd", &AdsManager::FetchAndCheckRewardedAd)
      .op("FirebaseLogEvent", &AdsManager::FirebaseLogEvent)
      .op("ShowAppOpenAdOnGameStart", &AdsManager::ShowAppOpenAdOnGameStart)
      .op("RateUs", &AdsManager::RateUs)
      .op("PrivacyPolicy", &AdsManager::PrivacyPolicy)
      .op("MoreGames", &AdsManager::MoreGames);
}
