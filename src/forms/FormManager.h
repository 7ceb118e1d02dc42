#pragma once
// The loan application ("LoanApplication"): after the photo and the first
// signature the customer goes into the bank manager's room, talks with the
// manager (a rewarded ad skips the talk), the form goes to the manager and
// his signature ends the task. The shared steps are ApplicationForm's; the
// branches of the interaction layer are in FormsInteraction.cpp.
#include <vector>

#include "forms/ApplicationForm.h"
#include "interaction/Talk.h"

namespace bank {

class FormManager : public TaskController<FormManager, ApplicationForm> {
 public:
  FormManager() : TaskController(shellRows::Form, formRows::Loan) {}
  // The drop tags of the manager's room: the customer walks into the chair,
  // the form goes to the manager.
  static constexpr const char* kChairTag = "BlackChair";
  static constexpr const char* kManagerFormTag = "Form-2";

  Obj skipBtn;
  std::vector<TransitionProfile> transition;
  Ref<Text> managerText;  // in the manager's bubble
  // The talk in the manager's room, between "customer" and "manager".
  std::vector<TalkLine> talk;
  static void checkData(const FormManager& m, DataCheck& d);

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
  static constexpr const char* kTalk = "talk";  // the tag of the talk's sequence on the chair
  std::vector<Speaker> speakers();
  void showManagerForm();
  Task managerHasForm();

  Ref<AddDetails> talkZone_;
  bool managerFormShown_ = false;
};

}  // namespace bank
