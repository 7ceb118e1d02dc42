#pragma once
// The drop zone inside the visitor's locker. Each valuable tag has a slot
// that remembers the last valuable placed with it; the fourth valuable of a
// visit sends the briefcase back.
#include <array>

#include "engine/Engine.h"

namespace bank {

class AddItemInLocker : public Component {
 public:
  // Valuables placed in this visit, shared by every zone.
  static inline int Itemcounter = 0;
  static constexpr int kToPlace = 4;

  std::array<Obj, 8> slots;  // by the slot of the valuable's tag

  void onTriggerEnter(SceneObject& other) override;

 private:
  Task placeValuable(int slot);
};

}  // namespace bank
