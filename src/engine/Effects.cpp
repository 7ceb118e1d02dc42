/*
 * Emits and moves particles, and times the screen cover of a transition. A play fires its burst at
 * once; lateUpdate then emits by rate, ages the live particles and drops the expired ones, also
 * after a stop. A transition is an object of its own that destroys itself when done.
 */
#include "engine/Effects.h"

#include <cmath>

#include "engine/Engine.h"

namespace bank {

void ParticleSystem::start() {
  if (playOnAwake) play();
}

void ParticleSystem::play() {
  playing_ = true;
  elapsed_ = 0;
  carry_ = 0;
  ++plays_;
  emit(burst);
}

void ParticleSystem::stop() { playing_ = false; }
void ParticleSystem::clear() { parts_.clear(); }

void ParticleSystem::moveTo(Vec3 world) { gameObject()->setPosition(world); }
void ParticleSystem::scaleTo(Vec3 s) { gameObject()->setLocalScale(s); }

void ParticleSystem::emit(int n) {
  Random& r = engine().cosmeticRandom();
  Vec3 p = gameObject()->position();
  Vec2 sc = gameObject()->worldScale();
  float k = std::max(std::fabs(sc.x), std::fabs(sc.y));
  // At 400 live particles the rest of the request is dropped, not postponed.
  for (int i = 0; i < n && parts_.size() < 400; ++i) {
    float a = r.range(0.0f, 2 * kPi);
    // The square root spreads particles evenly over the circle; a plain factor would crowd the
    // centre.
    float d = std::sqrt(r.value()) * radius * k;
    float v = r.range(speed.x, speed.y) * k;
    Particle q;
    q.pos = {p.x + std::cos(a) * d, p.y + std::sin(a) * d};
    q.vel = {std::cos(a) * v, std::sin(a) * v};
    q.life = lifetime * r.range(0.7f, 1.0f);
    q.size = r.range(sizeRange.x, sizeRange.y) * k;
    parts_.push_back(q);
  }
}

void ParticleSystem::lateUpdate() {
  float dt = engine().deltaTime();
  if (playing_) {
    elapsed_ += dt;
    if (rate > 0) {
      // Fractions wait for later steps: rate 20 at dt 0.02 adds 0.4, so the third step emits one
      // and keeps 0.2.
      carry_ += rate * dt;
      int n = int(carry_);
      carry_ -= float(n);
      emit(n);
    }
    if (elapsed_ >= duration) {
      if (loop) {
        elapsed_ = 0;
        if (rate <= 0) emit(burst);
      } else {
        playing_ = false;
      }
    }
  }
  for (auto& q : parts_) {
    q.age += dt;
    q.vel.y += gravity * dt;
    q.pos = q.pos + q.vel * dt;
  }
  std::erase_if(parts_, [](const Particle& q) { return q.age >= q.life; });
}

float TransitionEffect::coverAmount() const {
  // With duration 1 the result is 0.5 at 0.25 s, 1 at 0.5 s and 0.5 at 0.75 s.
  float half = std::max(profile.duration / 2, 1e-3f);
  if (elapsed < half) return elapsed / half;
  if (elapsed < 2 * half) return 1 - (elapsed - half) / half;
  return 0;
}

void TransitionEffect::lateUpdate() {
  elapsed += engine().unscaledDeltaTime();
  // Gone 1 s after it has run.
  if (elapsed >= profile.duration + 1.0f) engine().destroy(gameObject());
}

void playTransition(const TransitionProfile& p) {
  Obj o = engine().createObject("ScreenTransition");
  auto* t = o->add<TransitionEffect>();
  t->profile = p;
}

}  // namespace bank
