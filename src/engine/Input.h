#pragma once
// Every input the engine consumes: pointer, touch, keys and text, the
// window's notices (focus, background, size, fullscreen switched), the
// clock set anew, and the arrival of a document fetched in the background. They all pass one queue
// and are stamped with the step that consumes them, so a recording of them
// replays the same session. Screen points are in pixels with the origin at
// the bottom left, y up.
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "frame/Math.h"

namespace bank {

// Back: Escape on a keyboard, the phone's Back key.
enum class Key { Return, Backspace, Space, Back, Tab, Other };

enum class InputKind : uint8_t { Down, Move, Up, Text, KeyPress, Focus, Pause, Resize, Clock, Fetch, Fullscreen };

struct InputEvent {
  InputEvent() = default;
  explicit InputEvent(InputKind k) : kind(k) {}
  InputEvent(InputKind k, int f, Vec2 p) : kind(k), finger(f), screen(p) {}
  InputKind kind = InputKind::Move;
  int finger = 0;
  Vec2 screen;           // Down, Move, Up: the point; Resize: the new size in pixels
  Key key = Key::Other;  // KeyPress
  bool on = false;       // Focus: focused; Pause: paused; Fetch: the fetch succeeded; Fullscreen: on
  int64_t number = 0;    // Clock: Unix seconds; Fetch: the request's number
  int32_t offset = 0;    // Clock: the local time's offset from UTC, seconds
  std::string text;      // Text; Fetch: the document
  std::string error;     // Fetch: why it failed
  // Pointer, keys, text and fetches wait for the next step; the window's
  // notices and the clock take effect at once (the app may be ended while
  // away, before another step).
  bool queued() const;
};

// Pointer points are kept to 1/16 of a pixel, as a recording stores them.
constexpr float kPointQuantum = 16;
Vec2 quantisePoint(Vec2 p);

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

  // Injection (main thread), for the next step.
  void fingerDown(int id, Vec2 screen) { push({InputKind::Down, id, screen}); }
  void fingerMove(int id, Vec2 screen) { push({InputKind::Move, id, screen}); }
  void fingerUp(int id, Vec2 screen) { push({InputKind::Up, id, screen}); }
  void typeText(const std::string& t);
  void pressKey(Key k);
  void push(InputEvent e);
  // From any thread: a document fetched in the background.
  void arrive(InputEvent e);

  // Engine side: consumes the queue, telling `consumed` of each event in
  // order. Each primary press and release is handed back for dispatch in
  // order; the fetches that arrived go to `fetched`.
  struct Edge {
    bool down;
    Vec2 screen;
  };
  std::vector<Edge> beginStep(const std::function<void(const InputEvent&)>& consumed,
                              std::vector<InputEvent>& fetched);
  void clear();

 private:
  struct Finger {
    int id;
    Vec2 screen;
  };
  std::vector<InputEvent> queue_;
  std::mutex arrivedMutex_;
  std::vector<InputEvent> arrived_;
  std::vector<Finger> fingers_;
  Vec2 primary_;
  int primaryId_ = -1;
  bool downThisStep_ = false, upThisStep_ = false;
  int liftedThisStep_ = 0;
  std::string text_;
  std::vector<Key> keys_;
};

}  // namespace bank
