/*
 * Runs timed changes of object properties, with the State of each definition in `tweens` at the
 * same index in `states_`. start, play and restart capture the end points and set a tween Playing;
 * lateUpdate then advances its clock, turns the time into a fraction of a cycle, bends that with
 * ease and has applyAt write the blended value. The calls that change state resize `states_`
 * first, as definitions may have been added since.
 */
#include "engine/Tween.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/Props.h"

namespace bank {

// Maps progress t, clamped to 0..1, to eased progress. Each curve runs from 0 to 1 (up to
// rounding), but the Back and Elastic ones leave that range in between, so a value can overshoot
// its end. An unknown name gets the outQuad curve.
float ease(const std::string& n, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float c1 = 1.70158f, c3 = c1 + 1;
  if (n == "linear") return t;
  if (n == "inQuad") return t * t;
  if (n == "outQuad") return 1 - (1 - t) * (1 - t);
  if (n == "inOutQuad") return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
  if (n == "inCubic") return t * t * t;
  if (n == "outCubic") return 1 - std::pow(1 - t, 3.0f);
  if (n == "inOutSine") return -(std::cos(kPi * t) - 1) / 2;
  if (n == "outSine") return std::sin(t * kPi / 2);
  if (n == "inBack") return c3 * t * t * t - c1 * t * t;
  if (n == "outBack") return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
  if (n == "inOutBack") {
    const float c2 = c1 * 1.525f;
    return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                    : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
  }
  if (n == "outBounce") {
    const float n1 = 7.5625f, d1 = 2.75f;
    if (t < 1 / d1) return n1 * t * t;
    if (t < 2 / d1) {
      t -= 1.5f / d1;
      return n1 * t * t + 0.75f;
    }
    if (t < 2.5 / d1) {
      t -= 2.25f / d1;
      return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
  }
  if (n == "outElastic") {
    // At 1 the formula would give about 1.0005, so the ends are returned exactly.
    if (t == 0 || t == 1) return t;
    return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
  }
  return 1 - (1 - t) * (1 - t);
}

void Tweens::start() {
  states_.resize(tweens.size());
  for (size_t k = 0; k < tweens.size(); ++k)
    if (tweens[k].autoplay && states_[k].phase == State::Idle) {
      capture(k);
      states_[k].phase = State::Playing;
      ++states_[k].plays;
    }
}

// Fixes the start and end values for later frames. Channels that `to` leaves out keep their start
// value: start {1, 2, 3} with `to` {5} ends at {5, 2, 3}, or at {6, 2, 3} when relative. Without a
// target nothing is captured, and applyAt then writes nothing.
void Tweens::capture(size_t k) {
  const TweenDef& d = tweens[k];
  State& s = states_[k];
  SceneObject* target = d.target.empty() ? gameObject() : gameObject()->findChild(d.target);
  if (!target) return;
  std::vector<float> cur;
  readProp(*target, d.property, cur);
  s.start = d.from.empty() ? cur : d.from;
  s.end = d.to;
  s.end.resize(s.start.size(), 0);
  for (size_t i = 0; i < s.end.size(); ++i) {
    if (i >= d.to.size()) s.end[i] = s.start[i];
    else if (d.relative) s.end[i] = s.start[i] + d.to[i];
  }
  s.captured = true;
}

void Tweens::applyAt(size_t k, float e) {
  const TweenDef& d = tweens[k];
  State& s = states_[k];
  SceneObject* target = d.target.empty() ? gameObject() : gameObject()->findChild(d.target);
  if (!target || !s.captured) return;
  std::vector<float> v(s.start.size());
  for (size_t i = 0; i < v.size(); ++i) v[i] = s.start[i] + (s.end[i] - s.start[i]) * e;
  writeProp(*target, d.property, v);
}

// Starts idle tweens and resumes paused ones where they stopped. One that is playing or complete
// is counted but left alone, so a complete one needs restart to run again.
int Tweens::play(const std::string& id) {
  states_.resize(tweens.size());
  int n = 0;
  for (size_t k = 0; k < tweens.size(); ++k) {
    if (tweens[k].id != id) continue;
    ++n;
    State& s = states_[k];
    if (s.phase == State::Idle) {
      capture(k);
      s.t = 0;
      s.phase = State::Playing;
      ++s.plays;
    } else if (s.phase == State::Paused) {
      s.phase = State::Playing;
    }
  }
  return n;
}

int Tweens::restart(const std::string& id) {
  states_.resize(tweens.size());
  int n = 0;
  for (size_t k = 0; k < tweens.size(); ++k) {
    if (tweens[k].id != id) continue;
    ++n;
    State& s = states_[k];
    // The first capture is kept, so a relative tween restarts from its original start instead of
    // adding `to` again.
    if (!s.captured) capture(k);
    s.t = 0;
    s.phase = State::Playing;
    ++s.plays;
    // Shows the start value at once, even while the delay still runs.
    applyAt(k, ease(tweens[k].ease, 0));
  }
  return n;
}

int Tweens::pause(const std::string& id) {
  states_.resize(tweens.size());
  int n = 0;
  for (size_t k = 0; k < tweens.size(); ++k) {
    if (tweens[k].id != id) continue;
    ++n;
    if (states_[k].phase == State::Playing) states_[k].phase = State::Paused;
  }
  return n;
}

bool Tweens::isPlaying(const std::string& id) const {
  for (size_t k = 0; k < tweens.size() && k < states_.size(); ++k)
    if (tweens[k].id == id && states_[k].phase == State::Playing) return true;
  return false;
}

bool Tweens::isComplete(const std::string& id) const {
  bool any = false;
  for (size_t k = 0; k < tweens.size() && k < states_.size(); ++k)
    if (tweens[k].id == id) {
      if (states_[k].phase != State::Complete) return false;
      any = true;
    }
  return any;
}

int Tweens::playCount(const std::string& id) const {
  int n = 0;
  for (size_t k = 0; k < tweens.size() && k < states_.size(); ++k)
    if (tweens[k].id == id) n = std::max(n, states_[k].plays);
  return n;
}

void Tweens::lateUpdate() {
  if (states_.size() != tweens.size()) states_.resize(tweens.size());
  for (size_t k = 0; k < tweens.size(); ++k) {
    State& s = states_[k];
    if (s.phase != State::Playing) continue;
    const TweenDef& d = tweens[k];
    s.t += d.unscaled ? engine().unscaledDeltaTime() : engine().deltaTime();
    // With delay 0.2, duration 0.5 and yoyo, t = 0.9 gives local 0.7, cycle 1 and fraction 0.4,
    // which the odd cycle mirrors to 0.6.
    float local = s.t - d.delay;
    if (local < 0) continue;
    float dur = std::max(d.duration, 1e-4f);
    if (d.loops >= 0) {
      float total = dur * float(std::max(d.loops, 1));
      if (local >= total) {
        int cycles = std::max(d.loops, 1);
        // An even count of yoyo cycles ends back at the start, so two loops finish on ease 0.
        bool back = d.loopType == "yoyo" && cycles % 2 == 0;
        applyAt(k, back ? ease(d.ease, 0) : ease(d.ease, 1));
        s.phase = State::Complete;
        continue;
      }
    }
    float cycle = std::floor(local / dur);
    float frac = (local - cycle * dur) / dur;
    if (d.loopType == "yoyo" && std::fmod(cycle, 2.0f) == 1.0f) frac = 1 - frac;
    applyAt(k, ease(d.ease, frac));
  }
}

// True means that a tween has the id, not that one began to move.
bool tweenPlay(SceneObject* obj, const std::string& id) {
  auto* t = obj ? obj->get<Tweens>() : nullptr;
  return t && t->play(id) > 0;
}

bool tweenRestart(SceneObject* obj, const std::string& id) {
  auto* t = obj ? obj->get<Tweens>() : nullptr;
  return t && t->restart(id) > 0;
}

bool tweenPause(SceneObject* obj, const std::string& id) {
  auto* t = obj ? obj->get<Tweens>() : nullptr;
  return t && t->pause(id) > 0;
}

int tweenPlayAll(const std::string& id) {
  int n = 0;
  for (auto* t : engine().findComponents<Tweens>(false)) n += t->play(id);
  return n;
}

}  // namespace bank
