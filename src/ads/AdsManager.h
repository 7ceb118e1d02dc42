#pragma once
// The one ad and analytics service every scene calls: interstitials at
// numbered ad locations with a continuation that runs exactly once, banners
// and medium rectangles, rewarded ads with reward ids, analytics events, and
// the rate-us, privacy and more-games pages.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ads/Publishers.h"
#include "engine/Engine.h"
#include "game/AdLocations.h"
#include "sdk/PhoneSdk.h"

namespace bank {

using Continuation = std::function<void()>;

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

  // What callers see.
  std::string sName;
  Continuation callbackForLaterUse;
  bool canCallCallback = false;
  bool interstitialLoadingAndShowingCalled = false;
  bool isBannerShowing = false;
  bool isMrecShowing = false;
  // Interstitial requests that came with a continuation, and those
  // continuations run: each runs once, so the two meet whenever no request
  // is pending.
  int continuationsAsked = 0, continuationsRun = 0;

  // Analytics start-up.
  bool IsFirebaseInitialize = false;
  std::string app;  // the analytics service's default app instance

  // Run state of the ad SDK and the formats.
  bool isAdsInitialized = false;
  bool haveFetchedValues = false;
  bool isBannerInitialized = false, isMrecInitialize = false, isInterstitialInitialized = false,
       isRewardedInitialized = false, isAppOpenAdInitialized = false;
  bool isBannerAllowedToLoadAd = true, isMrecAllowedToLoadAd = true, isInterstitialAllowedToLoadAd = true,
       isRewardedAllowedToLoad = true, isAppOpenAdAllowedToLoad = true;
  bool isBannerLoaded = false, isMrecLoaded = false, isInterstitialLoaded = false, isRewardedAdLoaded = false,
       isAppOpenAdLoaded = false;
  int bannerInitializeCheckerMultiplier = 0, mrecInitializeCheckerMultiplier = 0,
      interstitialInitializeCheckerMultiplier = 0, rewardedInitializeCheckerMultiplier = 0,
      appopenadInitializeCheckerMultiplier = 0;
  int bannerInitializationRecall = 5, mrecInitializationRecall = 5, interstitialInitializationRecall = 5,
      rewardedInitializationRecall = 5, appopenadInitializationRecall = 5;
  int bannerRetryAttempt = 0;
  bool showingRewarded = false, isInsideRewardedFetchAndCheck = false;
  bool allowToShowAppOpen = true, showingAppOpenAd = false;
  bool bannerHiddenForAppOpenAd = false, mrecHiddenForAppOpenAd = false;
  sdk::BannerPosition currentBannerPosition = sdk::BannerPosition::TopLeft;
  bool showingNotification = false;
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

  // Operations of the game.
  void LoadAndShowInterstitial(bool hasCustomLoading, int noOfLocation, float loadingTime, Continuation callBack,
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
  void SetBannerPosition(const std::string& position);

  // The formats; each initialisation passes the gate first.
  void InitializeBannerAds();
  void InitializeMrecAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeAppOpenAds();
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
  // The reward reported as earned for `sName`.
  void GetReward();

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  struct Gate {
    bool* show;
    int* multiplier;
    int* recall;
  };
  bool passGate(Gate g, void (AdsManager::*retry)());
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
  Task interstitialRequest(bool custom, int location, float loadingTime, Continuation cb, float waitTime);
  Task noAdFeedback();
  Task notice();
  Task appOpenOnGameStart();
  void finish(const Continuation& cb);
  Continuation once(Continuation cb);
  void registerContinuation(Continuation cb);
  bool locationSwitchedOff(int location);
  void openPage(bool privacy);
  void loadPageTable();
  sdk::AdMediation& network() { return phoneSdk().ads(); }

  std::map<std::string, PublisherPages> pages_;  // by the remote "store_name" code
  std::vector<std::function<void()>> unsubscribers_;  // one per SDK event listened to
  int pausedToken_ = 0;
  bool interstitialOnScreen_ = false, appOpenOnScreen_ = false;
};

// The ad service while it is alive, else null.
inline AdsManager* ads() { return AdsManager::instance.live(); }

// The one call for an interstitial at a place of the game: the ad, its
// continuation after it (or at once without one). With no ad service the
// continuation runs at once.
void showInterstitial(const AdLocation& at, Continuation then = {});

}  // namespace bank
