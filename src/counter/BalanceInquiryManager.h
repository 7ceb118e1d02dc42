#pragma once
// The balance inquiry ("MainCounter"): the customer's paper goes into the
// computer, the player types the name and account number, the computer
// verifies and shows the balance, the player stamps the receipt and hands it
// back. The interaction layer reaches the scene through `instance`; the
// branches of its roles, tags, keypad mode and animation events are in
// BalanceInquiryInteraction.cpp.
#include <string>
#include <vector>

#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class BalanceInquiryManager : public TaskController<BalanceInquiryManager> {
 public:
  BalanceInquiryManager() : TaskController(shellRows::BalanceInquiry) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const BalanceInquiryManager& m, DataCheck& d);

  std::vector<std::string> customerNames, AccountNumbers, customerBalance;
  int randomName = 0, randomAccountNumber = 0, randomBalance = 0;
  Ref<Text> customerName, accountNum;              // on the customer's paper
  Ref<Text> customerNameCanvas, accountNumCanvas;  // on the detail canvas
  Obj Recipt;    // the customer's paper
  Obj monitor;   // child 4: its hint glow
  Sprite monitorSprite;
  Obj DetailCanvas;
  Ref<Text> detailInstruction;
  std::vector<Obj> Highlight;
  Obj verifyingText, loading;
  Ref<Text> balanceDisplay, thankDisplay;
  Obj userRecipt;  // child 0 carries "ReceiptActivation"
  Obj recieptPuttingPoint;
  Obj stamp;  // child 0: its picture
  Obj stampCollider, stampTutorial, stamMark;
  std::vector<Obj> tutorial;
  Ref<ParticleSystem> tutorialEffect;

  static constexpr const char* kBalanceText = "Your balance is  ";
  static constexpr const char* kThanks = "Thank you for coming";

  Task ActiveRecipt();
  void ChangeMonitorSprite();
  void ShowBalance();
  Task PlayStampInstruction();
  void ActiveUserRecipt();

 protected:
  void prepareScene() override;
  void beginTask() override;
};

}  // namespace bank
