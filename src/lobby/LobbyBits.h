#pragma once
// Small steps that the lobby, the token machine and the waiting area share.
#include <string>

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Render.h"
#include "engine/Switches.h"
#include "flow/SoundManager.h"

namespace bank::lobby {

// The tag the lobby's zones take the walking customer by, and the token machine's tray the token.
inline constexpr const char* kCustomerTag = "Character";
inline constexpr const char* kTokenTag = "Token";

inline void logEvent(const std::string& name) {
  if (auto* a = ads()) a->FirebaseLogEvent(name);
}

inline void setBoxCollider(const Obj& o, bool on) {
  if (!o) return;
  if (auto* c = o->get<BoxCollider2D>()) c->setEnabled(on);
}

inline void setAnimator(const Obj& o, bool on) {
  if (!o) return;
  if (auto* a = o->get<Animator>()) a->setEnabled(on);
}

// Sets an animator parameter, not a role flag of spriteClickManager.
inline void setFlag(const Obj& o, const std::string& flag, bool v) {
  if (!o) return;
  if (auto* a = o->get<Animator>()) a->setBool(flag, v);
}


}  // namespace bank::lobby
