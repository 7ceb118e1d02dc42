#pragma once
// Tweens are data on an object, addressed by id: play, restart, pause, and
// play all with an id across the running objects.
#include <string>
#include <vector>

#include "engine/Object.h"

namespace bank {

struct TweenDef {
  std::string id;
  std::string property;  // position, scale, rotation, color, alpha, fill
  std::vector<float> from, to;  // `from` empty: the value when first played
  bool relative = false;        // `to` is added to the start value
  float duration = 0.5f;
  float delay = 0;
  std::string ease = "outQuad";
  int loops = 1;  // -1: for ever
  std::string loopType = "restart";  // restart, yoyo
  bool autoplay = false;
  bool unscaled = false;  // runs in real time
  std::string target;     // child path; empty: the object itself
};

class Tweens : public Component {
 public:
  std::vector<TweenDef> tweens;

  // Each acts on every tween of this object with the id; returns how many.
  int play(const std::string& id);
  int restart(const std::string& id);
  int pause(const std::string& id);
  bool isPlaying(const std::string& id) const;
  bool isComplete(const std::string& id) const;
  int playCount(const std::string& id) const;  // plays and restarts so far

  void start() override;
  void lateUpdate() override;

 private:
  struct State {
    enum Phase { Idle, Playing, Paused, Complete } phase = Idle;
    float t = 0;  // elapsed including delay
    std::vector<float> start, end;
    bool captured = false;
    int plays = 0;
  };
  void capture(size_t k);
  void applyAt(size_t k, float t);
  std::vector<State> states_;
};

// Plays the tweens with the id on one object (false when it has none).
bool tweenPlay(SceneObject* obj, const std::string& id);
bool tweenRestart(SceneObject* obj, const std::string& id);
bool tweenPause(SceneObject* obj, const std::string& id);
// Plays the tweens with the id on every running object.
int tweenPlayAll(const std::string& id);

float ease(const std::string& name, float t);

}  // namespace bank
