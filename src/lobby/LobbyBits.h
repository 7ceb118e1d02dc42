#pragma once
// Small steps that the lobby, the token machine and the waiting area share.
#include <string>

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Render.h"

namespace bank::lobby {

// The sound service, or null before it exists.
inline SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }

inline void logEvent(const std::string& name) {
  if (AdsManager::instance) AdsManager::instance->FirebaseLogEvent(name);
}

inline void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
inline void show(const Obj& o, bool on) { show(o.get(), on); }

// Entry k of a hint list, shown or hidden; a missing entry is ignored.
template <class List>
void showHint(const List& hints, size_t k, bool on) {
  if (k < hints.size()) show(hints[k], on);
}

inline void setBoxCollider(const Obj& o, bool on) {
  if (!o) return;
  if (auto* c = o->get<BoxCollider2D>()) c->setEnabled(on);
}

inline void setAnimator(const Obj& o, bool on) {
  if (!o) return;
  if (auto* a = o->get<Animator>()) a->setEnabled(on);
}

inline void setFlag(const Obj& o, const std::string& flag, bool v) {
  if (!o) return;
  if (auto* a = o->get<Animator>()) a->setBool(flag, v);
}

// The text of an object, or of the first text below it.
inline Text* textOf(SceneObject* o) { return o ? o->getInChildren<Text>() : nullptr; }

inline void setText(SceneObject* o, const std::string& t) {
  if (Text* x = textOf(o)) x->setText(t);
}

}  // namespace bank::lobby
