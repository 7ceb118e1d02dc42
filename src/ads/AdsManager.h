#pragma once
// The one ad and analytics service every scene calls: interstitials at
// numbered ad locations with a continuation that runs exactly once, banners
// and medium rectangles, rewarded ads with reward ids, analytics events, and
// the rate-us, privacy and more-games pages. Each format's state is an
// AdFormatState of its own; what callers may see of it, they read through
// the queries below.
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdFormatState.h"
#include "ads/Publishers.h"
#include "engine/Engine.h"
#include "game/AdLocations.h"
#include "sdk/PhoneSdk.h"

namespace bank {

// What a caller of an interstitial asks to run after it (`then`): a call
// with no arguments, possibly empty. It cannot be copied, and running it
// empties it, so whichever way a request ends it runs once.
class Continuation {
 public:
  Continuation() = default;
  Continuation(std::nullptr_t) {}
  template <class F>
    requires std::is_invocable_v<F&> && (!std::is_same_v<std::decay_t<F>, Continuation>)
  Continuation(F fn) : fn_(std::move(fn)) {}
  Continuation(Continuation&& o) noexcept : fn_(std::exchange(o.fn_, nullptr)) {}
  Continuation& operator=(Continuation&& o) noexcept {
    fn_ = std::exchange(o.fn_, nullptr);
    return *this;
  }
  Continuation(const Continuation&) = delete;
  Continuation& operator=(const Continuation&) = delete;
  explicit operator bool() const { return bool(fn_); }
  void run() {
    auto fn = std::move(fn_);
    fn_ = nullptr;
    if (fn) fn();
  }

 private:
  std::function<void()> fn_;
};

// A continuation on a controller's operation: skipped when the controller's
// scene is gone by the time it runs.
template <class T>
Continuation continuation(T* self, void (T::*fn)()) {
  Ref<T> r(self);
  return [r, fn] {
    if (r) (r.get()->*fn)();
  };
}

enum class RewardPopUp { AutoFill, Skip };

// What a granted reward does; each scene folder registers the actions of
// its own reward ids. The form with a controller's `instance` skips the
// action and its pop-up when that controller's scene is gone; the store is
// flushed either way. A registration that ends (a test's) puts back the
// action it replaced.
class RewardRegistration {
 public:
  RewardRegistration(const std::string& id, std::function<void()> action);
  template <class T>
  RewardRegistration(const std::string& id, ClassRef<T>& controller, void (T::*fn)())
      : RewardRegistration(
            id, [&controller, fn] { (controller.get()->*fn)(); }, [&controller] { return bool(controller); }) {}
  ~RewardRegistration();
  RewardRegistration(const RewardRegistration&) = delete;
  RewardRegistration& operator=(const RewardRegistration&) = delete;

 private:
  RewardRegistration(const std::string& id, std::function<void()> action, std::function<bool()> live);
  std::string id_;
  std::function<void()> previousAction_;
  std::function<bool()> previousLive_;
};

class FirebaseRC;

enum class TimeFrame { Hours, Minutes, Seconds };

class AdsManager : public Component {
 public:
  static inline ClassRef<AdsManager> instance;

  // Scene data.
  Obj LoadingAdPanel, NoAdAvailablePanel, BannerBackImage, noInternetNotification;
  Ref<FirebaseRC> FRC;
  bool isDebugging = false;
  bool isTesting = false;
  int deviceOrientation = 3;  // 1 portrait, 3 landscape: sizes the banner strip

  // Analytics start-up.
  bool IsFirebaseInitialize = false;
  std::string app;  // the analytics service's default app instance

  // The ad-pause window.
  int time = 24;
  TimeFrame selectTimeFrame = TimeFrame::Hours;

  // Remote settings (their values until a set is accepted).
  std::string applovin_banner_id, applovin_mrec_id, applovin_interstitial_id, applovin_rewarded_id,
      applovin_appopen_id;
  bool show_banner_ad = true, show_mrec_ad = false, show_interstitial_ad = true, show_rewarded_ad = false,
       show_appopen_ad = true;
  float banner_ad_retry_delay = 120, banner_retry_delay_attempt_times = 3, interstitialRetryDelay = 120,
        rewardedRetryDelay = 120;
  bool stopRequestingBannerAfterNofill = false, stopRequestingInterstitialAfterNofill = false,
       stopRequestingRewardedAfterNofill = false, stopRequestingAppopenAfterNofill = false,
       stopRequestingMrecAfterNofill = false;
  bool requestInterstitialOnInitialize = true, requestRewardedOnInitialize = true;
  bool sendInterstitialRequestAfterShowingAd = true, sendRewardedRequestAfterShowingAd = true;
  bool usingAdaptiveBanner = false;
  bool show_black_image = true;
  std::string banner_position;
  std::string adLocations;
  std::vector<std::string> noOfAdLocations;
  std::string store_name;

  // What callers see.
  const AdFormatState& state(sdk::AdFormat f) const { return formats_[size_t(f)]; }
  bool bannerWanted() const { return banner().wanted(); }
  bool mrecWanted() const { return mrec().wanted(); }
  // An interstitial request is being served: another is refused.
  bool interstitialRequestRunning() const { return interstitialRequest_; }
  // A continuation waits for the interstitial on screen to close.
  bool continuationWaiting() const { return bool(then_); }
  // The interstitial requests that came with a continuation, and those
  // continuations run: each runs once, so the two meet whenever no request
  // is pending.
  int continuationsAsked() const { return continuationsAsked_; }
  int continuationsRun() const { return continuationsRun_; }
  // The reward id of the last rewarded request.
  const std::string& rewardRequested() const { return rewardId_; }
  // App-open ads may show (cleared while another full-screen ad loads or shows).
  bool appOpenAllowed() const { return appOpenAllowed_; }
  // The remote settings have been accepted; the SDK's start is asked for.
  bool settingsAccepted() const { return settingsAccepted_; }
  bool sdkStarted() const { return sdkStarted_; }

  // Operations of the game.
  void LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime, Continuation then,
                               float waitTime);
  void ShowBanner();
  void HideBanner();
  void ShowMREC();
  void HideMREC();
  void FetchAndCheckRewardedAd(const std::string& rewardID);
  void FirebaseLogEvent(const std::string& name);
  void FirebaseLogEventInGame(const std::string& name, const std::string& param, const std::string& value);
  void FirebaseLogEventInGame(const std::string& name);
  void ShowAppOpenAdOnGameStart();
  void RateUs();
  void PrivacyPolicy();
  void MoreGames();
  void CrashLyticsLog(const std::string& message);
  // The in-app review flow the level-complete scene asks for.
  void RequestReview();
  int reviewRequests = 0;
  int appOpenRequests = 0;  // calls of ShowAppOpenAdOnGameStart

  // Start-up and remote settings.
  void AnalyticsInitialize();
  bool CheckNetworkAvailablity();
  void InitializeAdsThroughFirebase();
  void UpdatedFirebaseKeys();
  // A remote set has been accepted: its keys applied and the SDK started.
  void acceptSettings();
  void SetBannerPosition(const std::string& position);

  // The formats' start; each passes the gate first.
  void InitializeBannerAds();
  void InitializeMrecAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeAppOpenAds();
  // The reward of the last rewarded request, reported as earned; or of `id`.
  void GetReward() { GetReward(rewardId_); }
  void GetReward(const std::string& id);

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // What the formats do between the requests and the SDK's answers.
  void LoadBanner();
  void LoadMREC();
  void LoadInterstitial();
  void ShowInterstitial();
  void LoadApplovinRewardedAd();
  void StopShowingRewardedAd();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void StopShowingAppOpenAd();
  void PermitToShowAppOpen();
  void NoAdHidePanel();

  AdFormatState& own(sdk::AdFormat f) { return formats_[size_t(f)]; }
  AdFormatState& banner() { return own(sdk::AdFormat::Banner); }
  AdFormatState& mrec() { return own(sdk::AdFormat::MRec); }
  AdFormatState& interstitial() { return own(sdk::AdFormat::Interstitial); }
  AdFormatState& rewarded() { return own(sdk::AdFormat::Rewarded); }
  AdFormatState& appOpen() { return own(sdk::AdFormat::AppOpen); }
  const AdFormatState& banner() const { return state(sdk::AdFormat::Banner); }
  const AdFormatState& mrec() const { return state(sdk::AdFormat::MRec); }
  bool passGate(sdk::AdFormat f, bool switchedOn, void (AdsManager::*retry)());
  bool adPauseWindowOpen() const;
  void later(double realSeconds, void (AdsManager::*fn)());
  void sizeBannerStrip();
  void placeBannerStrip();
  Vec2 stripPlacedIn_{0, 0};  // the visible canvas the banner strip was placed in
  void subscribe(sdk::AdFormat f);
  void onSdkInitialized();
  void onLoaded(sdk::AdFormat f);
  void onLoadFailed(sdk::AdFormat f, const sdk::AdError& e);
  void onHidden(sdk::AdFormat f);
  void onDisplayFailed(sdk::AdFormat f);
  void onClicked(sdk::AdFormat f);
  void onRevenuePaid(const sdk::AdInfo& info);
  void onApplicationPaused(bool paused);
  void showRewarded();
  void showRewardedNow();
  void showInterstitialNow();
  void showAppOpen();
  void showAppOpenNow();
  void allowAppOpen();
  void restoreAfterAppOpen();
  void interstitialClosed(bool loadNext);
  Task interstitialRequest(bool custom, int location, float loadingTime, Continuation then, float waitTime);
  Task noAdFeedback();
  Task notice();
  Task appOpenOnGameStart();
  void finish(Continuation& then);
  void waitForClose(Continuation then);
  void run(Continuation& then);
  bool locationSwitchedOff(int location);
  void openPage(bool privacy);
  void loadPageTable();
  sdk::AdMediation& network() { return phoneSdk().ads(); }

  std::map<std::string, PublisherPages> pages_;  // by the remote "store_name" code
  std::vector<std::function<void()>> unsubscribers_;  // one per SDK event listened to
  int pausedToken_ = 0;

  AdFormatState formats_[sdk::kAdFormats];
  bool sdkStarted_ = false;
  bool settingsAccepted_ = false;
  bool interstitialRequest_ = false;
  Continuation then_;  // waits for the interstitial on screen to close
  int continuationsAsked_ = 0, continuationsRun_ = 0;
  std::string rewardId_;
  bool appOpenAllowed_ = true;
  sdk::BannerPosition bannerPosition_ = sdk::BannerPosition::TopLeft;
  bool noticeShowing_ = false;
};

// The ad service while it is alive, else null.
inline AdsManager* ads() { return AdsManager::instance.live(); }

// The one call for an interstitial at a place of the game: the ad, its
// continuation after it (or at once without one). With no ad service the
// continuation runs at once.
void showInterstitial(const AdLocation& at, Continuation then = {});

}  // namespace bank
