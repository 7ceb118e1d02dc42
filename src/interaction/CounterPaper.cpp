#include "interaction/CounterPaper.h"

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/CustomerCast.h"
#include "flow/SoundManager.h"

namespace bank {

void CounterPaper::write(Ref<Text>& paper, Ref<Text>& canvas, const std::string& value) {
  paper->text = value;
  canvas->text = value;
}

// ---- the scene start and the paper ----

void CounterPaper::prepareScene() {
  // Drawn independently, in this order: any name may come with any number.
  // The name is the customer's who came through the lobby: their place was
  // drawn when they came (here, first, in a scene started on its own).
  Random& r = engine().random();
  randomAccountNumber = r.range(0, 4);
  drawBetween(r);
  randomName = CustomerCast::place();
  drawAfter(r);
  write(accountNum, accountNumCanvas, entry(accountNumbers, randomAccountNumber));
  write(customerName, customerNameCanvas, entry(customerNames, randomName));
}

void CounterPaper::beginTask() { startSequence(firstStep()); }

Task CounterPaper::firstStep() {
  co_await wait(1);
  if (paper_->firstStepSound)
    if (auto* snd = sound()) snd->PlayItemOpenSound();
  firstStepBegins();
  tweenRestart(paper.get(), paper_->paperTweens);
  show(monitorGlow, true);
  if (tutorialEffect) tutorialEffect->play();
}

void CounterPaper::paperPicked() {
  show(paperHint(), false);
  if (paper_->paperDragSound)
    if (auto* snd = sound()) snd->PlayDragSound();
}

void CounterPaper::paperDropped(AddDetails& zone, SceneObject& paper, Live scene) {
  zone.playEffect();
  setOutline(&paper, false);
  if (auto* a = ads()) a->HideBanner();
  // Stored before the sequence starts, because openDetailCanvas() hides the paper through the
  // zone's storegameObject.
  zone.store(paper);
  zone.startSequence(openDetailCanvas(zone, scene));
}

// Counted from the drop, the paper vanishes at 0.2 s, the canvas opens at 0.5 s, the sound comes
// at 0.8 s and the monitor changes at 0.9 s. The controller is fetched anew after a wait instead
// of being kept, since it may be gone by then.
Task CounterPaper::openDetailCanvas(AddDetails& zone, Live scene) {
  if (auto* a = ads()) a->HideBanner();
  co_await wait(0.2);
  show(zone.storegameObject, false);
  if (auto* s = scene()) s->paperTaken();
  co_await wait(0.3);
  if (auto* s = scene()) show(s->DetailCanvas, true);
  co_await wait(0.3);
  if (auto* snd = sound()) snd->PlayEnterDetailSound();
  co_await wait(0.1);
  if (auto* s = scene()) {
    tweenPlay(s->customerNameCanvas->gameObject(), "CusName");
    show(entry(s->highlight, 0), true);
    s->ChangeMonitorSprite();
  }
}

void CounterPaper::ChangeMonitorSprite() {
  // One paper only: the monitor takes no second drop.
  setCollider(monitor, false);
  setSprite(monitor, monitorSprite);
  show(monitorGlow, false);
  if (tutorialEffect) tutorialEffect->stop();
  paperRead();
}

// ---- the details ----

Task CounterPaper::detailsEntered() {
  co_await wait(0.5);
  show(DetailCanvas, false);
  if (auto* a = ads()) a->ShowBanner();
  co_await detailsClosed();
  // What follows goes on without waiting for the ad.
  showInterstitial(paper_->detailsAd);
}

Task CounterPaper::detailsClosed() {
  co_await wait(1);
  show(verifyingText->gameObject(), true);
  show(loading, true);
}

// ---- the stamp ----

void CounterPaper::readyStamp() {
  // The same effect also serves the monitor and the hand-back, so it is moved and scaled for the
  // stamp before it plays.
  if (tutorialEffect) {
    tutorialEffect->moveTo(stampTutorial->position());
    tutorialEffect->scaleTo({0.2f, 0.2f, 1});
  }
  show(stamp, true);
  show(stampTutorial, true);
  show(stampCollider, true);
  // Drawn above the paper it stamps.
  if (auto* s = stampPicture->get<SpriteRenderer>()) s->order = 8;
  setCollider(stamp, true);
  setOutline(stamp, true);
  tweenRestart(stamp.get(), "StampActivation");
  if (tutorialEffect) tutorialEffect->play();
  if (auto* snd = sound()) snd->PlayItemOpenSound();
}

Task CounterPaper::PlayStampInstruction() {
  co_await wait(paper_->stampVoiceWait);
  if (auto* snd = sound()) snd->PlayStampingInstruction();
}

void CounterPaper::stamped(AddDetails& zone) {
  if (paper_->stampedStampOff) setCollider(stamp, false);
  setOutline(stamp, false);
  show(stampTutorial, false);
  show(stampCollider, false);
  if (tutorialEffect) tutorialEffect->stop();
  onStamped();
  if (auto* snd = sound()) snd->PlayStampSound();
  if (paper_->stampedBurst) zone.playEffect();
  show(stamMark, true);
  // The clip carries the task on: checkData() expects it to raise the row's stampedEvent.
  playClip(stamp.get(), paper_->stampClip);
}

// ---- the copy handed back ----

void CounterPaper::readyHandBack() {
  if (tutorialEffect) {
    tutorialEffect->moveTo(handBackPoint->position());
    tutorialEffect->scaleTo({0.4f, 0.4f, 1});
  }
  show(handBackPoint, true);
  if (tutorialEffect) tutorialEffect->play();
  show(handBackHint(), true);
  show(handBack, true);
  setCollider(handBack, true);
  tweenRestart(handBackShine.get(), "ReceiptActivation");
  setOutline(handBack, true);
}

void CounterPaper::handedBack(AddDetails& zone, SceneObject& copy, Live scene) {
  // Handed back once: dropped again while it leaves, it would end the task twice.
  if (zone.storegameObject.get() == &copy) return;
  setCollider(&copy, false);
  // Storing the copy arms the check at the top. The collider goes off and the copy is stored even
  // when no controller is live.
  zone.store(copy);
  setOutline(&copy, false);
  CounterPaper* s = scene();
  if (!s) return;
  if (s->tutorialEffect) s->tutorialEffect->stop();
  if (s->paper_->handBackBurst) zone.playEffectAt(s->handBackPoint.get());
  s->handBackDropped();
  zone.startSequence(s->givenBack(zone));
}

Task CounterPaper::givenBack(AddDetails& zone) {
  zone.hideMarker();
  co_await wait(0.2);
  setOutline(handBack, false);
  playClip(handBack.get(), paper_->handBackClip);
  co_await wait(0.2);
  co_await levelComplete();
}

// The lists a customer is drawn from, typed on the keypad of the scene's
// mode; a prompt for each detail after which another follows; the tags and
// role flags the paper, the stamp and the copy handed back go by; and the
// clip events the task goes on by.
void CounterPaper::checkData(const CounterPaper& p, DataCheck& d) {
  const PaperRow& row = p.paperRow();
  d.startsShown("", p.gameObject(), "the scene's steps start with its controller");
  constexpr const char* drawn = "the customer is drawn from entries 0 to 3";
  if (d.atLeast("customerNames", p.customerNames, 4, drawn))
    for (size_t k = 0; k < 4; ++k) checkTypable(d, "customerNames", k, p.customerNames[k], "the player types it");
  if (d.atLeast(row.accountNumbers, p.accountNumbers, 4, drawn))
    for (size_t k = 0; k < 4; ++k) checkTypable(d, row.accountNumbers, k, p.accountNumbers[k], "the player types it");
  if (const KeyName* keys = d.inScene<KeyName>(); keys && !keys->modeSet(row.keypadMode))
    d.fail("", "the keypad '" + keys->gameObject()->path() + "' must have " + row.keypadMode +
                   " on: it checks this scene's details");
  if (!p.highlight.empty())
    d.exactly("detailPrompts", p.detailPrompts, p.highlight.size() - 1,
              "one for each detail of the paper but the last, in the keypad's order");
  checkRole(d, row.paper, p.paper.get(), row.paperRole, "the paper is picked up");
  d.carries(row.paper, p.paper.get(), row.monitorTag, "the monitor takes the paper by it");
  if (row.verified)
    d.raisesOnShow("loading", p.loading.get(), row.verified, "the computer's verifying goes on by it");
  if (row.stampTag) d.carries("stamp", p.stamp.get(), row.stampTag, "the paper takes the stamp by it");
  if (row.stampedEvent)
    d.raises("stamp", p.stamp.get(), row.stampClip, row.stampedEvent, "the stamped copy is handed back");
  if (row.handBackTag) d.carries(row.handBack, p.handBack.get(), row.handBackTag, "the customer's side takes it by it");
}

}  // namespace bank
