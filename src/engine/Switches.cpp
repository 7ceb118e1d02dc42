/*
 * Null-tolerant helpers that scene code uses to turn objects, their colliders, outlines and
 * buttons on or off, and to set pictures and texts; components are looked up afresh on each call.
 */
#include "engine/Switches.h"

#include "engine/Effects.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/UI.h"

namespace bank {

void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void showAll(const std::vector<Obj>& list, bool on) {
  for (auto& o : list) show(o, on);
}

void setCollider(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<Collider2D>()) c->setEnabled(on);
}

void setOutline(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
}

void setButton(SceneObject* o, bool on) {
  if (!o) return;
  // Only the flag changes; the component stays enabled, and Button::click checks both.
  if (auto* b = o->get<Button>()) b->interactable = on;
}

void setSprite(SceneObject* o, const Sprite& s) {
  if (!o) return;
  if (auto* r = o->get<SpriteRenderer>()) r->sprite = s;
}

Text* textOf(SceneObject* o) { return o ? o->getInChildren<Text>() : nullptr; }

void setText(SceneObject* o, const std::string& s) {
  if (Text* t = textOf(o)) t->text = s;
}

SceneObject* entry(const std::vector<Obj>& list, int k) {
  return k >= 0 && k < int(list.size()) ? list[size_t(k)].get() : nullptr;
}

const std::string& entry(const std::vector<std::string>& list, int k) {
  // The result is a reference, so the fallback text must outlive the call.
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)] : none;
}

}  // namespace bank
