#include "lockerroom/AddItemInLocker.h"

#include "flow/SoundManager.h"
#include "lockerroom/LockerRoomManager.h"
#include "platform/Animation.h"

namespace bank {

void AddItemInLocker::onTriggerEnter(SceneObject& other) {
  const int slot = LockerRoomManager::valuableSlot(other.tag);
  if (slot < 0) return;
  if (auto* snd = sound()) snd->colliderSoundClip();
  ++Itemcounter;
  LockerRoomManager* scene = LockerRoomManager::instance.live();
  if (scene) scene->hint(7, false);
  slots[size_t(slot)] = other.shared_from_this();
  if (Itemcounter == kToPlace) {
    if (scene) startSequence(scene->closeLockerInsideUI());
    Itemcounter = 0;
  }
  if (scene && scene->ItemAddParticle) scene->ItemAddParticle->moveTo(other.position());
  other.setActive(false);
  if (scene && scene->ItemAddParticle) scene->ItemAddParticle->play();
  startSequence(placeValuable(slot));
}

Task AddItemInLocker::placeValuable(int slot) {
  co_await wait(0.2);
  if (LockerRoomManager::instance)
    playClip(LockerRoomManager::instance->Locker.get(), LockerRoomManager::kValuableClips[slot]);
  co_await wait(1.2);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(AddItemInLocker) {}
