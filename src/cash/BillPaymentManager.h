#pragma once
// The bill payment ("BillPayment", task 4): the customer's bill goes onto the
// monitor, the player types the name, account number and amount, puts the
// customer's cash into the cash locker and dials it open, counts the bill
// amount into the cash machine, stamps the bill and hands the copy back.
// What it shares with the other counter-paper scenes is CounterPaper and,
// with the deposit, CashCounter; its branches of the interaction layer are
// in BillPaymentInteraction.cpp.
#include <string>
#include <vector>

#include "cash/CashCounter.h"
#include "engine/Record.h"

namespace bank {

class DataCheck;

class BillPaymentManager : public TaskController<BillPaymentManager, CashCounter> {
 public:
  static constexpr const PaperRow& kPaper = paperRows::BillPayment;
  BillPaymentManager() : TaskController(shellRows::BillPayment, kPaper) {}
  static void checkData(const BillPaymentManager& m, DataCheck& d);

  struct Hints {
    Obj paper, cash, handBack, machine;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("paper", &Hints::paper)
          .member("cash", &Hints::cash)
          .member("handBack", &Hints::handBack)
          .member("machine", &Hints::machine);
    }
  };

  std::vector<Sprite> Billsprite;
  std::vector<std::string> billAmountString;
  int randomBill = 0;
  Obj billImage;  // the bill's picture on the detail canvas
  Ref<Text> billAmount, billAmountCan;  // on the bill and the detail canvas
  Obj balanceDisplay;
  Obj billAmountP;
  Hints tutorial;
  std::string succeedText, stampText, handBackText;

  void CloseCounterUI();
  void OpenLockerUI();
  Task CloseLockerAnimUI();
  Task OpenBillAmount();
  Task CloseCashMachineUI();
  void ActiveCilentBill();
  void billVerified();
  void approved();

  // The amount the cash machine must reach, as the scene data writes it.
  const std::string& billAmountText() const;

 protected:
  SceneObject* paperHint() const override { return tutorial.paper.get(); }
  SceneObject* handBackHint() const override { return tutorial.handBack.get(); }
  SceneObject* cashHint() const override { return tutorial.cash.get(); }
  void drawBetween(Random& r) override { randomBill = r.range(0, 2); }
  void prepareScene() override;
  void firstStepBegins() override;
  void onStamped() override;
  void handBackDropped() override;
  void combinationClosed() override;
  void cashInLocker(AddDetails& zone) override;
  void openLocker(CashLockerView& m) override;
  void toCashMachine(LoadData& handler) override;

 private:
  Task lockerTakesCash();
};

}  // namespace bank
