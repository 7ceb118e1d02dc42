// The account statement's branches in the interaction layer: its two role
// flags, its three drop tags with the zone sequences they start, its keypad
// chain, its animation event and the drawing hook of the customer's pad.
#include "ads/AdsManager.h"
#include "counter/StatementManager.h"
#include "flow/DrawingSurface.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"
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

StatementManager* scene() { return StatementManager::instance.live(); }


// ---- role flags ----

const SpriteRoleBranch statementCollide("isStatementCollide", [](spriteClickManager&) {
  if (auto* s = scene()) s->showHint(0, false);
});

const SpriteRoleBranch statementReturn("isStatementReturn", [](spriteClickManager&) {
  auto* s = scene();
  if (!s) return;
  s->verifyingText->gameObject()->setActive(false);
  s->showHint(3, false);
  s->thankDisplay->text = StatementManager::kThanks;
  s->thankDisplay->gameObject()->setActive(true);
});

// ---- drop zones ----

Task OpenDetailCanvasStatement(AddDetails& zone) {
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

void StampingOnStatement(AddDetails& zone) {
  auto* s = scene();
  if (!s) return;
  if (auto* c = s->stamp->get<Collider2D>()) c->setEnabled(false);
  setOutline(s->stamp.get(), false);
  s->stampTutorial->setActive(false);
  s->stampCollider->setActive(false);
  if (auto* snd = sound()) snd->PlayStampSound();
  zone.playEffect();
  s->stamMark->setActive(true);
  if (s->tutorialEffect) s->tutorialEffect->stop();
  playClip(s->stamp.get(), "StampingStatement");
}

Task GivenStatement(AddDetails& zone) {
  auto* s = scene();
  if (!s) co_return;
  zone.hideMarker();
  if (s->tutorialEffect) s->tutorialEffect->stop();
  co_await wait(0.2);
  setOutline(s->userRecipt.get(), false);
  playClip(s->userRecipt.get(), "Statementanimation");
  co_await wait(0.2);
  co_await s->levelComplete();
}

const DropTagBranch monitorTag("Monitor-3", [](AddDetails& zone, SceneObject& item) {
  zone.store(item);
  zone.playEffect();
  setOutline(&item, false);
  zone.startSequence(OpenDetailCanvasStatement(zone));
  if (auto* a = ads()) a->HideBanner();
});

const DropTagBranch stampTag("Stampstatement", [](AddDetails& zone, SceneObject&) { StampingOnStatement(zone); });

const DropTagBranch statementTag("Statement", [](AddDetails& zone, SceneObject& item) {
  // The statement is handed back once: a second drop while it leaves would
  // end the task twice.
  if (zone.storegameObject.get() == &item) return;
  auto* s = scene();
  zone.playEffectAt(s ? s->recieptPuttingPoint.get() : zone.gameObject());
  zone.store(item);
  setOutline(&item, false);
  zone.startSequence(GivenStatement(zone));
});

// ---- keypad ----

Task canvasCloseStatement(KeyName&) {
  co_await wait(0.5);
  if (auto* s = scene()) s->DetailCanvas->setActive(false);
  if (auto* a = ads()) a->ShowBanner();
  if (auto* s = scene()) s->CloseCounterUI();
  // The printer view waits for the player, not for the ad.
  showInterstitial(adLocations::StatementPrinter);
}

KeypadChain statementChain() {
  KeypadChain c;
  c.modeFlag = "isStatement";
  c.rewardRequest = "AutoFillNameByAd_AS";
  c.prompt = []() -> Text* { return scene() ? scene()->detailInstruction.get() : nullptr; };
  c.highlight = [](int k) -> SceneObject* {
    auto* s = scene();
    return s && k >= 0 && k < int(s->Highlight.size()) ? s->Highlight[size_t(k)].get() : nullptr;
  };
  auto field = [](const char* enter, const char* autoFill, Ref<Text> StatementManager::*value,
                  const char* nextPrompt, int highlight, const char* tweenId) {
    KeypadField f;
    f.enter = enter;
    f.autoFill = autoFill;
    f.expected = [value] { return scene() ? (scene()->*value)->text : std::string(); };
    f.nextPrompt = nextPrompt;
    f.highlight = highlight;
    f.tweenId = tweenId;
    return f;
  };
  KeypadField name = field("EnterNameStatement", "AutoFillNameStatement", &StatementManager::customerName,
                           "Please enter client account number", 0, "CusName");
  name.tweenObject = []() -> SceneObject* { return scene() ? scene()->customerNameCanvas->gameObject() : nullptr; };
  KeypadField number = field("EnterNumberStatement", "AutoFillAccNumStatement", &StatementManager::accountNum,
                             "Please enter client date on slip", 1, "AccNum");
  number.tweenObject = []() -> SceneObject* { return scene() ? scene()->accountNumCanvas->gameObject() : nullptr; };
  KeypadField day = field("EnterDate", "AutoFillDateStatement", &StatementManager::date, "", 2, "date");
  day.tweenObject = []() -> SceneObject* { return scene() ? scene()->dateCanvas->gameObject() : nullptr; };
  c.fields = {name, number, day};
  c.finalRemovesEnter = true;
  c.closing = canvasCloseStatement;
  return c;
}

const KeypadModeRegistration statementMode(statementChain());

// ---- animation event ----

const LoadDataHandler activeCilentStatement("ActiveCilentStatement", [](LoadData&) {
  if (auto* s = scene()) s->ActiveUserStatement();
});

// ---- the customer's pad ----

const DrawingHook signing(DrawFamily::Client, scenes::AccountStatement, [] {
  auto* s = scene();
  if (!s) return;
  s->signatureDone->setActive(true);
  tweenPlayAll("Move");
});

}  // namespace

}  // namespace bank
