// The bill payment's branches in the interaction layer: its role flags, its
// four drop tags with the zone sequences they start, its keypad chain and
// its three animation events.
#include "ads/AdsManager.h"
#include "cash/BillPaymentManager.h"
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

namespace bank {

namespace {

BillPaymentManager* scene() {
  return BillPaymentManager::instance.live();
}
Lockermanager* locker() { return Lockermanager::instance.live(); }

void dragSound() {
  if (auto* s = sound()) s->PlayDragSound();
}

// ---- role flags ----

const SpriteRoleBranch approveBill("isApproveBill", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->verifyingText->gameObject()->setActive(false);
  s->showHint(1, false);
  s->balanceDisplay->setActive(false);
});

const SpriteRoleBranch lockerBtn(
    "isLockerBtn",
    [](spriteClickManager& h) {
      auto* m = locker();
      if (!scene() || !m) return;
      setCollider(m->lockerBtn.get(), false);
      h.playClickAt(m->lockerBtn.get());
      if (auto* snd = sound()) snd->ButtonSoundClip();
      m->OpenLockerBill();
    },
    [](spriteClickManager&) {
      if (auto* m = locker(); m && scene()) setOutline(m->lockerBtnDisplay.get(), false);
    });

const SpriteRoleBranch billFlag("isBill", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->showHint(0, false);
  dragSound();
});

const SpriteRoleBranch moneyFlag("isMoney", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->showHint(1, false);
  dragSound();
});

// ---- drop zones ----

Task OpenDetailCanvasBill(AddDetails& zone) {
  if (auto* a = ads()) a->HideBanner();
  co_await wait(0.2);
  if (zone.storegameObject) zone.storegameObject->setActive(false);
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

Task OpenLockerUI(AddDetails&) {
  if (auto* s = scene()) setCollider(s->locker.get(), false);
  co_await wait(1.5);
  if (auto* s = scene()) {
    s->CloseCounterUI();
    s->OpenLockerUI();
  }
}

void StampingOnBill(AddDetails&) {
  auto* s = scene();
  if (!s) return;
  setCollider(s->stamp.get(), false);
  s->stampCollider->setActive(false);
  setOutline(s->stamp.get(), false);
  s->stampTutorial->setActive(false);
  if (s->tutorialEffect) s->tutorialEffect->stop();
  s->verifyingText->text = BillPaymentManager::kReturnBill;
  if (auto* snd = sound()) snd->PlayStampSound();
  s->stamMark->setActive(true);
  playClip(s->stamp.get(), "StampingBill");
}

Task GivenBill(AddDetails& zone) {
  auto* s = scene();
  if (!s) co_return;
  s->showHint(2, false);
  zone.hideMarker();
  setOutline(s->cilentBill.get(), false);
  if (SceneObject* shine = s->cilentBill->child(0))
    if (auto* tw = shine->get<Tweens>()) tw->setEnabled(false);
  co_await wait(0.2);
  playClip(s->cilentBill.get(), "Billanimation");
  co_await wait(0.2);
  co_await s->levelComplete();
}

const DropTagBranch approveBillTag("ApproveBill", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  zone.store(item);
  // Handed back once: a second drop would run the ending twice.
  setCollider(&item, false);
  if (s->tutorialEffect) s->tutorialEffect->stop();
  s->verifyingText->gameObject()->setActive(false);
  s->thankDisplay->setActive(true);
  setOutline(&item, false);
  zone.startSequence(GivenBill(zone));
});

const DropTagBranch monitorTag("Monitor-1", [](AddDetails& zone, SceneObject& item) {
  zone.playEffect();
  setOutline(&item, false);
  if (auto* a = ads()) a->HideBanner();
  zone.store(item);
  zone.startSequence(OpenDetailCanvasBill(zone));
});

const DropTagBranch moneyTag("Money", [](AddDetails& zone, SceneObject& item) {
  auto* s = scene();
  if (!s) return;
  zone.playEffectAt(s->locker.get());
  setOutline(&item, false);
  item.setActive(false);
  zone.startSequence(OpenLockerUI(zone));
});

const DropTagBranch stampTag("BillStamp", [](AddDetails& zone, SceneObject&) { StampingOnBill(zone); });

// ---- keypad ----

Task canvasCloseBill(KeyName&) {
  co_await wait(0.5);
  if (auto* s = scene()) s->DetailCanvas->setActive(false);
  if (auto* a = ads()) a->ShowBanner();
  co_await wait(1);
  if (auto* s = scene()) {
    s->verifyingText->gameObject()->setActive(true);
    s->loading->setActive(true);
  }
  // The verifying goes on without waiting for the ad.
  showInterstitial(adLocations::BillVerifying);
}

KeypadChain billChain() {
  KeypadChain c;
  c.modeFlag = "isBill";
  c.rewardRequest = "AutoFillNameByAd_BP";
  c.prompt = []() -> Text* { return scene() ? scene()->detailInstruction.get() : nullptr; };
  c.highlight = [](int k) -> SceneObject* {
    auto* s = scene();
    return s && k >= 0 && k < int(s->highlight.size()) ? s->highlight[size_t(k)].get() : nullptr;
  };
  auto textOf = [](Ref<Text> BillPaymentManager::*f) {
    return [f] { return scene() ? (scene()->*f)->text : std::string(); };
  };
  auto objectOf = [](Ref<Text> BillPaymentManager::*f) {
    return [f]() -> SceneObject* { return scene() ? (scene()->*f)->gameObject() : nullptr; };
  };
  KeypadField name{"EnterNameBill", "AutoFillNameBill", textOf(&BillPaymentManager::customerName), nullptr,
                   "Please enter client account number", 0, "CusName",
                   objectOf(&BillPaymentManager::customerNameCanvas)};
  KeypadField number{"EnterNumberBill", "AutoFillAccNumBill", textOf(&BillPaymentManager::accountNum), nullptr,
                     "Please enter bill amount", 1, "AccNum", objectOf(&BillPaymentManager::accountNumCanvas)};
  KeypadField amount{"EnterBillAmount", "AutoFillAmountBill", textOf(&BillPaymentManager::billAmount), nullptr,
                     "", 2, "BillAmt", objectOf(&BillPaymentManager::billAmountCan)};
  c.fields = {name, number, amount};
  c.closing = canvasCloseBill;
  return c;
}

const KeypadModeRegistration billMode(billChain());

// ---- animation events ----

const LoadDataHandler showUserBillSucceed("ShowUserBillSucceed", [](LoadData&) {
  auto* s = scene();
  if (!s) return;
  s->verifyingText->text = BillPaymentManager::kSucceed;
  s->verifyingText->gameObject()->setActive(true);
  s->showHint(1, true);
  if (auto* snd = sound()) snd->PlayItemOpenSound();
  s->money->setActive(true);
  setCollider(s->locker.get(), true);
});

const LoadDataHandler openCashMachineUI("OpenCashMachineUI", [](LoadData& h) {
  auto* s = scene();
  if (!s) return;
  if (h.particleOnLoad) h.particleOnLoad->stop();
  h.startSequence(s->CloseLockerAnimUI());
});

const LoadDataHandler activeBill("ActiveBill", [](LoadData&) {
  if (auto* s = scene()) s->ActiveCilentBill();
});

}  // namespace

}  // namespace bank
