/*
 * Looks up a task's scene in a fixed table; tasks 5 and 7 share CashDeposite, so a scene name does
 * not identify its task.
 */
#include "flow/TaskCycle.h"

#include "game/GameKeys.h"

namespace bank {

const char* TaskCycle::sceneOf(int task) {
  static const char* table[kTasks] = {scenes::MainCounter,     scenes::LockerRoom,  scenes::AccountStatement,
                                      scenes::LoanApplication, scenes::BillPayment, scenes::CashDeposite,
                                      scenes::ATMApplication,  scenes::CashDeposite};
  return task >= 0 && task < kTasks ? table[task] : nullptr;
}

}  // namespace bank
