#pragma once
// Scene objects, their transforms and the components attached to them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "frame/Math.h"

namespace bank {

class Component;
class SceneObject;
struct TypeInfo;
class Task;

using Obj = std::shared_ptr<SceneObject>;

// A handle to a component. It keeps the component readable after its scene is
// gone; as a boolean it tells whether the component is still alive.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(std::shared_ptr<T> p);
  explicit Ref(T* raw);
  explicit operator bool() const;
  T* get() const { return p_.get(); }
  // The component while it is alive, else null: `if (auto* s = instance.live())`.
  T* live() const { return *this ? p_.get() : nullptr; }
  T* operator->() const { return p_.get(); }
  T& operator*() const { return *p_; }
  void reset() { p_.reset(); }
  bool operator==(const Ref& o) const { return p_ == o.p_; }
  bool isSet() const { return p_ != nullptr; }

 private:
  std::shared_ptr<T> p_;  // the object may be gone: then gameObject() is null
};

// Registers reset functions of class-wide references so that a new engine
// (a new run) starts with every `instance` empty.
void registerClassSlot(std::function<void()> reset);
void resetClassSlots();

template <class T>
class ClassRef : public Ref<T> {
 public:
  ClassRef() { registerClassSlot([this] { this->reset(); }); }
  ClassRef& operator=(const Ref<T>& r) {
    Ref<T>::operator=(r);
    return *this;
  }
  ClassRef& operator=(T* raw) {
    Ref<T>::operator=(Ref<T>(raw));
    return *this;
  }
};

class Component : public std::enable_shared_from_this<Component> {
 public:
  virtual ~Component() = default;

  // Null only for a dead component whose object has been freed.
  SceneObject* gameObject() const { return owner_; }
  Obj object() const;
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool alive() const { return !dead_; }
  bool activeAndEnabled() const;
  const TypeInfo* type() const { return type_; }
  const std::string& typeName() const;

  // Hooks.
  virtual void awake() {}
  virtual void start() {}
  // A component that keeps these two as they are here is not called for
  // them again: most components have nothing to do every step.
  virtual void update() { noUpdate_ = true; }
  virtual void lateUpdate() { noLateUpdate_ = true; }  // after sequences: animation, tweens, effects
  virtual void onPress() {}
  virtual void onRelease() {}
  virtual void onTriggerEnter(SceneObject& other) {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onFocus(bool focused) {}
  virtual void onPause(bool paused) {}

  // Timed sequences hosted on this component's object. A tag names a group
  // of them, so that they can be stopped together.
  uint64_t startSequence(Task task, std::string_view tag = {});
  void stopSequence(uint64_t id);
  // Stops every sequence on this component's object that carries `tag`.
  void stopSequences(std::string_view tag);

 private:
  friend class SceneObject;
  friend class Engine;
  friend struct TypeInfo;
  SceneObject* owner_ = nullptr;
  const TypeInfo* type_ = nullptr;
  bool enabled_ = true;
  bool dead_ = false;
  bool awoken_ = false;
  bool started_ = false;
  bool enableNotified_ = false;
  bool noUpdate_ = false, noLateUpdate_ = false;
};

class SceneObject : public std::enable_shared_from_this<SceneObject> {
 public:
  explicit SceneObject(std::string name);
  ~SceneObject();

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  bool alive() const { return !dead_; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool on);
  bool persistent() const { return persistent_; }

  // Transform (local values as the scene data gives them).
  Vec3 localPosition() const { return pos_; }
  Vec3 localEuler() const { return euler_; }
  Vec3 localScale() const { return scale_; }
  void setLocalPosition(Vec3 p);
  void setLocalEuler(Vec3 e);
  void setLocalScale(Vec3 s);
  Vec3 position() const;  // world
  void setPosition(Vec3 world);
  Vec3 euler() const;  // world (z summed up the parents; x, y local)
  void setEuler(Vec3 world);
  const Affine& worldAffine() const;
  float worldZ() const;
  Vec2 worldScale() const;

  SceneObject* parent() const { return parent_; }
  void setParent(SceneObject* newParent, bool keepWorld = true);
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t k) const;  // null when out of range
  const std::vector<Obj>& children() const { return children_; }
  SceneObject* root();
  std::string path() const;
  SceneObject* findChild(std::string_view relPath) const;
  int siblingIndex() const;

  // Components.
  template <class T>
  T* get() const;
  template <class T>
  Ref<T> ref() const;
  template <class T>
  T* getInChildren(bool includeInactive = true) const;
  Component* getByType(const TypeInfo* t) const;
  Component* getByTypeName(std::string_view name) const;
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
  Component* addComponent(const TypeInfo* t);
  template <class T>
  T* add();

 private:
  friend class Engine;
  friend class Component;
  void markDirty();
  void refreshActive(bool parentActive);
  void computeWorld() const;

  std::vector<std::shared_ptr<Component>> components_;
  std::vector<Obj> children_;
  SceneObject* parent_ = nullptr;
  Vec3 pos_{}, euler_{}, scale_{1, 1, 1};
  mutable Affine world_{};
  mutable float worldZ_ = 0;
  mutable bool dirty_ = true;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool dead_ = false;
  bool inWorld_ = false;  // attached to the engine's tree
  bool persistent_ = false;
  bool pendingDestroy_ = false;
  uint64_t id_ = 0;
};

// ---- inline template bodies ----

template <class T>
Ref<T>::Ref(std::shared_ptr<T> p) : p_(std::move(p)) {}

template <class T>
Ref<T>::Ref(T* raw) {
  if (raw) p_ = std::static_pointer_cast<T>(static_cast<Component*>(raw)->shared_from_this());
}

template <class T>
Ref<T>::operator bool() const {
  return p_ && p_->alive();
}

template <class T>
T* SceneObject::get() const {
  for (auto& c : components_)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
Ref<T> SceneObject::ref() const {
  return Ref<T>(get<T>());
}

template <class T>
T* SceneObject::getInChildren(bool includeInactive) const {
  if (auto* t = get<T>()) return t;
  for (auto& c : children_) {
    if (!includeInactive && !c->activeSelf()) continue;
    if (auto* t = c->getInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

}  // namespace bank
