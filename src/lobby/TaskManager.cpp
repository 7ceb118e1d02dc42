/*
 * Runs the waiting area from the stored task index. start() looks the index up in a constant
 * table, which gives the token's number and its counter, then lights that counter's hint, fills in
 * both displays, plays the tween and calls the counter out. update() clears the waiting bar when
 * its fill runs out, and sendCustomerOff() swaps the seated customer for the walking one and shows
 * the object that begins the next step. checkData() uses the same counter records to compare the
 * scene's match numbers with the table.
 */
#include "lobby/TaskManager.h"

#include "engine/DataCheck.h"
#include "engine/Tween.h"
#include "game/GameKeys.h"
#include "lobby/LobbyBits.h"
#include "lobby/ObjectMatchForm.h"
#include "lobby/PlayerTaskID.h"

namespace bank {

using namespace lobby;

namespace {

// A counter of the waiting area: its display, its number, its hint, the
// tweens that light it and its call.
struct Counter {
  const char* field;
  // Pointers to members let one constant record describe a counter for whichever TaskManager it is
  // applied to, with .* on an object or ->* on this.
  Obj TaskManager::*object;
  Ref<Text> TaskManager::*display;
  int counterNumber;
  Obj TaskManager::Hints::*hint;
  const char* tween;
  void (SoundManager::*callOut)();
};
constexpr Counter kCounter1{.field = "counter_1",
                            .object = &TaskManager::counter_1,
                            .display = &TaskManager::counter_1Number,
                            .counterNumber = 1,
                            .hint = &TaskManager::Hints::counter1,
                            .tween = "Counter_1",
                            .callOut = &SoundManager::PlayCounter_1};
constexpr Counter kCounter2{.field = "counter_2",
                            .object = &TaskManager::counter_2,
                            .display = &TaskManager::counter_2Number,
                            .counterNumber = 2,
                            .hint = &TaskManager::Hints::counter2,
                            .tween = "Counter_2",
                            .callOut = &SoundManager::PlayCounter_2};
constexpr Counter kCounter3{.field = "counter_3",
                            .object = &TaskManager::counter_3,
                            .display = &TaskManager::counter_3Number,
                            .counterNumber = 3,
                            .hint = &TaskManager::Hints::counter3,
                            .tween = "Counter_3",
                            .callOut = &SoundManager::PlayCounter_3};
constexpr Counter kLockerDesk{.field = "lockerRoomCounter",
                              .object = &TaskManager::lockerRoomCounter,
                              .display = &TaskManager::lockerRoomCounterNumber,
                              .counterNumber = 4,
                              .hint = &TaskManager::Hints::lockerDesk,
                              .tween = "LockerCounter",
                              .callOut = &SoundManager::PlayGotoLockerRoomSound};

// What each task index calls: its token number and the counter that serves it.
struct CounterRow {
  const char* number;
  const Counter* counter;
};
// The index is the token's number less 2: index 0 is token 2 at counter 1, and index 7 is token 9
// at counter 2.
constexpr CounterRow kRows[8] = {
    {.number = "2", .counter = &kCounter1}, {.number = "3", .counter = &kLockerDesk},
    {.number = "4", .counter = &kCounter1}, {.number = "5", .counter = &kCounter3},
    {.number = "6", .counter = &kCounter2}, {.number = "7", .counter = &kCounter2},
    {.number = "8", .counter = &kCounter3}, {.number = "9", .counter = &kCounter2},
};

}  // namespace

void TaskManager::awake() { instance = this; }

void TaskManager::start() {
  if (auto* a = ads()) a->HideBanner();
  show(waitingBar, true);
  show(taskText, true);
  setText(taskText.get(), waitingText);
  if (auto* s = sound()) s->WaitingInsSound();
  int task = prefs().getInt(keys::GeneratedToken);
  // The bounds follow the eight rows of kRows and must change with them. Outside them the waiting
  // bar and text stay up, but no hint is lit and counterNumber keeps its 0.
  if (task < 0 || task > 7) return;  // no counter serves it
  // Index 3, for example, gives token 5 and counter 3: the counter3 hint shows, the player's token
  // and counter 3's display both read 5, counterNumber becomes 3, and the Counter_3 tween and call
  // are played.
  const CounterRow& row = kRows[task];
  const Counter& counter = *row.counter;
  show(tutorial.*counter.hint, true);
  playerTokenNumber->text = row.number;
  (this->*counter.display)->text = row.number;
  counterNumber = counter.counterNumber;
  tweenPlayAll(counter.tween);
  if (auto* s = sound()) (s->*counter.callOut)();
}

void TaskManager::update() {
  // Only an exact 0 counts as run out. Setting the fill back to 1 keeps this from running again on
  // the next frame.
  if (waitingFill && waitingFill->fillAmount == 0) {
    show(waitingBar, false);
    show(taskText, false);
    waitingFill->fillAmount = 1;
  }
}

// A matchId of 0 means that no counter has been handed down, and the customer then asks for the
// manager. start() shows the waiting line first in either case.
void TaskManager::SetTaskText() {
  bool called = PlayerTaskID::instance && PlayerTaskID::instance->matchId != 0;
  setText(taskText.get(), called ? waitingText : askingText);
}

Task TaskManager::openLineRen() {
  co_await wait(0.5);
  show(lineRen, true);
}

void TaskManager::sendCustomerOff() {
  show(waitingBar, false);
  show(taskText, false);
  // All four hints are hidden, so this works whichever counter was lit, or none.
  for (auto* h : {&tutorial.counter1, &tutorial.counter2, &tutorial.counter3, &tutorial.lockerDesk}) show(*h, false);
  show(player, true);
  show(waitingPlayer, false);
  show(lineRen, false);
  setFlag(player, "standing", false);
  show(openNextScene, true);
}

// A line to a counter matches by the counter's number, and the waiting time
// sends the customer on by itself.
void TaskManager::checkData(const TaskManager& m, DataCheck& d) {
  d.startsShown("", m.gameObject(), "the waiting area's steps start with it");
  for (const Counter* c : {&kCounter1, &kCounter2, &kCounter3, &kLockerDesk}) {
    const SceneObject* o = (m.*c->object).get();
    auto* form = o ? o->get<ObjectMatchForm>() : nullptr;
    // A counter left unset is passed over, but one that is set needs the number from its record:
    // counter_2 needs matchId 2, and lockerRoomCounter needs 4.
    if (o && (!form || form->Get_ID() != c->counterNumber))
      d.fail(c->field, "'" + o->path() + "' needs an ObjectMatchForm with matchId " + std::to_string(c->counterNumber) +
                           ": a line to it matches by the number the token calls");
  }
  d.raisesOnShow("", m.gameObject(), "GoToGameScene", "the waiting time sends the customer to the counter");
}

}  // namespace bank

using namespace bank;

// Both speech lines are Required, as SetTaskText can show either.
BANK_COMPONENT(TaskManager) {
  t.check(&TaskManager::checkData)
      .field("waitingBar", &TaskManager::waitingBar)
      .field("waitingFill", &TaskManager::waitingFill)
      .field("taskText", &TaskManager::taskText)
      .field("waitingText", &TaskManager::waitingText, Required)
      .field("askingText", &TaskManager::askingText, Required)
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
