#pragma once
// Animation clips by name (keyframed properties, picture swaps, events that
// call named handlers on the object's components) and animators whose
// boolean flags pick the clip.
#include <map>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/Object.h"

namespace bank {

struct ClipKey {
  float time = 0;
  std::vector<float> value;  // numbers for position/scale/rotation/color/alpha/fill/active
  std::string picture;       // for the sprite track
};

struct ClipTrack {
  std::string target;    // child path; empty: the object itself
  std::string property;  // position, scale, rotation, color, alpha, fill, sprite, active
  bool relative = false; // values add to the value at clip start
  std::vector<ClipKey> keys;
};

struct ClipEvent {
  float time = 0;
  std::string handler;
  Arg arg;
};

struct AnimationClip {
  float length = 1;
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;
};

class Animation : public Component {
 public:
  std::map<std::string, AnimationClip> clips;
  std::string autoplay;  // clip to play when the object starts
  bool unscaled = false;

  // Plays a clip from its start; false when the object has no such clip.
  bool play(const std::string& name);
  void stop();
  bool isPlaying() const { return playing_; }
  const std::string& current() const { return current_; }
  float clipTime() const { return t_; }
  void setFrozen(bool f) { frozen_ = f; }
  int playCount(const std::string& name) const;

  void start() override;
  void lateUpdate() override;

 private:
  void applyAt(const AnimationClip& c, float t);
  void captureBase(const AnimationClip& c);
  std::string current_;
  float t_ = 0;
  bool playing_ = false;
  bool frozen_ = false;
  bool firstAdvance_ = false;
  std::vector<std::vector<float>> base_;
  std::map<std::string, int> plays_;
};

// Boolean flags that pick a clip of the Animation on the same object: the
// first state whose conditions all hold plays. Switched off, it stands still.
class Animator : public Component {
 public:
  struct State {
    std::string clip;
    std::map<std::string, bool> when;
  };
  std::vector<State> states;
  std::map<std::string, bool> flags;

  void setBool(const std::string& flag, bool v);
  bool getBool(const std::string& flag) const;
  // The first state whose conditions `set` meets (a flag not in it is off); null when none.
  const State* pick(const std::map<std::string, bool>& set) const;
  void onEnable() override;
  void onDisable() override;
  void start() override;
  const std::string& currentClip() const { return current_; }

 private:
  void evaluate(bool restart);
  std::string current_;
};

// Plays clip `name` on the object (false when it has none).
bool playClip(SceneObject* obj, const std::string& name);

}  // namespace bank
