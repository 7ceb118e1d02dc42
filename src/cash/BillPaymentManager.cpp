#include "cash/BillPaymentManager.h"

#include "ads/AdsManager.h"
#include "cash/CashRules.h"
#include "cash/MoneyManager.h"
#include "flow/SoundManager.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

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
// Entry k of a list of texts; empty when the scene data is short.
const std::string& entry(const std::vector<std::string>& list, int k) {
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)] : none;
}
}  // namespace

SceneObject* BillPaymentManager::hintObject(int k) const {
  return k >= 0 && k < int(tutorial.size()) ? tutorial[size_t(k)].get() : nullptr;
}

void BillPaymentManager::showHint(int k, bool on) const { show(hintObject(k), on); }

const std::string& BillPaymentManager::billAmountText() const { return entry(billAmountString, 0); }

void BillPaymentManager::setBackground(const Sprite& s) {
  if (auto* r = background->get<SpriteRenderer>()) r->sprite = s;
}

// ---- the scene start ----

void BillPaymentManager::prepareScene() {
  // Drawn independently, in this order: any name may come with any number.
  Random& r = engine().random();
  randomAccountNumber = r.range(0, 4);
  randomBill = r.range(0, 2);
  randomName = r.range(0, 4);
  if (randomBill < int(Billsprite.size())) {
    const Sprite& design = Billsprite[size_t(randomBill)];
    if (auto* s = Bill->get<SpriteRenderer>()) s->sprite = design;
    if (SceneObject* pic = DetailCanvas->child(3))
      if (auto* s = pic->get<SpriteRenderer>()) s->sprite = design;
  }
  accountNum->text = entry(accountNumbers, randomAccountNumber);
  accountNumCanvas->text = accountNum->text;
  customerName->text = entry(customerNames, randomName);
  customerNameCanvas->text = customerName->text;
  billAmount->text = billAmountText();
  billAmountCan->text = billAmount->text;
}

void BillPaymentManager::beginTask() { startSequence(BillActivation()); }

Task BillPaymentManager::BillActivation() {
  co_await wait(1);
  if (auto* s = sound()) s->PlayItemOpenSound();
  show(monitor->child(0), false);
  show(monitor->child(4), true);
  tweenRestart(Bill.get(), "billScale");
  if (tutorialEffect) tutorialEffect->play();
}

void BillPaymentManager::ChangeMonitorSprite() {
  setCollider(monitor.get(), false);
  show(monitor->child(4), false);
  if (tutorialEffect) tutorialEffect->stop();
  if (auto* s = monitor->get<SpriteRenderer>()) s->sprite = monitorSprite;
}

// ---- the cash locker ----

void BillPaymentManager::CloseCounterUI() { showAll(counterUI, false); }

void BillPaymentManager::OpenLockerUI() {
  showAll(lockerUI, true);
  if (!lockerUI.empty()) tweenPlay(lockerUI[0].get(), "OpenCombination");
  setBackground(lockerCounterBg);
  // No pausing while the combination is dialled.
  offerPause(false);
}

void BillPaymentManager::CloseLockerUI() {
  showAll(lockerUI, false);
  show(monitor.get(), false);
  setBackground(lockerBg);
  show(lockerAnim.get(), true);
  offerPause(true);
  if (auto* s = sound()) s->PlayLockerOpeningSound();
}

// ---- the cash machine ----

Task BillPaymentManager::CloseLockerAnimUI() {
  co_await wait(1);
  show(lockerAnim.get(), false);
  offerPause(false);
  if (auto* a = ads()) {
    a->HideBanner();
    // The machine opens without waiting for the ad.
    a->LoadAndShowInterstitial(false, 18, 4, nullptr, 0.1f);
  }
  setBackground(cashMachineBg);
  show(cashMachine.get(), true);
  offerPause(false);
  tweenPlay(cashMachine->child(0), "OpenMachine");
  startSequence(OpenBillAmount());
}

Task BillPaymentManager::OpenBillAmount() {
  co_await wait(1);
  show(billAmountP.get(), true);
  showHint(3, true);
  tweenPlay(hint.get(), "MoveInCanvas");
  co_await wait(0.5);
  tweenPlay(hint.get(), "ScaleBtn");
  show(hintPanel.get(), true);
  show(monitor.get(), false);
}

Task BillPaymentManager::CloseCashMachineUI() {
  co_await wait(1.5);
  tweenPlay(cashMachine->child(0), "CloseMachine");
  show(hint.get(), false);
  show(hintPanel.get(), false);
  co_await wait(1);
  verifyingText->text = kPutStamp;
  if (auto* a = ads()) a->ShowBanner();
  show(character.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  show(stamp.get(), true);
  show(monitor->child(1), false);
  show(uninteractedElement.get(), true);
  show(monitor.get(), true);
  offerPause(true);
  setBackground(defaultBg);
  if (SceneObject* pic = stamp->child(0))
    if (auto* s = pic->get<SpriteRenderer>()) s->order = 8;  // above the counter
  setCollider(stamp.get(), true);
  setOutline(stamp.get(), true);
  tweenPlay(stamp.get(), "StampActivation");
  show(stampCollider.get(), true);
  if (tutorialEffect) {
    tutorialEffect->moveTo(stampTutorial->position());
    tutorialEffect->scaleTo({0.2f, 0.2f, 1});
  }
  show(stampTutorial.get(), true);
  if (tutorialEffect) tutorialEffect->play();
  if (MoneyManager::instanse) show(MoneyManager::instanse->cashMachine.get(), false);
  show(cilentBill.get(), true);
  co_await wait(0.5);
  startSequence(PlayStampInstruction());
}

Task BillPaymentManager::PlayStampInstruction() {
  co_await wait(0.2);
  if (auto* s = sound()) s->PlayStampingInstruction();
}

// ---- the bill back to the customer ----

void BillPaymentManager::ActiveCilentBill() {
  if (tutorialEffect) {
    tutorialEffect->moveTo(BillPuttingPoint->position());
    tutorialEffect->scaleTo({0.4f, 0.4f, 1});
  }
  show(BillPuttingPoint.get(), true);
  if (tutorialEffect) tutorialEffect->play();
  showHint(2, true);
  setCollider(cilentBill.get(), true);
  tweenRestart(cilentBill->child(0), "ReceiptActivation");
  setOutline(cilentBill.get(), true);
}

// The lists a customer is drawn from, a bill amount the machine can count,
// and the clip events the task goes on by.
void BillPaymentManager::checkData(const BillPaymentManager& m, DataCheck& d) {
  constexpr const char* drawn = "the customer is drawn from entries 0 to 3";
  d.atLeast("Billsprite", m.Billsprite, 2, "the bill is drawn from designs 0 and 1");
  d.atLeast("customerNames", m.customerNames, 4, drawn);
  d.atLeast("accountNumbers", m.accountNumbers, 4, drawn);
  checkCountedAmount(d, "billAmountString", m.billAmountString, m.cashMachine.get());
  d.raises("loading", m.loading.get(), "", "ShowUserBillSucceed", "the verifying ends with the customer's cash");
  d.raises("lockerAnim", m.lockerAnim.get(), "", "OpenCashMachineUI", "the opened locker leads to the cash machine");
  d.raises("stamp", m.stamp.get(), "StampingBill", "ActiveBill", "the stamped bill is handed back");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(BillPaymentManager) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&BillPaymentManager::checkData)
      .field("Billsprite", &BillPaymentManager::Billsprite)
      .field("customerNames", &BillPaymentManager::customerNames)
      .field("accountNumbers", &BillPaymentManager::accountNumbers)
      .field("billAmountString", &BillPaymentManager::billAmountString)
      .field("monitorSprite", &BillPaymentManager::monitorSprite)
      .field("lockerBg", &BillPaymentManager::lockerBg)
      .field("lockerCounterBg", &BillPaymentManager::lockerCounterBg)
      .field("defaultBg", &BillPaymentManager::defaultBg)
      .field("cashMachineBg", &BillPaymentManager::cashMachineBg)
      .field("background", &BillPaymentManager::background)
      .field("tutorial", &BillPaymentManager::tutorial)
      .field("highlight", &BillPaymentManager::highlight)
      .field("counterUI", &BillPaymentManager::counterUI)
      .field("lockerUI", &BillPaymentManager::lockerUI)
      .field("Bill", &BillPaymentManager::Bill)
      .field("DetailCanvas", &BillPaymentManager::DetailCanvas)
      .field("customerName", &BillPaymentManager::customerName)
      .field("accountNum", &BillPaymentManager::accountNum)
      .field("billAmount", &BillPaymentManager::billAmount)
      .field("customerNameCanvas", &BillPaymentManager::customerNameCanvas)
      .field("accountNumCanvas", &BillPaymentManager::accountNumCanvas)
      .field("billAmountCan", &BillPaymentManager::billAmountCan)
      .field("detailInstruction", &BillPaymentManager::detailInstruction)
      .field("verifyingText", &BillPaymentManager::verifyingText)
      .field("loading", &BillPaymentManager::loading)
      .field("monitor", &BillPaymentManager::monitor)
      .field("balanceDisplay", &BillPaymentManager::balanceDisplay)
      .field("thankDisplay", &BillPaymentManager::thankDisplay)
      .field("money", &BillPaymentManager::money)
      .field("locker", &BillPaymentManager::locker)
      .field("lockerAnim", &BillPaymentManager::lockerAnim)
      .field("lockerHandle", &BillPaymentManager::lockerHandle)
      .field("cashMachine", &BillPaymentManager::cashMachine)
      .field("billAmountP", &BillPaymentManager::billAmountP)
      .field("hint", &BillPaymentManager::hint)
      .field("hintPanel", &BillPaymentManager::hintPanel)
      .field("stamp", &BillPaymentManager::stamp)
      .field("stampCollider", &BillPaymentManager::stampCollider)
      .field("stampTutorial", &BillPaymentManager::stampTutorial)
      .field("stamMark", &BillPaymentManager::stamMark)
      .field("cilentBill", &BillPaymentManager::cilentBill)
      .field("BillPuttingPoint", &BillPaymentManager::BillPuttingPoint)
      .field("character", &BillPaymentManager::character)
      .field("uninteractedElement", &BillPaymentManager::uninteractedElement)
      .field("tutorialEffect", &BillPaymentManager::tutorialEffect)
      .op("BillActivation", &BillPaymentManager::BillActivation)
      .op("ChangeMonitorSprite", &BillPaymentManager::ChangeMonitorSprite)
      .op("CloseCounterUI", &BillPaymentManager::CloseCounterUI)
      .op("OpenLockerUI", &BillPaymentManager::OpenLockerUI)
      .op("CloseLockerUI", &BillPaymentManager::CloseLockerUI)
      .op("CloseLockerAnimUI", &BillPaymentManager::CloseLockerAnimUI)
      .op("OpenBillAmount", &BillPaymentManager::OpenBillAmount)
      .op("CloseCashMachineUI", &BillPaymentManager::CloseCashMachineUI)
      .op("PlayStampInstruction", &BillPaymentManager::PlayStampInstruction)
      .op("ActiveCilentBill", &BillPaymentManager::ActiveCilentBill);
}
