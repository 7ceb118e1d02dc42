#pragma once
// The one ad and analytics service every scene calls: interstitials at
// numbered ad locations with a continuation that runs exactly once, banners
// and medium rectangles, rewarded ads with reward ids, analytics events, and
// the rate-us, privacy and more-games pages.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Engine.h"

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

class AdsManager : public Component {
 public:
  static inline ClassRef<AdsManager> instance;

  // Editor data.
  Obj LoadingAdPanel, NoAdAvailablePanel, BannerBackImage, noInternetNotification;
  bool isDebugging = false;
  bool isTesting = false;
  int deviceOrientation = 3;

  // What callers see.
  std::string sName;
  Continuation callbackForLaterUse;
  bool canCallCallback = false;
  bool interstitialLoadingAndShowingCalled = false;
  bool isBannerShowing = false;
  bool isMrecShowing = false;

  // Run state of the start-up and the formats.
  bool IsFirebaseInitialize = false;
  bool isAdsInitialized = false;
  bool haveFetchedValues = false;
  bool isBannerInitialized = false, isMrecInitialize = false, isInterstitialInitialized = false,
       isRewardedInitialized = false, isAppOpenAdInitialized = false;
  bool isInterstitialLoaded = false, isRewardedAdLoaded = false, isAppOpenAdLoaded = false, isBannerLoaded = false,
       isMrecLoaded = false;
  bool allowToShowAppOpen = true;
  bool showingNotification = false;

  // Remote settings (their values until a set is accepted).
  std::string applovin_banner_id, applovin_mrec_id, applovin_interstitial_id, applovin_rewarded_id,
      applovin_appopen_id;
  bool show_banner_ad = true, show_mrec_ad = false, show_interstitial_ad = true, show_rewarded_ad = false,
       show_appopen_ad = true;
  std::string adLocations;
  std::vector<std::string> noOfAdLocations;
  std::string store_name;
  std::string banner_position;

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
  void InitializeAdsThroughFirebase();
  void UpdatedFirebaseKeys();
  void CrashLyticsLog(const std::string& message);
  bool CheckNetworkAvailablity();
  void AnalyticsInitialize();
  // The reward reported as earned for `sName`.
  void GetReward();

  void awake() override;
  void start() override;
  void onDestroy() override;

  // The in-app review flow the level-complete scene asks for.
  void RequestReview();
  int reviewRequests = 0;
  int appOpenRequests = 0;  // calls of ShowAppOpenAdOnGameStart

 private:
  Task interstitialRequest(bool custom, int location, float loadingTime, Continuation cb, float waitTime);
  Task noAdFeedback();
  Task notice();
  void finish(const Continuation& cb);
  bool locationSwitchedOff(int location);
  void openPage(bool privacy);
  void loadPageTable();

  struct PageRow {
    std::string moreGames, privacy;
  };
  std::map<std::string, PageRow> pages_;
};

}  // namespace bank
