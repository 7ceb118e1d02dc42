#include "counter/BalanceInquiryManager.h"

#include "flow/SoundManager.h"
#include "platform/DataCheck.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace bank {

namespace {
void setCollider(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<Collider2D>()) c->setEnabled(on);
}
void setOutline(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
}
// Entry k of a list of display texts; empty when the scene data is short.
const std::string& entry(const std::vector<std::string>& list, int k) {
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)] : none;
}
}  // namespace

void BalanceInquiryManager::prepareScene() {
  // Drawn independently: any name may come with any number and balance.
  Random& r = engine().random();
  randomAccountNumber = r.range(0, 4);
  randomName = r.range(0, 4);
  randomBalance = r.range(0, 4);
  accountNum->text = entry(AccountNumbers, randomAccountNumber);
  accountNumCanvas->text = accountNum->text;
  customerName->text = entry(customerNames, randomName);
  customerNameCanvas->text = customerName->text;
}

void BalanceInquiryManager::beginTask() { startSequence(ActiveRecipt()); }

Task BalanceInquiryManager::ActiveRecipt() {
  co_await wait(1);
  tweenPlay(Recipt.get(), "ReciptScale");
  if (SceneObject* glow = monitor->child(4)) glow->setActive(true);
  if (tutorialEffect) tutorialEffect->play();
}

void BalanceInquiryManager::ChangeMonitorSprite() {
  setCollider(monitor.get(), false);
  if (auto* s = monitor->get<SpriteRenderer>()) s->sprite = monitorSprite;
  if (SceneObject* glow = monitor->child(4)) glow->setActive(false);
  if (tutorialEffect) tutorialEffect->stop();
}

void BalanceInquiryManager::ShowBalance() {
  if (tutorialEffect) {
    tutorialEffect->moveTo(stampTutorial->position());
    tutorialEffect->scaleTo({0.2f, 0.2f, 0.2f});
  }
  // The name's own trailing blank or line break, if any, is the separator.
  balanceDisplay->text = customerName->text + kBalanceText + entry(customerBalance, randomBalance);
  userRecipt->setActive(true);
  balanceDisplay->gameObject()->setActive(true);
  if (SceneObject* pic = stamp->child(0))
    if (auto* s = pic->get<SpriteRenderer>()) s->order = 8;
  stampTutorial->setActive(true);
  stampCollider->setActive(true);
  setCollider(stamp.get(), true);
  if (tutorialEffect) tutorialEffect->play();
  tweenRestart(stamp.get(), "StampActivation");
  setOutline(stamp.get(), true);
  if (SoundManager::instance) SoundManager::instance->PlayItemOpenSound();
  startSequence(PlayStampInstruction());
}

Task BalanceInquiryManager::PlayStampInstruction() {
  co_await wait(0.2);
  if (SoundManager::instance) SoundManager::instance->PlayStampingInstruction();
}

void BalanceInquiryManager::ActiveUserRecipt() {
  if (tutorialEffect) {
    tutorialEffect->moveTo(recieptPuttingPoint->position());
    tutorialEffect->scaleTo({0.4f, 0.4f, 1});
  }
  recieptPuttingPoint->setActive(true);
  if (tutorialEffect) tutorialEffect->play();
  if (tutorial.size() > 1) tutorial[1]->setActive(true);
  setCollider(userRecipt.get(), true);
  if (SceneObject* face = userRecipt->child(0)) tweenRestart(face, "ReceiptActivation");
  setOutline(userRecipt.get(), true);
}

// The lists a customer is drawn from, and the clip events the task goes on by.
void BalanceInquiryManager::checkData(const BalanceInquiryManager& m, DataCheck& d) {
  constexpr const char* drawn = "the customer is drawn from entries 0 to 3";
  d.atLeast("customerNames", m.customerNames, 4, drawn);
  d.atLeast("AccountNumbers", m.AccountNumbers, 4, drawn);
  d.atLeast("customerBalance", m.customerBalance, 4, drawn);
  d.raises("loading", m.loading.get(), "", "ShowUserBalance", "the verifying ends with the balance");
  d.raises("stamp", m.stamp.get(), "Stamping", "ActiveRecipt", "the stamped receipt is handed back");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(BalanceInquiryManager) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&BalanceInquiryManager::checkData)
      .field("customerNames", &BalanceInquiryManager::customerNames)
      .field("AccountNumbers", &BalanceInquiryManager::AccountNumbers)
      .field("customerBalance", &BalanceInquiryManager::customerBalance)
      .field("customerName", &BalanceInquiryManager::customerName)
      .field("accountNum", &BalanceInquiryManager::accountNum)
      .field("customerNameCanvas", &BalanceInquiryManager::customerNameCanvas)
      .field("accountNumCanvas", &BalanceInquiryManager::accountNumCanvas)
      .field("Recipt", &BalanceInquiryManager::Recipt)
      .field("monitor", &BalanceInquiryManager::monitor)
      .field("monitorSprite", &BalanceInquiryManager::monitorSprite)
      .field("DetailCanvas", &BalanceInquiryManager::DetailCanvas)
      .field("detailInstruction", &BalanceInquiryManager::detailInstruction)
      .field("Highlight", &BalanceInquiryManager::Highlight)
      .field("verifyingText", &BalanceInquiryManager::verifyingText)
      .field("loading", &BalanceInquiryManager::loading)
      .field("balanceDisplay", &BalanceInquiryManager::balanceDisplay)
      .field("thankDisplay", &BalanceInquiryManager::thankDisplay)
      .field("userRecipt", &BalanceInquiryManager::userRecipt)
      .field("recieptPuttingPoint", &BalanceInquiryManager::recieptPuttingPoint)
      .field("stamp", &BalanceInquiryManager::stamp)
      .field("stampCollider", &BalanceInquiryManager::stampCollider)
      .field("stampTutorial", &BalanceInquiryManager::stampTutorial)
      .field("stamMark", &BalanceInquiryManager::stamMark)
      .field("tutorial", &BalanceInquiryManager::tutorial)
      .field("tutorialEffect", &BalanceInquiryManager::tutorialEffect)
      .op("ActiveRecipt", &BalanceInquiryManager::ActiveRecipt)
      .op("ChangeMonitorSprite", &BalanceInquiryManager::ChangeMonitorSprite)
      .op("ShowBalance", &BalanceInquiryManager::ShowBalance)
      .op("ActiveUserRecipt", &BalanceInquiryManager::ActiveUserRecipt);
}
