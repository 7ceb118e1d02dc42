#include "counter/BalanceInquiryManager.h"

#include "engine/DataCheck.h"
#include "engine/Switches.h"

namespace bank {

void BalanceInquiryManager::ShowBalance() {
  // The name's own trailing blank or line break, if any, is the separator.
  balanceDisplay->text = customerName->text + balanceText + entry(customerBalance, randomBalance);
  show(handBack, true);
  show(balanceDisplay->gameObject(), true);
  readyStamp();
  startSequence(PlayStampInstruction());
}

void BalanceInquiryManager::ActiveUserRecipt() { readyHandBack(); }

void BalanceInquiryManager::goodbye() {
  show(tutorial.handBack, false);
  show(balanceDisplay->gameObject(), false);
  show(thankDisplay, true);
}

// The stamp may be pressed again until the scene changes.
void BalanceInquiryManager::handBackDropped() { setCollider(stamp, true); }

// The balances a customer is drawn from.
void BalanceInquiryManager::checkData(const BalanceInquiryManager& m, DataCheck& d) {
  CounterPaper::checkData(m, d);
  d.atLeast("customerBalance", m.customerBalance, 4, "the balance is drawn from entries 0 to 3");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(BalanceInquiryManager) {
  CounterPaper::describe(t);
  t.check(&BalanceInquiryManager::checkData)
      .field("customerBalance", &BalanceInquiryManager::customerBalance)
      .field("balanceDisplay", &BalanceInquiryManager::balanceDisplay)
      .field("balanceText", &BalanceInquiryManager::balanceText, Required)
      .field("tutorial", &BalanceInquiryManager::tutorial)
      .op("ShowBalance", &BalanceInquiryManager::ShowBalance)
      .op("ActiveUserRecipt", &BalanceInquiryManager::ActiveUserRecipt);
}
