/*
 * Plays an ad network with random fills, delays, failures and revenue, all run from one timer list
 * that tick() works off. Each ad unit has a slot, found by format and id, that goes from loading
 * to loaded to shown. Banners and medium rectangles appear when created, loaded and wanted, and
 * their views are rebuilt on a change; full-screen ads use up their load when shown. Most outcomes
 * are scheduled with after(), so listeners hear of them from tick() and not inside the game's own
 * call.
 */
#include "sdk/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/PhoneViews.h"
#include "engine/UI.h"
#include "platform/Log.h"

namespace bank::sdk {

const char* adFormatName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "BANNER";
    case AdFormat::MRec: return "MREC";
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "BANNER";
}

namespace {

// These are the member names under "formats" in the settings document, apart from the names used
// in events and call records.
const char* settingsKey(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "banner";
    case AdFormat::MRec: return "mrec";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
  }
  return "banner";
}

const char* viewName(AdFormat f) {
  switch (f) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::MRec: return "MRec";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
    case AdFormat::AppOpen: return "AppOpen";
  }
  return "Ad";
}

bool fullScreen(AdFormat f) { return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen; }

// Where a full-screen ad's close control sits in its view.
const char* closePath(AdFormat f) { return f == AdFormat::AppOpen ? "Close" : "Card/Close"; }

}  // namespace

// The state of one ad unit. A slot is made the first time its format and id are named and is kept
// for the network's lifetime, with loaded, wanted and showing as separate flags.
struct SimulatedAdNetwork::Slot {
  AdFormat format;
  std::string id;
  bool created = false, loading = false, loaded = false, showing = false, wantVisible = false, paid = false,
       rewarded = false;
  BannerPosition position = BannerPosition::BottomCenter;
  bool adaptive = false;
  // Raised on each load and each show. A delayed callback carries the number it started with and
  // does nothing when the slot has moved on.
  uint64_t loadToken = 0, showToken = 0;
  // Negative means the loaded ad does not expire.
  double expiresAt = -1;
  AdInfo info;
  int creative = -1;
  Obj view;
};

void SimulatedNetworkSettings::read(const nlohmann::json& j, JsonProblems& pr) {
  if (!j.is_object()) return pr.error("", "expected one JSON object of settings");
  readMember(pr, j, "", "initSeconds", initSeconds, 0, 3600);
  readMember(pr, j, "", "rewardSeconds", rewardSeconds, 0, 600);
  // Gives the list only when it is present, an array and not too long. Otherwise it returns null,
  // with an error unless the key is simply absent, and the caller keeps its old values.
  auto list = [&](const char* key, size_t most) -> const nlohmann::json* {
    if (!j.contains(key)) return nullptr;
    const auto& l = j[key];
    if (!l.is_array()) pr.error(std::string("/") + key, "expected a list");
    else if (l.size() > most) pr.error(std::string("/") + key, "more than " + std::to_string(most) + " entries");
    else return &l;
    return nullptr;
  };
  if (const auto* l = list("networks", 64)) {
    std::vector<std::string> names;
    for (size_t k = 0; k < l->size(); ++k) {
      if ((*l)[k].is_string() && (*l)[k].get_ref<const std::string&>().size() <= 200)
        names.push_back((*l)[k].get<std::string>());
      else pr.error("/networks/" + std::to_string(k), "expected a network name");
    }
    // Bad names are dropped one by one; if none is left, the earlier names stay.
    if (!names.empty()) networks = std::move(names);
  }
  if (j.contains("formats")) {
    const auto& fj = j["formats"];
    if (!fj.is_object()) pr.error("/formats", "expected {\"banner\": {...}, ...}");
    // The format's number is also its index in `formats`. The test for an object ends the loop at
    // once after the error above.
    for (int k = 0; fj.is_object() && k < kAdFormats; ++k) {
      const char* key = settingsKey(AdFormat(k));
      if (!fj.contains(key)) continue;
      const auto& f = fj[key];
      std::string p = std::string("/formats/") + key;
      if (!f.is_object()) {
        pr.error(p, "expected {\"fillRate\": ..., ...}");
        continue;
      }
      auto& s = formats[k];
      readMember(pr, f, p, "fillRate", s.fillRate, 0, 1);
      readMember(pr, f, p, "latencySeconds", s.latencySeconds, 0, 3600);
      readMember(pr, f, p, "errorCode", s.errorCode, INT32_MIN, INT32_MAX);
      readMember(pr, f, p, "displayFailureRate", s.displayFailureRate, 0, 1);
      readMember(pr, f, p, "revenue", s.revenue, 0, 1000);
      readMember(pr, f, p, "expireSeconds", s.expireSeconds, 0, 30 * 86400);
      readMember(pr, f, p, "closeSeconds", s.closeSeconds, 0, 600);
    }
  }
  if (const auto* l = list("creatives", 64)) {
    // Unlike the networks, the old creatives go as soon as a valid list is given, so an empty list
    // leaves none and ads are drawn without title or picture.
    creatives.clear();
    for (size_t k = 0; k < l->size(); ++k) {
      const auto& c = (*l)[k];
      std::string p = "/creatives/" + std::to_string(k);
      if (!c.is_object()) {
        pr.error(p, "expected {\"title\": ..., \"tagline\": ..., pictures}");
        continue;
      }
      AdCreative a;
      readMember(pr, c, p, "title", a.title, 200);
      readMember(pr, c, p, "tagline", a.tagline, 400);
      readMember(pr, c, p, "banner", a.banner, 400);
      readMember(pr, c, p, "mrec", a.mrec, 400);
      readMember(pr, c, p, "card", a.card, 400);
      creatives.push_back(std::move(a));
    }
  }
}

SimulatedAdNetwork::SimulatedAdNetwork(const Device& device, uint64_t seed) : device_(device), random_(seed) {}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::record(const std::string& line) { ++calls_[line]; }

// The map is sorted, so lines sharing a prefix lie side by side from lower_bound on. With "load
// INTER a" counted 2 times and "load INTER b" 3 times, the prefix "load INTER" gives 5. It is a
// plain text prefix: "load INTER a" would also count an id "ab".
uint64_t SimulatedAdNetwork::calls(std::string_view prefix) const {
  uint64_t n = 0;
  for (auto it = calls_.lower_bound(prefix); it != calls_.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it)
    n += it->second;
  return n;
}

// A delay of 0, or a negative one, still waits for a tick: the call is never made from here.
void SimulatedAdNetwork::after(double seconds, std::function<void()> fn) {
  timers_.push_back({now_ + std::max(0.0, seconds), timerOrder_++, std::move(fn)});
}

void SimulatedAdNetwork::tick(double realTime) {
  now_ = realTime;
  // What is due now; what those calls schedule waits for the next step.
  std::vector<Timer> due;
  for (auto it = timers_.begin(); it != timers_.end();) {
    // The small allowance lets a timer run in its step when adding up times has left it a rounding
    // error late.
    if (it->due <= now_ + 1e-9) {
      due.push_back(std::move(*it));
      // Due timers are taken out before any runs, because a callback may call after(), which grows
      // this list and would break the iteration.
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
  // By due time, then by the order of scheduling: calls made with the same delay in one step run
  // in the order they were made.
  std::stable_sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (auto& t : due) t.fn();
  // The window changed shape: the views go back to their edges.
  if (visibleCanvas() != placedIn_)
    for (auto& s : slots_)
      if (!fullScreen(s->format) && s->view && s->view->activeSelf()) refreshView(*s);
  // A banner or medium rectangle pays once it has stayed on screen for a
  // frame: one shown and hidden again in the same step was never seen.
  for (auto& s : slots_) {
    // `paid` is cleared only when a new ad loads, so hiding and showing the same banner again does
    // not pay twice.
    if (fullScreen(s->format) || s->paid || !s->view || !s->view->activeInHierarchy()) continue;
    s->paid = true;
    revenue_ += s->info.revenue;
    events(s->format).revenuePaid.emit(s->id, s->info);
  }
}

void SimulatedAdNetwork::notifyApplicationPaused(bool paused) {
  after(0, [this, paused] { applicationPaused.emit(paused); });
}

// Slots live on the heap behind pointers, so a reference from here stays good when a later call
// adds another slot.
SimulatedAdNetwork::Slot& SimulatedAdNetwork::slot(AdFormat f, const std::string& id) {
  for (auto& s : slots_)
    if (s->format == f && s->id == id) return *s;
  slots_.push_back(std::make_unique<Slot>());
  slots_.back()->format = f;
  slots_.back()->id = id;
  return *slots_.back();
}

// The const lookup: it returns null for an unknown unit where slot() would make one.
const SimulatedAdNetwork::Slot* SimulatedAdNetwork::findSlot(AdFormat f, const std::string& id) const {
  for (auto& s : slots_)
    if (s->format == f && s->id == id) return s.get();
  return nullptr;
}

void SimulatedAdNetwork::initialize() {
  record("initialize");
  // Repeated calls are counted in the record but start nothing, so `initialized` is emitted once.
  if (initialized_ || initializing_) return;
  initializing_ = true;
  after(settings.initSeconds, [this] {
    initialized_ = true;
    initialized.emit();
  });
}

void SimulatedAdNetwork::setExtraParameter(const std::string& key, const std::string& value) {
  record("extra " + key + "=" + value);
}

// Creating draws nothing. A second call for the same id only changes the position, which takes
// effect when the view is next rebuilt.
void SimulatedAdNetwork::createBanner(const std::string& id, BannerPosition pos) {
  record("create BANNER " + id);
  Slot& s = slot(AdFormat::Banner, id);
  s.created = true;
  s.position = pos;
}

void SimulatedAdNetwork::setBannerExtraParameter(const std::string& id, const std::string& key,
                                                 const std::string& value) {
  record("extra BANNER " + id + " " + key + "=" + value);
  // The one parameter with an effect: it makes the banner as wide as the visible canvas. Others
  // are only recorded.
  if (key == "adaptive_banner") slot(AdFormat::Banner, id).adaptive = value == "true";
}

void SimulatedAdNetwork::setBannerBackgroundColor(const std::string& id, Color) {
  record("background BANNER " + id);
}

void SimulatedAdNetwork::createMRec(const std::string& id, BannerPosition pos) {
  record("create MREC " + id);
  Slot& s = slot(AdFormat::MRec, id);
  s.created = true;
  s.position = pos;
}

void SimulatedAdNetwork::load(AdFormat f, const std::string& id) {
  record(std::string("load ") + adFormatName(f) + " " + id);
  if (!initialized_) {
    logWarn(std::string("ad network: ") + adFormatName(f) + " load before the network has started");
    return;
  }
  Slot& s = slot(f, id);
  // A request during a load or while the ad is showing is ignored without an event; the caller
  // hears only of the load already under way.
  if (s.loading || s.showing) return;
  const AdFormatSettings& fs = settings.format(f);
  // The draws are made at the request and not on arrival, so a seed gives the same ads for the
  // same order of requests, whatever the latencies are.
  bool fill = random_.value() < fs.fillRate;
  int network = random_.range(0, int(settings.networks.size()));
  int creative = settings.creatives.empty() ? -1 : random_.range(0, int(settings.creatives.size()));
  s.loading = true;
  // A new request gives up the ad loaded before, so a full-screen unit is not ready again until
  // this one fills.
  s.loaded = false;
  uint64_t token = ++s.loadToken;
  // The id is captured and the slot looked up again, and the latency alone is fixed now: error
  // code, expiry and revenue are read from the settings on arrival.
  after(fs.latencySeconds, [this, f, id, token, fill, network, creative] {
    Slot& s = slot(f, id);
    if (s.loadToken != token) return;
    s.loading = false;
    const AdFormatSettings& fs = settings.format(f);
    if (!fill) {
      events(f).loadFailed.emit(id, AdError{fs.errorCode, fs.errorCode == kNoFill ? "no fill" : "load failed"});
      return;
    }
    s.loaded = true;
    s.paid = false;
    // An ad arriving at 100 with expireSeconds 3600 is ready until just before 3700; 0 seconds
    // means no expiry.
    s.expiresAt = fs.expireSeconds > 0 ? now_ + fs.expireSeconds : -1;
    s.creative = creative;
    s.info = AdInfo{id, adFormatName(f), settings.networks.empty() ? "Simulated" : settings.networks[size_t(network)],
                    fs.revenue};
    // A show asked for before the load finished takes effect here.
    if (!fullScreen(f)) refreshView(s);
    events(f).loaded.emit(id, s.info);
  });
}

void SimulatedAdNetwork::loadView(AdFormat f, const std::string& id) {
  if (!slot(f, id).created) {
    // load() is not reached on this path, so the request is recorded here; either way it counts
    // once.
    record(std::string("load ") + adFormatName(f) + " " + id);
    logWarn(std::string("ad network: ") + adFormatName(f) + " load before it was created");
    return;
  }
  load(f, id);
}

void SimulatedAdNetwork::showView(AdFormat f, const std::string& id) {
  record(std::string("show ") + adFormatName(f) + " " + id);
  Slot& s = slot(f, id);
  // The wish is kept even if nothing is loaded or created yet; refreshView() decides whether there
  // is something to see.
  s.wantVisible = true;
  refreshView(s);
}

void SimulatedAdNetwork::hideView(AdFormat f, const std::string& id) {
  record(std::string("hide ") + adFormatName(f) + " " + id);
  Slot& s = slot(f, id);
  s.wantVisible = false;
  refreshView(s);
}

void SimulatedAdNetwork::loadFullScreen(AdFormat f, const std::string& id) { load(f, id); }

bool SimulatedAdNetwork::isReady(AdFormat f, const std::string& id) const {
  const Slot* s = findSlot(f, id);
  // Expiry is judged when asked: no timer clears `loaded`, and an expired ad has to be loaded
  // again.
  return s && s->loaded && !s->showing && (s->expiresAt < 0 || now_ < s->expiresAt);
}

bool SimulatedAdNetwork::onScreen(AdFormat f) const {
  for (auto& s : slots_) {
    if (s->format != f) continue;
    if (fullScreen(f) ? s->showing : s->view && s->view->activeInHierarchy()) return true;
  }
  return false;
}

bool SimulatedAdNetwork::fullScreenShowing() const {
  for (auto& s : slots_)
    if (fullScreen(s->format) && s->showing) return true;
  return false;
}

SceneObject* SimulatedAdNetwork::fullScreenCloseControl() const {
  for (auto& s : slots_) {
    if (!fullScreen(s->format) || !s->showing || !s->view) continue;
    SceneObject* close = s->view->findChild(closePath(s->format));
    // A close control still held back is inactive, so the answer is null until its delay has
    // passed.
    if (close && close->activeInHierarchy()) return close;
  }
  return nullptr;
}

bool SimulatedAdNetwork::pressFullScreenClose() {
  SceneObject* close = fullScreenCloseControl();
  if (!close) return false;
  // Goes through the button itself, so it closes the ad the same way as a player's press.
  close->get<Button>()->click();
  return true;
}

bool SimulatedAdNetwork::rewardPending() const {
  for (auto& s : slots_)
    if (s->format == AdFormat::Rewarded && s->showing && !s->rewarded) return true;
  return false;
}

bool SimulatedAdNetwork::takesPressAt(Vec2 world) const {
  if (!canvas_ || !canvas_->alive()) return false;
  // Takes the topmost element at the point and climbs its parents. Only if the climb meets the ad
  // canvas does the press belong to an ad.
  Component* top = engine().uiAt(world);
  for (SceneObject* o = top ? top->gameObject() : nullptr; o; o = o->parent())
    if (o == canvas_.get()) return true;
  return false;
}

void SimulatedAdNetwork::showFullScreen(AdFormat f, const std::string& id) {
  record(std::string("show ") + adFormatName(f) + " " + id);
  Slot& s = slot(f, id);
  // Showing an ad that is not ready gives a log line but no displayFailed event.
  if (!isReady(f, id)) {
    logWarn(std::string("ad network: ") + adFormatName(f) + " shown while not ready");
    return;
  }
  AdInfo info = s.info;
  // The ad is used up before the checks below, so a failed display also needs a new load.
  s.loaded = false;
  if (fullScreenShowing()) {
    after(0, [this, f, id, info] { events(f).displayFailed.emit(id, AdError{-23, "another ad is on screen"}, info); });
    return;
  }
  if (random_.value() < settings.format(f).displayFailureRate) {
    after(0, [this, f, id, info] { events(f).displayFailed.emit(id, AdError{-1, "display failed"}, info); });
    return;
  }
  s.showing = true;
  s.rewarded = false;
  ++impressions_[int(f)];
  // Must be raised before the view is built, because the close button and the timers capture it.
  uint64_t show = ++s.showToken;
  buildFullScreen(s);
  // The total grows at once, while the event follows in a tick. A full-screen ad pays on being
  // shown, without waiting for a frame as a banner does.
  revenue_ += info.revenue;
  after(0, [this, f, id, info] { events(f).revenuePaid.emit(id, info); });
  if (f == AdFormat::Rewarded) {
    // Rounded to whole seconds: 4.6 gives 5. Five timers are then set, with 4, 3, 2, 1 and 0
    // seconds left, and the last one grants the reward.
    int seconds = std::max(0, int(settings.rewardSeconds + 0.5));
    for (int k = 1; k <= seconds; ++k) {
      after(k, [this, id, show, left = seconds - k] {
        Slot& s = slot(AdFormat::Rewarded, id);
        // Closing the ad early leaves its remaining timers with nothing to do, so the reward is
        // lost. The number also keeps them from touching a later showing of the same unit.
        if (s.showToken != show || !s.showing || !s.view) return;
        if (auto* t = s.view->findChild("Countdown")) {
          t->get<Text>()->text = left > 0 ? "Reward in " + std::to_string(left) + " s" : "Reward earned!";
        }
        if (left > 0) return;
        s.rewarded = true;
        ++rewards_;
        events(AdFormat::Rewarded).rewardReceived.emit(id, s.info);
      });
    }
  }
}

void SimulatedAdNetwork::close(AdFormat f, const std::string& id, uint64_t show) {
  Slot& s = slot(f, id);
  // A second press, or one meant for an earlier showing, ends here, so `hidden` is emitted at most
  // once per showing.
  if (!s.showing || s.showToken != show) return;
  s.showing = false;
  if (s.view) engine().destroy(s.view.get());
  s.view.reset();
  // Copied, because the slot may hold another ad by the time the event goes out.
  AdInfo info = s.info;
  after(0, [this, f, id, info] { events(f).hidden.emit(id, info); });
}

// ---- drawing ----

Vec2 SimulatedAdNetwork::visibleCanvas() const { return engine().view().canvasExtent(); }

// Above the game's own ad panels.
SceneObject* SimulatedAdNetwork::canvas() { return phoneCanvas(canvas_, "AdNetwork", 1000); }

// Brings a banner or medium rectangle in line with its slot. A hidden one is only switched off; a
// visible one is rebuilt from nothing, since its size, place and creative may all have changed.
void SimulatedAdNetwork::refreshView(Slot& s) {
  bool visible = s.created && s.loaded && s.wantVisible;
  if (!visible) {
    if (s.view) s.view->setActive(false);
    return;
  }
  if (s.view) engine().destroyNow(s.view.get());
  // Density-independent units to canvas units: the screen's pixels per unit
  // over the canvas's pixels per unit. The views keep to the edges of what
  // the screen shows.
  Vec2 shown = visibleCanvas();
  // With density 3, a screen 1440 pixels high and 1080 canvas units shown, a unit is 3 * 1080 /
  // 1440 = 2.25, so a 320 wide banner takes 720. The lower bound of 1 prevents a division by zero.
  float unit = device_.density() * shown.y / std::max(1.0f, device_.screenHeight);
  float halfH = shown.y / 2, halfW = shown.x / 2;
  // tick() compares this with the current extent to notice a change of the window's shape.
  placedIn_ = shown;
  bool banner = s.format == AdFormat::Banner;
  Vec2 size = banner ? Vec2{s.adaptive ? 2 * halfW : 320 * unit, adaptiveBannerHeight(-1) * unit}
                     : Vec2{300 * unit, 250 * unit};
  int p = int(s.position);
  // Positions 0 to 2 lie along the top and 6 upward along the bottom, where the remainder by 3
  // gives left, centre, right: 8 % 3 = 2 is the bottom right.
  float x = p % 3 == 0 ? -halfW + size.x / 2 : p % 3 == 2 ? halfW - size.x / 2 : 0;
  // The middle row is numbered differently: 3 is the centre, 4 the left and 5 the right, so the
  // value above is replaced.
  if (p == 3 || p == 4 || p == 5) x = p == 4 ? -halfW + size.x / 2 : p == 5 ? halfW - size.x / 2 : 0;
  float y = p <= 2 ? halfH - size.y / 2 : p >= 6 ? -halfH + size.y / 2 : 0;
  Obj view = phoneChild(canvas(), viewName(s.format), {x, y, 0});
  view->add<SortingGroup>()->order = 0;  // below any full-screen ad
  // The index was drawn at the load, and the list may have been read again and become shorter
  // since, so it is checked at each use.
  const AdCreative* c = s.creative >= 0 && s.creative < int(settings.creatives.size())
                            ? &settings.creatives[size_t(s.creative)] : nullptr;
  phonePicture(*view, c ? (banner ? c->banner : c->mrec) : "", size, kPhoneCream);
  AdFormat f = s.format;
  std::string id = s.id;
  AdInfo info = s.info;
  view->add<Button>()->onClick.addListener([this, f, id, info] {
    // The event waits for a tick, so a listener that hides or rebuilds this view does not do so
    // during the button's own click.
    after(0, [this, f, id, info] { events(f).clicked.emit(id, info); });
  });
  if (c) {
    // The title on one line, as large as its place on the picture allows.
    Vec2 box{size.x * (banner ? 0.6f : 0.86f), size.y * (banner ? 0.56f : 0.14f)};
    // Allows 0.66 of the font size for each byte of the title. For a box 432 by 60 and 20 letters
    // the width allows 432 / 13.2 = 32.7, which is less than 60 and is used. An empty title counts
    // as one letter to avoid dividing by zero.
    float font = std::min(box.y, box.x / (0.66f * float(std::max<size_t>(1, c->title.size()))));
    Obj title = phoneChild(view.get(), "Title", banner ? Vec3{size.x * 0.09f, 0, 0} : Vec3{0, -size.y * 0.32f, 0});
    phoneLabel(*title, c->title, font, box, kPhoneInk)->wrap = false;
  }
  s.view = view;
}

// Expects the slot to be marked as showing with its new showToken. The names "Card", "Close" and
// "Countdown" are looked up later, so they must stay in step with closePath() and the reward
// timers.
void SimulatedAdNetwork::buildFullScreen(Slot& s) {
  Obj view = phoneChild(canvas(), viewName(s.format), {0, 0, 0});
  view->add<SortingGroup>()->order = 10;  // above the banner and medium rectangle
  // Over the whole of any screen.
  phonePicture(*view, "", {kCanvasMaxWidth + 40, kCanvasMaxHeight + 40}, Color{0.08f, 0.08f, 0.08f, 0.92f})
      ->raycastTarget = true;
  const AdCreative* c = s.creative >= 0 && s.creative < int(settings.creatives.size())
                            ? &settings.creatives[size_t(s.creative)] : nullptr;
  AdFormat f = s.format;
  std::string id = s.id;
  AdInfo info = s.info;
  uint64_t show = s.showToken;
  Obj card = phoneChild(view.get(), "Card", {0, 40, 0});
  phonePicture(*card, c ? c->card : "", {1500, 860}, kPhoneCream);
  card->add<Button>()->onClick.addListener([this, f, id, info] {
    after(0, [this, f, id, info] { events(f).clicked.emit(id, info); });
  });
  if (c) {
    phoneLabel(*phoneChild(card.get(), "Title", {0, 330, 0}), c->title, 72, {1300, 110}, kPhoneCream);
    phoneLabel(*phoneChild(card.get(), "Tagline", {0, -190, 0}), c->tagline, 44, {1300, 90}, kPhoneInk);
    phoneLabel(*phoneChild(card.get(), "Play", {0, -330, 0}), "Play now", 48, {420, 100}, kPhoneCream);
  }
  phoneLabel(*phoneChild(card.get(), "Badge", {-660, 390, 0}), "Ad", 30, {90, 50}, kPhoneCream);
  // Bound to this showing by its number, so close() can tell a late press from a current one.
  auto onClose = [this, f, id, show] { close(f, id, show); };
  auto closeControl = [&](SceneObject& btn) {
    auto* b = btn.add<Button>();
    b->back = true;  // the phone's Back key closes the ad too
    b->onClick.addListener(onClose);
  };
  if (f == AdFormat::AppOpen) {
    Obj btn = phoneChild(view.get(), "Close", {0, -470, 0});
    phonePicture(*btn, "ads/continue.svg", {460, 110}, Color::fromHex("#1F5F6B"));
    phoneLabel(*phoneChild(btn.get(), "Label", {0, 0, 0}), "Continue", 48, {440, 100}, kPhoneCream);
    closeControl(*btn);
  } else {
    Obj btn = phoneChild(card.get(), "Close", {690, 370, 0});
    phonePicture(*btn, "ads/close.svg", {110, 110}, Color::fromHex("#F6EEDC"));
    closeControl(*btn);
  }
  // Some ads hold their close control back for a few seconds.
  double closeAfter = settings.format(f).closeSeconds;
  if (closeAfter > 0) {
    // Switched off only after both layouts have built it; the timer below switches it on if this
    // showing is still up.
    view->findChild(closePath(f))->setActive(false);
    after(closeAfter, [this, f, id, show] {
      Slot& s = slot(f, id);
      if (s.showToken != show || !s.showing || !s.view) return;
      if (auto* c = s.view->findChild(closePath(f))) c->setActive(true);
    });
  }
  if (f == AdFormat::Rewarded) {
    // Has to round as showFullScreen() does, or the first text would not match the countdown that
    // follows.
    int seconds = std::max(0, int(settings.rewardSeconds + 0.5));
    phoneLabel(*phoneChild(view.get(), "Countdown", {0, -470, 0}), "Reward in " + std::to_string(seconds) + " s", 48,
          {900, 90}, kPhoneCream);
  }
  s.view = view;
}

}  // namespace bank::sdk
