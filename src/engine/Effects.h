#pragma once
// Small data-driven effects: particles, the highlight outline and the
// full-screen transition.
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace bank {

class ParticleSystem : public Component {
 public:
  int burst = 16;         // particles per play
  float rate = 0;         // particles per second while playing (0: burst only)
  float duration = 0.6f;  // how long a play emits
  bool loop = false;
  float lifetime = 0.8f;
  Vec2 speed{1.5f, 3.5f};
  Vec2 sizeRange{0.15f, 0.35f};
  float gravity = -2.0f;
  float radius = 0.2f;  // emission circle
  Color color{0.79f, 0.64f, 0.29f, 1};
  Color endColor{0.79f, 0.64f, 0.29f, 0};
  Sprite picture;  // empty: round dots
  int order = 20;
  bool playOnAwake = false;

  void play();
  void stop();  // stops emitting; live particles fade out
  void clear();
  bool isPlaying() const { return playing_; }
  int playCount() const { return plays_; }
  void moveTo(Vec3 world);
  void scaleTo(Vec3 s);

  struct Particle {
    Vec2 pos, vel;
    float age = 0, life = 1, size = 0.2f;
  };
  const std::vector<Particle>& particles() const { return parts_; }

  void start() override;
  void lateUpdate() override;

 private:
  void emit(int n);
  std::vector<Particle> parts_;
  bool playing_ = false;
  float elapsed_ = 0, carry_ = 0;
  int plays_ = 0;
};

// The glow that marks what can be pressed or dragged.
class Outline : public Component {
 public:
  Color color{1.0f, 0.85f, 0.3f, 0.9f};
  float width = 0.12f;  // local units beyond the picture
  bool pulse = true;
  // Switching it on and off is the component's enabled switch.
};

// A full-screen cover: it covers, uncovers and removes itself 1 s after.
class TransitionEffect : public Component {
 public:
  TransitionProfile profile;
  float elapsed = 0;
  float coverAmount() const;  // 0..1
  void lateUpdate() override;
};

// Starts a transition over everything; it loads no scene.
void playTransition(const TransitionProfile& p);

}  // namespace bank
