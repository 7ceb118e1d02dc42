/*
 * Turns queued events into one step's input state, in the order they arrived. beginStep resets the
 * edges, lifts, text and keys of the last step, while held fingers and the primary finger carry
 * over. Only the primary finger yields edges for dispatch.
 */
#include "platform/Input.h"

#include <algorithm>

namespace bank {

bool Input::keyPressed(Key k) const { return std::find(keys_.begin(), keys_.end(), k) != keys_.end(); }

std::vector<Input::Edge> Input::beginStep() {
  std::vector<Edge> edges;
  downThisStep_ = upThisStep_ = false;
  liftedThisStep_ = 0;
  text_.clear();
  keys_.clear();
  auto events = std::move(queue_);
  queue_.clear();
  for (auto& e : events) {
    switch (e.kind) {
      case InputEvent::Down: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == e.finger; });
        if (it != fingers_.end()) break;
        fingers_.push_back({e.finger, e.screen});
        // A negative id means no primary, so finger ids must be 0 or more. With 1 and 2 down,
        // lifting 1 does not promote 2; the next new finger becomes primary.
        if (primaryId_ < 0) {
          primaryId_ = e.finger;
          primary_ = e.screen;
          downThisStep_ = true;
          edges.push_back({true, e.screen});
        }
        break;
      }
      case InputEvent::Move:
        for (auto& f : fingers_)
          if (f.id == e.finger) f.screen = e.screen;
        // With no primary, finger 0 still moves the pointer, so it can hover without a press.
        if (e.finger == primaryId_ || (primaryId_ < 0 && e.finger == 0)) primary_ = e.screen;
        break;
      case InputEvent::Up: {
        auto it = std::find_if(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.id == e.finger; });
        // A finger that clear() forgot while held ends here: no lift counted, no edge.
        if (it == fingers_.end()) break;
        fingers_.erase(it);
        ++liftedThisStep_;
        if (e.finger == primaryId_) {
          primary_ = e.screen;
          primaryId_ = -1;
          upThisStep_ = true;
          edges.push_back({false, e.screen});
        }
        break;
      }
      case InputEvent::Text: text_ += e.text; break;
      case InputEvent::KeyPress: keys_.push_back(e.key); break;
    }
  }
  return edges;
}

// Held fingers vanish without an up edge, and primary_ keeps its last point.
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
