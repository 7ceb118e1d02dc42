/*
 * Carries the deposit from the filled slip to the goodbye in steps that drop zones, presses,
 * animation events and the cash machine's checks set off. The cash goes into the locker, the
 * combination leads to the machine, and MoneyManager calls back here when the sub-total is counted
 * and again when the change is down to nothing. Both phases share MoneyManager's addCash: it
 * counts up first, then subTotalCounted overwrites it with the change. The printed slip is handed
 * over before the money, and the money's hand-over starts the completion.
 */
#include "cash/DepositManager.h"

#include "ads/AdsManager.h"
#include "cash/CashLockerView.h"
#include "cash/CashRules.h"
#include "cash/MoneyManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"

namespace bank {

// MoneyManager compares this with std::to_string of its total, character by character. The data
// must therefore hold a plain decimal: a total of 500 matches "500", but not "0500" or "500.00".
const std::string& DepositManager::subTotalText() const { return entry(slipAmountSubTotalString, 0); }

// ---- the slip ----

void DepositManager::prepareScene() {
  CashCounter::prepareScene();
  // Entry 0 is the one in use for all three amounts, so further entries in these lists have no
  // effect on the slip.
  write(depositAmount, depositAmountCan, entry(slipAmountString, 0));
  write(depositSubTotalAmount, depositSubTotalAmountCan, subTotalText());
  write(depositLessAmount, depositLessAmountCan, entry(slipAmountLessString, 0));
}

// The glow goes as soon as the slip is in, the idle line once it is read.
void DepositManager::paperTaken() {
  show(monitorGlow, false);
  if (tutorialEffect) tutorialEffect->stop();
}

void DepositManager::paperRead() { show(monitorIdle, false); }

// ---- the cash locker ----

void DepositManager::cashInLocker(AddDetails&) {
  // The locker has its cash, so its collider goes off before the view changes. The next step is a
  // press on the lockerPassword object, which starts OpenLockerUI.
  setCollider(locker, false);
  showAll(counterUI, false);
  show(monitor, false);
  setBackground(lockerBg);
  show(lockerAnim, true);
  show(tutorial.lockerTap, true);
}

// The press that starts this switches off the pressed object's collider first, so pressing again
// during the wait does not start a second run.
Task DepositManager::OpenLockerUI() {
  co_await wait(1);
  show(lockerAnim, false);
  showCombination();
}

void DepositManager::openLocker(CashLockerView& m) { m.OpenLockerDeposit(); }

void DepositManager::combinationClosed() {
  for (auto& o : lockerUI) tweenPlay(o.get(), "CloseCombination");
}

// ---- the cash machine ----

void DepositManager::CloseLockerAnimUI() {
  if (auto* a = ads()) a->HideBanner();
  // The machine opens only once the ad is over, or at once without one.
  showInterstitial(adLocations::DepositCashMachine, continuation(this, &DepositManager::AnimateCashMachine));
}

void DepositManager::AnimateCashMachine() {
  openCashMachine();
  tweenPlay(hint.get(), "MoveInCanvas");
  tweenPlay(hint.get(), "ScaleBtn");
  tweenPlay(hintPanel.get(), "HintOpen");
  show(monitor, false);
  // Stays up while the sub-total is being counted; subTotalCounted takes it away.
  show(depositAmountP, true);
  show(tutorial.machine, true);
}

// Turns the machine from counting up to counting down, called by AddCashCompleted once the total
// equals the sub-total. From here the total is what is still owed to the customer: two notes of
// 100, three of 20 and one of 5 bring it from 265 to 0.
void DepositManager::subTotalCounted() {
  MoneyManager* m = MoneyManager::instanse.live();
  if (!m) return;
  show(depositAmountP, false);
  // The counting zones close because the total changes its meaning: a note added now would raise
  // the change still to be handed back.
  for (auto& zone : depositAmountCollider) setCollider(zone, false);
  // Always 265 back, whatever the slip's less amount says.
  m->addCash = kRemaining;
  hintPanelText->text = remainingText;
  // Setting addCash does not touch the display, so the new total has to be written out.
  m->ShowAddCash();
  show(remainingAmount, true);
  show(tutorial.remaining, true);
}

void DepositManager::noteHandedBack() { show(tutorial.remaining, false); }

void DepositManager::showHandedBackNote(int position) { show(entry(RemainingRupees, position), true); }

void DepositManager::cashMachineClosing() { show(remainingAmount, false); }

// Started by DeductCashCompleted when the change has reached 0. The slip button appears after the
// machine has closed and both texts have had their turn, so the slip is not asked for while the
// machine is still in view.
Task DepositManager::CloseCashMachineUI() {
  co_await closeCashMachine(1);
  verifyingText->text = processingText;
  co_await wait(0.2);
  verifyingText->text = generatingSlipText;
  show(generateSlipBtn, true);
  tweenPlay(generateSlipBtn.get(), "ActivateBtn");
  co_await wait(0.1);
  tweenPlay(generateSlipBtn.get(), "IndicationBtn");
}

// ---- the deposit slip and the money ----

void DepositManager::GenerateSlip() {
  // One slip per deposit: a second press would print another to hand over.
  show(generateSlipBtn, false);
  startSequence(GeneratingSlip());
}

Task DepositManager::GeneratingSlip() {
  co_await wait(0.2);
  show(handBack, true);
  if (auto* snd = sound()) snd->ReceiptOutSound();
  // The clip plays on handBack itself, which is why that object is made visible first.
  playClip(handBack.get(), "SlipGeneration");
  // Gives the clip its time to run. The animator is switched off at the end of this sequence, and
  // doing that sooner could leave the slip half printed.
  co_await wait(1);
  tweenPlay(handBackShine.get(), "SlipIndication");
  show(tutorial.printedSlip, true);
  show(handBackPoint, true);
  // The slip stays where the printing left it, to be dragged.
  if (auto* a = handBack->get<Animator>()) a->setEnabled(false);
}

void DepositManager::ActiveCilentBill() {
  show(handBackPoint, true);
  show(tutorial.cash, true);
  show(tutorial.tray, true);
  setCollider(handBack, true);
  setOutline(handBack, true);
  tweenRestart(handBackShine.get(), "ReceiptActivation");
}

// The customer takes what reaches the hand-over point.
void DepositManager::takeAtPoint(AddDetails& zone, SceneObject& item) {
  zone.playEffectAt(handBackPoint.get());
  // The item is switched off, not destroyed, so references to it stay good. Its outline goes as
  // well, or it would still glow if the item were shown again.
  setOutline(&item, false);
  item.setActive(false);
}

// Brings out remainingMoney, whose DeliverMoney tag leads to moneyHandedOver as the next step. The
// hand-over point stays on, since the money is taken there too.
void DepositManager::slipHandedOver(AddDetails& zone, SceneObject& slip) {
  show(tutorial.printedSlip, false);
  takeAtPoint(zone, slip);
  show(deliverSlip, true);
  show(remainingMoney, true);
  show(tutorial.money, true);
}

void DepositManager::moneyHandedOver(AddDetails& zone, SceneObject& cash) {
  show(tutorial.money, false);
  takeAtPoint(zone, cash);
  // The money is the last thing taken, so the point stops reacting now; the object itself stays
  // visible until onCompleteStop.
  setCollider(handBackPoint, false);
  zone.hideMarker();
  show(deliverMoney, true);
  // Attached before the clip starts, so the money rides on the spot from the first frame.
  deliverMoney->setParent(deliverMoneySpot.get(), true);
  playClip(deliverSlip.get(), "SlipDeliverAnimation");
  show(verifyingText->gameObject(), false);
  show(thankDisplay, true);
  zone.startSequence(complete());
}

void DepositManager::onCompleteStop() { show(handBackPoint, false); }

// The slip's amounts, typed on the keypad, a sub-total the machine can
// count and change it can hand back, and what the customer's side takes.
void DepositManager::checkData(const DepositManager& m, DataCheck& d) {
  CashCounter::checkData(m, d);
  // An empty list is passed over because front() needs an element. For the amount and the less
  // amount, the atLeast checks below report the gap.
  for (auto [field, list] : {std::pair{"slipAmountString", &m.slipAmountString},
                             std::pair{"slipAmountLessString", &m.slipAmountLessString},
                             std::pair{"slipAmountSubTotalString", &m.slipAmountSubTotalString}})
    if (!list->empty()) checkTypable(d, field, 0, list->front(), "the player types it");
  d.atLeast("slipAmountString", m.slipAmountString, 1, "the slip shows entry 0");
  d.atLeast("slipAmountLessString", m.slipAmountLessString, 1, "the slip shows entry 0");
  checkCountedAmount(d, "slipAmountSubTotalString", m.slipAmountSubTotalString, m.cashMachine.get());
  d.carries("cilentSlip", m.handBack.get(), "DepositSlip", "the customer's side takes the slip by it");
  // No field of this class points at the keypad object, so the whole scene is searched for one
  // with the flag.
  if (!d.anyInScene<PressDragHandler>([](const PressDragHandler& h) { return h.flag("lockerPassword"); }))
    d.fail("locker", "an object of the locker needs a PressDragHandler with lockerPassword on: a press on its "
                     "keypad opens the combination");
  d.carries("remainingMoney", m.remainingMoney.get(), "DeliverMoney", "the customer's side takes the change by it");
  // The change is fixed in code while the notes come from the scene, so the two can drift apart.
  // With 100s and 20s alone, for example, 265 cannot be made: 200 and 60 leave 5 over.
  if (m.cashMachine && !notesMakeUp(*m.cashMachine, kRemaining, true))
    d.fail("cashMachine", "the notes of '" + m.cashMachine->path() + "' cannot hand back the change of " +
                              std::to_string(kRemaining));
}

}  // namespace bank

using namespace bank;

// The quoted names tie the members to scene data, odd spellings included. Renaming a member is
// harmless as long as its string stays the same.
BANK_COMPONENT(DepositManager) {
  CashCounter::describe(t);
  t.check(&DepositManager::checkData)
      .field("slipAmountString", &DepositManager::slipAmountString)
      .field("slipAmountSubTotalString", &DepositManager::slipAmountSubTotalString)
      .field("slipAmountLessString", &DepositManager::slipAmountLessString)
      .field("depositSubTotalAmount", &DepositManager::depositSubTotalAmount)
      .field("depositLessAmount", &DepositManager::depositLessAmount)
      .field("depositAmount", &DepositManager::depositAmount)
      .field("depositSubTotalAmountCan", &DepositManager::depositSubTotalAmountCan)
      .field("depositLessAmountCan", &DepositManager::depositLessAmountCan)
      .field("depositAmountCan", &DepositManager::depositAmountCan)
      .field("RemainingRupees", &DepositManager::RemainingRupees)
      .field("depositAmountCollider", &DepositManager::depositAmountCollider)
      .field("depositAmountP", &DepositManager::depositAmountP)
      .field("remainingAmount", &DepositManager::remainingAmount)
      .field("hintPanelText", &DepositManager::hintPanelText)
      .field("generateSlipBtn", &DepositManager::generateSlipBtn)
      .field("deliverSlip", &DepositManager::deliverSlip)
      .field("deliverMoneySpot", &DepositManager::deliverMoneySpot)
      .field("remainingMoney", &DepositManager::remainingMoney)
      .field("deliverMoney", &DepositManager::deliverMoney)
      .field("tutorial", &DepositManager::tutorial)
      .field("remainingText", &DepositManager::remainingText, Required)
      .field("processingText", &DepositManager::processingText, Required)
      .field("generatingSlipText", &DepositManager::generatingSlipText, Required)
      .op("OpenLockerUI", &DepositManager::OpenLockerUI)
      .op("CloseLockerAnimUI", &DepositManager::CloseLockerAnimUI)
      .op("AnimateCashMachine", &DepositManager::AnimateCashMachine)
      .op("CloseCashMachineUI", &DepositManager::CloseCashMachineUI)
      .op("GenerateSlip", &DepositManager::GenerateSlip)
      .op("GeneratingSlip", &DepositManager::GeneratingSlip)
      .op("ActiveCilentBill", &DepositManager::ActiveCilentBill)
      .op("complete", &TaskShell::complete);
}
