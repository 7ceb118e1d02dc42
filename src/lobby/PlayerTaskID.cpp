/*
 * Copies the counter number from TaskManager once, after a two-second wait; without a TaskManager
 * matchId keeps its value.
 */
#include "lobby/PlayerTaskID.h"

#include "lobby/TaskManager.h"

namespace bank {

void PlayerTaskID::start() {
  instance = this;
  startSequence(handDown());
}

Task PlayerTaskID::handDown() {
  co_await wait(2);
  if (auto& tm = TaskManager::instance; tm) matchId = tm->counterNumber;
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(PlayerTaskID) {}
