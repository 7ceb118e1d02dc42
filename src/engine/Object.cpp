/*
 * Keeps the tree of scene objects, with its transforms, activity and components. Parents own
 * children and objects own components through shared pointers, while the links upward are raw.
 * World transforms are cached and recomputed on reading once a change has marked them dirty;
 * activity is pushed down the tree at once. Changes of activity and added components are reported
 * to the engine only for objects in its world, after the object's own state is up to date.
 */
#include "engine/Object.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace bank {

namespace {
// A static inside a function is built on first use, so a ClassRef made during program start can
// register whatever the order of initialisation.
std::vector<std::function<void()>>& classSlots() {
  static std::vector<std::function<void()>> slots;
  return slots;
}
}  // namespace

// Nothing unregisters a slot, and a ClassRef's function captures its address, so a ClassRef must
// outlive the last reset.
void registerClassSlot(std::function<void()> reset) { classSlots().push_back(std::move(reset)); }
void resetClassSlots() {
  for (auto& r : classSlots()) r();
}

// ---- Component ----

Obj Component::object() const { return owner_ ? owner_->shared_from_this() : nullptr; }

const std::string& Component::typeName() const {
  static const std::string unknown = "?";
  return type_ ? type_->name : unknown;
}

bool Component::activeAndEnabled() const {
  return !dead_ && enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on || dead_) return;
  enabled_ = on;
  if (owner_ && owner_->inWorld_ && Engine::exists()) engine().componentEnabled(*this, on);
}

// Returns 0 when nothing was started; stopSequence() ignores 0, so a caller can pass the result on
// unchecked.
uint64_t Component::startSequence(Task task, std::string_view tag) {
  if (dead_ || !owner_) return 0;
  return engine().sequences().start(owner_, std::move(task), tag);
}

void Component::stopSequence(uint64_t id) {
  if (id && Engine::exists()) engine().sequences().stop(id);
}

void Component::stopSequences(std::string_view tag) {
  if (owner_ && Engine::exists()) engine().sequences().stopTagged(owner_, tag);
}

// ---- SceneObject ----

SceneObject::SceneObject(std::string n) : name(std::move(n)) {}
SceneObject::~SceneObject() {
  // A component held on by a reference outlives its object.
  for (auto& c : components_) c->owner_ = nullptr;
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on || dead_) return;
  activeSelf_ = on;
  // For an object without a parent, being in the world stands in for an active parent.
  bool parentActive = parent_ ? parent_->activeInHierarchy_ : inWorld_;
  bool was = activeInHierarchy_;
  refreshActive(parentActive);
  if (!inWorld_ || !Engine::exists()) return;
  // Only a change of the effective state is reported: switching an object under an inactive parent
  // alters its own flag silently.
  if (!was && activeInHierarchy_) engine().objectActivated(*this);
  if (was && !activeInHierarchy_) engine().objectDeactivated(*this);
}

void SceneObject::refreshActive(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_ && !dead_;
  for (auto& c : children_) c->refreshActive(activeInHierarchy_);
}

// Stopping at a dirty object relies on everything below it being dirty too. computeWorld() keeps
// that true by bringing the parent up to date before the child turns clean.
void SceneObject::markDirty() {
  if (dirty_) return;
  dirty_ = true;
  for (auto& c : children_) c->markDirty();
}

void SceneObject::setLocalPosition(Vec3 p) {
  pos_ = p;
  // Clearing the flag first makes markDirty() walk the children even if this object was dirty
  // already.
  dirty_ = false;
  markDirty();
}
void SceneObject::setLocalEuler(Vec3 e) {
  euler_ = e;
  dirty_ = false;
  markDirty();
}
void SceneObject::setLocalScale(Vec3 s) {
  scale_ = s;
  dirty_ = false;
  markDirty();
}

void SceneObject::computeWorld() const {
  // A turn about y narrows x and one about x narrows y: euler_.y = 60 gives a cosine of 0.5, half
  // the width.
  float cx = std::cos(euler_.y * kDeg2Rad), cy = std::cos(euler_.x * kDeg2Rad);
  // A half turn about y or x mirrors; other angles foreshorten.
  Affine local = Affine::trs({pos_.x, pos_.y}, euler_.z, {scale_.x * cx, scale_.y * cy});
  if (parent_) {
    world_ = parent_->worldAffine() * local;
    // Depth simply adds up; the parent's scale and rotation do not touch it.
    worldZ_ = parent_->worldZ() + pos_.z;
  } else {
    world_ = local;
    worldZ_ = pos_.z;
  }
  dirty_ = false;
}

const Affine& SceneObject::worldAffine() const {
  if (dirty_) computeWorld();
  return world_;
}

float SceneObject::worldZ() const {
  if (dirty_) computeWorld();
  return worldZ_;
}

Vec3 SceneObject::position() const {
  // This call must come first: it refreshes worldZ_, which is read directly below.
  const Affine& w = worldAffine();
  return {w.tx, w.ty, worldZ_};
}

void SceneObject::setPosition(Vec3 p) {
  if (parent_) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 16 becomes local x = 3.
    Vec2 l = parent_->worldAffine().inverse().apply({p.x, p.y});
    setLocalPosition({l.x, l.y, p.z - parent_->worldZ()});
  } else {
    setLocalPosition(p);
  }
}

Vec3 SceneObject::euler() const {
  float z = euler_.z;
  for (auto* p = parent_; p; p = p->parent_) z += p->euler_.z;
  return {euler_.x, euler_.y, z};
}

// With parents turned 30 and 15 about z, a world z of 90 is stored as a local 45.
void SceneObject::setEuler(Vec3 e) {
  float pz = 0;
  for (auto* p = parent_; p; p = p->parent_) pz += p->euler_.z;
  setLocalEuler({e.x, e.y, e.z - pz});
}

// Multiplies the plain scales; the foreshortening from x and y turns is left out.
Vec2 SceneObject::worldScale() const {
  Vec2 s{scale_.x, scale_.y};
  for (auto* p = parent_; p; p = p->parent_) {
    s.x *= p->scale_.x;
    s.y *= p->scale_.y;
  }
  return s;
}

void SceneObject::setParent(SceneObject* np, bool keepWorld) {
  if (np == parent_ || np == this || dead_) return;
  for (auto* a = np; a; a = a->parent_)
    if (a == this) return;  // would make a loop
  // The world values are read before the links change, because they are worked out through the old
  // parent.
  Vec3 wp = position();
  Vec3 we = euler();
  Vec2 ws = worldScale();
  // Holds the object alive while it is in no list: the old parent's entry may be the last other
  // owner.
  Obj self = shared_from_this();
  bool wasActive = activeInHierarchy_;
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), self), sib.end());
  } else if (inWorld_ && Engine::exists()) {
    auto& roots = engine().rootList();
    roots.erase(std::remove(roots.begin(), roots.end(), self), roots.end());
  }
  parent_ = np;
  if (np) {
    np->children_.push_back(self);
    // Only this object takes the new parent's flag; its children keep theirs, and a move to the
    // root leaves it unchanged.
    persistent_ = np->persistent_;
  } else if (inWorld_ && Engine::exists()) {
    engine().rootList().push_back(self);
  }
  if (keepWorld) {
    Vec2 ps = np ? np->worldScale() : Vec2{1, 1};
    // A world scale of 3 under a parent scale of 2 gives 1.5; a parent scale of 0 cannot be
    // divided out, so the world scale is used as it is.
    scale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, scale_.z};
    dirty_ = false;
    markDirty();
    setPosition(wp);
    setEuler(we);
  } else {
    dirty_ = false;
    markDirty();
  }
  // Comes after the relinking, so the engine's hooks find the object in its new place.
  refreshActive(np ? np->activeInHierarchy_ : inWorld_);
  if (inWorld_ && Engine::exists()) {
    if (!wasActive && activeInHierarchy_) engine().objectActivated(*this);
    if (wasActive && !activeInHierarchy_) engine().objectDeactivated(*this);
  }
}

SceneObject* SceneObject::child(size_t k) const { return k < children_.size() ? children_[k].get() : nullptr; }

SceneObject* SceneObject::root() {
  SceneObject* r = this;
  while (r->parent_) r = r->parent_;
  return r;
}

std::string SceneObject::path() const {
  std::string p = name;
  for (auto* a = parent_; a; a = a->parent_) p = a->name + "/" + p;
  return p;
}

// A root answers 0 whatever its place in the engine's root list.
int SceneObject::siblingIndex() const {
  if (!parent_) return 0;
  for (size_t k = 0; k < parent_->children_.size(); ++k)
    if (parent_->children_[k].get() == this) return int(k);
  return -1;
}

// Walks one name at a time, skipping empty and "." segments, so an empty path gives this object.
// The first child of a matching name is taken without going back: with two children called
// "Panel", "Panel/Text" searches just the first.
SceneObject* SceneObject::findChild(std::string_view rel) const {
  const SceneObject* cur = this;
  while (!rel.empty() && cur) {
    size_t slash = rel.find('/');
    std::string_view seg = rel.substr(0, slash);
    rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
    if (seg.empty() || seg == ".") continue;
    const SceneObject* next = nullptr;
    for (auto& c : cur->children_)
      if (c->name == seg) {
        next = c.get();
        break;
      }
    cur = next;
  }
  return const_cast<SceneObject*>(cur);
}

// Matches the exact type, whereas get<T>() also finds derived classes.
Component* SceneObject::getByType(const TypeInfo* t) const {
  for (auto& c : components_)
    if (c->type_ == t) return c.get();
  return nullptr;
}

Component* SceneObject::getByTypeName(std::string_view n) const {
  const TypeInfo* t = Registry::get().find(n);  // an old name finds its type too
  return t ? getByType(t) : nullptr;
}

Component* SceneObject::addComponent(const TypeInfo* t) {
  if (!t || dead_) return nullptr;
  auto c = t->create();
  // Owner and type are set before componentAdded(), so the engine receives a component that
  // already knows its object.
  c->owner_ = this;
  c->type_ = t;
  components_.push_back(c);
  if (inWorld_ && Engine::exists()) engine().componentAdded(*c);
  return c.get();
}

}  // namespace bank
