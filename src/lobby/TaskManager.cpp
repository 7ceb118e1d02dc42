#include "lobby/TaskManager.h"

#include "game/GameKeys.h"
#include "lobby/LobbyBits.h"
#include "lobby/PlayerTaskID.h"
#include "platform/Tween.h"

namespace bank {

using namespace lobby;

namespace {

inline constexpr const char* kWaiting = "I am waiting ";

struct CounterRow {
  const char* number;
  Ref<Text> TaskManager::*display;  // the serving counter's
  int counterNumber;
  int hint;
  const char* tween;
  void (SoundManager::*callOut)();
};

// What each task index calls: its token number and the counter that serves it.
const CounterRow kRows[8] = {
    {"2", &TaskManager::counter_1Number, 1, 0, "Counter_1", &SoundManager::PlayCounter_1},
    {"3", &TaskManager::lockerRoomCounterNumber, 4, 3, "LockerCounter", &SoundManager::PlayGotoLockerRoomSound},
    {"4", &TaskManager::counter_1Number, 1, 0, "Counter_1", &SoundManager::PlayCounter_1},
    {"5", &TaskManager::counter_3Number, 3, 2, "Counter_3", &SoundManager::PlayCounter_3},
    {"6", &TaskManager::counter_2Number, 2, 1, "Counter_2", &SoundManager::PlayCounter_2},
    {"7", &TaskManager::counter_2Number, 2, 1, "Counter_2", &SoundManager::PlayCounter_2},
    {"8", &TaskManager::counter_3Number, 3, 2, "Counter_3", &SoundManager::PlayCounter_3},
    {"9", &TaskManager::counter_2Number, 2, 1, "Counter_2", &SoundManager::PlayCounter_2},
};

}  // namespace

void TaskManager::awake() { instance = this; }

void TaskManager::start() {
  if (auto* a = ads()) a->HideBanner();
  show(waitingBar, true);
  show(taskText, true);
  setText(taskText.get(), kWaiting);
  if (auto* s = sound()) s->WaitingInsSound();
  int task = prefs().getInt(keys::GeneratedToken);
  if (task < 0 || task > 7) return;  // no counter serves it
  const CounterRow& row = kRows[task];
  showHint(tutorial, size_t(row.hint), true);
  playerTokenNumber->text = row.number;
  (this->*row.display)->text = row.number;
  counterNumber = row.counterNumber;
  tweenPlayAll(row.tween);
  if (auto* s = sound()) (s->*row.callOut)();
}

void TaskManager::update() {
  if (waitingFill && waitingFill->fillAmount == 0) {
    show(waitingBar, false);
    show(taskText, false);
    waitingFill->fillAmount = 1;
  }
}

void TaskManager::SetTaskText() {
  bool called = PlayerTaskID::instance && PlayerTaskID::instance->matchId != 0;
  setText(taskText.get(), called ? kWaiting : "I want to talk to Manager");
}

Task TaskManager::openLineRen() {
  co_await wait(0.5);
  show(lineRen, true);
}

void TaskManager::sendCustomerOff() {
  show(waitingBar, false);
  show(taskText, false);
  for (auto& h : tutorial) show(h, false);
  show(player, true);
  show(waitingPlayer, false);
  show(lineRen, false);
  setFlag(player, "standing", false);
  show(openNextScene, true);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(TaskManager) {
  t.field("waitingBar", &TaskManager::waitingBar)
      .field("waitingFill", &TaskManager::waitingFill)
      .field("taskText", &TaskManager::taskText)
      .field("playerToken", &TaskManager::playerToken)
      .field("playerTokenNumber", &TaskManager::playerTokenNumber)
      .field("counter_1", &TaskManager::counter_1)
      .field("counter_1Number", &TaskManager::counter_1Number)
      .field("counter_2Number", &TaskManager::counter_2Number)
      .field("counter_3Number", &TaskManager::counter_3Number)
      .field("lockerRoomCounterNumber", &TaskManager::lockerRoomCounterNumber)
      .field("counter_2", &TaskManager::counter_2)
      .field("counter_3", &TaskManager::counter_3)
      .field("lockerRoomCounter", &TaskManager::lockerRoomCounter)
      .field("player", &TaskManager::player)
      .field("waitingPlayer", &TaskManager::waitingPlayer)
      .field("lineRen", &TaskManager::lineRen)
      .field("openNextScene", &TaskManager::openNextScene)
      .field("tutorial", &TaskManager::tutorial)
      .op("SetTaskText", &TaskManager::SetTaskText)
      .op("openLineRen", &TaskManager::openLineRen);
}
