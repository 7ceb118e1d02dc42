#pragma once
// The waiting area: the counter that serves the customer's token lights up
// and calls; the player draws a line from the customer to it.
#include <vector>

#include "engine/Engine.h"
#include "engine/Record.h"
#include "engine/Render.h"

namespace bank {

class DataCheck;

class TaskManager : public Component {
 public:
  static inline ClassRef<TaskManager> instance;
  static void checkData(const TaskManager& m, DataCheck& d);

  Obj waitingBar;
  Ref<Image> waitingFill;  // run down by scene data; watched for 0
  Obj taskText;            // the customer's speech line, which says
  std::string waitingText, askingText;  // waiting for a counter, or for the manager without one
  Obj playerToken;
  Ref<Text> playerTokenNumber;
  Obj counter_1, counter_2, counter_3, lockerRoomCounter;
  Ref<Text> counter_1Number, counter_2Number, counter_3Number, lockerRoomCounterNumber;  // their displays
  Obj player;              // the customer walking off: "standing"
  Obj waitingPlayer;       // the seated customer
  Obj lineRen;
  Obj openNextScene;       // shown: the walk to the counter starts
  int counterNumber = 0;   // 1..3 the counters, 4 the locker room desk
  struct Hints {
    Obj counter1, counter2, counter3, lockerDesk;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("counter1", &Hints::counter1)
          .member("counter2", &Hints::counter2)
          .member("counter3", &Hints::counter3)
          .member("lockerDesk", &Hints::lockerDesk);
    }
  };
  Hints tutorial;  // at each counter

  void SetTaskText();
  Task openLineRen();
  // Steps of sending the customer off, with or without a match.
  void sendCustomerOff();

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace bank
