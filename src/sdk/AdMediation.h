#pragma once
// The ad-mediation SDK as the game sees it: banner and medium rectangle
// views, interstitial, rewarded and app-open ads, and their events. Every
// event arrives on the main thread. The desktop build runs a simulated
// network behind it; a phone build puts the real SDK behind the same
// interface.
#include <functional>
#include <map>
#include <string>

#include "frame/Math.h"

namespace bank::sdk {

enum class AdFormat { Banner, MRec, Interstitial, Rewarded, AppOpen };
constexpr int kAdFormats = 5;
const char* adFormatName(AdFormat f);  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"

// The SDK's banner positions, in its own order.
enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };

struct AdInfo {
  std::string adUnitId, format, networkName;
  double revenue = 0;  // USD, for revenue events
};

struct AdError {
  int code = 0;  // 204: no fill
  std::string message;
};
constexpr int kNoFill = 204;

// A list of listeners; a listener may unsubscribe while it is being told.
template <class... Args>
class Signal {
 public:
  int subscribe(std::function<void(Args...)> fn) {
    listeners_[next_] = std::move(fn);
    return next_++;
  }
  void unsubscribe(int token) { listeners_.erase(token); }
  void emit(Args... args) const {
    auto copy = listeners_;
    for (auto& [token, fn] : copy)
      if (listeners_.count(token)) fn(args...);
  }
  size_t size() const { return listeners_.size(); }

 private:
  std::map<int, std::function<void(Args...)>> listeners_;
  int next_ = 1;
};

struct AdEvents {
  Signal<const std::string&, const AdInfo&> loaded;
  Signal<const std::string&, const AdError&> loadFailed;
  Signal<const std::string&, const AdInfo&> clicked;
  Signal<const std::string&, const AdInfo&> revenuePaid;
  // Full-screen formats.
  Signal<const std::string&, const AdInfo&> hidden;
  Signal<const std::string&, const AdError&, const AdInfo&> displayFailed;
  // Rewarded.
  Signal<const std::string&, const AdInfo&> rewardReceived;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;
  virtual std::string platformName() const = 0;  // the mediation platform, for revenue reports

  virtual void initialize() = 0;  // reports through `initialized`
  virtual bool isInitialized() const = 0;
  virtual void setExtraParameter(const std::string& key, const std::string& value) = 0;

  // Banner and medium rectangle: views that stay on screen while shown.
  virtual void createBanner(const std::string& id, BannerPosition pos) = 0;
  virtual void setBannerExtraParameter(const std::string& id, const std::string& key, const std::string& value) = 0;
  virtual void setBannerBackgroundColor(const std::string& id, Color c) = 0;
  virtual void createMRec(const std::string& id, BannerPosition pos) = 0;
  virtual void loadView(AdFormat f, const std::string& id) = 0;
  virtual void showView(AdFormat f, const std::string& id) = 0;
  virtual void hideView(AdFormat f, const std::string& id) = 0;
  // Height in density-independent units of an adaptive banner `width` wide
  // (-1: the screen's width), and the screen's pixels per such unit.
  virtual float adaptiveBannerHeight(float width) const = 0;
  virtual float screenDensity() const = 0;

  // Interstitial, rewarded and app-open.
  virtual void loadFullScreen(AdFormat f, const std::string& id) = 0;
  virtual bool isReady(AdFormat f, const std::string& id) const = 0;
  virtual void showFullScreen(AdFormat f, const std::string& id) = 0;

  AdEvents& events(AdFormat f) { return events_[int(f)]; }
  Signal<> initialized;
  Signal<bool> applicationPaused;  // true: to the background; false: back

 private:
  AdEvents events_[kAdFormats];
};

}  // namespace bank::sdk
