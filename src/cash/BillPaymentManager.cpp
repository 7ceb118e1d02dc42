/*
 * Fills in the bill payment's own steps between those CashCounter shares with the deposit. Once
 * the bill is verified the cash is offered; its drop leads through lockerTakesCash to the
 * combination view, and the opened locker leads through CloseLockerAnimUI to the cash machine.
 * After the machine closes, the stamp and the hand-back follow. Most steps are short sequences
 * whose waits pace the views, and verifyingText is reused for the message of each stage.
 */
#include "cash/BillPaymentManager.h"

#include "ads/AdsManager.h"
#include "cash/CashLockerView.h"
#include "cash/CashRules.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "interaction/LoadData.h"

namespace bank {

// Entry 0 is the amount used throughout, and the one checkData tests.
const std::string& BillPaymentManager::billAmountText() const { return entry(billAmountString, 0); }

// ---- the bill ----

void BillPaymentManager::prepareScene() {
  CashCounter::prepareScene();
  // drawBetween has drawn 0 or 1. The same index serves the paper and the detail canvas, so both
  // show one design; with too few designs loaded, both keep the picture they have.
  if (randomBill < int(Billsprite.size())) {
    setSprite(paper, Billsprite[size_t(randomBill)]);
    setSprite(billImage, Billsprite[size_t(randomBill)]);
  }
  write(billAmount, billAmountCan, billAmountText());
}

void BillPaymentManager::firstStepBegins() { show(monitorIdle, false); }

// Run by the "ShowUserBillSucceed" animation event. The message is set before its object is shown,
// and only then do the cash and the locker become available.
void BillPaymentManager::billVerified() {
  verifyingText->text = succeedText;
  show(verifyingText->gameObject(), true);
  cashOffered();
}

// ---- the cash locker ----

void BillPaymentManager::cashInLocker(AddDetails& zone) { zone.startSequence(lockerTakesCash()); }

// The collider that cashOffered switched on goes off before the wait, so the locker is no drop
// target during the 1.5 seconds in which the counter is still up.
Task BillPaymentManager::lockerTakesCash() {
  setCollider(locker, false);
  co_await wait(1.5);
  CloseCounterUI();
  OpenLockerUI();
}

void BillPaymentManager::CloseCounterUI() { showAll(counterUI, false); }

void BillPaymentManager::OpenLockerUI() { showCombination(); }

void BillPaymentManager::openLocker(CashLockerView& m) { m.OpenLockerBill(); }

// Gives back the pause that showCombination took away; openCashMachine takes it away again later.
void BillPaymentManager::combinationClosed() { offerPause(true); }

// ---- the cash machine ----

void BillPaymentManager::toCashMachine(LoadData& handler) { handler.startSequence(CloseLockerAnimUI()); }

// Started on the load handler by toCashMachine, after lockerOpened has stopped the handler's
// effect.
Task BillPaymentManager::CloseLockerAnimUI() {
  co_await wait(1);
  show(lockerAnim, false);
  if (auto* a = ads()) a->HideBanner();
  // The machine opens without waiting for the ad.
  showInterstitial(adLocations::BillCashMachine);
  openCashMachine();
  // Started on the controller and not awaited, so this sequence ends here while the next one runs
  // on its own.
  startSequence(OpenBillAmount());
}

Task BillPaymentManager::OpenBillAmount() {
  co_await wait(1);
  show(billAmountP, true);
  // This hint stays until the first note is picked up: the "isCash" branch hides it.
  show(tutorial.machine, true);
  tweenPlay(hint.get(), "MoveInCanvas");
  co_await wait(0.5);
  tweenPlay(hint.get(), "ScaleBtn");
  show(hintPanel, true);
  show(monitor, false);
}

// The shared closing takes 1.5 + 1 = 2.5 seconds and is awaited, so the stamp is readied only when
// the counter is back. The stamp instruction follows another half second later.
Task BillPaymentManager::CloseCashMachineUI() {
  co_await closeCashMachine(1.5);
  verifyingText->text = stampText;
  readyStamp();
  show(handBack, true);
  co_await wait(0.5);
  startSequence(PlayStampInstruction());
}

// ---- the stamp and the copy back to the customer ----

void BillPaymentManager::onStamped() { verifyingText->text = handBackText; }

// Run by the "ActiveBill" animation event.
void BillPaymentManager::ActiveCilentBill() { readyHandBack(); }

void BillPaymentManager::approved() {
  show(verifyingText->gameObject(), false);
  show(tutorial.cash, false);
  show(balanceDisplay, false);
}

void BillPaymentManager::handBackDropped() {
  show(verifyingText->gameObject(), false);
  show(thankDisplay, true);
  show(tutorial.handBack, false);
  if (auto* t = handBackShine->get<Tweens>()) t->setEnabled(false);
}

// The designs a bill is drawn from, and a bill amount the machine can count.
void BillPaymentManager::checkData(const BillPaymentManager& m, DataCheck& d) {
  CashCounter::checkData(m, d);
  d.atLeast("Billsprite", m.Billsprite, 2, "the bill is drawn from designs 0 and 1");
  checkCountedAmount(d, "billAmountString", m.billAmountString, m.cashMachine.get());
  // Entry 0 is read directly below, so an empty list has to be kept out; checkCountedAmount
  // already covers a missing amount.
  if (!m.billAmountString.empty())
    checkTypable(d, "billAmountString", 0, m.billAmountString[0], "the player types it");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(BillPaymentManager) {
  CashCounter::describe(t);
  t.check(&BillPaymentManager::checkData)
      .field("Billsprite", &BillPaymentManager::Billsprite)
      .field("billAmountString", &BillPaymentManager::billAmountString)
      .field("billImage", &BillPaymentManager::billImage)
      .field("billAmount", &BillPaymentManager::billAmount)
      .field("billAmountCan", &BillPaymentManager::billAmountCan)
      .field("balanceDisplay", &BillPaymentManager::balanceDisplay)
      .field("billAmountP", &BillPaymentManager::billAmountP)
      .field("tutorial", &BillPaymentManager::tutorial)
      .field("succeedText", &BillPaymentManager::succeedText, Required)
      .field("stampText", &BillPaymentManager::stampText, Required)
      .field("handBackText", &BillPaymentManager::handBackText, Required)
      .op("CloseCounterUI", &BillPaymentManager::CloseCounterUI)
      .op("OpenLockerUI", &BillPaymentManager::OpenLockerUI)
      .op("CloseLockerAnimUI", &BillPaymentManager::CloseLockerAnimUI)
      .op("OpenBillAmount", &BillPaymentManager::OpenBillAmount)
      .op("CloseCashMachineUI", &BillPaymentManager::CloseCashMachineUI)
      .op("PlayStampInstruction", &BillPaymentManager::PlayStampInstruction)
      .op("ActiveCilentBill", &BillPaymentManager::ActiveCilentBill);
}
