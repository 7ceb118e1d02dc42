/*
 * Measures a session by looking at the simulated ad network and the current scene after each
 * driver step. step adds the time since the previous step to the running totals, notes new ads and
 * follows scene changes to time customers and tasks. served closes the current customer with the
 * times gathered so far, and summary turns everything into JSON without changing it. Times are
 * driver times, and -1 in a start field means that nothing is being timed.
 */
#include "app/SessionMeter.h"

#include <algorithm>
#include <cmath>

#include "app/PlaySteps.h"
#include "game/GameKeys.h"

namespace bank {

namespace {

using sdk::AdFormat;
constexpr AdFormat kFullScreen[3] = {AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};
constexpr const char* kNames[3] = {"interstitial", "rewarded", "app_open"};

// To the millisecond: the figures read the same wherever they were made.
double ms(double seconds) { return std::round(seconds * 1000) / 1000; }

}  // namespace

SessionMeter::SessionMeter(Driver& d) : d_(d) {
  start_ = last_ = freeSince_ = d.now();
  auto& net = phoneSdk(d.engine()).simulatedNetwork();
  // Impressions from before the meter existed are the baseline and are not counted as ads of this
  // session.
  for (int k = 0; k < 3; ++k) seen_[k] = net.impressions(kFullScreen[k]);
  scene_ = d.scene();
  watch_ = d.watchSteps([this] { step(); });
}

// The callback holds this, so it must go before the meter does, and the driver must outlive the
// meter.
SessionMeter::~SessionMeter() { d_.unwatchSteps(watch_); }

void SessionMeter::step() {
  auto& net = phoneSdk(d_.engine()).simulatedNetwork();
  double t = d_.now(), dt = t - last_;
  last_ = t;
  // A step counts for what the screen showed at its end.
  if (net.fullScreenShowing()) fullScreenSeconds_ += dt;
  if (net.onScreen(AdFormat::Banner)) bannerSeconds_ += dt;
  for (int k = 0; k < 3; ++k)
    for (int n = net.impressions(kFullScreen[k]); seen_[k] < n; ++seen_[k]) ads_.push_back({t - start_, kNames[k]});
  bool imposed = net.onScreen(AdFormat::Interstitial) || net.onScreen(AdFormat::AppOpen);
  if (imposed && !imposedUp_) {
    // An imposed ad has just come up, which ends the free stretch. With ads up from 40 s to 45 s
    // and a summary at 100 s, the stretches are 40 and 55, and 55 is reported.
    longestFree_ = std::max(longestFree_, t - freeSince_);
    if (firstImposed_ < 0) firstImposed_ = t - start_;
  }
  if (!imposed && imposedUp_) freeSince_ = t;
  imposedUp_ = imposed;

  const std::string& scene = d_.engine().sceneName();
  if (scene == scene_) return;
  scene_ = scene;
  if (TaskScenePlay::find(scene)) taskStart_ = t;
  else if (scene == scenes::LevelComplete && taskStart_ >= 0) {
    taskSeconds_ = t - taskStart_;
    // Cleared so that another LevelComplete without a new task scene leaves the measured time
    // alone.
    taskStart_ = -1;
  } else if (scene == scenes::MainGame && customerStart_ < 0) {
    // Set only when no customer is being timed, so coming back to the main scene midway keeps the
    // first start.
    customerStart_ = t;
  }
}

void SessionMeter::served(int task) {
  double t = d_.now();
  // Main scene at 10 s, task at 25 s, level complete at 70 s and served at 72 s give 62 seconds,
  // 45 of them on the task. Without a known start the customer gets 0.
  customers_.push_back({task, customerStart_ < 0 ? 0 : t - customerStart_, taskSeconds_});
  customerStart_ = -1;
  taskSeconds_ = 0;
}

nlohmann::json SessionMeter::summary() const {
  auto& net = phoneSdk(d_.engine()).simulatedNetwork();
  double end = d_.now();
  nlohmann::json j;
  j["customers_served"] = customers_.size();
  j["play_seconds"] = ms(end - start_);
  j["fullscreen_ad_seconds"] = ms(fullScreenSeconds_);
  int shown[3] = {};
  // Comparing the pointers is enough, because step takes each format from kNames itself.
  for (auto& a : ads_)
    for (int k = 0; k < 3; ++k) shown[k] += a.format == kNames[k];
  j["interstitials"] = shown[0];
  j["rewarded"] = shown[1];
  j["app_opens"] = shown[2];
  j["banner_seconds"] = ms(bannerSeconds_);
  // The stretch still running counts too, unless an imposed ad is up and has already closed it.
  j["longest_ad_free_seconds"] = ms(std::max(longestFree_, imposedUp_ ? 0.0 : end - freeSince_));
  j["first_ad_seconds"] = firstImposed_ < 0 ? nlohmann::json(nullptr) : nlohmann::json(ms(firstImposed_));
  j["rewards"] = net.rewardsGiven();
  j["revenue_usd"] = std::round(net.revenue() * 1e6) / 1e6;
  auto& ads = j["ads"] = nlohmann::json::array();
  for (auto& a : ads_) ads.push_back({{"at", ms(a.at)}, {"format", a.format}});
  auto& cs = j["customers"] = nlohmann::json::array();
  for (auto& c : customers_) cs.push_back({{"task", c.task}, {"seconds", ms(c.seconds)}, {"task_seconds", ms(c.taskSeconds)}});
  return j;
}

}  // namespace bank
