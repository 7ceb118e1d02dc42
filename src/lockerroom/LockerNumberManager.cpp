/*
 * Registers the locker's number and object as scene data fields.
 */
#include "lockerroom/LockerNumberManager.h"

using namespace bank;

BANK_COMPONENT(LockerNumberManager) {
  t.field("LockerNumber", &LockerNumberManager::LockerNumber).field("Lockers", &LockerNumberManager::Lockers, Optional);
}
