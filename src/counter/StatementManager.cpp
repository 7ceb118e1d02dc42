#include "counter/StatementManager.h"

#include "ads/AdsManager.h"
#include "flow/Drawable.h"
#include "flow/SoundManager.h"
#include "platform/Animation.h"
#include "platform/DataCheck.h"
#include "platform/Physics.h"
#include "platform/Tween.h"
#include "platform/UI.h"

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
void setAll(const std::vector<Obj>& list, bool on) {
  for (auto& o : list)
    if (o) o->setActive(on);
}
void setSprite(SceneObject* o, const Sprite& s) {
  if (!o) return;
  if (auto* r = o->get<SpriteRenderer>()) r->sprite = s;
}
void pauseAllTweens(SceneObject* o) {
  if (!o) return;
  if (auto* t = o->get<Tweens>())
    for (auto& d : t->tweens) t->pause(d.id);
}
// Entry k of a list of display texts; empty when the scene data is short.
const std::string& entry(const std::vector<std::string>& list, int k) {
  static const std::string none;
  return k >= 0 && k < int(list.size()) ? list[size_t(k)] : none;
}
SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }
}  // namespace

void StatementManager::showHint(size_t k, bool on) {
  if (k < tutorial.size() && tutorial[k]) tutorial[k]->setActive(on);
}

// ---- scene start ----

void StatementManager::prepareScene() {
  // Drawn independently: any name may come with any number and date.
  Random& r = engine().random();
  randomAccountNumber = r.range(0, 4);
  randomName = r.range(0, 4);
  randomDate = r.range(0, 4);
  accountNum->text = entry(AccountNumbers, randomAccountNumber);
  accountNumCanvas->text = accountNum->text;
  customerName->text = entry(customerNames, randomName);
  customerNameCanvas->text = customerName->text;
  date->text = entry(Date, randomDate);
  dateCanvas->text = date->text;
}

void StatementManager::beginTask() { startSequence(ActivateStatement()); }

Task StatementManager::ActivateStatement() {
  co_await wait(1);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenPlay(Recipt.get(), "ReciptScale");
  if (SceneObject* glow = monitor->child(4)) glow->setActive(true);
  if (tutorialEffect) tutorialEffect->play();
}

void StatementManager::ChangeMonitorSprite() {
  setCollider(monitor.get(), false);
  setSprite(monitor.get(), monitorSprite);
  if (SceneObject* glow = monitor->child(4)) glow->setActive(false);
  if (tutorialEffect) tutorialEffect->stop();
}

// ---- the printer ----

void StatementManager::CloseCounterUI() {
  setAll(counterUI, false);
  character->setActive(false);
  setSprite(background.get(), printerBg);
  printerBtn->setActive(true);
  if (playParticle) playParticle->play();
  printerAnim->setActive(true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  showHint(1, true);
}

void StatementManager::PrintSlip() {
  if (SceneObject* slip = printerAnim->child(4))
    if (auto* a = slip->get<Animator>()) a->setBool("PrintSlip", true);
  if (SceneObject* caption = printerBtn->child(1))
    if (SceneObject* t = caption->child(0))
      if (auto* text = t->get<Text>()) text->text = kProcessing;
  SceneObject* button = printerBtn->child(0);
  pauseAllTweens(button);
  if (auto* s = sound()) s->PrinterSound();
  if (button) {
    if (auto* b = button->get<Button>()) b->setEnabled(false);
    if (auto* im = button->get<Image>()) im->sprite = pressBtn;
  }
  startSequence(OpenForm());
}

void StatementManager::OpenFormPanel() { startSequence(OpenForm()); }

Task StatementManager::OpenForm() {
  co_await wait(3);
  character->setActive(true);
  formPanel->setActive(true);
  showHint(2, true);
  setAll(counterUI, false);
  setSprite(background.get(), defaultBg);
  printerAnim->setActive(false);
  printerBtn->setActive(false);
}

// ---- signing ----

void StatementManager::OpenSignaturePanel() {
  if (AdsManager::instance) AdsManager::instance->HideBanner();
  formPanel->setActive(false);
  setAll(signatureUI, true);
  setAll(counterUI, true);
}

void StatementManager::CloseSignaturePanel() {
  setAll(signatureUI, false);
  formPanel->setActive(true);
  if (SceneObject* sheet = formPanel->child(0)) {
    if (SceneObject* c = sheet->child(0)) c->setActive(false);
    if (SceneObject* c = sheet->child(1)) c->setActive(false);
    if (SceneObject* c = sheet->child(2)) {
      c->setActive(true);
      // The signed line shows what the customer drew on the pad.
      if (auto* r = c->get<SpriteRenderer>(); r && r->sprite.empty() && Drawable::drawable)
        r->texture = Drawable::drawable->drawable_texture;
    }
  }
  startSequence(CloseForm());
}

// ---- stamping ----

Task StatementManager::CloseForm() {
  co_await wait(3);
  formPanel->setActive(false);
  stampTutorial->setActive(true);
  if (tutorialEffect) {
    tutorialEffect->moveTo(stampTutorial->position());
    tutorialEffect->scaleTo({0.2f, 0.2f, 1});
    tutorialEffect->play();
  }
  if (SceneObject* pic = stamp->child(0))
    if (auto* s = pic->get<SpriteRenderer>()) s->order = 8;
  stampCollider->setActive(true);
  stamp->setActive(true);
  setCollider(stamp.get(), true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  setOutline(stamp.get(), true);
  tweenPlay(stamp.get(), "StampActivation");
  co_await wait(0.2);
  verifyingText->text = kPutStamp;
  verifyingText->gameObject()->setActive(true);
  startSequence(PlayStampInstruction());
}

Task StatementManager::PlayStampInstruction() {
  co_await wait(0.5);
  if (auto* s = sound()) s->PlayStampingInstruction();
}

void StatementManager::ActiveUserStatement() {
  showHint(3, true);
  if (tutorialEffect) {
    tutorialEffect->moveTo(recieptPuttingPoint->position());
    tutorialEffect->scaleTo({0.4f, 0.4f, 1});
  }
  recieptPuttingPoint->setActive(true);
  if (tutorialEffect) tutorialEffect->play();
  userRecipt->setActive(true);
  setCollider(userRecipt.get(), true);
  if (SceneObject* face = userRecipt->child(0)) tweenRestart(face, "ReceiptActivation");
  setOutline(userRecipt.get(), true);
  verifyingText->text = kGiveBack;
}

// The lists a customer is drawn from, and the clip event the task goes on by.
void StatementManager::checkData(const StatementManager& m, DataCheck& d) {
  constexpr const char* drawn = "the customer is drawn from entries 0 to 3";
  d.atLeast("customerNames", m.customerNames, 4, drawn);
  d.atLeast("AccountNumbers", m.AccountNumbers, 4, drawn);
  d.atLeast("Date", m.Date, 4, drawn);
  d.raises("stamp", m.stamp.get(), "StampingStatement", "ActiveCilentStatement",
           "the stamped statement is handed back");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(StatementManager) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&StatementManager::checkData)
      .field("customerNames", &StatementManager::customerNames)
      .field("AccountNumbers", &StatementManager::AccountNumbers)
      .field("Date", &StatementManager::Date)
      .field("customerName", &StatementManager::customerName)
      .field("accountNum", &StatementManager::accountNum)
      .field("date", &StatementManager::date)
      .field("customerNameCanvas", &StatementManager::customerNameCanvas)
      .field("accountNumCanvas", &StatementManager::accountNumCanvas)
      .field("dateCanvas", &StatementManager::dateCanvas)
      .field("Recipt", &StatementManager::Recipt)
      .field("monitor", &StatementManager::monitor)
      .field("monitorSprite", &StatementManager::monitorSprite)
      .field("DetailCanvas", &StatementManager::DetailCanvas)
      .field("detailInstruction", &StatementManager::detailInstruction)
      .field("Highlight", &StatementManager::Highlight)
      .field("character", &StatementManager::character)
      .field("counterUI", &StatementManager::counterUI)
      .field("background", &StatementManager::background)
      .field("defaultBg", &StatementManager::defaultBg)
      .field("printerBg", &StatementManager::printerBg)
      .field("printerAnim", &StatementManager::printerAnim)
      .field("printerBtn", &StatementManager::printerBtn)
      .field("pressBtn", &StatementManager::pressBtn)
      .field("playParticle", &StatementManager::playParticle)
      .field("formPanel", &StatementManager::formPanel)
      .field("signatureUI", &StatementManager::signatureUI)
      .field("signatureDone", &StatementManager::signatureDone)
      .field("stamp", &StatementManager::stamp)
      .field("stampCollider", &StatementManager::stampCollider)
      .field("stampTutorial", &StatementManager::stampTutorial)
      .field("stamMark", &StatementManager::stamMark)
      .field("verifyingText", &StatementManager::verifyingText)
      .field("userRecipt", &StatementManager::userRecipt)
      .field("recieptPuttingPoint", &StatementManager::recieptPuttingPoint)
      .field("thankDisplay", &StatementManager::thankDisplay)
      .field("tutorial", &StatementManager::tutorial)
      .field("tutorialEffect", &StatementManager::tutorialEffect)
      .op("ActivateStatement", &StatementManager::ActivateStatement)
      .op("ChangeMonitorSprite", &StatementManager::ChangeMonitorSprite)
      .op("CloseCounterUI", &StatementManager::CloseCounterUI)
      .op("PrintSlip", &StatementManager::PrintSlip)
      .op("OpenFormPanel", &StatementManager::OpenFormPanel)
      .op("OpenSignaturePanel", &StatementManager::OpenSignaturePanel)
      .op("CloseSignaturePanel", &StatementManager::CloseSignaturePanel)
      .op("ActiveUserStatement", &StatementManager::ActiveUserStatement);
}
