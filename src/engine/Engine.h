#pragma once
// The engine: the running objects, scene loading, the fixed 60 Hz step, game
// and real time, and the subsystems. One engine runs at a time; components
// reach it through engine().
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/Physics.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RefusalCard.h"
#include "engine/Registry.h"
#include "engine/Render.h"
#include "engine/Sequence.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace bank {

// Watches the inputs the engine consumes and the steps it makes (a session
// recording).
class InputTap {
 public:
  virtual ~InputTap() = default;
  // `step` is the step that consumes the event; a notice that comes between
  // two steps counts for the next one.
  virtual void consumed(uint64_t step, const InputEvent& e) = 0;
  virtual void stepped(uint64_t step) = 0;  // at the very end of each step
};

// The progress-store key of the desktop window's fullscreen setting (1 on).
// Its own prefix keeps it apart from the game's keys.
constexpr const char* kFullscreenSetting = "desktop.fullscreen";

class Engine;

// What the phone offers beside the game (its SDKs: ads, remote settings,
// the share sheet; the stand-ins of sdk/), as the engine sees it: made with
// each engine, told at the start of every step of the fetched documents the
// step consumed, and of the app leaving and coming back.
class PhoneServices {
 public:
  virtual ~PhoneServices() = default;
  virtual void tick(double realTime, const std::vector<InputEvent>& fetched) = 0;
  virtual void applicationPaused(bool paused) = 0;
};
// Makes the phone services of an engine as it starts; none is set, none is made.
using PhoneServicesMaker = std::function<std::unique_ptr<PhoneServices>(Engine&)>;

struct EngineOptions {
  std::string assetsDir;  // empty: defaultAssetRoot() (platform/Files.h)
  std::string dataDir;  // empty: memory only (no progress file)
  uint64_t seed = 1;
  Platform platform = Platform::Android;
  bool strictScenes = false;  // scene warnings are errors
  float screenWidth = 1920, screenHeight = 1080;
};

class Engine {
 public:
  static constexpr double kStep = 1.0 / 60.0;

  Engine(EngineOptions opts, std::unique_ptr<AudioBackend> audio = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  static Engine& get();
  static bool exists();
  // Set once, before any engine starts (sdk/ sets it as the program starts).
  static void setPhoneServicesMaker(PhoneServicesMaker make);

  const EngineOptions& options() const { return opts_; }

  // Time.
  double time() const { return gameTime_; }       // game time, scaled
  double realTime() const { return realTime_; }   // unscaled
  float deltaTime() const { return float(kStep * timeScale_); }
  float unscaledDeltaTime() const { return float(kStep); }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  uint64_t frameCount() const { return frame_; }

  // Scenes. Loads requested during a step take effect at its end.
  void loadScene(const std::string& name);
  void loadScene(int buildIndex);
  // Loads at once (tools, tests). False with `error` on failure.
  bool loadSceneNow(const std::string& name, std::string* error = nullptr);
  // Loads at once as the game's flow does (a requested load, a start): a
  // scene that does not open leaves the screen as it is, standing still
  // under a card that says why, whose one button leads to the project's
  // menu scene; the crash log records it. False then.
  bool openScene(const std::string& name);
  // The scene whose card shows; empty once a scene has opened.
  const std::optional<SceneRefusal>& refusal() const { return refusal_; }
  const std::string& sceneName() const { return sceneName_; }
  int sceneBuildIndex() const { return buildIndex_; }
  int buildIndexOf(const std::string& name) const;
  bool loadPending() const { return pendingLoad_.has_value(); }
  uint64_t sceneLoads() const { return sceneLoads_; }
  // Called after each scene load, once its objects have started.
  std::vector<std::function<void(const std::string&)>> onSceneLoaded;

  // Objects.
  Obj createObject(const std::string& name, SceneObject* parent = nullptr);
  Obj instantiate(const Prefab& prefab, SceneObject* parent, Vec3 position);
  void destroy(SceneObject* obj);     // at the end of the step
  void destroyNow(SceneObject* obj);  // before anything else of it runs
  void keepAcrossLoads(SceneObject* obj);
  // By unique name or path ("Panel/Text") among the running objects,
  // hidden ones included. Null when absent.
  SceneObject* find(std::string_view path) const;
  std::vector<SceneObject*> findAllNamed(std::string_view name) const;
  const std::vector<Obj>& roots() const { return roots_; }
  std::vector<Obj>& rootList() { return roots_; }
  void forEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true) const;
  template <class T>
  std::vector<T*> findComponents(bool includeInactive = false) const;
  template <class T>
  T* findComponent(bool includeInactive = false) const {
    auto v = findComponents<T>(includeInactive);
    return v.empty() ? nullptr : v.front();
  }

  // The one way in for the world outside (the window, the test driver, a
  // replay): pointer, keys and text wait for the next step; the window's
  // notices and the clock take effect at once.
  void deliver(InputEvent e);
  void setInputTap(InputTap* tap) { tap_ = tap; }
  InputTap* inputTap() const { return tap_; }
  // The screen's size in pixels (the window's output, a phone turned).
  void resizeScreen(Vec2 size);
  // Off: a frame built at another size leaves the game's view alone (a
  // replay drawn in a window of its own size).
  bool framesSetScreen = true;
  // A line in the bars above and below a screen narrower than 4:3 (a
  // desktop window stood upright); empty: none (the web page has its own).
  std::string narrowScreenNote;

  // Subsystems.
  Scheduler& sequences() { return scheduler_; }
  Input& input() { return input_; }
  Physics& physics() { return physics_; }
  Audio& audio() { return *audio_; }
  Prefs& prefs() { return *prefs_; }
  Device& device() { return device_; }
  Assets& assets() { return assets_; }
  Random& random() { return random_; }
  Random& cosmeticRandom() { return cosmetic_; }  // particles: never shifts the game's draws
  View& view() { return view_; }
  Analytics& analytics() { return analytics_; }
  CrashLog& crashLog() { return crashLog_; }
  // The errors logged as the engine started (a damaged progress file, say),
  // before anything could name a session with them.
  const std::vector<std::string>& startErrors() const { return startErrors_.lines(); }
  PhoneServices* phoneServices() { return phone_.get(); }  // null when none was made

  // The loop.
  void step();
  void render(RenderBackend& backend);  // draws the whole frame
  // What the frame shows, for an output of that size.
  void buildFrame(Vec2 outputSize, Frame& frame);
  bool quitRequested() const { return device_.quitRequested; }
  void notifyFocus(bool focused);
  // The app leaves for the background (or is minimised, hidden) and comes
  // back: the SDK hears of it, which the app-open ad answers.
  void notifyPause(bool paused);
  // The window's loop stands still without the app having left (a desktop
  // window without focus): its sounds pause as they do away, nothing else.
  void standStill(bool still);
  // What a press at a world point reaches first: the topmost button, text
  // field or blocking image that the camera draws; null when none.
  Component* uiAt(Vec2 world) const;
  // The Back key: presses the topmost button marked `back` that a finger
  // could press now (a panel's close, the pause button, an ad's close),
  // through its own click; nothing when there is none.
  void pressBack();

  // Lifecycle plumbing used by objects and components.
  void objectActivated(SceneObject& obj);
  void objectDeactivated(SceneObject& obj);
  void componentEnabled(Component& c, bool on);
  void componentAdded(Component& c);
  struct Stats {
    uint64_t steps = 0;
    double updateMicrosTotal = 0, updateMicrosMax = 0, renderMicrosTotal = 0, lastStepMicros = 0;
    uint64_t renders = 0;
  };
  Stats stats;

 private:
  bool tryLoad(const std::string& name, std::vector<std::string>& problems, std::vector<std::string>& rules);
  void refuse(const std::string& name, std::vector<std::string> problems, const std::vector<std::string>& rules);
  void awakeTree(SceneObject& obj);
  void runPendingStarts();
  void dispatchPointer(const Input::Edge& e);
  void destroyTree(SceneObject& obj);
  void flushDestroys();
  void rebuildComponentList();
  void attachRoot(const Obj& o);
  void pauseSounds();

  ErrorCapture startErrors_;  // first: it hears what goes wrong as the rest is made
  EngineOptions opts_;
  Assets assets_;
  Device device_;
  std::unique_ptr<Prefs> prefs_;
  std::unique_ptr<Audio> audio_;
  Scheduler scheduler_;
  Input input_;
  Physics physics_;
  Random random_, cosmetic_;
  View view_;
  Analytics analytics_;
  CrashLog crashLog_;
  std::unique_ptr<PhoneServices> phone_;
  InputTap* tap_ = nullptr;
  std::vector<Obj> roots_;
  // Update order; the pointer is read only while the weak one holds.
  struct Listed {
    Listed(const std::shared_ptr<Component>& c) : weak(c), raw(c.get()) {}
    std::weak_ptr<Component> weak;
    Component* raw;
  };
  std::vector<Listed> comps_;
  bool compsDirty_ = true;
  std::vector<std::weak_ptr<Component>> pendingStart_;
  std::vector<Obj> pendingDestroy_;
  std::optional<std::string> pendingLoad_;
  std::optional<SceneRefusal> refusal_;
  Obj refusalCard_;
  std::string sceneName_;
  int buildIndex_ = -1;
  uint64_t sceneLoads_ = 0;
  double gameTime_ = 0, realTime_ = 0;
  float timeScale_ = 1;
  uint64_t frame_ = 0;
  uint64_t nextObjectId_ = 1;
  bool inStep_ = false;
  bool paused_ = false, still_ = false, soundsPaused_ = false;
  // Pointer dispatch state.
  Obj pressedObject_;
  std::weak_ptr<Component> pressedUi_;
};

inline Engine& engine() { return Engine::get(); }

// A service that lives across scene loads: the first live one of its class
// keeps its root object across loads and becomes `slot`; a later copy removes
// its root (at once, or at the end of the step) and returns false.
template <class T>
bool keepFirstCopy(ClassRef<T>& slot, T* self, bool removeAtOnce = true) {
  SceneObject* root = self->gameObject()->root();
  if (slot && slot.get() != self) {
    if (removeAtOnce) engine().destroyNow(root);
    else engine().destroy(root);
    return false;
  }
  slot = self;
  engine().keepAcrossLoads(root);
  return true;
}

// Shorthands for the game.
inline void loadScene(const std::string& name) { engine().loadScene(name); }
inline Prefs& prefs() { return engine().prefs(); }

template <class T>
std::vector<T*> Engine::findComponents(bool includeInactive) const {
  std::vector<T*> out;
  forEachObject(
      [&](SceneObject& o) {
        for (auto& c : o.components())
          if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
      },
      includeInactive);
  return out;
}

}  // namespace bank
