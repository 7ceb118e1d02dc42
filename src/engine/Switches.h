#pragma once
// The small switches scene code flips on its objects all the time. Each
// takes an object that may be absent and does nothing then, or when the
// object lacks the component the switch is for.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace bank {
class Text;
}

namespace bank {

void show(SceneObject* o, bool on);
inline void show(const Obj& o, bool on) { show(o.get(), on); }
void showAll(const std::vector<Obj>& list, bool on);
// The object's 2D collider: off, it takes no presses and no drops.
void setCollider(SceneObject* o, bool on);
inline void setCollider(const Obj& o, bool on) { setCollider(o.get(), on); }
// The highlight outline.
void setOutline(SceneObject* o, bool on);
inline void setOutline(const Obj& o, bool on) { setOutline(o.get(), on); }
// A button's interactable switch.
void setButton(SceneObject* o, bool on);
// The picture of its sprite renderer (or image).
void setSprite(SceneObject* o, const Sprite& s);
inline void setSprite(const Obj& o, const Sprite& s) { setSprite(o.get(), s); }
// The object's text, or the first text below it; null when there is none.
Text* textOf(SceneObject* o);
inline Text* textOf(const Obj& o) { return textOf(o.get()); }
void setText(SceneObject* o, const std::string& s);

// Entry k of a list; null (or an empty text) when the list is shorter.
SceneObject* entry(const std::vector<Obj>& list, int k);
const std::string& entry(const std::vector<std::string>& list, int k);

}  // namespace bank
