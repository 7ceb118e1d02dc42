#include "cash/DepositManager.h"

#include "ads/AdsManager.h"
#include "cash/CashRules.h"
#include "cash/MoneyManager.h"
#include "flow/SoundManager.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace bank {

namespace {
AdsManager* ads() { return AdsManager::instance ? AdsManager::instance.get() : nullptr; }
SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }

void setCollider(SceneObject* o, bool on) {
  if (o)
    if (auto* c = o->get<Collider2D>()) c->setEnabled(on);
}
void setOutline(SceneObject* o, bool on) {
  if (o)
    if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
}
void show(SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void showAll(const std::vector<Obj>& list, bool on) {
  for (auto& o : list) show(o.get(), on);
}
const std::string& entry(const std::vector<std::string>& list, int k) {
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)] : none;
}
}  // namespace

SceneObject* DepositManager::hintObject(int k) const {
  return k >= 0 && k < int(tutorial.size()) ? tutorial[size_t(k)].get() : nullptr;
}

void DepositManager::showHint(int k, bool on) const { show(hintObject(k), on); }

const std::string& DepositManager::subTotalText() const { return entry(slipAmountSubTotalString, 0); }

void DepositManager::setBackground(const Sprite& s) {
  if (auto* r = background->get<SpriteRenderer>()) r->sprite = s;
}

// ---- the scene start ----

void DepositManager::prepareScene() {
  Random& r = engine().random();
  randomAccountNumber = r.range(0, 4);
  randomName = r.range(0, 4);
  accountNum->text = entry(accountNumbers, randomAccountNumber);
  accountNumCanvas->text = accountNum->text;
  customerName->text = entry(customerNames, randomName);
  customerNameCanvas->text = customerName->text;
  depositAmount->text = entry(slipAmountString, 0);
  depositAmountCan->text = depositAmount->text;
  depositSubTotalAmount->text = subTotalText();
  depositSubTotalAmountCan->text = depositSubTotalAmount->text;
  depositLessAmount->text = entry(slipAmountLessString, 0);
  depositLessAmountCan->text = depositLessAmount->text;
}

void DepositManager::beginTask() { startSequence(ActiveRecipt()); }

Task DepositManager::ActiveRecipt() {
  co_await wait(1);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(DepositSlip.get(), "SlipScale");
  show(monitor->child(5), true);
  if (tutorialEffect) tutorialEffect->play();
}

void DepositManager::ChangeMonitorSprite() {
  setCollider(monitor.get(), false);
  if (auto* s = monitor->get<SpriteRenderer>()) s->sprite = monitorSprite;
  show(monitor->child(4), false);
  if (tutorialEffect) tutorialEffect->stop();
}

// ---- the cash locker ----

void DepositManager::CloseCounterUI() {
  setCollider(locker.get(), false);
  showAll(counterUI, false);
  show(monitor.get(), false);
  setBackground(lockerBg);
  show(lockerAnim.get(), true);
  showHint(3, true);
}

Task DepositManager::OpenLockerUI() {
  co_await wait(1);
  show(lockerAnim.get(), false);
  showAll(lockerUI, true);
  if (!lockerUI.empty()) tweenPlay(lockerUI[0].get(), "OpenCombination");
  setBackground(lockerCounterBg);
  offerPause(false);
}

void DepositManager::CloseLockerUI() {
  showAll(lockerUI, false);
  if (!lockerUI.empty()) tweenPlay(lockerUI[0].get(), "CloseCombination");
  show(monitor.get(), false);
  setBackground(lockerBg);
  show(lockerAnim.get(), true);
  if (auto* s = sound()) s->PlayLockerOpeningSound();
}

// ---- the cash machine ----

void DepositManager::CloseLockerAnimUI() {
  // The machine opens only once the ad is over, or at once without one.
  if (auto* a = ads()) {
    a->HideBanner();
    a->LoadAndShowInterstitial(false, 17, 4, continuation(this, &DepositManager::AnimateCashMachine), 0.1f);
  } else {
    AnimateCashMachine();
  }
}

void DepositManager::AnimateCashMachine() {
  setBackground(cashMachineBg);
  show(lockerAnim.get(), false);
  show(cashMachine.get(), true);
  offerPause(false);
  tweenPlay(cashMachine->child(0), "OpenMachine");
  tweenPlay(hint.get(), "MoveInCanvas");
  tweenPlay(hint.get(), "ScaleBtn");
  tweenPlay(hintPanel.get(), "HintOpen");
  show(monitor.get(), false);
  show(depositAmountP.get(), true);
  showHint(6, true);
}

void DepositManager::subTotalCounted() {
  MoneyManager* m = MoneyManager::instanse ? MoneyManager::instanse.get() : nullptr;
  if (!m) return;
  show(depositAmountP.get(), false);
  for (auto& zone : depositAmountCollider) setCollider(zone.get(), false);
  // Always 265 back, whatever the slip's less amount says.
  m->addCash = kRemaining;
  if (SceneObject* t = hintPanel->child(0))
    if (auto* text = t->get<Text>()) text->text = kRemainingHint;
  m->ShowAddCash();
  show(remainingAmount.get(), true);
  showHint(7, true);
}

void DepositManager::noteHandedBack() { showHint(7, false); }

void DepositManager::showHandedBackNote(int position) {
  if (position >= 0 && position < int(RemainingRupees.size())) show(RemainingRupees[size_t(position)].get(), true);
}

Task DepositManager::CloseCashMachineUI() {
  co_await wait(1);
  show(remainingAmount.get(), false);
  tweenPlay(cashMachine->child(0), "CloseMachine");
  show(hint.get(), false);
  show(hintPanel.get(), false);
  co_await wait(1);
  offerPause(true);
  show(character.get(), true);
  if (auto* a = ads()) a->ShowBanner();
  verifyingText->text = kProcessing;
  show(monitor->child(1), false);
  show(uninteractedElement.get(), true);
  setBackground(defaultBg);
  if (MoneyManager::instanse) show(MoneyManager::instanse->cashMachine.get(), false);
  show(monitor.get(), true);
  offerPause(true);
  co_await wait(0.2);
  verifyingText->text = kGeneratingSlip;
  show(generateSlipBtn.get(), true);
  tweenPlay(generateSlipBtn.get(), "ActivateBtn");
  co_await wait(0.1);
  tweenPlay(generateSlipBtn.get(), "IndicationBtn");
}

// ---- the deposit slip ----

void DepositManager::GenerateSlip() {
  // One slip per deposit: a second press would print another to hand over.
  show(generateSlipBtn.get(), false);
  startSequence(GeneratingSlip());
}

Task DepositManager::GeneratingSlip() {
  co_await wait(0.2);
  show(cilentSlip.get(), true);
  if (auto* s = sound()) s->ReceiptOutSound();
  playClip(cilentSlip.get(), "SlipGeneration");
  co_await wait(1);
  tweenPlay(cilentSlip->child(0), "SlipIndication");
  showHint(4, true);
  show(slipPuttingPoint.get(), true);
  // The slip stays where the printing left it, to be dragged.
  if (auto* a = cilentSlip->get<Animator>()) a->setEnabled(false);
}

void DepositManager::ActiveCilentBill() {
  show(slipPuttingPoint.get(), true);
  showHint(1, true);
  showHint(2, true);
  setCollider(cilentSlip.get(), true);
  setOutline(cilentSlip.get(), true);
  tweenRestart(cilentSlip->child(0), "ReceiptActivation");
}

void DepositManager::onCompleteStop() { show(slipPuttingPoint.get(), false); }

// The lists a customer is drawn from, the slip's amounts, a sub-total the
// machine can count and change it can hand back, and the clip events the
// task goes on by.
void DepositManager::checkData(const DepositManager& m, DataCheck& d) {
  constexpr const char* drawn = "the customer is drawn from entries 0 to 3";
  d.atLeast("customerNames", m.customerNames, 4, drawn);
  d.atLeast("accountNumbers", m.accountNumbers, 4, drawn);
  d.atLeast("slipAmountString", m.slipAmountString, 1, "the slip shows entry 0");
  d.atLeast("slipAmountLessString", m.slipAmountLessString, 1, "the slip shows entry 0");
  checkCountedAmount(d, "slipAmountSubTotalString", m.slipAmountSubTotalString, m.cashMachine.get());
  if (m.cashMachine && !notesMakeUp(*m.cashMachine, kRemaining, true))
    d.fail("cashMachine", "the notes of '" + m.cashMachine->path() + "' cannot hand back the change of " +
                              std::to_string(kRemaining));
  d.raises("loading", m.loading.get(), "", "ProcessDepositAmount", "the processing ends with the customer's cash");
  d.raises("lockerAnim", m.lockerAnim.get(), "", "OpenCashMachineUIDeposit",
           "the opened locker leads to the cash machine");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(DepositManager) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&DepositManager::checkData)
      .field("customerNames", &DepositManager::customerNames)
      .field("accountNumbers", &DepositManager::accountNumbers)
      .field("slipAmountString", &DepositManager::slipAmountString)
      .field("slipAmountSubTotalString", &DepositManager::slipAmountSubTotalString)
      .field("slipAmountLessString", &DepositManager::slipAmountLessString)
      .field("monitorSprite", &DepositManager::monitorSprite)
      .field("lockerBg", &DepositManager::lockerBg)
      .field("lockerCounterBg", &DepositManager::lockerCounterBg)
      .field("defaultBg", &DepositManager::defaultBg)
      .field("cashMachineBg", &DepositManager::cashMachineBg)
      .field("background", &DepositManager::background)
      .field("tutorial", &DepositManager::tutorial)
      .field("highlight", &DepositManager::highlight)
      .field("counterUI", &DepositManager::counterUI)
      .field("lockerUI", &DepositManager::lockerUI)
      .field("RemainingRupees", &DepositManager::RemainingRupees)
      .field("depositAmountCollider", &DepositManager::depositAmountCollider)
      .field("DepositSlip", &DepositManager::DepositSlip)
      .field("DetailCanvas", &DepositManager::DetailCanvas)
      .field("customerName", &DepositManager::customerName)
      .field("accountNum", &DepositManager::accountNum)
      .field("depositSubTotalAmount", &DepositManager::depositSubTotalAmount)
      .field("depositLessAmount", &DepositManager::depositLessAmount)
      .field("depositAmount", &DepositManager::depositAmount)
      .field("customerNameCanvas", &DepositManager::customerNameCanvas)
      .field("accountNumCanvas", &DepositManager::accountNumCanvas)
      .field("depositSubTotalAmountCan", &DepositManager::depositSubTotalAmountCan)
      .field("depositLessAmountCan", &DepositManager::depositLessAmountCan)
      .field("depositAmountCan", &DepositManager::depositAmountCan)
      .field("detailInstruction", &DepositManager::detailInstruction)
      .field("verifyingText", &DepositManager::verifyingText)
      .field("loading", &DepositManager::loading)
      .field("monitor", &DepositManager::monitor)
      .field("thankDisplay", &DepositManager::thankDisplay)
      .field("money", &DepositManager::money)
      .field("locker", &DepositManager::locker)
      .field("lockerAnim", &DepositManager::lockerAnim)
      .field("lockerHandle", &DepositManager::lockerHandle)
      .field("cashMachine", &DepositManager::cashMachine)
      .field("depositAmountP", &DepositManager::depositAmountP)
      .field("remainingAmount", &DepositManager::remainingAmount)
      .field("hint", &DepositManager::hint)
      .field("hintPanel", &DepositManager::hintPanel)
      .field("generateSlipBtn", &DepositManager::generateSlipBtn)
      .field("cilentSlip", &DepositManager::cilentSlip)
      .field("slipPuttingPoint", &DepositManager::slipPuttingPoint)
      .field("deliverSlip", &DepositManager::deliverSlip)
      .field("remainingMoney", &DepositManager::remainingMoney)
      .field("deliverMoney", &DepositManager::deliverMoney)
      .field("character", &DepositManager::character)
      .field("uninteractedElement", &DepositManager::uninteractedElement)
      .field("tutorialEffect", &DepositManager::tutorialEffect)
      .op("ActiveRecipt", &DepositManager::ActiveRecipt)
      .op("ChangeMonitorSprite", &DepositManager::ChangeMonitorSprite)
      .op("CloseCounterUI", &DepositManager::CloseCounterUI)
      .op("OpenLockerUI", &DepositManager::OpenLockerUI)
      .op("CloseLockerUI", &DepositManager::CloseLockerUI)
      .op("CloseLockerAnimUI", &DepositManager::CloseLockerAnimUI)
      .op("AnimateCashMachine", &DepositManager::AnimateCashMachine)
      .op("CloseCashMachineUI", &DepositManager::CloseCashMachineUI)
      .op("GenerateSlip", &DepositManager::GenerateSlip)
      .op("GeneratingSlip", &DepositManager::GeneratingSlip)
      .op("ActiveCilentBill", &DepositManager::ActiveCilentBill)
      .op("complete", &TaskShell::complete);
}
