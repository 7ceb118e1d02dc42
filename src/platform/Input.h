#pragma once
// Pointer, touch and key input. Backends and the test driver inject events;
// they are applied at the start of the next fixed step. Screen points are in
// pixels with the origin at the bottom left, y up.
#include <string>
#include <vector>

#include "platform/Math.h"

namespace bank {

// Back: Escape on a keyboard, the phone's Back key.
enum class Key { Return, Backspace, Space, Back, Tab, Other };

struct InputEvent {
  enum Kind { Down, Move, Up, Text, KeyPress } kind;
  int finger = 0;
  Vec2 screen;
  std::string text;
  Key key = Key::Other;
};

class Input {
 public:
  // This step's state.
  int touchCount() const { return int(fingers_.size()); }
  // Fingers that touched the screen in this step, those lifted in it
  // included: a button's click comes on the primary finger's lift, and a
  // slow frame may take in the other fingers' lifts with it.
  int touchesThisStep() const { return touchCount() + liftedThisStep_; }
  bool pointerHeld() const { return !fingers_.empty(); }
  bool pointerDown() const { return downThisStep_; }  // primary press began this step
  bool pointerUp() const { return upThisStep_; }      // primary press ended this step
  Vec2 pointerScreen() const { return primary_; }
  const std::string& textTyped() const { return text_; }
  bool keyPressed(Key k) const;

  // Injection.
  void fingerDown(int id, Vec2 screen) { queue_.push_back({InputEvent::Down, id, screen, {}}); }
  void fingerMove(int id, Vec2 screen) { queue_.push_back({InputEvent::Move, id, screen, {}}); }
  void fingerUp(int id, Vec2 screen) { queue_.push_back({InputEvent::Up, id, screen, {}}); }
  void typeText(const std::string& t) { queue_.push_back({InputEvent::Text, 0, {}, t}); }
  void pressKey(Key k) { queue_.push_back({InputEvent::KeyPress, 0, {}, {}, k}); }

  // Engine side: applies the queue. Each primary press and release is handed
  // back for dispatch in order.
  struct Edge {
    bool down;
    Vec2 screen;
  };
  std::vector<Edge> beginStep();
  void clear();

 private:
  struct Finger {
    int id;
    Vec2 screen;
  };
  std::vector<InputEvent> queue_;
  std::vector<Finger> fingers_;
  Vec2 primary_;
  int primaryId_ = -1;
  bool downThisStep_ = false, upThisStep_ = false;
  int liftedThisStep_ = 0;
  std::string text_;
  std::vector<Key> keys_;
};

}  // namespace bank
