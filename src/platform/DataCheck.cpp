/*
 * Reports scene data that breaks a component type's rules, each under a path made of the
 * component's path, the field and, for a list, the entry: entry 2 of field clips ends in /clips/2.
 * The event rule searches an object and everything under it, and reports once if nothing there
 * satisfies it.
 */
#include "platform/DataCheck.h"

#include <functional>

#include "platform/Animation.h"
#include "platform/Registry.h"

namespace bank {

void DataCheck::fail(std::string_view field, const std::string& rule) {
  ctx_.ruleBroken(path_ + "/" + std::string(field), rule);
}

void DataCheck::fail(std::string_view field, size_t entry, const std::string& rule) {
  ctx_.ruleBroken(path_ + "/" + std::string(field) + "/" + std::to_string(entry), rule);
}

bool DataCheck::raises(std::string_view field, const SceneObject* object, std::string_view clip,
                       std::string_view handler, std::string_view why) {
  std::function<bool(const SceneObject&)> found = [&](const SceneObject& o) {
    if (auto* a = o.get<Animation>()) {
      bool handled = false;
      // Any component on the object that carries the Animation may have the operation. A matching
      // event on an object without it does not count, and the search goes on through the children.
      for (auto& c : o.components()) handled = handled || (c->type() && c->type()->op(handler));
      for (auto& [name, c] : a->clips) {
        if (!clip.empty() && name != clip) continue;
        for (auto& e : c.events)
          if (e.handler == handler && handled) return true;
      }
    }
    for (auto& ch : o.children())
      if (found(*ch)) return true;
    return false;
  };
  if (!object) return true;  // an unbound reference is reported where it is named
  if (found(*object)) return true;
  fail(field, (clip.empty() ? "an animation" : "the clip \"" + std::string(clip) + "\"") + " of '" + object->path() +
                  "' must raise the event " + std::string(handler) + " (" + std::string(why) + ")");
  return false;
}

}  // namespace bank
