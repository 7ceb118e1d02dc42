#pragma once
// The ATM card application ("ATMApplication"): the loan form's twin without
// the manager's room. Two entry fields and two tick counters; the task ends
// 3.5 s after the first signature, and a second signature can be made
// meanwhile.
#include "forms/ApplicationForm.h"

namespace bank {

class ATMManager : public TaskController<ATMManager, ApplicationForm> {
 public:
  ATMManager() : TaskController(shellRows::ATM, formRows::ATM) {}

  int g_tickcount = 0;
  int loan_tickcount = 0;

  void G_CountTick() { ++g_tickcount; }
  void L_CountTick() { ++loan_tickcount; }
  void CloseMsignaturePanel() override;
  void OpenCsignaturePanel() override;

 protected:
  void playRequest() override;
  bool tickButtonsGoOff() const override { return g_tickcount >= 1 && loan_tickcount >= 1; }
};

}  // namespace bank
