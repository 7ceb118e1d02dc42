// The cash deposit's branches in the interaction layer: its role flags, its
// four drop tags, its keypad chain and its three animation events.
#include "ads/AdsManager.h"
#include "cash/DepositManager.h"
#include "cash/Lockermanager.h"
#include "flow/SoundManager.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/LoadData.h"
#include "interaction/spriteClickManager.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Switches.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace bank {

namespace {

DepositManager* scene() { return DepositManager::instance.live(); }
Lockermanager* locker() { return Lockermanager::instance.live(); }

void dragSound() {
  if (auto* s = sound()) s->PlayDragSound();
}

// ---- role flags ----

const SpriteRoleBranch depositSlip("isDepositSlip", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->showHint(0, false);
  dragSound();
});

const SpriteRoleBranch depositMoney("isDepositMoney", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->showHint(1, false);
  dragSound();
});

const SpriteRoleBranch lockerPassword("lockerPassword", [](spriteClickManager& h) {
  auto* s = scene();
  if (!s) return;
  setCollider(h.gameObject(), false);
  if (auto* snd = sound()) snd->ButtonSoundClip();
  h.playClick();
  s->showHint(3, false);
  h.startSequence(s->OpenLockerUI());
});

const SpriteRoleBranch lockerBtnDeposit("isLockerBtnDeposit", [](spriteClickManager& h) {
  auto* s = scene();
  auto* m = locker();
  if (!s || !m) return;
  if (!s->lockerUI.empty()) h.playClickAt(s->lockerUI[0]->child(0));
  setCollider(m->lockerBtn.get(), false);
  if (auto* snd = sound()) snd->ButtonSoundClip();
  m->OpenLockerDeposit();
});

// ---- drop zones ----

Task OpenDetailCanvasSlip(AddDetails& zone) {
  if (auto* a = ads()) a->HideBanner();
  co_await wait(0.2);
  if (zone.storegameObject) zone.storegameObject->setActive(false);
  if (auto* s = scene()) {
    if (SceneObject* glow = s->monitor->child(5)) glow->setActive(false);
    if (s->tutorialEffect) s->tutorialEffect->stop();
  }
  co_await wait(0.3);
  if (auto* s = scene()) s->DetailCanvas->setActive(true);
  co_await wait(0.3);
  if (auto* snd = sound()) snd->PlayEnterDetailSound();
  co_await wait(0.1);
  if (auto* s = scene()) {
    tweenPlay(s->customerNameCanvas->gameObject(), "CusName");
    if (!s->highlight.empty()) s->highlight[0]->setActive(true);
    s->ChangeMonitorSprite();
  }
}

const DropTagBranch monitorTag("Monitor-2", [](AddDetails& zone, SceneObject& item) {
  zone.playEffect();
  setOutline(&item, false);
  if (auto* a = ads()) a->HideBanner();
  zone.store(item);
  zone.startSequence(OpenDetailCanvasSlip(zone));
});

const DropTagBranch moneyTag("DepositMoney", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  if (zone.collisionParticle) zone.collisionParticle->moveTo(s->locker->position());
  setOutline(&item, false);
  item.setActive(false);
  zone.playEffect();
  s->CloseCounterUI();
});

const DropTagBranch slipTag("DepositSlip", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  s->showHint(4, false);
  zone.playEffectAt(s->slipPuttingPoint.get());
  setOutline(&item, false);
  item.setActive(false);
  s->deliverSlip->setActive(true);
  s->remainingMoney->setActive(true);
  s->showHint(5, true);
});

const DropTagBranch deliverMoneyTag("DeliverMoney", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  s->showHint(5, false);
  zone.playEffectAt(s->slipPuttingPoint.get());
  setOutline(&item, false);
  item.setActive(false);
  setCollider(s->slipPuttingPoint.get(), false);
  zone.hideMarker();
  s->deliverMoney->setActive(true);
  if (SceneObject* holder = s->deliverSlip->child(0)) s->deliverMoney->setParent(holder, true);
  playClip(s->deliverSlip.get(), "SlipDeliverAnimation");
  s->verifyingText->gameObject()->setActive(false);
  s->thankDisplay->setActive(true);
  zone.startSequence(s->complete());
});

// ---- keypad ----

Task canvasCloseSlip(KeyName& k) {
  // The last entry leaves the auto-fill key's button on again.
  if (k.autoFillNameBtn)
    if (auto* b = k.autoFillNameBtn->get<Button>()) b->interactable = true;
  co_await wait(0.5);
  if (auto* s = scene()) s->DetailCanvas->setActive(false);
  if (auto* a = ads()) a->ShowBanner();
  co_await wait(1);
  if (auto* s = scene()) {
    s->verifyingText->gameObject()->setActive(true);
    s->loading->setActive(true);
  }
  // The processing goes on without waiting for the ad.
  showInterstitial(adLocations::DepositProcessing);
}

KeypadChain depositChain() {
  KeypadChain c;
  c.modeFlag = "isDeposit";
  c.rewardRequest = "AutoFillNameByAd_CD";
  c.prompt = []() -> Text* { return scene() ? scene()->detailInstruction.get() : nullptr; };
  c.highlight = [](int k) -> SceneObject* {
    auto* s = scene();
    return s && k >= 0 && k < int(s->highlight.size()) ? s->highlight[size_t(k)].get() : nullptr;
  };
  auto textOf = [](Ref<Text> DepositManager::*f) {
    return [f] { return scene() ? (scene()->*f)->text : std::string(); };
  };
  auto objectOf = [](Ref<Text> DepositManager::*f) {
    return [f]() -> SceneObject* { return scene() ? (scene()->*f)->gameObject() : nullptr; };
  };
  using D = DepositManager;
  KeypadField name{"EnterNameSlip", "AutoFillNameSlip", textOf(&D::customerName), nullptr,
                   "Please enter client account number", 0, "CusName", objectOf(&D::customerNameCanvas)};
  KeypadField number{"EnterNumberSlip", "AutoFillAccNumSlip", textOf(&D::accountNum), nullptr,
                     "Please enter client subtotal amount on slip", 1, "AccNum", objectOf(&D::accountNumCanvas)};
  KeypadField subTotal{"EnterSubTotalAmount", "AutoFillSubTotalSlip", textOf(&D::depositSubTotalAmount), nullptr,
                       "Please enter less amount on slip", 2, "SubTotal", objectOf(&D::depositSubTotalAmountCan)};
  // The less amount's auto-fill copies the canvas's copy of it.
  KeypadField less{"EnterSlipLessAmount", "AutoFillLessAmountSlip", textOf(&D::depositLessAmount),
                   textOf(&D::depositLessAmountCan), "Please enter client amount for deposit", 3, "LessAmt",
                   objectOf(&D::depositLessAmountCan)};
  KeypadField amount{"EnterSlipAmount", "AutoFillAmountSlip", textOf(&D::depositAmount), nullptr, "", 4, "Amount",
                     objectOf(&D::depositAmountCan)};
  c.fields = {name, number, subTotal, less, amount};
  c.closing = canvasCloseSlip;
  return c;
}

const KeypadModeRegistration depositMode(depositChain());

// ---- animation events ----

const LoadDataHandler processDepositAmount("ProcessDepositAmount", [](LoadData&) {
  auto* s = scene();
  if (!s) return;
  s->showHint(1, true);
  if (auto* snd = sound()) snd->PlayItemOpenSound();
  setCollider(s->locker.get(), true);
  s->money->setActive(true);
});

const LoadDataHandler openCashMachineUIDeposit("OpenCashMachineUIDeposit", [](LoadData& h) {
  auto* s = scene();
  if (!s) return;
  if (h.particleOnLoad) h.particleOnLoad->stop();
  s->CloseLockerAnimUI();
});

const LoadDataHandler playParticleGenerateSlip("PlayParticleGenerateSlip", [](LoadData& h) {
  auto* s = scene();
  if (!s || !h.particleOnLoad) return;
  h.particleOnLoad->moveTo(s->cilentSlip->position());
  h.particleOnLoad->play();
});

}  // namespace

}  // namespace bank
