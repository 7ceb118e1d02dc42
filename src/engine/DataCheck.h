#pragma once
// The rules a component type sets on its own scene data, beyond what each
// field's kind allows: list lengths, formats, what the objects it names must
// carry. A type declares them next to its code (TypeBuilder::check); the
// loader runs them once the scene's objects exist and their references are
// bound. A broken rule is an error of the scene file at the field's JSON
// path, and the scene does not start.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"

namespace bank {

class LoadContext;

class DataCheck {
 public:
  DataCheck(LoadContext& ctx, const Component& component, std::string componentPath, const std::vector<Obj>& scene)
      : ctx_(ctx), component_(component), path_(std::move(componentPath)), scene_(scene) {}

  // The rule that field `field` (or entry `entry` of it) breaks; an empty
  // field: the component's own.
  void fail(std::string_view field, const std::string& rule);
  void fail(std::string_view field, size_t entry, const std::string& rule);

  // Common rules; each reports itself broken and returns whether it holds.
  template <class List>
  bool atLeast(std::string_view field, const List& list, size_t n, std::string_view why) {
    if (list.size() >= n) return true;
    fail(field, "needs at least " + entries(n) + " (" + std::string(why) + "); it has " + std::to_string(list.size()));
    return false;
  }
  template <class List>
  bool exactly(std::string_view field, const List& list, size_t n, std::string_view why) {
    if (list.size() == n) return true;
    fail(field, "needs exactly " + entries(n) + " (" + std::string(why) + "); it has " + std::to_string(list.size()));
    return false;
  }
  // An animation clip of `object` or of an object under it raises the event
  // `handler` on an object that has that operation. An empty `clip`: any clip.
  bool raises(std::string_view field, const SceneObject* object, std::string_view clip, std::string_view handler,
              std::string_view why);
  // The clip that `object` (or an object under it) plays as it shows raises
  // the event `handler`.
  bool raisesOnShow(std::string_view field, const SceneObject* object, std::string_view handler, std::string_view why);
  // With the animator flags the play sets (the others as the scene gives
  // them), the animator of `object` (or of an object under it) picks a clip
  // that raises the event `handler`.
  bool raisesWith(std::string_view field, const SceneObject* object, const std::map<std::string, bool>& flags,
                  std::string_view handler, std::string_view why);

  // `object` carries `tag`: a drop zone or a walker's goal takes it by it.
  bool carries(std::string_view field, const SceneObject* object, std::string_view tag, std::string_view why);
  // Some object of the scene carries `tag`.
  bool carried(std::string_view tag, std::string_view why);
  // An entry of the list `field` is `object` or holds it: showing the list shows it.
  bool includes(std::string_view field, const std::vector<Obj>& list, const SceneObject* object, std::string_view why);
  // A press on `object`'s button calls the operation `op`.
  bool calls(std::string_view field, const SceneObject* object, std::string_view op, std::string_view why);

  // Whether a component of `object` has the operation an event or a call names.
  static bool handles(const SceneObject& object, std::string_view op);

  // The first component of type T in the scene being loaded, for a rule
  // that reads data another component keeps; null when there is none.
  template <class T>
  const T* inScene() const {
    for (auto& r : scene_)
      if (const T* c = r->getInChildren<T>()) return c;
    return nullptr;
  }
  // Whether a component of type T in the scene passes `test`.
  template <class T, class Test>
  bool anyInScene(Test test) const {
    std::function<bool(const SceneObject&)> walk = [&](const SceneObject& o) {
      if (const T* c = o.get<T>(); c && test(*c)) return true;
      for (auto& ch : o.children())
        if (walk(*ch)) return true;
      return false;
    };
    for (auto& r : scene_)
      if (walk(*r)) return true;
    return false;
  }
  // `object` and what holds it are active as the scene starts.
  bool startsShown(std::string_view field, const SceneObject* object, std::string_view why);
  // `object` is hidden as the scene starts: the play shows it when its time comes.
  bool startsHidden(std::string_view field, const SceneObject* object, std::string_view why);
  // With the animator flags the play sets, the animator of `object` picks a
  // clip that moves it (a walk).
  bool movesWith(std::string_view field, const SceneObject* object, const std::map<std::string, bool>& flags,
                 std::string_view why);

 private:
  static std::string entries(size_t n) { return std::to_string(n) + (n == 1 ? " entry" : " entries"); }
  // Where `field` ("list/2") is written: in the prefab instance's "set"
  // that gave it, else in the component.
  std::string where(std::string_view field) const;
  LoadContext& ctx_;
  const Component& component_;
  std::string path_;
  const std::vector<Obj>& scene_;
};

}  // namespace bank
