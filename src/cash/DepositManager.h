#pragma once
// The cash deposit ("CashDeposite", tasks 5 and 7): the customer's slip goes
// onto the monitor, the player types its five details, puts the cash into
// the cash locker and dials it open, counts the slip's sub-total into the
// cash machine, hands back the 265 left over, prints the deposit slip and
// hands it over with the money. The branches of its roles, tags, keypad mode
// and animation events are in DepositInteraction.cpp.
#include <string>
#include <vector>

#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class DepositManager : public TaskController<DepositManager> {
 public:
  DepositManager() : TaskController(shellRows::Deposit) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const DepositManager& m, DataCheck& d);

  std::vector<std::string> customerNames, accountNumbers;
  std::vector<std::string> slipAmountString, slipAmountSubTotalString, slipAmountLessString;
  int randomAccountNumber = 0, randomName = 0;
  Sprite monitorSprite, lockerBg, lockerCounterBg, defaultBg, cashMachineBg;
  Obj background;
  // 0 the slip, 1 the cash, 2 (ActiveCilentBill only), 3 the locker's tap
  // point, 4 the printed slip, 5 the money to hand over, 6 the machine's
  // notes, 7 the remaining cash.
  std::vector<Obj> tutorial;
  std::vector<Obj> highlight;  // 0 name, 1 account, 2 sub-total, 3 less amount, 4 deposit amount
  std::vector<Obj> counterUI, lockerUI;
  std::vector<Obj> RemainingRupees;        // the notes shown at the customer's side, by denomination
  std::vector<Obj> depositAmountCollider;  // the machine's counting zones
  Obj DepositSlip;
  Obj DetailCanvas;
  Ref<Text> customerName, accountNum, depositSubTotalAmount, depositLessAmount, depositAmount;
  Ref<Text> customerNameCanvas, accountNumCanvas, depositSubTotalAmountCan, depositLessAmountCan, depositAmountCan;
  Ref<Text> detailInstruction, verifyingText;
  Obj loading;
  Obj monitor;  // 1 hidden when processing starts, 4 hidden when the slip is read, 5 its hint glow
  Obj thankDisplay;
  Obj money, locker;
  Obj lockerAnim;  // child 3: the tap point that opens the combination view
  Obj lockerHandle;
  Obj cashMachine;  // child 0 carries "OpenMachine" and "CloseMachine"
  Obj depositAmountP, remainingAmount;
  Obj hint, hintPanel;  // the panel's child 0 is its text
  Obj generateSlipBtn;
  Obj cilentSlip;  // an animator with the state "SlipGeneration"; child 0 carries "SlipIndication"
  Obj slipPuttingPoint;
  Obj deliverSlip;  // child 0 holds the money once it is handed over
  Obj remainingMoney, deliverMoney;
  Obj character, uninteractedElement;
  Ref<ParticleSystem> tutorialEffect;

  static constexpr int kRemaining = 265;
  static constexpr const char* kRemainingHint = "Get your remaining cash from CashMachine";
  static constexpr const char* kProcessing = "Processing...";
  static constexpr const char* kGeneratingSlip = "Generating slip";

  Task ActiveRecipt();
  void ChangeMonitorSprite();
  void CloseCounterUI();
  Task OpenLockerUI();
  void CloseLockerUI();
  void CloseLockerAnimUI();
  void AnimateCashMachine();
  Task CloseCashMachineUI();
  void GenerateSlip();
  Task GeneratingSlip();
  void ActiveCilentBill();

  // The cash machine's steps in this scene: the counting check, and each
  // note handed back to the customer.
  void subTotalCounted();
  void noteHandedBack();
  void showHandedBackNote(int position);

  SceneObject* hintObject(int k) const;
  void showHint(int k, bool on) const;
  // What the cash machine must count, as the scene data writes it.
  const std::string& subTotalText() const;

 protected:
  void prepareScene() override;
  void beginTask() override;
  void onCompleteStop() override;

 private:
  void setBackground(const Sprite& s);
};

}  // namespace bank
