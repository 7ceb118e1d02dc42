/*
 * Keeps the cash machine's total, judges whether a note fits and starts the scene's next step when
 * a phase is complete. The methods here read addCash but do not change it, so whoever does must
 * then call ShowAddCash and the completion check for that direction. isBill and isDeposit choose
 * the manager that supplies the target, and isBill wins if both are set.
 */
#include "cash/MoneyManager.h"

#include <charconv>

#include "cash/BillPaymentManager.h"
#include "cash/DepositManager.h"
#include "engine/Switches.h"
#include "flow/SoundManager.h"

namespace bank {

namespace {
constexpr Color kRefused{0.85f, 0.33f, 0.31f, 1};  // soft red
}  // namespace

Text* MoneyManager::displayText() const {
  return textOf(cashMachineDisplay);
}

void MoneyManager::start() {
  instanse = this;
  // Read once here and not at each flash, which could pick up the red of a flash still running.
  if (Text* t = displayText()) displayColour_ = t->color;
}

void MoneyManager::ShowAddCash() {
  if (Text* t = displayText()) t->text = std::to_string(addCash);
}

void MoneyManager::AddCashCompleted() {
  if (isBill) {
    if (!BillPaymentManager::instance) return;
    BillPaymentManager* s = BillPaymentManager::instance.get();
    if (std::to_string(addCash) == s->billAmountText()) startSequence(s->CloseCashMachineUI());
  } else if (isDeposit) {
    if (!DepositManager::instance) return;
    if (std::to_string(addCash) == DepositManager::instance->subTotalText()) DepositManager::instance->subTotalCounted();
  }
}

std::string MoneyManager::countingTarget() const {
  if (isBill) return BillPaymentManager::instance ? BillPaymentManager::instance->billAmountText() : std::string();
  if (isDeposit) return DepositManager::instance ? DepositManager::instance->subTotalText() : std::string();
  return {};
}

void MoneyManager::DeductCashCompleted() {
  if (!DepositManager::instance) return;
  if (std::to_string(addCash) == "0") startSequence(DepositManager::instance->CloseCashMachineUI());
}

bool MoneyManager::refuses(int value, bool handingBack) const {
  // Reaching exactly 0 is allowed, as that completes the phase: with 65 left, a 100 is refused and
  // a 20 leaves 45.
  if (handingBack) return addCash - value < 0;
  // A target that is no plain number can never be met anyway; nothing is
  // refused against it.
  const std::string target = countingTarget();
  int amount = 0;
  auto [end, err] = std::from_chars(target.data(), target.data() + target.size(), amount);
  // The whole text must be digits: "500.00" parses as 500 but stops at the point, and a number too
  // big for int gives an error.
  if (err != std::errc() || end != target.data() + target.size()) return false;
  return addCash + value > amount;
}

void MoneyManager::refuseNote() {
  if (auto* snd = sound()) snd->wrongAnsSoundClip();
  // An earlier flash still waiting would put the normal colour back in the middle of the new one.
  stopSequences(kFlash);
  startSequence(flashDisplay(), kFlash);
}

Task MoneyManager::flashDisplay() {
  if (Text* t = displayText()) t->color = kRefused;
  co_await wait(0.6);
  // Looked up again, since the text may have gone during the wait.
  if (Text* t = displayText()) t->color = displayColour_;
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(MoneyManager) {
  t.field("addCash", &MoneyManager::addCash)
      .field("isBill", &MoneyManager::isBill)
      .field("isDeposit", &MoneyManager::isDeposit)
      .field("cashMachineDisplay", &MoneyManager::cashMachineDisplay)
      .field("cashMachine", &MoneyManager::cashMachine)
      .op("ShowAddCash", &MoneyManager::ShowAddCash)
      .op("AddCashCompleted", &MoneyManager::AddCashCompleted)
      .op("DeductCashCompleted", &MoneyManager::DeductCashCompleted);
}
