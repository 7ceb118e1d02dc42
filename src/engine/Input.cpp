/*
 * Gathers raw input events and turns them into the state that one step sees. Events from the main
 * thread wait in queue_, background documents in arrived_ behind a mutex; beginStep() drains both,
 * queue_ first. Flags, text and keys start afresh there, while held fingers carry over. One finger
 * at a time is primary, and the returned press and release edges follow it alone.
 */
#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace bank {

bool InputEvent::queued() const {
  switch (kind) {
    case InputKind::Focus:
    case InputKind::Pause:
    case InputKind::Resize:
    case InputKind::Clock:
    case InputKind::Fullscreen: return false;
    default: return true;
  }
}

// Rounds to the nearest sixteenth: 10.3 becomes 165 / 16 = 10.3125.
Vec2 quantisePoint(Vec2 p) {
  return {std::round(p.x * kPointQuantum) / kPointQuantum, std::round(p.y * kPointQuantum) / kPointQuantum};
}

bool Input::keyPressed(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

void Input::typeText(const std::string& t) {
  InputEvent e{InputKind::Text};
  e.text = t;
  push(std::move(e));
}

void Input::pressKey(Key k) {
  InputEvent e{InputKind::KeyPress};
  e.key = k;
  push(std::move(e));
}

void Input::push(InputEvent e) {
  bool pointer = e.kind == InputKind::Down || e.kind == InputKind::Move || e.kind == InputKind::Up;
  if (pointer) e.screen = quantisePoint(e.screen);
  // Moves of one finger within a step: only where it ends up counts.
  if (e.kind == InputKind::Move && !queue_.empty() && queue_.back().kind == InputKind::Move &&
      queue_.back().finger == e.finger) {
    // Just the last entry is compared, so order holds: moves of fingers 0, 1, 0 stay three
    // entries.
    queue_.back().screen = e.screen;
    return;
  }
  queue_.push_back(std::move(e));
}

void Input::arrive(InputEvent e) {
  std::lock_guard lock(arrivedMutex_);
  arrived_.push_back(std::move(e));
}

std::vector<Input::Edge> Input::beginStep(const std::function<void(const InputEvent&)>& consumed,
                                          std::vector<InputEvent>& fetched) {
  std::vector<Edge> edges;
  downThisStep_ = upThisStep_ = false;
  liftedThisStep_ = 0;
  text_.clear();
  keys_.clear();
  // The queue is emptied before `consumed` runs, so an event pushed from that callback waits for
  // the next step.
  auto events = std::move(queue_);
  queue_.clear();
  {
    std::lock_guard lock(arrivedMutex_);
    for (auto& a : arrived_) events.push_back(std::move(a));
    arrived_.clear();
  }
  for (auto& e : events) {
    // Told before the switch, since a fetch is moved away there; presses and lifts ignored below
    // are reported too.
    if (consumed) consumed(e);
    switch (e.kind) {
      case InputKind::Down: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == e.finger; });
        if (it != fingers_.end()) break;
        fingers_.push_back({e.finger, e.screen});
        // A second finger that stays down is not promoted when the primary lifts; the next new
        // press becomes primary.
        if (primaryId_ < 0) {
          primaryId_ = e.finger;
          primary_ = e.screen;
          downThisStep_ = true;
          edges.push_back({true, e.screen});
        }
        break;
      }
      case InputKind::Move:
        for (auto& f : fingers_)
          if (f.id == e.finger) f.screen = e.screen;
        if (e.finger == primaryId_ || (primaryId_ < 0 && e.finger == 0)) primary_ = e.screen;
        break;
      case InputKind::Up: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == e.finger; });
        if (it == fingers_.end()) break;
        fingers_.erase(it);
        // A tap that falls within one step leaves no finger held, yet counts as one touch and
        // yields both edges.
        ++liftedThisStep_;
        if (e.finger == primaryId_) {
          primary_ = e.screen;
          primaryId_ = -1;
          upThisStep_ = true;
          edges.push_back({false, e.screen});
        }
        break;
      }
      case InputKind::Text: text_ += e.text; break;
      case InputKind::KeyPress: keys_.push_back(e.key); break;
      case InputKind::Fetch: fetched.push_back(std::move(e)); break;
      default: break;  // the notices never wait in the queue
    }
  }
  return edges;
}

// Documents in arrived_ and the last pointer position survive this.
void Input::clear() {
  queue_.clear();
  fingers_.clear();
  primaryId_ = -1;
  downThisStep_ = upThisStep_ = false;
  liftedThisStep_ = 0;
  text_.clear();
  keys_.clear();
}

}  // namespace bank
