// The cycle of tasks and where the bank closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/TaskCycle.h"
#include "game/GameKeys.h"

namespace bank::test {
namespace {

// Checks the task order as plain index arithmetic, with no scene started: next gives the following
// index, closesBank tells whether the bank closes before it, and sceneOf maps an index to its
// scene.
TEST(TaskCycleTest, FourteenCustomersFromAFreshInstallCloseTheBankAfterOneThreeFiveAndOne) {
  std::vector<std::string> day;
  int i = 0;  // "CurrentScene" absent
  while (day.size() < 14) {
    day.push_back(std::to_string(i));
    i = TaskCycle::next(i);
    // The question is put to the index just reached. After task 1 the index is 2 and "close" is
    // added; after 7 it wraps to 0 and nothing is.
    if (TaskCycle::closesBank(i)) day.push_back("close");
  }
  EXPECT_EQ(day, (std::vector<std::string>{"0", "1", "close", "2", "3", "close", "4", "5", "close", "6", "7", "0",
                                           "1", "close"}));
}

TEST(TaskCycleTest, EachTaskIndexHasItsSceneAndSevenSharesTheCashDeposit) {
  const std::vector<std::string> want = {scenes::MainCounter,     scenes::LockerRoom,  scenes::AccountStatement,
                                         scenes::LoanApplication, scenes::BillPayment, scenes::CashDeposite,
                                         scenes::ATMApplication,  scenes::CashDeposite};
  for (int k = 0; k < TaskCycle::kTasks; ++k) EXPECT_EQ(TaskCycle::sceneOf(k), want[size_t(k)]) << k;
  // Indices just outside 0 to 7 give a null pointer instead of wrapping round, so a caller must
  // check before using the name.
  EXPECT_EQ(TaskCycle::sceneOf(-1), nullptr);
  EXPECT_EQ(TaskCycle::sceneOf(8), nullptr);
}

}  // namespace
}  // namespace bank::test
