#pragma once
// A simulated ad-mediation network for the desktop. How each format fills,
// how long a load takes, which error code a failed load reports, how often
// a display fails and what an impression pays come from its settings (the
// file adnetwork.json); every fill decision is drawn from its own seeded
// random source. It draws its own ads as ordinary scene objects on a
// canvas of its own above everything: a banner strip, a medium rectangle
// and full-screen interstitial, rewarded and app-open cards, all of them
// clickable.
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Random.h"
#include "platform/Device.h"
#include "platform/JsonDoc.h"
#include "sdk/AdMediation.h"

namespace bank::sdk {

struct AdFormatSettings {
  double fillRate = 1;
  double latencySeconds = 1;
  int errorCode = kNoFill;
  double displayFailureRate = 0;
  double revenue = 0.001;  // USD per impression
  double expireSeconds = 0;  // a loaded ad silently stops being ready after this long; 0 never
  double closeSeconds = 0;   // a full-screen ad's close control shows this long after the ad
};

// An imaginary game that the ads advertise.
struct AdCreative {
  std::string title, tagline;
  std::string banner, mrec, card;  // pictures under assets/art
};

struct SimulatedNetworkSettings {
  double initSeconds = 0.5;
  double rewardSeconds = 5;  // how long a rewarded ad plays before it rewards
  AdFormatSettings formats[kAdFormats];
  std::vector<std::string> networks{"Simulated"};
  std::vector<AdCreative> creatives;
  AdFormatSettings& format(AdFormat f) { return formats[int(f)]; }
  // Takes what `j` sets and keeps the rest; what does not fit is told in `pr`.
  void read(const nlohmann::json& j, JsonProblems& pr);
};

class SimulatedAdNetwork : public AdMediation {
 public:
  SimulatedAdNetwork(const Device& device, uint64_t seed);
  ~SimulatedAdNetwork() override;
  SimulatedNetworkSettings settings;

  std::string platformName() const override { return "Simulated Mediation"; }
  void initialize() override;
  bool isInitialized() const override { return initialized_; }
  void setExtraParameter(const std::string& key, const std::string& value) override;
  void createBanner(const std::string& id, BannerPosition pos) override;
  void setBannerExtraParameter(const std::string& id, const std::string& key, const std::string& value) override;
  void setBannerBackgroundColor(const std::string& id, Color c) override;
  void createMRec(const std::string& id, BannerPosition pos) override;
  void loadView(AdFormat f, const std::string& id) override;
  void showView(AdFormat f, const std::string& id) override;
  void hideView(AdFormat f, const std::string& id) override;
  float adaptiveBannerHeight(float width) const override { return 50; }
  float screenDensity() const override { return device_.density(); }
  void loadFullScreen(AdFormat f, const std::string& id) override;
  bool isReady(AdFormat f, const std::string& id) const override;
  void showFullScreen(AdFormat f, const std::string& id) override;

  // Main thread, every step: delivers what is due.
  void tick(double realTime);
  void notifyApplicationPaused(bool paused);

  // What was asked of it, for tests: how many calls began with `prefix`
  // ("load INTER", "show BANNER id"). Each kind of call is a count, so a
  // long run keeps no more than a short one.
  uint64_t calls(std::string_view prefix) const;

  // The full-screen ad on screen, as a player (or the phone's Back key)
  // meets it: whether one is up, its close control once that shows (null
  // otherwise), and a press on it.
  bool fullScreenShowing() const;
  SceneObject* fullScreenCloseControl() const;
  bool pressFullScreenClose();
  // A rewarded ad on screen that has not given its reward yet.
  bool rewardPending() const;
  // One of its own views would take a press at this world point.
  bool takesPressAt(Vec2 world) const;
  // Full-screen ads that came on screen in this run.
  int impressions(AdFormat f) const { return impressions_[int(f)]; }
  // An ad of this format on screen now (a banner or medium rectangle seen,
  // a full-screen ad up).
  bool onScreen(AdFormat f) const;
  // What the impressions paid so far, at the settings' prices (USD), and
  // the rewards given.
  double revenue() const { return revenue_; }
  int rewardsGiven() const { return rewards_; }

 private:
  struct Slot;
  struct Timer {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  Slot& slot(AdFormat f, const std::string& id);
  const Slot* findSlot(AdFormat f, const std::string& id) const;
  void after(double seconds, std::function<void()> fn);
  void load(AdFormat f, const std::string& id);
  void refreshView(Slot& s);
  void buildFullScreen(Slot& s);
  void close(AdFormat f, const std::string& id, uint64_t show);
  SceneObject* canvas();
  Vec2 visibleCanvas() const;
  void record(const std::string& line);

  const Device& device_;
  Random random_;
  bool initialized_ = false, initializing_ = false;
  double now_ = 0;
  uint64_t timerOrder_ = 0;
  std::vector<Timer> timers_;
  std::vector<std::unique_ptr<Slot>> slots_;
  std::map<std::string, uint64_t, std::less<>> calls_;  // call line -> times
  Obj canvas_;
  Vec2 placedIn_{0, 0};  // the visible canvas when the banner and medium rectangle were placed
  int impressions_[kAdFormats] = {};
  double revenue_ = 0;
  int rewards_ = 0;
};

}  // namespace bank::sdk
