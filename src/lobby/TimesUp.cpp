#include "lobby/TimesUp.h"

#include "lobby/GameManager.h"
#include "lobby/LobbyBits.h"
#include "lobby/TaskManager.h"

namespace bank {

void TimesUp::WaitingTimeStart() { lobby::logEvent("WaitingTimeStart"); }

void TimesUp::GotoNextScene() {
  // Only a live lobby can hand over; elsewhere there is nothing to leave.
  if (auto& gm = GameManager::Instance; gm) gm->startSequence(gm->Delay());
}

void TimesUp::GoToGameScene() {
  if (auto& tm = TaskManager::instance; tm) tm->sendCustomerOff();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(TimesUp) {
  t.op("WaitingTimeStart", &TimesUp::WaitingTimeStart)
      .op("GotoNextScene", &TimesUp::GotoNextScene)
      .op("GoToGameScene", &TimesUp::GoToGameScene);
}
