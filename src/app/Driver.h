#pragma once
// Plays the headless game the way a person does: it only presses, drags,
// releases, types and lets time pass, and it reads what a player would see
// and hear. The tests and the autoplay player both use it.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Run.h"
#include "engine/Engine.h"
#include "sdk/PhoneSdk.h"
#include "session/SessionRecorder.h"

namespace bank {

struct DriverOptions {
  std::string dataDir;  // empty: a fresh temporary folder, removed afterwards
  std::string assetsDir;  // empty: the game's own (defaultAssetRoot())
  uint64_t seed = 1;
  Platform platform = Platform::Android;
  std::string scene;    // empty: the first scene of the game
  bool strict = true;   // scene warnings are errors
  bool fixedClock = true;
  LocalTime localTime{2026, 12, 22, 15, 30, 0};
  std::string network;  // none, carrier or local (default)
  float screenWidth = 1920, screenHeight = 1080;
  // Where the remote ad settings come from. Empty, the default: nowhere, so
  // the ad network never starts and no ad of any kind shows. A test that
  // wants the game's own ads sets shippedRemoteConfig(assetsDir).
  std::string remoteConfig;
  // Background work (settings fetches) ends before the next step, so that
  // virtual time stays deterministic. Off: it runs alongside, as in the game.
  bool waitForBackground = true;
  // A watched run (the autoplay player in a window): called after every
  // step, it draws the frame and keeps to real time; false stops the run.
  std::function<bool(Engine&)> afterStep;
  std::function<std::unique_ptr<AudioBackend>()> makeAudio;
  // Records the session (the first launch) into this file; empty: none.
  std::string record;
};

// Where a finger touches an object to press it, in world units: the middle
// of its button or text field, else of its collider, else of its picture.
Vec2 aimPointOf(SceneObject& o);
// Whether the player sees the object: active and drawn by the camera.
bool seenByPlayer(SceneObject& o);

class Driver {
 public:
  explicit Driver(DriverOptions o = {});
  ~Driver();
  Driver(const Driver&) = delete;

  Engine& engine() { return *engine_; }
  SessionRecorder* recorder() { return recorder_.get(); }
  const DriverOptions& options() const { return opts_; }
  const std::string& dataDir() const { return dataDir_; }
  // Quits and starts the game again on the same data folder (a new launch).
  void relaunch();

  // Time.
  void step(int n = 1);
  void advance(double seconds);
  // Steps until `cond` holds; false when `limit` seconds pass first.
  bool runUntil(const std::function<bool()>& cond, double limit);
  bool waitForScene(const std::string& name, double limit);
  double now() const { return engine_->realTime(); }

  // Input.
  bool press(const std::string& path);    // a finger goes down on the object
  void release();                         // the finger is lifted where it is
  bool tap(const std::string& path);      // press, a step, release, a step
  bool drag(const std::string& path, const std::string& target, int steps = 24);
  bool dragToWorld(const std::string& path, Vec2 world, int steps = 24);
  bool dragFromTo(const std::string& from, const std::string& to, int steps = 24);  // a drawn line
  void fingerDownAt(Vec2 screen, int finger = 0);
  void fingerMoveTo(Vec2 screen, int finger = 0);
  void fingerUpAt(Vec2 screen, int finger = 0);
  void secondFingerDown();
  void secondFingerUp();
  void type(const std::string& text);
  void key(Key k);
  // The app goes to the background and comes back (the phone's home button).
  void leaveApp();
  void returnToApp();
  // A player's look before finger 0 goes down (the autoplay's eye on the
  // ads): it may let time pass until nothing covers the game, and says
  // whether the press may go where `where` points; a press it refuses is
  // not made. Presses made while it looks are not looked at again.
  using Look = std::function<bool(const std::function<Vec2()>& where)>;
  void setLook(Look look) { look_ = std::move(look); }
  // Called after every step (a meter of the session), until unwatched.
  int watchSteps(std::function<void()> watch);
  void unwatchSteps(int id);
  Vec2 pointer() const { return pointer_; }
  bool stopped() const { return stopped_; }  // the watcher closed the window

  // What the player sees and hears.
  std::string scene() const { return engine_->sceneName(); }
  SceneObject* find(const std::string& path) const;
  bool visible(const std::string& path) const;
  std::string text(const std::string& path) const;
  std::vector<SoundRecord> sounds() const;
  std::vector<SoundRecord> soundsSince(double t) const;
  int timesHeard(const std::string& clip, double since = 0) const;
  Prefs& store() { return engine_->prefs(); }
  std::vector<nlohmann::json> events() const;  // the analytics log
  std::vector<std::string> eventNames() const;
  bool loggedEvent(const std::string& name) const;
  // Since the last launch, the most recent kVisitedKept (a long autoplay
  // keeps no more).
  std::vector<std::string> scenesVisited() const { return visited_; }
  static constexpr size_t kVisitedKept = 512;
  Vec2 screenPointOf(SceneObject* o) const;
  Vec2 worldPointOf(SceneObject* o) const;

 private:
  void start();
  void stepOnce();
  bool lookFirst(const std::function<Vec2()>& where);
  void putFingerDown(Vec2 screen, int finger);
  void notice(InputKind kind, bool on);
  DriverOptions opts_;
  std::string dataDir_;
  bool ownDir_ = false;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<SessionRecorder> recorder_;
  bool recorded_ = false;
  Vec2 pointer_;
  bool down_ = false;
  bool stopped_ = false;
  std::vector<std::string> visited_;
  Look look_;
  bool looking_ = false;
  std::vector<std::pair<int, std::function<void()>>> stepWatches_;
  int lastWatch_ = 0;
};

}  // namespace bank
