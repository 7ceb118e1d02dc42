#pragma once
// The loan application ("LoanApplication"): after the photo and the first
// signature the customer goes into the bank manager's room, talks with the
// manager (a rewarded ad skips the talk), the form goes to the manager and
// his signature ends the task. The shared steps are ApplicationForm's; the
// branches of the interaction layer are in FormsInteraction.cpp.
#include <vector>

#include "forms/ApplicationForm.h"

namespace bank {

class FormManager : public TaskController<FormManager, ApplicationForm> {
 public:
  FormManager() : TaskController(shellRows::Form, formRows::Loan) {}

  Obj skipBtn;
  std::vector<TransitionProfile> transition;

  static constexpr const char* kHello = "Hello Sir...!";
  static constexpr const char* kHowCanIHelp = "How can I help you ...?";
  static constexpr const char* kNeedLoan = "I need loan !...";
  static constexpr const char* kYourDetails = "Ok! Can you give me your details?";
  static constexpr const char* kSure = "Sure Sir ...!";

  void CloseMsignaturePanel() override;
  void CloseCsignaturePanel() override;
  Task OpenManagerRoom();
  void PlayTransion();
  Task ResetPositionCharacter();
  void SkipManagerCilentCon();
  void OpenLoanForm();

  // The branches of the manager's room.
  void talkStarts(AddDetails& zone);
  void formToManager(AddDetails& zone, SceneObject& form);

 protected:
  void playRequest() override;

 private:
  void customerSays(int line);
  void managerSays(int line);
  void showManagerForm();
  Task managerHasForm();

  Ref<AddDetails> talkZone_;
  uint64_t talk_ = 0;
  bool managerFormShown_ = false;
};

}  // namespace bank
