#pragma once
// The cash deposit ("CashDeposite", tasks 5 and 7): the customer's slip goes
// onto the monitor, the player types its five details, puts the cash into
// the cash locker and dials it open, counts the slip's sub-total into the
// cash machine, hands back the 265 left over, prints the deposit slip and
// hands it over with the money. What it shares with the other counter-paper
// scenes is CounterPaper and, with the bill payment, CashCounter; its
// branches of the interaction layer are in DepositInteraction.cpp.
#include <string>
#include <vector>

#include "cash/CashCounter.h"
#include "engine/Record.h"

namespace bank {

class DataCheck;

class DepositManager : public TaskController<DepositManager, CashCounter> {
 public:
  static constexpr const PaperRow& kPaper = paperRows::Deposit;
  DepositManager() : TaskController(shellRows::Deposit, kPaper) {}
  static void checkData(const DepositManager& m, DataCheck& d);

  struct Hints {
    Obj paper, cash, tray, lockerTap, printedSlip, money, machine, remaining;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("paper", &Hints::paper)
          .member("cash", &Hints::cash)
          .member("tray", &Hints::tray)
          .member("lockerTap", &Hints::lockerTap)
          .member("printedSlip", &Hints::printedSlip)
          .member("money", &Hints::money)
          .member("machine", &Hints::machine)
          .member("remaining", &Hints::remaining);
    }
  };

  std::vector<std::string> slipAmountString, slipAmountSubTotalString, slipAmountLessString;
  // The slip's amounts, on the slip and on the detail canvas.
  Ref<Text> depositSubTotalAmount, depositLessAmount, depositAmount;
  Ref<Text> depositSubTotalAmountCan, depositLessAmountCan, depositAmountCan;
  std::vector<Obj> RemainingRupees;        // the notes shown at the customer's side, by denomination
  std::vector<Obj> depositAmountCollider;  // the machine's counting zones
  Obj depositAmountP, remainingAmount;
  Ref<Text> hintPanelText;
  Obj generateSlipBtn;
  Obj deliverSlip, deliverMoneySpot;  // the money rides on the spot once handed over
  Obj remainingMoney, deliverMoney;
  Hints tutorial;
  std::string remainingText, processingText, generatingSlipText;

  static constexpr int kRemaining = 265;

  Task OpenLockerUI();
  void CloseLockerAnimUI();
  void AnimateCashMachine();
  Task CloseCashMachineUI();
  void GenerateSlip();
  Task GeneratingSlip();
  void ActiveCilentBill();
  void slipHandedOver(AddDetails& zone, SceneObject& slip);
  void moneyHandedOver(AddDetails& zone, SceneObject& money);

  // The cash machine's steps in this scene: the counting check, and each
  // note handed back to the customer.
  void subTotalCounted();
  void noteHandedBack();
  void showHandedBackNote(int position);
  // What the cash machine must count, as the scene data writes it.
  const std::string& subTotalText() const;

 protected:
  SceneObject* paperHint() const override { return tutorial.paper.get(); }
  SceneObject* cashHint() const override { return tutorial.cash.get(); }
  void prepareScene() override;
  void paperTaken() override;
  void paperRead() override;
  void combinationClosed() override;
  void cashInLocker(AddDetails& zone) override;
  void openLocker(CashLockerView& m) override;
  void toCashMachine(LoadData&) override { CloseLockerAnimUI(); }
  void cashMachineClosing() override;
  void onCompleteStop() override;

 private:
  void takeAtPoint(AddDetails& zone, SceneObject& item);
};

}  // namespace bank
