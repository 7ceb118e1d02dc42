/*
 * Runs a complete game engine in steps for tests and simulated players, and owns its data folder
 * and optional recorder. Input goes to the engine's own input queue or event entry, and most
 * actions then take a step so that the game can react. All stepping passes through stepOnce, where
 * background work is awaited, watches run and the caller may stop the run. A first-finger press
 * can be held up or refused by the look hook. Relaunching replaces the engine but keeps the data
 * folder, so saved progress is still there.
 */
#include "app/Driver.h"

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "engine/Physics.h"
#include "engine/UI.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace bank {

Driver::Driver(DriverOptions o) : opts_(std::move(o)) {
  if (opts_.dataDir.empty()) {
    std::string tmpl = (fs::temp_directory_path() / "bank-game-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer. If it fails, the
    // path is empty and ownDir_ stays false, so the destructor deletes nothing.
    char* made = mkdtemp(tmpl.data());
    dataDir_ = made ? made : "";
    ownDir_ = made != nullptr;
  } else {
    dataDir_ = opts_.dataDir;
  }
  start();
}

Driver::~Driver() {
  // The order matters: the recorder was given a reference to the engine, and the engine uses the
  // folder. A folder the caller supplied is left in place.
  recorder_.reset();
  engine_.reset();
  if (ownDir_) {
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
  }
}

void Driver::start() {
  EngineOptions eo;
  eo.assetsDir = opts_.assetsDir;
  eo.dataDir = dataDir_;
  eo.seed = opts_.seed;
  eo.platform = opts_.platform;
  eo.strictScenes = opts_.strict;
  eo.screenWidth = opts_.screenWidth;
  eo.screenHeight = opts_.screenHeight;
  // recorded_ survives a relaunch, so only the first launch is recorded and its file is not
  // overwritten by the second.
  bool record = !opts_.record.empty() && !recorded_;
  // Taken before the engine is made, so that the recording starts from the folder as this launch
  // found it.
  auto atStart = record ? SessionRecorder::dataFolderAtStart(dataDir_) : std::map<std::string, std::string>{};
  engine_ = std::make_unique<Engine>(eo, opts_.makeAudio ? opts_.makeAudio() : nullptr);
  if (opts_.fixedClock) engine_->device().fixLocalTime(opts_.localTime, 0);
  if (opts_.network == "none") engine_->device().reachability = Reachability::None;
  else if (opts_.network == "carrier") engine_->device().reachability = Reachability::Carrier;
  engine_->device().remoteConfigAddress = opts_.remoteConfig;
  engine_->onSceneLoaded.push_back([this](const std::string& n) {
    if (visited_.size() >= kVisitedKept) visited_.erase(visited_.begin());
    visited_.push_back(n);
  });
  const auto& p = engine_->assets().project();
  // The option comes first, then the project's first scene, then the first of the build list; at()
  // throws if that list is empty too.
  std::string first = !opts_.scene.empty() ? opts_.scene : !p.firstScene.empty() ? p.firstScene : p.build.at(0);
  if (record) {
    recorded_ = true;
    // Made before the first scene is opened, so the recorder is in place from the beginning.
    recorder_ = std::make_unique<SessionRecorder>(*engine_, opts_.record, first, std::move(atStart));
  }
  // As the game starts: a scene that does not open shows its card; a
  // strict test stops at once.
  std::string err;
  if (!opts_.strict) engine_->openScene(first);
  else if (!engine_->loadSceneNow(first, &err)) throw std::runtime_error("cannot load " + first + ": " + err);
  // A finger held before a relaunch does not exist for the new engine.
  down_ = false;
}

// Step watches and the stopped flag carry over; the list of visited scenes starts again.
void Driver::relaunch() {
  recorder_.reset();
  engine_.reset();
  visited_.clear();  // the scenes of this launch
  start();
}

void Driver::step(int n) {
  for (int k = 0; k < n && !stopped_; ++k) stepOnce();
}

void Driver::stepOnce() {
  // Waiting for jobs before the step keeps their results from depending on how fast the machine
  // is. After 30 real seconds it only warns, and the step goes on.
  if (opts_.waitForBackground && phoneSdk(*engine_).mainThread().jobsInFlight() > 0 &&
      !phoneSdk(*engine_).mainThread().waitIdle(30))
    logWarn("driver: background work still running after 30 s");
  engine_->step();
  // The list is walked directly, so a watch must not add or remove watches while it runs.
  for (auto& [id, watch] : stepWatches_) watch();
  // Once set, the flag makes step and runUntil do nothing more, which ends loops built on them.
  if (opts_.afterStep && !opts_.afterStep(*engine_)) stopped_ = true;
}

int Driver::watchSteps(std::function<void()> watch) {
  stepWatches_.emplace_back(++lastWatch_, std::move(watch));
  return lastWatch_;
}

void Driver::unwatchSteps(int id) {
  std::erase_if(stepWatches_, [id](const auto& w) { return w.first == id; });
}

// Rounded, not cut: a quotient of 29.9999 from inexact fractions still gives 30 steps.
void Driver::advance(double seconds) { step(int(std::lround(seconds / Engine::kStep))); }

// The condition is tested before each step and once after the last, so a limit of 0 tests it
// without stepping. A stopped driver also returns the condition's present value.
bool Driver::runUntil(const std::function<bool()>& cond, double limit) {
  int steps = int(std::lround(limit / Engine::kStep));
  for (int k = 0; k < steps && !stopped_; ++k) {
    if (cond()) return true;
    stepOnce();
  }
  return cond();
}

bool Driver::waitForScene(const std::string& name, double limit) {
  return runUntil([&] { return engine_->sceneName() == name; }, limit);
}

// ---- input ----

SceneObject* Driver::find(const std::string& path) const { return engine_->find(path); }

// Picks the point by what reacts to a finger: a button's or input field's hit area, then a
// collider, then the drawn sprite, and last the bare position. Corners 0 and 2 are opposite, so
// half their sum is the centre: (0,0) and (4,2) give (2,1).
Vec2 aimPointOf(SceneObject& o) {
  Vec2 corners[4];
  if (auto* b = o.get<Button>(); b && b->hitRect(corners))
    return (corners[0] + corners[2]) * 0.5f;
  if (auto* f = o.get<InputField>(); f && f->hitRect(corners))
    return (corners[0] + corners[2]) * 0.5f;
  if (auto* c = o.get<Collider2D>()) return c->worldCenter();
  if (auto* s = o.get<SpriteRenderer>()) {
    s->localCorners(corners);
    // Sprite corners are in the object's own space and need its transform; the hit areas above are
    // used as they come.
    return o.worldAffine().apply((corners[0] + corners[2]) * 0.5f);
  }
  Vec3 p = o.position();
  return {p.x, p.y};
}

Vec2 Driver::worldPointOf(SceneObject* o) const { return aimPointOf(*o); }

Vec2 Driver::screenPointOf(SceneObject* o) const { return engine_->view().worldToScreen(worldPointOf(o)); }

// Lets the look hook delay or refuse a press. The hook gets a function, not a point, so it can
// follow a moving target. While it runs, looking_ lets nested presses through, or a hook that uses
// the driver would call itself without end.
bool Driver::lookFirst(const std::function<Vec2()>& where) {
  if (!look_ || looking_) return true;
  looking_ = true;
  bool ok = look_(where);
  looking_ = false;
  return ok;
}

void Driver::fingerDownAt(Vec2 s, int finger) {
  if (finger == 0 && !lookFirst([s] { return s; })) return;
  putFingerDown(s, finger);
}

// Presses without asking the hook, for callers that have already done so. Only finger 0 is
// remembered in pointer_ and down_.
void Driver::putFingerDown(Vec2 s, int finger) {
  engine_->input().fingerDown(finger, s);
  if (finger == 0) {
    pointer_ = s;
    down_ = true;
  }
}
void Driver::fingerMoveTo(Vec2 s, int finger) {
  engine_->input().fingerMove(finger, s);
  if (finger == 0) pointer_ = s;
}
void Driver::fingerUpAt(Vec2 s, int finger) {
  if (finger == 0 && !down_) return;  // a press the look refused is not lifted either
  engine_->input().fingerUp(finger, s);
  if (finger == 0) {
    pointer_ = s;
    down_ = false;
  }
}

bool Driver::press(const std::string& path) {
  if (!find(path)) {
    logWarn("driver: no object '" + path + "' to press");
    return false;
  }
  // The object may move, or go, while the player waits to press it.
  if (!lookFirst([&] {
        SceneObject* o = find(path);
        return o ? screenPointOf(o) : pointer_;
      }))
    return false;
  // Looked up again, because the object found before the wait may have gone or moved. The step
  // after the press lets the game see it before any release.
  SceneObject* o = find(path);
  if (!o) return false;
  putFingerDown(screenPointOf(o), 0);
  step();
  return true;
}

void Driver::release() {
  fingerUpAt(pointer_);
  step();
}

bool Driver::tap(const std::string& path) {
  if (!press(path)) return false;
  release();
  return true;
}

bool Driver::dragToWorld(const std::string& path, Vec2 world, int steps) {
  if (!press(path)) return false;
  Vec2 from = pointer_;
  // The target is turned into a screen point once, after the press, so a camera that moves during
  // the drag is not followed.
  Vec2 to = engine_->view().worldToScreen(world);
  for (int k = 1; k <= steps; ++k) {
    // With 4 steps the finger stands at 0.25, 0.5, 0.75 and 1 of the way, so the last move lands
    // on the target before the release.
    float t = float(k) / float(steps);
    fingerMoveTo(from + (to - from) * t);
    step();
  }
  release();
  return true;
}

bool Driver::drag(const std::string& path, const std::string& target, int steps) {
  SceneObject* o = find(path);
  SceneObject* t = find(target);
  if (!o || !t) {
    logWarn("driver: cannot drag '" + path + "' to '" + target + "'");
    return false;
  }
  (void)o;
  // The finger grabs the object at its centre, so that centre ends on the target.
  Vec2 aim = worldPointOf(t);
  return dragToWorld(path, aim, steps);
}

bool Driver::dragFromTo(const std::string& from, const std::string& to, int steps) {
  SceneObject* t = find(to);
  if (!t) return false;
  return dragToWorld(from, worldPointOf(t), steps);
}

void Driver::secondFingerDown() {
  // Placed 200 screen units to the right of the first finger, and put straight into the input, so
  // the look hook is not asked.
  engine_->input().fingerDown(1, pointer_ + Vec2{200, 0});
  step();
}

void Driver::secondFingerUp() {
  engine_->input().fingerUp(1, pointer_ + Vec2{200, 0});
  step();
}

void Driver::type(const std::string& t) {
  engine_->input().typeText(t);
  step();
}

void Driver::key(Key k) {
  engine_->input().pressKey(k);
  step();
}

void Driver::leaveApp() {
  // Focus goes before the pause, and returnToApp undoes them in reverse. No step runs between the
  // two notices.
  notice(InputKind::Focus, false);
  notice(InputKind::Pause, true);
  step();
}

void Driver::returnToApp() {
  notice(InputKind::Pause, false);
  notice(InputKind::Focus, true);
  step();
}

void Driver::notice(InputKind kind, bool on) {
  InputEvent e{kind};
  e.on = on;
  engine_->deliver(e);
}

// ---- reading ----

bool seenByPlayer(SceneObject& o) {
  if (!o.activeInHierarchy()) return false;
  Camera* cam = Camera::main();
  // Without a main camera, being active is enough to count as seen; with one, it must be enabled
  // and its mask must include the object.
  return !cam || (cam->activeAndEnabled() && drawnUnder(o, cam->cullingMask));
}

bool Driver::visible(const std::string& path) const {
  SceneObject* o = find(path);
  return o && seenByPlayer(*o);
}

std::string Driver::text(const std::string& path) const {
  // The object's own text comes before a child's. A missing object and one without text both give
  // an empty string, so the result cannot tell them apart.
  SceneObject* o = find(path);
  if (!o) return {};
  if (auto* t = o->get<Text>()) return t->text;
  if (auto* t = o->getInChildren<Text>()) return t->text;
  return {};
}

std::vector<SoundRecord> Driver::sounds() const { return engine_->audio().history(); }

std::vector<SoundRecord> Driver::soundsSince(double t) const {
  std::vector<SoundRecord> out;
  for (auto& r : engine_->audio().history())
    if (r.start >= t - 1e-9) out.push_back(r);
  return out;
}

int Driver::timesHeard(const std::string& clip, double since) const {
  int n = 0;
  // Unlike soundsSince, this leaves out records that were started but not heard.
  for (auto& r : engine_->audio().history())
    if (r.clip == clip && r.start >= since - 1e-9 && r.heard()) ++n;
  return n;
}

std::vector<nlohmann::json> Driver::events() const {
  std::vector<nlohmann::json> out;
  std::string text;
  // The file is read anew on each call, so the list includes events written since the last one.
  readFile(dataDir_ + "/analytics.jsonl", text);
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    // A line that does not parse, such as one only partly written, is skipped and the rest are
    // still returned.
    try {
      out.push_back(nlohmann::json::parse(line));
    } catch (...) {
    }
  }
  return out;
}

std::vector<std::string> Driver::eventNames() const {
  std::vector<std::string> out;
  for (auto& e : events()) out.push_back(e.value("name", ""));
  return out;
}

bool Driver::loggedEvent(const std::string& name) const {
  for (auto& n : eventNames())
    if (n == name) return true;
  return false;
}

}  // namespace bank
