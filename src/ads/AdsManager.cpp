/*
 * Runs the game's side of advertising: it turns requests from scenes into calls on the ad network,
 * holds back what must follow an ad, and hands out rewards. It also opens the store and publisher
 * pages and passes on analytics events. An interstitial request carries a continuation through a
 * timed sequence, one request at a time, and ends in finish or waitForClose. Rewards take another
 * path: scenes put their actions in a shared table by id, and GetReward looks the id up there.
 * Waits run as sequences, so state may change between two steps and is checked again after them.
 */
#include "ads/AdsManager.h"

#include "ads/FirebaseRC.h"
#include "ads/PopUpManager.h"
#include "game/GameKeys.h"
#include "platform/Log.h"

namespace bank {

namespace {

// One row of the reward table. The pop-up is fixed by the table, while action and live are lent by
// whichever RewardRegistration was made last for the id.
struct RewardEntry {
  RewardPopUp popUp;
  std::function<void()> action;
  std::function<bool()> live;  // empty: always there
};

// The reward ids with the pop-up that follows each; the actions come from
// the scenes that ask for them.
std::map<std::string, RewardEntry>& rewards() {
  // Built on first use and shared by every registration and by GetReward. The ids are settled
  // here: registering an id that is not listed logs an error and adds no row, so a new reward
  // needs a line in this table first.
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

// Without a live test the reward counts as always there, so GetReward runs the action whenever the
// id is granted.
RewardRegistration::RewardRegistration(const std::string& id, std::function<void()> action)
    : RewardRegistration(id, std::move(action), nullptr) {}

// Puts this action in the row and keeps the one it displaces, so registrations of one id stack: if
// A registers and then B, B's action is in force until B ends, and then A's returns. They must
// therefore end in the reverse order of their making.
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

// Gives the row back what it held before. For an id the constructor refused there is no row, and
// nothing is restored.
RewardRegistration::~RewardRegistration() {
  auto& t = rewards();
  auto it = t.find(id_);
  if (it == t.end()) return;
  it->second.action = std::move(previousAction_);
  it->second.live = std::move(previousLive_);
}

// ---- lifecycle ----

void AdsManager::awake() {
  // A copy that keepFirstCopy turns down stops here, before it touches the device or loads the
  // page table.
  if (!keepFirstCopy(instance, this)) return;
  engine().device().keepAwake = true;
  loadPageTable();
}

void AdsManager::loadPageTable() { pages_ = loadPublishers(engine().assets()); }

void AdsManager::start() {
  if (prefs().getInt(keys::firstTimeUser) == 1 && BannerBackImage) BannerBackImage->setActive(false);
  AnalyticsInitialize();
}

// Subscribes once: a nonzero pausedToken_ means the subscription already stands, and a copy that
// is not the instance never listens. The callback holds a Ref and tests it, since a pause may be
// reported after this object has gone.
void AdsManager::onEnable() {
  if (instance.get() != this || pausedToken_) return;
  Ref<AdsManager> self(this);
  pausedToken_ = network().applicationPaused.subscribe([self](bool paused) {
    if (self) self->onApplicationPaused(paused);
  });
}

void AdsManager::onDisable() {
  if (pausedToken_) network().applicationPaused.unsubscribe(pausedToken_);
  pausedToken_ = 0;
}

// Calling onDisable here is harmless if it has already run, because it zeroes the token. The
// instance is cleared only by the object it points to, so a duplicate that goes away leaves the
// real one in place.
void AdsManager::onDestroy() {
  onDisable();
  for (auto& u : unsubscribers_) u();
  unsubscribers_.clear();
  if (instance.get() == this) instance.reset();
}

// ---- analytics ----

// Until the ads have started, every check that finds the network repeats
// the analytics start-up (which starts the settings fetch only once).
bool AdsManager::CheckNetworkAvailablity() {
  bool reachable = phoneSdk().reachability() != Reachability::None;
  if (reachable && !network().isInitialized()) AnalyticsInitialize();
  return reachable;
}

// The answer to the dependency check may come later, so the manager is tested again before use.
// IsFirebaseInitialize is set before the settings fetch starts; until then the in-game events and
// the crash log lines are dropped.
void AdsManager::AnalyticsInitialize() {
  Reachability r = phoneSdk().reachability();
  if (r != Reachability::Carrier && r != Reachability::LocalNetwork) return;
  Ref<AdsManager> self(this);
  phoneSdk().checkDependencies([self](const std::string& status) {
    if (!self) return;
    if (status != "available") {
      logError("Could not resolve all Firebase dependencies: " + status);
      return;
    }
    self->app = "[DEFAULT]";
    engine().crashLog().reportUncaught = true;
    self->IsFirebaseInitialize = true;
    if (self->FRC) self->FRC->FirebaseRCInit();
  });
}

// Unlike the two in-game forms below, this one does not wait for IsFirebaseInitialize.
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

// ---- interstitial requests ----

void AdsManager::run(Continuation& then) {
  // An empty continuation is not counted, just as LoadAndShowInterstitial does not count it, so
  // continuationsAsked_ and continuationsRun_ can be compared.
  if (!then) return;
  ++continuationsRun_;
  then.run();
}

// The request flag is cleared before the continuation runs, so one that asks for another
// interstitial is not refused. The loading cover goes last, after the continuation has done its
// work.
void AdsManager::finish(Continuation& then) {
  interstitialRequest_ = false;
  run(then);
  if (LoadingAdPanel) LoadingAdPanel->setActive(false);
}

// Parks the continuation in then_ until the ad has closed, and lets new requests in again. The old
// one is moved out before it runs, so then_ is free when the new one is stored.
void AdsManager::waitForClose(Continuation then) {
  interstitialRequest_ = false;
  // A continuation still waiting is run, never dropped: each runs once.
  Continuation waiting = std::move(then_);
  run(waiting);
  then_ = std::move(then);
}

// Locations count from 1; one of 0 or below is as wrong as one beyond the list.
bool AdsManager::locationSwitchedOff(int location) {
  // While testing, or with an empty list, no location is off. With the list {"1", "0"}, location 2
  // reads index 1 and is off, location 1 is on, and location 3 is logged and treated as off.
  if (isTesting || noOfAdLocations.empty()) return false;
  if (location < 1 || location > int(noOfAdLocations.size())) {
    CrashLyticsLog("DEV ISSUE:- ARRAY OUT OF BOUNDS ERROR WHILE CALLING INTERSTITIAL");
    return true;
  }
  return noOfAdLocations[size_t(location - 1)] == "0";
}

// Without an ads manager the continuation runs at once, so the caller's flow goes on as if the ad
// were over.
void showInterstitial(const AdLocation& at, Continuation then) {
  constexpr float kLoadingTime = 4, kWaitTime = 0.1f;
  if (auto* a = ads()) a->LoadAndShowInterstitial(at.customLoading, at.number, kLoadingTime, std::move(then), kWaitTime);
  else then.run();
}

void AdsManager::LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime,
                                         Continuation then, float waitTime) {
  if (then) ++continuationsAsked_;
  if (interstitialRequest_) {
    // Refused while another request runs: no ad, but its continuation still
    // runs once, so no caller waits for ever.
    run(then);
    return;
  }
  // Set before the sequence starts, so a second call made during its first wait is already
  // refused.
  interstitialRequest_ = true;
  startSequence(interstitialRequest(hasCustomLoading, noOfLocation, loadingTime, std::move(then), waitTime));
}

Task AdsManager::interstitialRequest(bool custom, int location, float loadingTime, Continuation then, float waitTime) {
  // The clamp comes first so that a switched-off location waits the same
  // bounded time as every other path.
  if (loadingTime > 6) loadingTime = 6;
  // A time of 10 has become 6 by now, and 0 or less becomes 4, so the halves waited for below are
  // always above zero.
  if (loadingTime <= 0) loadingTime = 4;
  if (locationSwitchedOff(location)) {
    if (custom) co_await wait(loadingTime);
    finish(then);
    co_return;
  }
  co_await waitReal(waitTime);
  if (!CheckNetworkAvailablity() || !sdkStarted_) {
    interstitialRequest_ = false;
    if (custom) co_await wait(loadingTime);
    finish(then);
    co_return;
  }
  // The ad on screen is no ad to show again.
  auto ready = [this] { return interstitial().loaded() && !interstitial().onScreen(); };
  // Without a custom loading screen nothing covers a wait for an ad, so one that is not ready now
  // is skipped and the continuation runs straight away.
  if (!custom) {
    if (!ready()) {
      finish(then);
      co_return;
    }
    if (LoadingAdPanel) LoadingAdPanel->setActive(true);
    co_await waitReal(0.5);
    // The continuation is parked before the ad is asked for, so it is already in place whenever
    // the close is reported.
    waitForClose(std::move(then));
    ShowInterstitial();
    co_return;
  }
  // Readiness is looked at once, halfway through; an ad that loads in the second half is not shown
  // by this request. With a loading time of 4 the waits are 2 s, 0.5 s under the cover if an ad is
  // ready, and 2 s more. Here the continuation follows the clock and is not parked for the ad's
  // close.
  co_await waitReal(loadingTime * 0.5);
  if (ready()) {
    if (LoadingAdPanel) LoadingAdPanel->setActive(true);
    co_await waitReal(0.5);
    ShowInterstitial();
  }
  co_await waitReal(loadingTime * 0.5);
  finish(then);
}

// ---- banner and medium rectangle wishes ----

void AdsManager::ShowBanner() {
  // The wish is recorded even when nothing is loaded, and the backing image stays hidden until
  // there is a banner to put on it.
  banner().want(true);
  if (!banner().loaded()) return;
  if (show_black_image && BannerBackImage) BannerBackImage->setActive(true);
  if (!applovin_banner_id.empty()) network().showView(sdk::AdFormat::Banner, applovin_banner_id);
}

void AdsManager::HideBanner() {
  banner().want(false);
  if (BannerBackImage) BannerBackImage->setActive(false);
  if (banner().started() && !applovin_banner_id.empty()) network().hideView(sdk::AdFormat::Banner, applovin_banner_id);
}

void AdsManager::ShowMREC() {
  mrec().want(true);
  if (mrec().loaded()) {
    if (!applovin_mrec_id.empty()) network().showView(sdk::AdFormat::MRec, applovin_mrec_id);
  } else {
    // Unlike ShowBanner, a wish for a medium rectangle that is not loaded also asks for a load.
    LoadMREC();
  }
}

void AdsManager::HideMREC() {
  mrec().want(false);
  if (mrec().started() && !applovin_mrec_id.empty()) network().hideView(sdk::AdFormat::MRec, applovin_mrec_id);
}

// ---- rewarded requests ----

void AdsManager::FetchAndCheckRewardedAd(const std::string& rewardID) {
  // Kept because the ad ends long after this call, when the id is no longer at hand.
  rewardId_ = rewardID;
  if (!CheckNetworkAvailablity() || !rewarded().started()) {
    NoAdHidePanel();
    PermitToShowAppOpen();
    return;
  }
  rewarded().want(true);
  if (LoadingAdPanel) LoadingAdPanel->setActive(true);
  if (rewarded().loaded()) {
    showRewarded();
    return;
  }
  // Read before the load call, which may itself change the loading state.
  bool pending = rewarded().loading();
  LoadApplovinRewardedAd();
  // A load already on its way has its own answer time; this request gets one
  // too, so the loading cover never outlives an SDK that does not answer.
  if (pending) later(6, &AdsManager::StopShowingRewardedAd);
}

void AdsManager::NoAdHidePanel() { startSequence(noAdFeedback()); }

Task AdsManager::noAdFeedback() {
  if (LoadingAdPanel) LoadingAdPanel->setActive(false);
  if (NoAdAvailablePanel) NoAdAvailablePanel->setActive(true);
  co_await waitReal(1.5);
  if (NoAdAvailablePanel) NoAdAvailablePanel->setActive(false);
}

void AdsManager::GetReward(const std::string& id) {
  auto& t = rewards();
  auto it = t.find(id);
  // A controller whose scene has gone gets nothing, and no pop-up claims it did.
  if (it != t.end() && (!it->second.live || it->second.live())) {
    if (it->second.action) it->second.action();
    if (PopUpManager::instance) {
      if (it->second.popUp == RewardPopUp::AutoFill) PopUpManager::instance->OpenPopUp_AutoFill();
      else PopUpManager::instance->OpenPopUp_Skip();
    }
  }
  // Saved whatever the lookup found, so what an action wrote to the prefs is stored at once.
  prefs().save();
}

// ---- app-open on game start, pages, review ----

void AdsManager::ShowAppOpenAdOnGameStart() {
  ++appOpenRequests;
  if (!appOpenAllowed_ || !appOpen().started() || !CheckNetworkAvailablity()) return;
  startSequence(appOpenOnGameStart());
}

Task AdsManager::appOpenOnGameStart() {
  co_await wait(1);
  // An ad still not loaded after the second is given up without recording a wish, so this request
  // cannot make one appear later in play.
  if (!appOpen().loaded()) co_return;
  appOpen().want(true);
  if (LoadingAdPanel) LoadingAdPanel->setActive(true);
  showAppOpen();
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
  // Reached when the store has no row or no address for the page. The flag keeps repeated taps
  // from stacking notices, where the first to end would hide the panel under the others.
  if (!noticeShowing_) startSequence(notice());
  CheckNetworkAvailablity();
}

Task AdsManager::notice() {
  noticeShowing_ = true;
  if (noInternetNotification) noInternetNotification->setActive(true);
  co_await waitReal(2.8);
  if (noInternetNotification) noInternetNotification->setActive(false);
  noticeShowing_ = false;
}

void AdsManager::RequestReview() { ++reviewRequests; }

}  // namespace bank

using namespace bank;

BANK_COMPONENT(AdsManager) {
  t.field("LoadingAdPanel", &AdsManager::LoadingAdPanel)
      .field("NoAdAvailablePanel", &AdsManager::NoAdAvailablePanel)
      .field("BannerBackImage", &AdsManager::BannerBackImage)
      .field("noInternetNotification", &AdsManager::noInternetNotification)
      .field("FRC", &AdsManager::FRC, Optional)  // without it the settings are never fetched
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
      .op("MoreGames", &AdsManager::MoreGames)
      .op("RequestReview", &AdsManager::RequestReview);
}
