#pragma once
// The bill payment ("BillPayment", task 4): the customer's bill goes onto the
// monitor, the player types the name, account number and amount, puts the
// customer's cash into the cash locker and dials it open, counts the bill
// amount into the cash machine, stamps the bill and hands the copy back.
// The branches of its roles, tags, keypad mode and animation events are in
// BillPaymentInteraction.cpp.
#include <string>
#include <vector>

#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class BillPaymentManager : public TaskController<BillPaymentManager> {
 public:
  BillPaymentManager() : TaskController(shellRows::BillPayment) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const BillPaymentManager& m, DataCheck& d);

  std::vector<Sprite> Billsprite;
  std::vector<std::string> customerNames, accountNumbers, billAmountString;
  int randomAccountNumber = 0, randomName = 0, randomBill = 0;
  Sprite monitorSprite, lockerBg, lockerCounterBg, defaultBg, cashMachineBg;
  Obj background;
  std::vector<Obj> tutorial;   // 0 the bill, 1 the cash, 2 the return point, 3 the cash machine
  std::vector<Obj> highlight;  // 0 name, 1 account number, 2 bill amount
  std::vector<Obj> counterUI, lockerUI;
  Obj Bill;
  Obj DetailCanvas;  // child 3: the bill's picture
  Ref<Text> customerName, accountNum, billAmount;                 // what the keypad compares with
  Ref<Text> customerNameCanvas, accountNumCanvas, billAmountCan;  // the same on the detail canvas
  Ref<Text> detailInstruction, verifyingText;
  Obj loading;
  Obj monitor;  // 0 hidden when the bill is ready, 1 hidden at the stamp, 4 its hint glow
  Obj balanceDisplay, thankDisplay;
  Obj money, locker, lockerAnim, lockerHandle;
  Obj cashMachine;  // child 0 carries "OpenMachine" and "CloseMachine"
  Obj billAmountP, hint, hintPanel;
  Obj stamp;  // child 0: its picture
  Obj stampCollider, stampTutorial, stamMark;
  Obj cilentBill;  // child 0 carries "ReceiptActivation"
  Obj BillPuttingPoint;
  Obj character, uninteractedElement;
  Ref<ParticleSystem> tutorialEffect;

  static constexpr const char* kSucceed = "Succeed";
  static constexpr const char* kPutStamp = "Put stamp on bill";
  static constexpr const char* kReturnBill = "Return Paid Bill Copy";

  Task BillActivation();
  void ChangeMonitorSprite();
  void CloseCounterUI();
  void OpenLockerUI();
  void CloseLockerUI();
  Task CloseLockerAnimUI();
  Task OpenBillAmount();
  Task CloseCashMachineUI();
  Task PlayStampInstruction();
  void ActiveCilentBill();

  // Entry k of `tutorial`; null when the scene has fewer.
  SceneObject* hintObject(int k) const;
  void showHint(int k, bool on) const;
  // The amount the cash machine must reach, as the scene data writes it.
  const std::string& billAmountText() const;

 protected:
  void prepareScene() override;
  void beginTask() override;

 private:
  void setBackground(const Sprite& s);
};

}  // namespace bank
