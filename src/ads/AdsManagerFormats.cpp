// The ad service's side of the ad SDK: its start, the initialisation gate
// shared by the five formats, and how each format loads, shows, retries and
// reports.
#include <charconv>

#include "ads/AdsManager.h"
#include "engine/UI.h"
#include "game/GameKeys.h"
#include "platform/Log.h"

namespace bank {

using sdk::AdFormat;

namespace {

// The coroutine keeps a plain pointer across the wait, so it must not outlive the service that
// started it. The wait counts real seconds.
Task delayedCall(double seconds, AdsManager* self, void (AdsManager::*fn)()) {
  co_await waitReal(seconds);
  (self->*fn)();
}

// A whole number of seconds, or nothing.
bool wholeNumber(const std::string& text, int64_t& out) {
  // from_chars takes no leading space or plus sign and reports a number too big for 64 bits
  // through ec. Comparing end with the end of the text rejects a partial match: "120" passes,
  // "120s" does not.
  if (text.empty()) return false;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// A retry or reload delay from the remote settings: never so short that a
// format is asked for every frame.
double retryDelay(float seconds) { return seconds > 0 ? seconds : 1; }

}  // namespace

// No handle is kept, so a queued call cannot be withdrawn from here. The load methods therefore
// check their format's state again when they run.
void AdsManager::later(double realSeconds, void (AdsManager::*fn)()) {
  startSequence(delayedCall(realSeconds, this, fn));
}

// ---- start ----

void AdsManager::InitializeAdsThroughFirebase() {
  if (sdkStarted_) return;
  // Set before the SDK is asked, so a second call leaves at the test above and neither subscribes
  // nor initializes twice.
  sdkStarted_ = true;
  Ref<AdsManager> self(this);
  // Subscribing comes before initialize(), so an answer given inside that call is not missed. The
  // Ref makes the handler do nothing once the service is gone.
  int token = network().initialized.subscribe([self] {
    if (self) self->onSdkInitialized();
  });
  unsubscribers_.push_back([token] { phoneSdk().ads().initialized.unsubscribe(token); });
  network().initialize();
}

// Spreads the five starts over two seconds. The delays decide the order, not the lines: banner,
// interstitial, app-open, medium rectangle, rewarded.
void AdsManager::onSdkInitialized() {
  later(2, &AdsManager::InitializeRewardedAds);
  later(0.5, &AdsManager::InitializeInterstitialAds);
  later(0.1, &AdsManager::InitializeBannerAds);
  later(1.5, &AdsManager::InitializeMrecAds);
  later(1, &AdsManager::InitializeAppOpenAds);
}

void AdsManager::acceptSettings() {
  // The keys go first because the formats' starts read what they set: createBanner, for one, is
  // given bannerPosition_.
  UpdatedFirebaseKeys();
  InitializeAdsThroughFirebase();
  settingsAccepted_ = true;
}

void AdsManager::UpdatedFirebaseKeys() {
  SetBannerPosition(banner_position);
  // Splits the text at underscores and keeps empty pieces: "1_0_1" gives three entries, "1__1"
  // gives "1", "" and "1". The list is rebuilt from nothing, so applying a second set does not
  // append to the first.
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
  // The last piece has no underscore after it, so it is added here. The list thus has at least one
  // entry, an empty one when the text is empty.
  noOfAdLocations.push_back(cur);
}

// ---- the gate ----

bool AdsManager::passGate(AdFormat f, bool switchedOn, void (AdsManager::*retry)()) {
  double againIn = 0;
  switch (own(f).tryStart(network().isInitialized(), switchedOn, againIn)) {
    case AdFormatState::Try::Never: return false;
    case AdFormatState::Try::Later: later(againIn, retry); return false;
    case AdFormatState::Try::Go: break;
  }
  // A refusal by the pause window or by the network queues no retry, unlike Later above, so the
  // format stays unstarted unless its Initialize method is called again.
  if (!adPauseWindowOpen()) return false;
  return CheckNetworkAvailablity();
}

// "LastTime" that is not a whole number counts as absent.
bool AdsManager::adPauseWindowOpen() const {
  int64_t stored = 0;
  if (!prefs().hasKey(keys::LastTime) || !wholeNumber(prefs().getString(keys::LastTime), stored)) return true;
  int64_t now = engine().device().unixTime();
  switch (selectTimeFrame) {
    // Whole clock hours are compared, not elapsed time. With time = 24 and a stored value of
    // 363599 (hour 100), the window opens at hour 124, second 446400, which is 82801 seconds
    // later.
    case TimeFrame::Hours: return now / 3600 >= stored / 3600 + time;
    // Whole minutes again, but the sum must be passed, not just reached: stored in minute 10 with
    // time = 24, the window opens in minute 35.
    case TimeFrame::Minutes: return stored / 60 + time < now / 60;
    case TimeFrame::Seconds: return stored + time < now;
  }
  return true;
}

// ---- events ----

void AdsManager::subscribe(AdFormat f) {
  auto& ev = network().events(f);
  Ref<AdsManager> self(this);
  int a = ev.loaded.subscribe([self, f](const std::string&, const sdk::AdInfo&) {
    if (self) self->onLoaded(f);
  });
  int b = ev.loadFailed.subscribe([self, f](const std::string&, const sdk::AdError& e) {
    if (self) self->onLoadFailed(f, e);
  });
  int c = ev.clicked.subscribe([self, f](const std::string&, const sdk::AdInfo&) {
    if (self) self->onClicked(f);
  });
  int d = ev.revenuePaid.subscribe([self](const std::string&, const sdk::AdInfo& info) {
    if (self) self->onRevenuePaid(info);
  });
  int e = ev.hidden.subscribe([self, f](const std::string&, const sdk::AdInfo&) {
    if (self) self->onHidden(f);
  });
  int g = ev.displayFailed.subscribe([self, f](const std::string&, const sdk::AdError&, const sdk::AdInfo&) {
    if (self) self->onDisplayFailed(f);
  });
  // The event's own arguments are not used: the reward granted is that of rewardId_, the last
  // rewarded request.
  int h = ev.rewardReceived.subscribe([self](const std::string&, const sdk::AdInfo&) {
    if (self) self->GetReward();
  });
  // One entry undoes all seven subscriptions. It holds only the format and the tokens and looks
  // the events up again when run, so it does not depend on this object.
  unsubscribers_.push_back([f, a, b, c, d, e, g, h] {
    auto& ev = phoneSdk().ads().events(f);
    ev.loaded.unsubscribe(a);
    ev.loadFailed.unsubscribe(b);
    ev.clicked.unsubscribe(c);
    ev.revenuePaid.unsubscribe(d);
    ev.hidden.unsubscribe(e);
    ev.displayFailed.unsubscribe(g);
    ev.rewardReceived.unsubscribe(h);
  });
}

void AdsManager::onClicked(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: FirebaseLogEventInGame("ad_banner_clicked"); break;
    case AdFormat::MRec: FirebaseLogEventInGame("ad_mrec_clicked"); break;
    case AdFormat::Interstitial: FirebaseLogEventInGame("ad_interstitial_clicked"); break;
    case AdFormat::Rewarded: FirebaseLogEventInGame("ad_rewarded_clicked"); break;
    case AdFormat::AppOpen: FirebaseLogEventInGame("ad_appopenclicked"); break;
  }
}

void AdsManager::onRevenuePaid(const sdk::AdInfo& info) {
  // An ordered_json keeps the keys in the order they are added here.
  nlohmann::ordered_json p;
  p["ad_platform"] = network().platformName();
  p["ad_source"] = info.networkName;
  p["ad_unit_name"] = info.adUnitId;
  p["ad_format"] = info.format;
  p["value"] = info.revenue;
  p["currency"] = "USD";
  engine().analytics().logEvent(engine().realTime(), "ad_impression", p);
}

void AdsManager::onLoaded(AdFormat f) {
  switch (f) {
    case AdFormat::Banner:
      banner().loadAnswered(true);
      if (show_black_image && BannerBackImage) BannerBackImage->setActive(true);
      network().showView(AdFormat::Banner, applovin_banner_id);
      // The load may have been overtaken by a hide. The view is shown first and then hidden again
      // through HideBanner, so an unwanted banner does not stay up.
      if (!banner().wanted()) HideBanner();
      break;
    case AdFormat::MRec:
      mrec().loadAnswered(true);
      network().showView(AdFormat::MRec, applovin_mrec_id);
      if (!mrec().wanted()) HideMREC();
      break;
    case AdFormat::Interstitial: interstitial().loadAnswered(true); break;
    case AdFormat::Rewarded:
      rewarded().loadAnswered(true);
      // A rewarded ad shows itself on loading only while a player waits for it; one loaded ahead
      // of time is just recorded as loaded.
      if (rewarded().wanted()) showRewarded();
      break;
    case AdFormat::AppOpen:
      appOpen().loadAnswered(true);
      if (appOpen().wanted()) showAppOpen();
      break;
  }
}

void AdsManager::onLoadFailed(AdFormat f, const sdk::AdError& e) {
  switch (f) {
    case AdFormat::Banner:
      banner().loadAnswered(false);
      if (banner().retryAllowed(banner_retry_delay_attempt_times)) {
        // No-fill ends the retries when the remote setting says so; other errors still retry while
        // attempts remain.
        if (e.code == sdk::kNoFill && stopRequestingBannerAfterNofill) return;
        later(retryDelay(banner_ad_retry_delay), &AdsManager::LoadBanner);
      }
      break;
    case AdFormat::MRec: mrec().loadAnswered(false); break;
    case AdFormat::Interstitial: interstitial().loadAnswered(false); break;
    case AdFormat::Rewarded:
      rewarded().loadAnswered(false);
      // Only a player who asked hears that there is none, and only once.
      if (rewarded().wanted()) {
        // Cleared before the notice, so the StopShowingRewardedAd call still queued by the load
        // finds nobody waiting and does not give the notice again.
        rewarded().want(false);
        NoAdHidePanel();
      }
      break;
    case AdFormat::AppOpen:
      appOpen().loadAnswered(false);
      if (LoadingAdPanel) LoadingAdPanel->setActive(false);
      appOpen().want(false);
      break;
  }
}

void AdsManager::onHidden(AdFormat f) {
  switch (f) {
    // true asks for the next ad to be loaded after the delay; a display failure passes false and
    // queues no load.
    case AdFormat::Interstitial: interstitialClosed(true); break;
    case AdFormat::Rewarded:
      if (LoadingAdPanel) LoadingAdPanel->setActive(false);
      PermitToShowAppOpen();
      rewarded().closed();
      rewarded().usedUp();
      rewarded().want(false);
      // The delay is at least usable: a remote value of 0 or less becomes 1 second.
      if (sendRewardedRequestAfterShowingAd) later(retryDelay(rewardedRetryDelay), &AdsManager::LoadApplovinRewardedAd);
      break;
    case AdFormat::AppOpen:
      if (LoadingAdPanel) LoadingAdPanel->setActive(false);
      appOpen().want(false);
      appOpen().closed();
      appOpen().usedUp();
      // Brings back the banner and the rectangle that showAppOpenNow set aside; the
      // display-failure path does the same.
      restoreAfterAppOpen();
      PermitToShowAppOpen();
      break;
    default: break;
  }
}

void AdsManager::onDisplayFailed(AdFormat f) {
  switch (f) {
    case AdFormat::Interstitial: interstitialClosed(false); break;
    case AdFormat::Rewarded:
      PermitToShowAppOpen();
      rewarded().closed();
      rewarded().usedUp();
      rewarded().want(false);
      NoAdHidePanel();
      break;
    case AdFormat::AppOpen:
      restoreAfterAppOpen();
      PermitToShowAppOpen();
      if (LoadingAdPanel) LoadingAdPanel->setActive(false);
      appOpen().want(false);
      appOpen().closed();
      appOpen().usedUp();  // the next foreground return may load another
      break;
    default: break;
  }
}

// ---- banner ----

void AdsManager::SetBannerPosition(const std::string& position) {
  static const std::pair<const char*, sdk::BannerPosition> table[] = {
      {"top_left", sdk::BannerPosition::TopLeft},       {"top_center", sdk::BannerPosition::TopCenter},
      {"top_right", sdk::BannerPosition::TopRight},     {"bottom_left", sdk::BannerPosition::BottomLeft},
      {"bottom_center", sdk::BannerPosition::BottomCenter}, {"bottom_right", sdk::BannerPosition::BottomRight},
  };
  // A name that is not in the table changes nothing: the earlier position stays and the strip is
  // not moved.
  for (auto& [name, pos] : table) {
    if (position != name) continue;
    bannerPosition_ = pos;
    placeBannerStrip();
    return;
  }
}

// Across the full width, at the top or bottom edge of what the screen shows
// of the service's canvas.
void AdsManager::placeBannerStrip() {
  if (!BannerBackImage) return;
  auto* im = BannerBackImage->get<Image>();
  float h = im ? im->size.y : 0;
  Vec2 shown = engine().view().canvasExtent();
  // Remembered so that lateUpdate acts only when the visible canvas differs from this one.
  stripPlacedIn_ = shown;
  int p = int(bannerPosition_);
  // The tests rest on the numeric order of the SDK's enum: up to 2 is the top edge, from 6 the
  // bottom, and values between leave the strip where it is. With a canvas 1000 high and a strip of
  // 100, the top position is y = 450, which puts the strip's upper edge at 500.
  if (p <= 2) BannerBackImage->setLocalPosition({0, shown.y / 2 - h / 2, 0});
  else if (p >= 6) BannerBackImage->setLocalPosition({0, -shown.y / 2 + h / 2, 0});
}

void AdsManager::sizeBannerStrip() {
  if (!BannerBackImage) return;
  auto* im = BannerBackImage->get<Image>();
  if (!im) return;
  const Device& d = engine().device();
  // Banner height times density gives pixels; divided by the screen height it is a share of the
  // screen, which is then scaled to the canvas. A height of 50 at density 2 on a 1000-pixel screen
  // is 0.1, or 72 on a canvas 720 high, and 92 with the landscape margin. The max keeps a zero
  // screen height from dividing.
  float h = network().adaptiveBannerHeight(-1) * network().screenDensity() / std::max(1.0f, d.screenHeight) *
            engine().view().canvasExtent().y;
  float w = kCanvasMaxWidth;  // the full width of the widest view
  if (deviceOrientation == 1) im->size = {w, h + 40};
  else if (deviceOrientation == 3) im->size = {w, h + 20};
  else return;
  placeBannerStrip();
}

// The window changed shape: the strip keeps to its edge at the banner's size.
void AdsManager::lateUpdate() {
  if (!banner().started() || engine().view().canvasExtent() == stripPlacedIn_) return;
  sizeBannerStrip();
  // sizeBannerStrip returns without placing when the strip has no Image or the orientation is
  // neither 1 nor 3. Placing here still records the new canvas, so the work is not repeated every
  // frame.
  placeBannerStrip();
}

void AdsManager::InitializeBannerAds() {
  if (!passGate(AdFormat::Banner, show_banner_ad, &AdsManager::InitializeBannerAds)) return;
  const std::string& id = applovin_banner_id;
  // With an empty id no view is created, yet the format still counts as started; LoadBanner then
  // refuses to load.
  if (!id.empty()) {
    network().createBanner(id, bannerPosition_);
    if (usingAdaptiveBanner) network().setBannerExtraParameter(id, "adaptive_banner", "true");
  }
  sizeBannerStrip();
  banner().start();
  network().setExtraParameter("black_banner_background", "true");
  if (!id.empty()) network().setBannerBackgroundColor(id, Color{0, 0, 0, 1});
  // The handlers must be in place before the first load, or its answer could be missed.
  subscribe(AdFormat::Banner);
  LoadBanner();
}

void AdsManager::LoadBanner() {
  if (!banner().started() || banner().loading() || banner().loaded() || applovin_banner_id.empty()) return;
  // The request is recorded before the SDK call, so an answer arriving inside that call finds the
  // state already set. The other load methods keep this order too.
  banner().loadAsked();
  network().loadView(AdFormat::Banner, applovin_banner_id);
}

// ---- medium rectangle ----

void AdsManager::InitializeMrecAds() {
  if (!passGate(AdFormat::MRec, show_mrec_ad, &AdsManager::InitializeMrecAds)) return;
  // Only the view is created here; unlike the banner, no load is asked for.
  mrec().start();
  if (!applovin_mrec_id.empty()) network().createMRec(applovin_mrec_id, sdk::BannerPosition::BottomLeft);
  subscribe(AdFormat::MRec);
}

void AdsManager::LoadMREC() {
  if (!mrec().started() || mrec().loading() || mrec().loaded() || applovin_mrec_id.empty()) return;
  mrec().loadAsked();
  network().loadView(AdFormat::MRec, applovin_mrec_id);
}

// ---- interstitial ----

void AdsManager::InitializeInterstitialAds() {
  if (!passGate(AdFormat::Interstitial, show_interstitial_ad, &AdsManager::InitializeInterstitialAds)) return;
  interstitial().start();
  subscribe(AdFormat::Interstitial);
  if (requestInterstitialOnInitialize) LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  if (interstitial().loading() || !interstitial().started() || interstitial().loaded() ||
      applovin_interstitial_id.empty())
    return;
  interstitial().loadAsked();
  network().loadFullScreen(AdFormat::Interstitial, applovin_interstitial_id);
}

void AdsManager::ShowInterstitial() {
  if (LoadingAdPanel) LoadingAdPanel->setActive(true);
  if (!applovin_interstitial_id.empty() && network().isReady(AdFormat::Interstitial, applovin_interstitial_id)) {
    // Marked as shown before the short delay, while the ad itself is asked for in
    // showInterstitialNow.
    interstitial().shown();
    later(0.01, &AdsManager::showInterstitialNow);
    return;
  }
  // Loaded but refused: ends as a display failure, so a registered
  // continuation still runs once.
  interstitialClosed(false);
}

void AdsManager::showInterstitialNow() {
  // Keeps a return to the foreground during the ad from bringing up an app-open ad;
  // interstitialClosed lifts this after three seconds.
  appOpenAllowed_ = false;
  // Readiness is asked again because it may have changed during the delay. The failure ends in
  // interstitialClosed like any other, so the waiting continuation is not lost.
  if (!network().isReady(AdFormat::Interstitial, applovin_interstitial_id)) {
    interstitialClosed(false);
    return;
  }
  network().showFullScreen(AdFormat::Interstitial, applovin_interstitial_id);
}

void AdsManager::interstitialClosed(bool loadNext) {
  interstitial().leaving();
  // Moved out before it runs, so then_ is already empty if the continuation reaches back into the
  // service.
  Continuation then = std::move(then_);
  run(then);
  PermitToShowAppOpen();
  interstitial().usedUp();
  interstitial().left();
  // Cleared only after the continuation has run, so an interstitial asked for from inside it is
  // still refused as a second request.
  interstitialRequest_ = false;
  if (LoadingAdPanel) LoadingAdPanel->setActive(false);
  if (loadNext && sendInterstitialRequestAfterShowingAd) later(retryDelay(interstitialRetryDelay), &AdsManager::LoadInterstitial);
}

// ---- rewarded ----

void AdsManager::InitializeRewardedAds() {
  if (!passGate(AdFormat::Rewarded, show_rewarded_ad, &AdsManager::InitializeRewardedAds)) return;
  rewarded().start();
  subscribe(AdFormat::Rewarded);
  if (requestRewardedOnInitialize) LoadApplovinRewardedAd();
}

void AdsManager::LoadApplovinRewardedAd() {
  if (rewarded().loading() || !CheckNetworkAvailablity() || !rewarded().started() || rewarded().loaded()) return;
  appOpenAllowed_ = false;
  if (!applovin_rewarded_id.empty()) {
    rewarded().loadAsked();
    network().loadFullScreen(AdFormat::Rewarded, applovin_rewarded_id);
  }
  // Queued even when the id is empty and nothing was loaded, so a waiting player gets an answer
  // after six seconds either way.
  later(6, &AdsManager::StopShowingRewardedAd);
}

void AdsManager::showRewarded() { later(0.01, &AdsManager::showRewardedNow); }

void AdsManager::showRewardedNow() {
  appOpenAllowed_ = false;
  if (!applovin_rewarded_id.empty() && network().isReady(AdFormat::Rewarded, applovin_rewarded_id)) {
    rewarded().shown();
    network().showFullScreen(AdFormat::Rewarded, applovin_rewarded_id);
    return;
  }
  // Gone stale: used up, so the next request loads a fresh one.
  rewarded().usedUp();
  StopShowingRewardedAd();
}

// The answer time is over: a load that comes later no longer shows itself.
void AdsManager::StopShowingRewardedAd() {
  // Read before it is cleared, so the notice goes only to a player who was waiting, and a second
  // call does nothing visible.
  bool asked = rewarded().wanted();
  rewarded().want(false);
  if (asked) NoAdHidePanel();
}

// ---- app-open ----

void AdsManager::InitializeAppOpenAds() {
  if (!passGate(AdFormat::AppOpen, show_appopen_ad, &AdsManager::InitializeAppOpenAds)) return;
  appOpen().start();
  subscribe(AdFormat::AppOpen);
  // Until the stored flag is 1, a start only sets it and loads nothing; later starts load an ad at
  // once.
  if (prefs().getInt(keys::RequestAppOpenAd_ART) == 1) LoadAppOpenAd();
  else prefs().setInt(keys::RequestAppOpenAd_ART, 1);
}

void AdsManager::LoadAppOpenAd() {
  // Whether the format has started is not tested here. InitializeAppOpenAds calls start() first
  // and ShowAppOpenAd checks started() itself.
  if (appOpen().loading() || appOpen().loaded() || applovin_appopen_id.empty()) return;
  appOpen().loadAsked();
  network().loadFullScreen(AdFormat::AppOpen, applovin_appopen_id);
}

void AdsManager::PermitToShowAppOpen() { later(3, &AdsManager::allowAppOpen); }

void AdsManager::allowAppOpen() { appOpenAllowed_ = true; }

void AdsManager::onApplicationPaused(bool paused) {
  // Only the return to the foreground matters; going to the background does nothing.
  if (!paused) ShowAppOpenAd();
}

void AdsManager::ShowAppOpenAd() {
  if (!appOpenAllowed_ || !appOpen().started() || !CheckNetworkAvailablity()) return;
  // Set before loading, because onLoaded shows the ad only while it is wanted. Five seconds later
  // StopShowingAppOpenAd withdraws the wish, so a slower load is kept but does not show itself.
  appOpen().want(true);
  if (LoadingAdPanel) LoadingAdPanel->setActive(true);
  if (appOpen().loaded()) showAppOpen();
  else LoadAppOpenAd();
  later(5, &AdsManager::StopShowingAppOpenAd);
}

void AdsManager::showAppOpen() { later(0.01, &AdsManager::showAppOpenNow); }

void AdsManager::showAppOpenNow() {
  if (banner().wanted()) {
    // Noted before the hide, so restoreAfterAppOpen can learn from takeBack() that the banner was
    // up and has to return.
    banner().setAside();
    HideBanner();
  }
  if (mrec().wanted()) {
    mrec().setAside();
    HideMREC();
  }
  if (!applovin_appopen_id.empty() && network().isReady(AdFormat::AppOpen, applovin_appopen_id)) {
    appOpen().shown();
    network().showFullScreen(AdFormat::AppOpen, applovin_appopen_id);
    return;
  }
  // Not there after all: as if none had loaded, with the banner back.
  appOpen().usedUp();
  StopShowingAppOpenAd();
  restoreAfterAppOpen();
}

void AdsManager::StopShowingAppOpenAd() {
  // Taken before want(false) wipes the answer. An ad already on screen keeps its panel, which
  // onHidden takes down when the ad closes.
  bool coverUp = appOpen().wanted() && !appOpen().onScreen();
  appOpen().want(false);
  if (appOpen().loading()) NoAdHidePanel();
  else if (coverUp && LoadingAdPanel) LoadingAdPanel->setActive(false);  // nothing will come to hide it
}

void AdsManager::restoreAfterAppOpen() {
  if (banner().started() && banner().takeBack()) ShowBanner();
  if (mrec().started() && mrec().takeBack()) ShowMREC();
}

}  // namespace bank
