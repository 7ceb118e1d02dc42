#pragma once
// The balance inquiry ("MainCounter"): the customer's paper goes into the
// computer, the player types the name and account number, the computer
// verifies and shows the balance, the player stamps the receipt and hands it
// back. What it shares with the other counter-paper scenes is CounterPaper;
// its branches of the interaction layer are in BalanceInquiryInteraction.cpp.
#include <string>
#include <vector>

#include "engine/Record.h"
#include "interaction/CounterPaper.h"

namespace bank {

class DataCheck;

class BalanceInquiryManager : public TaskController<BalanceInquiryManager, CounterPaper> {
 public:
  static constexpr const PaperRow& kPaper = paperRows::BalanceInquiry;
  BalanceInquiryManager() : TaskController(shellRows::BalanceInquiry, kPaper) {}
  static void checkData(const BalanceInquiryManager& m, DataCheck& d);

  struct Hints {
    Obj paper, handBack;
    static void describe(RecordBuilder<Hints>& r) { r.member("paper", &Hints::paper).member("handBack", &Hints::handBack); }
  };

  std::vector<std::string> customerBalance;
  int randomBalance = 0;
  Ref<Text> balanceDisplay;
  std::string balanceText;  // between the name and the balance
  Hints tutorial;

  void ShowBalance();
  void ActiveUserRecipt();
  void goodbye();

 protected:
  SceneObject* paperHint() const override { return tutorial.paper.get(); }
  SceneObject* handBackHint() const override { return tutorial.handBack.get(); }
  void drawAfter(Random& r) override { randomBalance = r.range(0, 4); }
  void handBackDropped() override;
};

}  // namespace bank
