/*
 * Runs the game: loads scenes, creates, wakes and destroys objects, routes input and advances
 * everything by a fixed step. step() takes input first, then starts, updates, sequences, late
 * updates and physics; after that it frees queued objects and opens a requested scene, so
 * destroy() and loadScene() do not pull objects away in mid-update. Flags on each component
 * (awoken_, enableNotified_, started_, dead_) limit awake and start to one run and pair onEnable
 * with onDisable. Callbacks may change the object tree, so walks over it mostly use copied lists
 * or indexes.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "engine/SceneLoader.h"
#include "engine/UI.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace bank {

namespace {
Engine* g_engine = nullptr;

// Without a data folder the settings get no file. A failure to create the folder lands in ec
// instead of throwing, so the engine still starts.
std::unique_ptr<Prefs> makePrefs(const std::string& dataDir) {
  if (dataDir.empty()) return std::make_unique<Prefs>();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  return std::make_unique<Prefs>(dataDir + "/progress.json");
}

// A function-local static is built on first use, so the maker can be set before an engine exists.
PhoneServicesMaker& phoneServicesMaker() {
  static PhoneServicesMaker make;
  return make;
}

// Fills in the default folder while opts_ is initialised, because assets_ is built from
// opts_.assetsDir right after. An explicit folder is kept.
EngineOptions withAssetRoot(EngineOptions o) {
  if (o.assetsDir.empty()) o.assetsDir = defaultAssetRoot().value_or("");
  return o;
}
}  // namespace

Scheduler& scheduler() { return engine().sequences(); }

// Ends the process when no engine runs; code that may run without one asks exists() first.
Engine& Engine::get() {
  if (!g_engine) {
    logError("no engine is running");
    std::abort();
  }
  return *g_engine;
}

bool Engine::exists() { return g_engine != nullptr; }

void Engine::setPhoneServicesMaker(PhoneServicesMaker make) { phoneServicesMaker() = std::move(make); }

Engine::Engine(EngineOptions opts, std::unique_ptr<AudioBackend> audio)
    : opts_(withAssetRoot(std::move(opts))),
      assets_(opts_.assetsDir),
      random_(opts_.seed),
      cosmetic_(opts_.seed ^ 0x5eedu),
      analytics_(opts_.dataDir),
      crashLog_(opts_.dataDir) {
  if (g_engine) logWarn("a second engine replaces the running one");
  g_engine = this;
  resetClassSlots();
  device_.platform = opts_.platform;
  device_.appVersion = BANK_VERSION;
  device_.appId = assets_.project().appId;
  device_.screenWidth = opts_.screenWidth;
  device_.screenHeight = opts_.screenHeight;
  device_.realClock = [this] { return realTime_; };
  device_.dataDir = opts_.dataDir;
  prefs_ = makePrefs(opts_.dataDir);
  audio_ = std::make_unique<Audio>(audio ? std::move(audio) : std::make_unique<SilentAudio>());
  view_.setOutput(opts_.screenWidth, opts_.screenHeight);
  // Comes after device, settings, audio and view are set up, because the maker receives this
  // engine. With no maker set, phone_ stays null and its users test for that.
  if (auto& make = phoneServicesMaker()) phone_ = make(*this);
  startErrors_.stop();
}

Engine::~Engine() {
  if (prefs_->dirty()) prefs_->save();
  // A copy, because destroyTree erases each root from roots_ as it goes.
  auto roots = roots_;
  for (auto& r : roots) destroyTree(*r);
  roots_.clear();
  scheduler_.clear();
  phone_.reset();  // after the objects, which may still unsubscribe from it
  audio_->backend().shutdown();
  // A newer engine may have taken the pointer over; then it must stay.
  if (g_engine == this) g_engine = nullptr;
}

// ---- scenes ----

int Engine::buildIndexOf(const std::string& name) const {
  auto& b = assets_.project().build;
  auto it = std::find(b.begin(), b.end(), name);
  return it == b.end() ? -1 : int(it - b.begin());
}

void Engine::loadScene(const std::string& name) {
  if (buildIndexOf(name) < 0) {
    logError("no scene '" + name + "' in the build list");
    return;
  }
  // Only noted here; step() opens the scene at its end. A second request in the same step replaces
  // the first.
  pendingLoad_ = name;
}

void Engine::loadScene(int buildIndex) {
  auto& b = assets_.project().build;
  if (buildIndex < 0 || buildIndex >= int(b.size())) {
    logError("no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingLoad_ = b[size_t(buildIndex)];
}

// Loads at once, without waiting for the end of a step. Failure goes to the caller as text, one
// problem per line, and no refusal card is shown. A scene that opened in spite of errors returns
// true and still fills in the text.
bool Engine::loadSceneNow(const std::string& name, std::string* error) {
  std::vector<std::string> problems, rules;
  bool ok = tryLoad(name, problems, rules);
  if (error) {
    error->clear();
    for (auto& p : problems) *error += p + "\n";
  }
  return ok;
}

// Like loadSceneNow, but a failure is shown to the player through refuse().
bool Engine::openScene(const std::string& name) {
  std::vector<std::string> problems, rules;
  if (tryLoad(name, problems, rules)) return true;
  refuse(name, std::move(problems), rules);
  return false;
}

bool Engine::tryLoad(const std::string& name, std::vector<std::string>& problems, std::vector<std::string>& rules) {
  std::string err;
  // A name of the build list, never a path to a file elsewhere.
  bool listed = buildIndexOf(name) >= 0;
  // The new scene is built completely before the old one is touched, so each early return below
  // leaves the running scene as it was.
  const json* doc = listed ? assets_.scene(name, &err) : nullptr;
  if (!listed) err = "no scene '" + name + "' in the build list";
  if (!doc) {
    logError(err);
    problems = {err};
    return false;
  }
  LoadContext ctx(assets_.scenePath(name));
  ctx.strict = opts_.strictScenes;
  ctx.assets = &assets_;
  std::vector<Obj> built;
  buildScene(*doc, ctx, built);
  if (!ctx.errors().empty()) {
    logError("scene '" + name + "' has errors:\n" + ctx.joined());
    problems = ctx.errors();
    rules = ctx.brokenRules();
    // Data its controller's rules refuse would leave the player stuck.
    if (opts_.strictScenes || ctx.rulesBroken()) {
      // These objects were not yet attached or woken, so they are released without going through
      // destroyTree.
      for (auto& r : built) releaseTree(*r);
      return false;
    }
  }
  // Leave the old scene: everything but what lives across loads.
  flushDestroys();
  // Copied because destroyTree changes roots_. Only the flag on the root decides what survives.
  auto old = roots_;
  for (auto& r : old)
    if (!r->persistent_) destroyTree(*r);
  // The loop above may already have destroyed the card; destroyTree returns at once for a dead
  // object.
  if (refusalCard_) {
    destroyTree(*refusalCard_);
    refusalCard_.reset();
  }
  refusal_.reset();
  // A press begun in the old scene must not be released into the new one.
  pressedObject_.reset();
  pressedUi_.reset();
  sceneName_ = name;
  buildIndex_ = buildIndexOf(name);
  ++sceneLoads_;
  // Three passes: all roots are attached before the first awake, so it can find objects of other
  // roots, and the starts run after the trees have been woken. Listeners are called last, with the
  // scene started.
  for (auto& r : built) attachRoot(r);
  for (auto& r : built) awakeTree(*r);
  runPendingStarts();
  for (auto& cb : onSceneLoaded) cb(name);
  return true;
}

void Engine::refuse(const std::string& name, std::vector<std::string> problems, const std::vector<std::string>& rules) {
  SceneRefusal r;
  r.scene = name;
  r.at = realTime_;
  // A broken rule explains the refusal better than a general problem, so it comes first, then the
  // first problem, then a fixed text.
  r.why = !rules.empty() ? rules.front() : !problems.empty() ? problems.front() : "the scene file is empty";
  // The designer's view: the file under the asset folder.
  std::string root = assets_.root().empty() ? "" : assets_.root() + "/";
  // Cuts only a leading asset folder: with root "data/", "data/scenes/a.json" becomes
  // "scenes/a.json". The full problem texts in r.problems stay unchanged.
  if (!root.empty() && r.why.rfind(root, 0) == 0) r.why.erase(0, root.size());
  r.problems = std::move(problems);
  size_t logged = 0;
  for (auto& p : rules.empty() ? r.problems : rules)
    if (logged++ < 10) crashLog_.log(realTime_, "the scene '" + name + "' could not be opened: " + p);
  // A second refusal replaces the card of the first.
  if (refusalCard_) destroyTree(*refusalCard_);
  refusal_ = r;
  // The screen below stands still: nothing of it goes on behind the card.
  setTimeScale(0);
  const auto& p = assets_.project();
  std::string menu = !p.menuScene.empty() ? p.menuScene : p.firstScene;
  // The callback runs later, so it holds its own copy of the menu name. It must set the time scale
  // back to 1, since opening a scene does not do so.
  refusalCard_ = showRefusalCard(r, "Back to the menu", [this, menu] {
    setTimeScale(1);
    loadScene(menu);
  });
}

// ---- objects ----

void Engine::attachRoot(const Obj& o) {
  // Ids are given on entry into the world, a parent before its children, from a counter that only
  // goes up here.
  std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
    x.inWorld_ = true;
    x.id_ = nextObjectId_++;
    for (auto& c : x.children_) mark(*c);
  };
  mark(*o);
  roots_.push_back(o);
  o->refreshActive(true);
}

Obj Engine::createObject(const std::string& name, SceneObject* parent) {
  auto o = std::make_shared<SceneObject>(name);
  if (parent) {
    o->inWorld_ = parent->inWorld_;
    o->id_ = nextObjectId_++;
    o->setParent(parent, false);
  } else {
    attachRoot(o);
  }
  return o;
}

// Returns null for a prefab without data. Build errors are logged, but unlike a scene load they do
// not stop the object from being placed.
Obj Engine::instantiate(const Prefab& prefab, SceneObject* parent, Vec3 position) {
  if (!prefab.data) return nullptr;
  LoadContext ctx(assets_.path("prefabs/" + prefab.name + ".json"));
  ctx.assets = &assets_;
  Obj o = buildPrefab(*prefab.data, ctx, roots_, prefab.name);
  for (auto& e : ctx.errors()) logError(e);
  if (parent) {
    std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
      x.inWorld_ = true;
      x.id_ = nextObjectId_++;
      for (auto& c : x.children_) mark(*c);
    };
    o->setParent(parent, false);
    mark(*o);
    o->refreshActive(parent->activeInHierarchy_);
  } else {
    attachRoot(o);
  }
  o->setPosition(position);
  // Called after setPosition, so components woken here read the final position. Under an inactive
  // parent the wake waits until the object is activated.
  if (o->activeInHierarchy_) awakeTree(*o);
  return o;
}

// Only queues the object; flushDestroys takes it apart at the end of the step or before a scene
// change. Until then it can still be updated, but a pending start is skipped. Null and repeated
// calls do nothing.
void Engine::destroy(SceneObject* obj) {
  if (!obj || obj->dead_ || obj->pendingDestroy_) return;
  obj->pendingDestroy_ = true;
  pendingDestroy_.push_back(obj->shared_from_this());
}

// Takes the object apart before returning, so the caller must not count on it or its children
// afterwards.
void Engine::destroyNow(SceneObject* obj) {
  if (!obj || obj->dead_) return;
  destroyTree(*obj);
}

void Engine::keepAcrossLoads(SceneObject* obj) {
  if (!obj) return;
  // tryLoad looks at the flag of roots only, so a marked child would still go with its parent.
  if (obj->parent_) {
    logWarn("only a root object can live across loads: " + obj->path());
    return;
  }
  std::function<void(SceneObject&)> mark = [&](SceneObject& x) {
    x.persistent_ = true;
    for (auto& c : x.children_) mark(*c);
  };
  mark(*obj);
}

// Children go first, then the components: onDisable runs only for those told of onEnable,
// onDestroy only for those that were woken.
void Engine::destroyTree(SceneObject& obj) {
  if (obj.dead_) return;
  // The lists below may hold the last other references; this one keeps obj valid until the end of
  // the function.
  Obj keep = obj.shared_from_this();
  // Each child removes itself from children_ in its own call, so the walk needs a copy.
  auto kids = obj.children_;
  for (auto& c : kids) destroyTree(*c);
  auto comps = obj.components_;
  for (auto& c : comps) {
    if (c->dead_) continue;
    if (c->enableNotified_) {
      c->enableNotified_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    c->dead_ = true;
    if (c->type_) c->type_->releaseRefs(*c);
  }
  scheduler_.stopHost(&obj);
  if (pressedObject_.get() == &obj) pressedObject_.reset();
  if (obj.parent_) {
    auto& sib = obj.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), keep), sib.end());
    obj.parent_ = nullptr;
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), keep), roots_.end());
  }
  obj.children_.clear();
  obj.dead_ = true;
  obj.activeInHierarchy_ = false;
  obj.inWorld_ = false;
  // comps_ is not cleaned here, because step() may be walking it by index; the next step rebuilds
  // it before its updates.
  compsDirty_ = true;
}

void Engine::flushDestroys() {
  // An onDestroy may queue further objects, so this repeats until nothing is left.
  while (!pendingDestroy_.empty()) {
    auto list = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (auto& o : list) destroyTree(*o);
  }
}

// Searches depth first, a parent before its children. An object with the right first name but
// without the tail does not end the search: for "Panel/Title" a later Panel that has a Title is
// still found.
static void findFirst(const std::vector<Obj>& list, std::string_view first, std::string_view tail,
                      SceneObject*& found) {
  for (auto& o : list) {
    if (found) return;
    if (o->name == first && o->alive()) {
      SceneObject* m = tail.empty() ? o.get() : o->findChild(tail);
      if (m) {
        found = m;
        return;
      }
    }
    findFirst(o->children(), first, tail, found);
  }
}

SceneObject* Engine::find(std::string_view path) const {
  if (path.empty()) return nullptr;
  // A leading slash changes nothing: the first name may match at any depth, not just among the
  // roots.
  if (path[0] == '/') path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view tail = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  SceneObject* found = nullptr;
  findFirst(roots_, first, tail, found);
  return found;
}

std::vector<SceneObject*> Engine::findAllNamed(std::string_view name) const {
  std::vector<SceneObject*> out;
  forEachObject([&](SceneObject& o) {
    if (o.name == name) out.push_back(&o);
  });
  return out;
}

// Roots and children are copied before they are visited, so fn may create or destroy objects. When
// inactive objects are left out, everything below them is left out too.
void Engine::forEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) const {
  std::function<void(const Obj&)> visit = [&](const Obj& o) {
    if (!includeInactive && !o->activeInHierarchy()) return;
    fn(*o);
    auto kids = o->children_;
    for (auto& c : kids) visit(c);
  };
  auto roots = roots_;
  for (auto& r : roots) visit(r);
}

// ---- lifecycle ----

void Engine::awakeTree(SceneObject& obj) {
  // An inactive object is left asleep with its children; objectActivated wakes it later. The flags
  // make a repeated call harmless, because components already woken are passed over.
  if (!obj.activeInHierarchy_ || obj.dead_) return;
  Obj keep = obj.shared_from_this();
  auto comps = obj.components_;
  for (auto& c : comps) {
    if (c->dead_ || !obj.activeInHierarchy_) break;
    if (!c->awoken_) {
      // Set before the call, so that an awake() that leads back here does not run twice.
      c->awoken_ = true;
      comps_.push_back(c);
      c->awake();
    }
    // awake() may have destroyed the component or switched the object off; then it gets neither
    // onEnable nor a start now.
    if (c->dead_ || !obj.activeInHierarchy_) continue;
    if (c->enabled_ && !c->enableNotified_) {
      c->enableNotified_ = true;
      c->onEnable();
    }
    // May queue the same component more than once; runPendingStarts drops repeats by started_.
    if (!c->started_) pendingStart_.push_back(c);
  }
  auto kids = obj.children_;
  for (auto& k : kids) awakeTree(*k);
}

void Engine::objectActivated(SceneObject& obj) { awakeTree(obj); }

void Engine::objectDeactivated(SceneObject& obj) {
  auto comps = obj.components_;
  for (auto& c : comps)
    if (c->enableNotified_ && !c->dead_) {
      c->enableNotified_ = false;
      c->onDisable();
    }
  auto kids = obj.children_;
  // A child switched off by itself was already inactive, so its subtree needs no notice.
  for (auto& k : kids)
    if (k->activeSelf_) objectDeactivated(*k);
}

void Engine::componentEnabled(Component& c, bool on) {
  SceneObject* o = c.owner_;
  // Under an inactive object the switch has no effect yet; awakeTree reads enabled_ when the
  // object is activated.
  if (!o || !o->activeInHierarchy_) return;
  if (on) {
    if (!c.awoken_) {
      c.awoken_ = true;
      comps_.push_back(c.shared_from_this());
      c.awake();
    }
    // Tested again because awake() may have switched the component off or destroyed it.
    if (!c.enableNotified_ && c.enabled_ && !c.dead_) {
      c.enableNotified_ = true;
      c.onEnable();
    }
    if (!c.started_) pendingStart_.push_back(c.shared_from_this());
  } else if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
}

void Engine::componentAdded(Component& c) {
  SceneObject* o = c.owner_;
  if (!o || !o->activeInHierarchy_) return;
  c.awoken_ = true;
  comps_.push_back(c.shared_from_this());
  // Runs at once, so fields the caller sets after adding the component are seen by start(), not by
  // awake().
  c.awake();
  if (c.enabled_ && !c.dead_ && o->activeInHierarchy_) {
    c.enableNotified_ = true;
    c.onEnable();
  }
  pendingStart_.push_back(c.shared_from_this());
}

void Engine::runPendingStarts() {
  // A start() may create objects whose components queue up in turn; they are started in the same
  // call.
  while (!pendingStart_.empty()) {
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& w : list) {
      auto c = w.lock();
      // A component that is inactive now is dropped from the queue, not kept; awakeTree or
      // componentEnabled queues it again when it comes back.
      if (!c || c->dead_ || c->started_ || !c->activeAndEnabled()) continue;
      if (c->owner_ && c->owner_->pendingDestroy_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::rebuildComponentList() {
  // Keeps the order of the remaining components, and so their update order.
  comps_.erase(std::remove_if(comps_.begin(), comps_.end(),
                              [](const Listed& l) {
                                auto c = l.weak.lock();
                                return !c || c->dead_;
                              }),
               comps_.end());
  compsDirty_ = false;
}

// ---- the step ----

void Engine::step() {
  auto t0 = std::chrono::steady_clock::now();
  inStep_ = true;
  ++frame_;
  realTime_ += kStep;
  // At time scale 0 game time stands still while real time and the frame count go on.
  gameTime_ += kStep * timeScale_;
  // Waits started by presses, starts and updates count from this step too.
  scheduler_.gameTime = gameTime_;
  scheduler_.realTime = realTime_;
  scheduler_.frame = frame_;
  std::vector<InputEvent> fetched;
  std::function<void(const InputEvent&)> consumed;
  if (tap_) consumed = [this](const InputEvent& e) { tap_->consumed(frame_, e); };
  for (auto& e : input_.beginStep(consumed, fetched)) dispatchPointer(e);
  if (input_.keyPressed(Key::Back)) pressBack();
  if (phone_) phone_->tick(realTime_, fetched);  // completions and ad events, on the main thread
  runPendingStarts();
  if (compsDirty_) rebuildComponentList();
  // Only a component still alive is looked at, and held only while it is called.
  size_t n = comps_.size();
  for (size_t k = 0; k < n; ++k) {
    const Listed& l = comps_[k];
    if (l.weak.expired() || l.raw->noUpdate_) continue;
    auto c = l.weak.lock();
    if (c && c->started_ && c->activeAndEnabled()) c->update();
  }
  scheduler_.tick(gameTime_, realTime_, frame_);
  // Counted again, since updates and sequences may have added components. Those not yet started
  // are passed over.
  n = comps_.size();
  for (size_t k = 0; k < n; ++k) {
    const Listed& l = comps_[k];
    if (l.weak.expired() || l.raw->noLateUpdate_) continue;
    auto c = l.weak.lock();
    if (c && c->started_ && c->activeAndEnabled()) c->lateUpdate();
  }
  physics_.step();
  flushDestroys();
  inStep_ = false;
  if (pendingLoad_) {
    std::string name = *pendingLoad_;
    // Cleared before opening, so a loadScene() call made while the new scene wakes is kept for the
    // next step.
    pendingLoad_.reset();
    openScene(name);
  }
  // What changed in this step is on disk by its end.
  prefs_->saveChanges();
  if (tap_) tap_->stepped(frame_);
  // The measured time includes a scene load and the saving of settings, so a load can set the
  // maximum.
  auto us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
  ++stats.steps;
  stats.updateMicrosTotal += us;
  stats.updateMicrosMax = std::max(stats.updateMicrosMax, us);
  stats.lastStepMicros = us;
}

// ---- pointer dispatch ----

namespace {
// Works for either winding, so mirrored objects need no special case, and a point on an edge does
// not count against it. For the unit square, (0.5, 0.5) gives 0.5 at each edge and is inside; (2,
// 0.5) gives 0.5 and then -1, so it is outside.
bool insideQuad(const Vec2 c[4], Vec2 p) {
  // Convex quad: the point is on the same side of every edge.
  int sign = 0;
  for (int k = 0; k < 4; ++k) {
    Vec2 a = c[k], b = c[(k + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}
}  // namespace

// Finds the topmost active button, input field or blocking image at a world point, among objects
// the main camera draws; null when there is none. Buttons that hitRect accepts count even if a
// caller then ignores them.
Component* Engine::uiAt(Vec2 world) const {
  Camera* cam = Camera::main();
  LayerMask mask = cam ? cam->cullingMask : LayerMask{};
  Component* best = nullptr;
  DrawKey bestKey;
  forEachObject(
      [&](SceneObject& o) {
        if (!drawnUnder(o, mask)) return;
        for (auto& c : o.components()) {
          if (!c->activeAndEnabled()) continue;
          Vec2 q[4];
          bool hit = false;
          if (auto* b = dynamic_cast<Button*>(c.get())) hit = b->hitRect(q) && insideQuad(q, world);
          else if (auto* f = dynamic_cast<InputField*>(c.get())) hit = f->hitRect(q) && insideQuad(q, world);
          else if (auto* im = dynamic_cast<Image*>(c.get()); im && im->raycastTarget) {
            im->localCorners(q);
            // Image corners are local and must be brought into world space before the test against
            // the point.
            for (auto& v : q) v = o.worldAffine().apply(v);
            hit = insideQuad(q, world);
          }
          if (!hit) continue;
          DrawKey k = stackKeyOf(o);
          // With equal keys the one visited later wins, so a later sibling covers an earlier one.
          if (!best || bestKey < k || !(k < bestKey)) {
            best = c.get();
            bestKey = k;
          }
        }
      },
      false);
  return best;
}

void Engine::pressBack() {
  Button* best = nullptr;
  DrawKey bestKey;
  forEachObject(
      [&](SceneObject& o) {
        for (auto& c : o.components()) {
          auto* b = dynamic_cast<Button*>(c.get());
          Vec2 q[4];
          // hitRect comes last because it also fills q, which the next test needs.
          if (!b || !b->back || !b->interactable || !b->activeAndEnabled() || !b->hitRect(q)) continue;
          // Reached where a finger would press it, not under a panel or an ad.
          if (uiAt((q[0] + q[2]) * 0.5f) != b) continue;
          DrawKey k = stackKeyOf(o);
          if (!best || bestKey < k) {
            best = b;
            bestKey = k;
          }
        }
      },
      false);
  // Clicked only after the walk, since a click may change the objects being walked.
  if (best) best->click();
}

void Engine::dispatchPointer(const Input::Edge& e) {
  Vec2 world = view_.screenToWorld(e.screen);
  Camera* cam = Camera::main();
  LayerMask mask = cam ? cam->cullingMask : LayerMask{};
  if (e.down) {
    // The user interface first: the topmost button, field or blocking image.
    if (Component* best = uiAt(world)) {
      if (auto* b = dynamic_cast<Button*>(best)) {
        b->pressedNow = true;
        // Held weakly, so a button destroyed before the release is simply not clicked.
        pressedUi_ = best->weak_from_this();
      } else if (auto* f = dynamic_cast<InputField*>(best)) {
        if (f->interactable) f->focus();
      }
      return;  // a blocking image swallows the press
    }
    // Reached only when no interface element took the press: touching the world ends text entry.
    if (auto* field = InputField::focusedField()) field->endEdit();
    Collider2D* col = physics_.overlapPoint(world, mask);
    if (!col) return;
    pressedObject_ = col->object();
    // A copy, because onPress may add or remove components.
    auto comps = pressedObject_->components();
    for (auto& c : comps)
      if (c->activeAndEnabled()) c->onPress();
    return;
  }
  if (auto ui = pressedUi_.lock()) {
    pressedUi_.reset();
    if (auto* b = dynamic_cast<Button*>(ui.get())) {
      b->pressedNow = false;
      Vec2 q[4];
      // The click falls on release, and only if the pointer is still over the button; sliding off
      // cancels it.
      if (b->activeAndEnabled() && b->hitRect(q) && insideQuad(q, world)) b->click();
    }
    return;
  }
  if (pressedObject_) {
    // Taken out of the member first, so a handler finds no press under way. The release reaches
    // the object wherever the pointer is now.
    Obj o = std::move(pressedObject_);
    pressedObject_.reset();
    if (!o->alive()) return;
    auto comps = o->components();
    for (auto& c : comps)
      if (c->alive() && c->enabled() && o->activeInHierarchy()) c->onRelease();
  }
}

void Engine::deliver(InputEvent e) {
  // Queued events wait for the next step; the others take effect right here, also while no steps
  // run.
  if (e.queued()) {
    input_.push(std::move(e));
    return;
  }
  if (e.kind == InputKind::Resize) e.screen = {std::round(e.screen.x), std::round(e.screen.y)};
  // Names the coming step, the same number queued events get when step() consumes them. A resize
  // is passed on already rounded, so the tap sees the size that is applied.
  if (tap_) tap_->consumed(frame_ + 1, e);
  switch (e.kind) {
    case InputKind::Focus: notifyFocus(e.on); break;
    case InputKind::Pause: notifyPause(e.on); break;
    case InputKind::Resize: resizeScreen(e.screen); break;
    case InputKind::Clock: device_.setClock(e.number, e.offset, realTime_); break;
    case InputKind::Fullscreen:
      // The window's choice is kept for the next start, at once.
      prefs_->setInt(kFullscreenSetting, e.on ? 1 : 0);
      prefs_->save();
      break;
    default: break;
  }
}

void Engine::resizeScreen(Vec2 size) {
  device_.screenWidth = size.x;
  device_.screenHeight = size.y;
  view_.setOutput(size.x, size.y);
  // The edges move at once, even while the game stands still.
  forEachObject([](SceneObject& o) {
    if (auto* a = o.get<Anchor>(); a && a->activeAndEnabled()) a->place();
  });
}

// Leaving the app may be the last thing it does: the system can end it
// there without another word.
void Engine::notifyFocus(bool focused) {
  forEachObject([&](SceneObject& o) {
    for (auto& c : o.components())
      if (c->activeAndEnabled()) c->onFocus(focused);
  });
  // Saved after the handlers, so what they wrote to the settings on losing focus is included.
  if (!focused && prefs_->dirty()) prefs_->save();
}

void Engine::notifyPause(bool paused) {
  // Set before the handlers run, so sounds are already paused when components hear of it.
  paused_ = paused;
  pauseSounds();
  if (phone_) phone_->applicationPaused(paused);
  forEachObject([&](SceneObject& o) {
    for (auto& c : o.components())
      if (c->activeAndEnabled()) c->onPause(paused);
  });
  if (paused && prefs_->dirty()) prefs_->save();
}

void Engine::standStill(bool still) {
  still_ = still;
  pauseSounds();
}

void Engine::pauseSounds() {
  // Two independent reasons: sound resumes only when both are gone. If the app returns from a
  // pause while still_ is set, it stays silent. The backend is called only when the combined state
  // changes.
  bool pause = paused_ || still_;
  if (pause == soundsPaused_) return;
  soundsPaused_ = pause;
  audio_->backend().pauseAll(pause);
}

}  // namespace bank
