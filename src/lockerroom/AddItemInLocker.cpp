/*
 * Takes a valuable dropped on the zone: its tag gives the slot, the object is hidden under a
 * burst, and the slot's clip plays on the locker.
 */
#include "lockerroom/AddItemInLocker.h"

#include "engine/Animation.h"
#include "engine/Switches.h"
#include "flow/SoundManager.h"
#include "lockerroom/LockerRoomManager.h"

namespace bank {

void AddItemInLocker::onTriggerEnter(SceneObject& other) {
  LockerRoomManager* scene = LockerRoomManager::instance.live();
  // -1 stands for a missing scene as well as for an unknown tag, so `scene` is not null past the
  // next line.
  const int slot = scene ? scene->valuableSlot(other.tag) : -1;
  if (slot < 0 || slot >= int(slots.size())) return;
  if (auto* snd = sound()) snd->colliderSoundClip();
  ++Itemcounter;
  show(scene->tutorial.valuablePlace, false);
  slots[size_t(slot)] = other.shared_from_this();
  if (Itemcounter == kToPlace) {
    startSequence(scene->closeLockerInsideUI());
    Itemcounter = 0;
  }
  if (scene->ItemAddParticle) scene->ItemAddParticle->moveTo(other.position());
  other.setActive(false);
  if (scene->ItemAddParticle) scene->ItemAddParticle->play();
  startSequence(placeValuable(slot));
}

Task AddItemInLocker::placeValuable(int slot) {
  co_await wait(0.2);
  // The scene is looked up afresh because it may have gone during the wait.
  if (auto* scene = LockerRoomManager::instance.live())
    playClip(scene->Locker.get(), entry(scene->valuableClips, slot));
  co_await wait(1.2);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(AddItemInLocker) {}
