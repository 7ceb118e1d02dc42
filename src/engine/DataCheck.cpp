/*
 * Tests rules of the scene's data that no single field can show, such as whether a clip raises an
 * event or an object starts hidden. A rule that holds gives true; a broken one is reported through
 * fail, which asks where for the place in the data, and gives false. Tests that take an object
 * pass when it is null, so a reference left unbound is not reported a second time. The objects are
 * only read: flags are tried out on copies.
 */
#include "engine/DataCheck.h"

#include <functional>

#include "engine/Animation.h"
#include "engine/Registry.h"
#include "engine/UI.h"

namespace bank {

std::string DataCheck::where(std::string_view field) const {
  // carried reports with an empty field, as its rule belongs to no single one; path_ then stands
  // alone.
  if (field.empty()) return path_;
  // A record's entry ("tutorial/hand") may be set alone, a list only whole.
  size_t first = field.find('/');
  for (size_t end : {first == field.npos ? field.npos : field.find('/', first + 1), first}) {
    std::string_view head = field.substr(0, end);
    // For "clips/idle/events/0" the heads tried are "clips/idle" and then "clips". A hit on the
    // first gives its place plus the rest, "/events/0".
    if (const std::string* set = ctx_.setAt(component_, head)) return *set + std::string(field.substr(head.size()));
    if (end == field.npos) break;
  }
  return path_ + "/" + std::string(field);
}

void DataCheck::fail(std::string_view field, const std::string& rule) { ctx_.ruleBroken(where(field), rule); }

void DataCheck::fail(std::string_view field, size_t entry, const std::string& rule) {
  ctx_.ruleBroken(where(std::string(field) + "/" + std::to_string(entry)), rule);
}

bool DataCheck::handles(const SceneObject& o, std::string_view op) {
  // Operations belong to the component's type, where registration puts them with op; a component
  // without a type is passed over.
  for (auto& c : o.components())
    if (c->type() && c->type()->op(op)) return true;
  return false;
}

namespace {

// The clip raises the event: within its length, on an object that handles it.
bool clipRaises(const SceneObject& o, const AnimationClip& c, std::string_view handler) {
  // The first event in time with this handler settles the answer, since handles depends only on
  // the object and the name.
  for (auto& e : c.events)
    if (e.handler == handler && e.time <= c.length + 1e-4f) return DataCheck::handles(o, handler);
  return false;
}

// The first of `object` and the objects under it for which `test` holds.
const SceneObject* findUnder(const SceneObject* object, const std::function<bool(const SceneObject&)>& test) {
  if (!object) return nullptr;
  if (test(*object)) return object;
  for (auto& ch : object->children())
    if (const SceneObject* f = findUnder(ch.get(), test)) return f;
  return nullptr;
}

// Follows the map's key order: busy true and open false give "busy on, open off".
std::string flagsText(const std::map<std::string, bool>& flags) {
  std::string t;
  for (auto& [f, on] : flags) t += (t.empty() ? "" : ", ") + f + (on ? " on" : " off");
  return t;
}

}  // namespace

bool DataCheck::raises(std::string_view field, const SceneObject* object, std::string_view clip,
                       std::string_view handler, std::string_view why) {
  if (!object) return true;  // an unbound reference is reported where it is named
  bool found = findUnder(object, [&](const SceneObject& o) {
    auto* a = o.get<Animation>();
    if (!a) return false;
    // An empty clip name stands for any clip. The handler must sit on the same object as the
    // Animation that raises it, even when that is a child of the object named.
    for (auto& [name, c] : a->clips)
      if ((clip.empty() || name == clip) && clipRaises(o, c, handler)) return true;
    return false;
  });
  if (found) return true;
  fail(field, (clip.empty() ? "an animation" : "the clip \"" + std::string(clip) + "\"") + " of '" + object->path() +
                  "' must raise the event " + std::string(handler) + " (" + std::string(why) + ")");
  return false;
}

bool DataCheck::raisesOnShow(std::string_view field, const SceneObject* object, std::string_view handler,
                             std::string_view why) {
  if (!object) return true;
  bool found = findUnder(object, [&](const SceneObject& o) {
    auto* a = o.get<Animation>();
    // The empty iterator only gives both branches one type; the return tests a first, so it is
    // never compared.
    auto it = a ? a->clips.find(a->autoplay) : std::map<std::string, AnimationClip>::const_iterator{};
    return a && it != a->clips.end() && clipRaises(o, it->second, handler);
  });
  if (found) return true;
  fail(field, "the clip '" + object->path() + "' plays as it shows must raise the event " + std::string(handler) +
                  " (" + std::string(why) + ")");
  return false;
}

bool DataCheck::raisesWith(std::string_view field, const SceneObject* object, const std::map<std::string, bool>& flags,
                           std::string_view handler, std::string_view why) {
  if (!object) return true;
  bool found = findUnder(object, [&](const SceneObject& o) {
    auto* an = o.get<Animator>();
    auto* a = o.get<Animation>();
    if (!an || !a) return false;
    // The given flags go over a copy of the animator's own: busy off and open off, with open on
    // given, become busy off and open on. pick may find no state, and then no clip is looked up.
    std::map<std::string, bool> set = an->flags;
    for (auto& [f, on] : flags) set[f] = on;
    const Animator::State* s = an->pick(set);
    auto it = s ? a->clips.find(s->clip) : a->clips.end();
    return it != a->clips.end() && clipRaises(o, it->second, handler);
  });
  if (found) return true;
  fail(field, "with " + flagsText(flags) + ", the animator of '" + object->path() +
                  "' must play a clip that raises the event " + std::string(handler) + " (" + std::string(why) + ")");
  return false;
}

bool DataCheck::movesWith(std::string_view field, const SceneObject* object, const std::map<std::string, bool>& flags,
                          std::string_view why) {
  if (!object) return true;
  auto* an = object->get<Animator>();
  auto* a = object->get<Animation>();
  // Unlike raisesWith, this looks at the object alone and not below it. A position track counts
  // only with an empty target, which means the object itself.
  if (an && a) {
    std::map<std::string, bool> set = an->flags;
    for (auto& [f, on] : flags) set[f] = on;
    const Animator::State* s = an->pick(set);
    auto it = s ? a->clips.find(s->clip) : a->clips.end();
    if (it != a->clips.end())
      for (auto& t : it->second.tracks)
        if (t.target.empty() && t.property == "position") return true;
  }
  fail(field, "with " + flagsText(flags) + ", the animator of '" + object->path() +
                  "' must play a clip that moves it (" + std::string(why) + ")");
  return false;
}

bool DataCheck::startsShown(std::string_view field, const SceneObject* object, std::string_view why) {
  // The climb goes on to the root, because an inactive parent hides the object too; the nearest
  // inactive one is reported. A null object skips the loop and passes.
  for (const SceneObject* o = object; o; o = o->parent())
    if (!o->activeSelf()) {
      fail(field, "'" + o->path() + "' must be active as the scene starts (" + std::string(why) + ")");
      return false;
    }
  return true;
}

bool DataCheck::startsHidden(std::string_view field, const SceneObject* object, std::string_view why) {
  // Only the object's own switch counts: one hidden merely by an inactive parent fails.
  if (!object || !object->activeSelf()) return true;
  fail(field, "'" + object->path() + "' must start hidden (" + std::string(why) + ")");
  return false;
}

bool DataCheck::carries(std::string_view field, const SceneObject* object, std::string_view tag, std::string_view why) {
  if (!object || object->tag == tag) return true;
  fail(field, "'" + object->path() + "' must carry the tag \"" + std::string(tag) + "\" (" + std::string(why) +
                  "); it has \"" + object->tag + "\"");
  return false;
}

bool DataCheck::carried(std::string_view tag, std::string_view why) {
  for (auto& r : scene_)
    if (findUnder(r.get(), [&](const SceneObject& o) { return o.tag == tag; })) return true;
  fail("", "an object of the scene must carry the tag \"" + std::string(tag) + "\" (" + std::string(why) + ")");
  return false;
}

bool DataCheck::includes(std::string_view field, const std::vector<Obj>& list, const SceneObject* object,
                         std::string_view why) {
  if (!object) return true;
  // An entry covers what lies under it: for Panel/Row/Icon the climb passes Icon, Row and Panel,
  // so a list with Panel is enough. Null entries are skipped.
  for (auto& o : list)
    for (const SceneObject* up = object; o && up; up = up->parent())
      if (up == o.get()) return true;
  fail(field, "must include '" + object->path() + "' or an object that holds it (" + std::string(why) + ")");
  return false;
}

bool DataCheck::calls(std::string_view field, const SceneObject* object, std::string_view op, std::string_view why) {
  if (!object) return true;
  // Just the operation's name is compared, not the object it is called on. Without a Button there
  // are no wires to search, and the rule fails.
  if (auto* b = object->get<Button>())
    for (auto& w : b->onClick.wires)
      if (w.op == op) return true;
  fail(field, "a press on '" + object->path() + "' must call " + std::string(op) + " (" + std::string(why) + ")");
  return false;
}

}  // namespace bank
