// The balance inquiry's branches in the interaction layer: its two role
// flags, its three drop tags with the zone sequences they start, its keypad
// chain and its two animation events.
#include "ads/AdsManager.h"
#include "counter/BalanceInquiryManager.h"
#include "flow/SoundManager.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/LoadData.h"
#include "interaction/spriteClickManager.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Tween.h"

namespace bank {

namespace {

BalanceInquiryManager* scene() {
  return BalanceInquiryManager::instance ? BalanceInquiryManager::instance.get() : nullptr;
}
AdsManager* ads() { return AdsManager::instance ? AdsManager::instance.get() : nullptr; }
SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }

void setOutline(SceneObject* o, bool on) {
  if (o)
    if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
}

// ---- role flags ----

const SpriteRoleBranch firstRecipt("isFirstRecipt", [](spriteClickManager&) {
  if (auto* s = scene(); s && !s->tutorial.empty()) s->tutorial[0]->setActive(false);
});

const SpriteRoleBranch secondRecipt("isSecondRecipt", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  if (s->tutorial.size() > 1) s->tutorial[1]->setActive(false);
  s->balanceDisplay->gameObject()->setActive(false);
  s->thankDisplay->text = BalanceInquiryManager::kThanks;
  s->thankDisplay->gameObject()->setActive(true);
});

// ---- drop zones ----

Task OpenDetailCanvas(AddDetails& zone) {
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
    s->ChangeMonitorSprite();
  }
}

void Stamping(AddDetails& zone) {
  auto* s = scene();
  if (!s) return;
  setOutline(s->stamp.get(), false);
  s->stampTutorial->setActive(false);
  s->stampCollider->setActive(false);
  if (s->tutorialEffect) s->tutorialEffect->stop();
  if (auto* snd = sound()) snd->PlayStampSound();
  zone.playEffect();
  s->stamMark->setActive(true);
  playClip(s->stamp.get(), "Stamping");
}

Task GivenReciept(AddDetails& zone) {
  auto* s = scene();
  if (!s) co_return;
  if (auto* c = s->stamp->get<Collider2D>()) c->setEnabled(true);
  if (s->tutorialEffect) s->tutorialEffect->stop();
  zone.playEffectAt(s->recieptPuttingPoint.get());
  zone.hideMarker();
  co_await wait(0.2);
  setOutline(s->userRecipt.get(), false);
  playClip(s->userRecipt.get(), "Reciptanimation");
  co_await wait(0.2);
  co_await s->levelComplete();
}

const DropTagBranch monitorTag("Monitor", [](AddDetails& zone, SceneObject& item) {
  if (auto* a = ads()) a->HideBanner();
  zone.store(item);
  zone.playEffect();
  zone.startSequence(OpenDetailCanvas(zone));
});

const DropTagBranch stampTag("Stamp", [](AddDetails& zone, SceneObject&) { Stamping(zone); });

const DropTagBranch recieptTag("Reciept", [](AddDetails& zone, SceneObject& item) {
  // Handed back once: taken out and dropped again, it would end the task twice.
  if (auto* c = item.get<Collider2D>()) c->setEnabled(false);
  zone.store(item);
  setOutline(&item, false);
  zone.startSequence(GivenReciept(zone));
});

// ---- keypad ----

Task canvasClose(KeyName&) {
  co_await wait(0.5);
  if (auto* s = scene()) s->DetailCanvas->setActive(false);
  if (auto* a = ads()) a->ShowBanner();
  co_await wait(1);
  if (auto* s = scene()) {
    s->verifyingText->setActive(true);
    s->loading->setActive(true);
  }
  // The verifying animation goes on without waiting for the ad.
  if (auto* a = ads()) a->LoadAndShowInterstitial(false, 11, 4, nullptr, 0.1f);
}

KeypadChain balanceChain() {
  KeypadChain c;
  c.modeFlag = "isBalance";
  c.rewardRequest = "AutoFillNameByAd_BI";
  c.prompt = []() -> Text* { return scene() ? scene()->detailInstruction.get() : nullptr; };
  c.highlight = [](int k) -> SceneObject* {
    auto* s = scene();
    return s && k >= 0 && k < int(s->Highlight.size()) ? s->Highlight[size_t(k)].get() : nullptr;
  };
  KeypadField name;
  name.enter = "EnterName";
  name.autoFill = "AutoFillName";
  name.expected = [] { return scene() ? scene()->customerName->text : std::string(); };
  name.nextPrompt = "Please enter client account number";
  name.highlight = 0;
  name.tweenId = "CusName";
  name.tweenObject = []() -> SceneObject* { return scene() ? scene()->customerNameCanvas->gameObject() : nullptr; };
  KeypadField number;
  number.enter = "EnterNumber";
  number.autoFill = "AutoFillAccNum";
  number.expected = [] { return scene() ? scene()->accountNum->text : std::string(); };
  number.highlight = 1;
  number.tweenId = "AccNum";
  number.tweenObject = []() -> SceneObject* { return scene() ? scene()->accountNumCanvas->gameObject() : nullptr; };
  c.fields = {name, number};
  c.closing = canvasClose;
  return c;
}

const KeypadModeRegistration balanceMode(balanceChain());

// ---- animation events ----

const LoadDataHandler showUserBalance("ShowUserBalance", [](LoadData&) {
  auto* s = scene();
  if (!s) return;
  s->verifyingText->setActive(false);
  s->loading->setActive(false);
  s->ShowBalance();
});

const LoadDataHandler activeRecipt("ActiveRecipt", [](LoadData&) {
  if (auto* s = scene()) s->ActiveUserRecipt();
});

}  // namespace

}  // namespace bank
