/*
 * Plays keyframed clips on an object and its children, and lets boolean flags choose the clip.
 * Animation::play resets the time, records the base values of relative tracks and applies the
 * first frame; lateUpdate then moves the time on, writes the tracks and calls the handlers of
 * events that fell due. An Animator picks a state from its flags and drives the Animation on the
 * same object through play and setFrozen.
 */
#include "engine/Animation.h"

#include "engine/Engine.h"
#include "engine/Props.h"
#include "engine/Render.h"
#include "platform/Log.h"

namespace bank {

namespace {
// Null when the child is not found; the callers then skip the track and the rest of the clip still
// plays.
SceneObject* trackTarget(SceneObject* self, const ClipTrack& t) {
  return t.target.empty() ? self : self->findChild(t.target);
}

// The value of a numeric track at time t (keys sorted by time).
std::vector<float> sample(const ClipTrack& tr, float t) {
  // Outside the keys the first or last value holds; between two keys the value is linear. With 10
  // at 1 s and 20 at 3 s, time 1.5 gives f = 0.25 and the value 12.5.
  const auto& k = tr.keys;
  if (k.empty()) return {};
  if (t <= k.front().time) return k.front().value;
  if (t >= k.back().time) return k.back().value;
  for (size_t i = 0; i + 1 < k.size(); ++i) {
    if (t >= k[i].time && t <= k[i + 1].time) {
      float span = k[i + 1].time - k[i].time;
      float f = span > 0 ? (t - k[i].time) / span : 1;
      std::vector<float> v(k[i].value.size());
      for (size_t j = 0; j < v.size(); ++j) {
        // A number missing from the next key keeps the earlier key's value instead of reading past
        // its end.
        float b = j < k[i + 1].value.size() ? k[i + 1].value[j] : k[i].value[j];
        v[j] = k[i].value[j] + (b - k[i].value[j]) * f;
      }
      return v;
    }
  }
  return k.back().value;
}

// Pictures and on/off values cannot be blended, so the last key reached holds. With keys at 0 and
// 0.5, time 0.4 takes the first and 0.5 the second; before the first key, the first one applies.
const ClipKey* stepKey(const ClipTrack& tr, float t) {
  const ClipKey* cur = nullptr;
  for (auto& k : tr.keys)
    if (k.time <= t + 1e-6f) cur = &k;
  return cur ? cur : (tr.keys.empty() ? nullptr : &tr.keys.front());
}
}  // namespace

bool Animation::play(const std::string& name) {
  auto it = clips.find(name);
  // An unknown name returns before any state changes, so a clip already playing goes on.
  if (it == clips.end()) return false;
  current_ = name;
  t_ = 0;
  playing_ = true;
  firstAdvance_ = true;
  ++plays_[name];
  // The base has to be read before applyAt writes the first frame, or the relative offset would
  // already be in it.
  captureBase(it->second);
  applyAt(it->second, 0);
  return true;
}

int Animation::playCount(const std::string& name) const {
  auto it = plays_.find(name);
  return it == plays_.end() ? 0 : it->second;
}

void Animation::stop() { playing_ = false; }

void Animation::start() {
  // A clip started before this point is not replaced by the autoplay one.
  if (!autoplay.empty() && !playing_) play(autoplay);
}

void Animation::captureBase(const AnimationClip& c) {
  // One slot per track, matched by index. Slots of absolute tracks stay empty, so applyAt adds
  // nothing to them.
  base_.assign(c.tracks.size(), {});
  for (size_t k = 0; k < c.tracks.size(); ++k) {
    const ClipTrack& tr = c.tracks[k];
    if (!tr.relative) continue;
    if (SceneObject* o = trackTarget(gameObject(), tr)) readProp(*o, tr.property, base_[k]);
  }
}

void Animation::applyAt(const AnimationClip& c, float t) {
  for (size_t k = 0; k < c.tracks.size(); ++k) {
    const ClipTrack& tr = c.tracks[k];
    SceneObject* o = trackTarget(gameObject(), tr);
    if (!o) continue;
    if (tr.property == "sprite") {
      if (const ClipKey* key = stepKey(tr, t))
        if (auto* s = o->get<SpriteRenderer>()) s->sprite.picture = key->picture;
      continue;
    }
    if (tr.property == "active") {
      if (const ClipKey* key = stepKey(tr, t); key && !key->value.empty()) o->setActive(key->value[0] > 0.5f);
      continue;
    }
    std::vector<float> v = sample(tr, t);
    // A relative track is an offset: a base of 5 and a sampled 2 write 7.
    if (tr.relative && k < base_.size())
      for (size_t j = 0; j < v.size() && j < base_[k].size(); ++j) v[j] += base_[k][j];
    writeProp(*o, tr.property, v);
  }
}

void Animation::lateUpdate() {
  if (!playing_ || frozen_) return;
  auto it = clips.find(current_);
  if (it == clips.end()) {
    playing_ = false;
    return;
  }
  const AnimationClip& c = it->second;
  float dt = unscaled ? engine().unscaledDeltaTime() : engine().deltaTime();
  if (dt <= 0 && !firstAdvance_) return;
  // The first step begins just below zero, so an event at time 0 falls inside it. For the same
  // reason the first step runs even when dt is 0.
  float prev = firstAdvance_ ? -1e-4f : t_;
  firstAdvance_ = false;
  float next = t_ + dt;
  float len = std::max(c.length, 1e-4f);
  // Events whose time falls in (prev, next], with the loop's wrap. The
  // rounding allowance applies at both ends, so that an event taken early by
  // it is not taken again in the next step.
  std::vector<const ClipEvent*> due;
  auto collect = [&](float a, float b) {
    for (auto& e : c.events)
      if (e.time > a + 1e-6f && e.time <= b + 1e-6f) due.push_back(&e);
  };
  bool ended = false;
  // With a looping clip of length 1, time 0.9 and dt 0.3, next is 1.2: events up to 1 are taken,
  // next wraps to 0.2, and events from 0 to 0.2 follow.
  if (next >= len) {
    collect(prev, len);
    if (c.loop) {
      next = std::fmod(next, len);
      collect(-1e-4f, next);
    } else {
      next = len;
      ended = true;
    }
  } else {
    collect(prev, next);
  }
  t_ = next;
  applyAt(c, t_);
  // Cleared before the handlers run, so a clip that a handler starts keeps playing.
  if (ended) playing_ = false;
  // A handler may start another clip or destroy the object: the name is copied for the warning,
  // and alive() is asked before each call.
  std::string clipName = current_;
  Obj self = object();
  for (auto* e : due) {
    if (!self->alive()) break;
    if (!callOp(*self, e->handler, e->arg))
      logWarn("clip '" + clipName + "' on '" + self->path() + "': no handler '" + e->handler + "'");
  }
}

bool playClip(SceneObject* obj, const std::string& name) {
  auto* a = obj ? obj->get<Animation>() : nullptr;
  if (!a) return false;
  if (!a->play(name)) {
    logWarn("'" + obj->path() + "' has no clip '" + name + "'");
    return false;
  }
  return true;
}

// ---- animator ----

void Animator::setBool(const std::string& flag, bool v) {
  // A flag not seen before counts as off, so setting it to false is no change. On an inactive
  // object the flag is only stored; onEnable evaluates it later.
  bool changed = flags[flag] != v;
  flags[flag] = v;
  if (changed && activeAndEnabled()) evaluate(false);
}

bool Animator::getBool(const std::string& flag) const {
  auto it = flags.find(flag);
  return it != flags.end() && it->second;
}

// The order of states decides when several match. A state without conditions matches any flags, so
// it works as a fallback only at the end of the list.
const Animator::State* Animator::pick(const std::map<std::string, bool>& set) const {
  for (auto& s : states) {
    bool ok = true;
    for (auto& [f, want] : s.when) {
      auto it = set.find(f);
      ok &= (it != set.end() && it->second) == want;
    }
    if (ok) return &s;
  }
  return nullptr;
}

void Animator::evaluate(bool restart) {
  const State* s = pick(flags);
  std::string clip = s ? s->clip : std::string();
  auto* anim = gameObject()->get<Animation>();
  if (!anim) return;
  anim->setFrozen(false);
  if (clip.empty()) return;
  // The last test catches a clip that was started on the Animation directly: the Animator then
  // takes over again. When no state matches, the function has already returned and the present
  // clip goes on.
  if (clip != current_ || restart || anim->current() != clip) {
    current_ = clip;
    anim->play(clip);
  }
}

void Animator::start() { evaluate(true); }

// Shown again or switched on: the picked clip starts over.
void Animator::onEnable() { evaluate(true); }

void Animator::onDisable() {
  // Freezing keeps the clip's time. On enabling, evaluate lifts the freeze and starts the picked
  // clip over; without a match, the old one continues from where it stood.
  if (auto* anim = gameObject()->get<Animation>()) anim->setFrozen(true);
}

}  // namespace bank
