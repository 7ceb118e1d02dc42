#include "forms/FormManager.h"

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"
#include "interaction/AddDetails.h"
#include "platform/Animation.h"
#include "platform/Physics.h"
#include "platform/Switches.h"
#include "platform/Tween.h"

namespace bank {

namespace {
void setText(Text* t, const char* s) {
  if (t) t->text = s;
}
}  // namespace

void FormManager::playRequest() {
  if (auto* s = sound()) s->CilentAskingForLoanForm(0);
}

void FormManager::CloseMsignaturePanel() {
  if (auto* s = sound()) s->PlayPrinterBtnSound();
  for (auto& o : mSignatureUI) show(o, false);
  for (auto& o : counterUI) show(o, false);
  setBackground(managerRoomBg);
  showSignedForm(4);
  run(OpenManagerRoom());
}

void FormManager::CloseCsignaturePanel() {
  ApplicationForm::CloseCsignaturePanel();
  run(complete());
}

// ---- the manager's room ----

Task FormManager::OpenManagerRoom() {
  if (auto* a = ads()) a->HideBanner();
  showInterstitial(adLocations::LoanManagerRoom);
  co_await wait(1);
  for (auto& o : mSignatureUI) show(o, false);
  show(formPanel, false);
  show(managerRoom, true);
  for (auto& p : smoke)
    if (p) p->play();
  playClip(Door.get(), "DoorOpening");
  co_await wait(2);
  if (auto* an = character->get<Animator>()) an->setBool("Walk", true);
  co_await wait(2);
  playClip(Door.get(), "DoorClosing");
}

void FormManager::PlayTransion() {
  if (!transition.empty()) playTransition(transition[0]);
}

void FormManager::talkStarts(AddDetails& zone) {
  show(skipBtn, true);
  setCollider(cilentChair.get(), false);
  PlayTransion();
  talkZone_ = Ref<AddDetails>(&zone);
  talk_ = zone.startSequence(ResetPositionCharacter());
}

void FormManager::customerSays(int line) {
  show(cilentRqt, true);
  playClip(cilentRqt.get(), "Task");
  if (auto* s = sound()) s->CilentAskingForLoanForm(line);
}

void FormManager::managerSays(int line) {
  show(managerResponse, true);
  playClip(managerResponse.get(), "Response");
  if (auto* s = sound()) s->ManagerResponses(line);
}

Task FormManager::ResetPositionCharacter() {
  co_await wait(1.5);
  setCollider(manager.get(), true);
  show(character, true);
  setText(bubbleText(cilentRqt), kHello);
  co_await wait(1.2);
  customerSays(1);
  co_await wait(1.5);
  setText(bubbleText(managerResponse), kHello);
  co_await wait(1.5);
  show(cilentRqt, false);
  managerSays(0);
  co_await wait(1.5);
  show(managerResponse, false);
  setText(bubbleText(managerResponse), kHowCanIHelp);
  co_await wait(0.5);
  managerSays(1);
  setText(bubbleText(cilentRqt), kNeedLoan);
  co_await wait(1.5);
  show(managerResponse, false);
  co_await wait(0.5);
  customerSays(2);
  co_await wait(1.5);
  show(cilentRqt, false);
  setText(bubbleText(managerResponse), kYourDetails);
  co_await wait(0.5);
  managerSays(2);
  co_await wait(1.5);
  show(managerResponse, false);
  setText(bubbleText(cilentRqt), kSure);
  co_await wait(0.5);
  customerSays(3);
  co_await wait(1.5);
  show(cilentRqt, false);
  show(skipBtn, false);
  co_await wait(0.2);
  showManagerForm();
}

void FormManager::showManagerForm() {
  // Once only: a skip granted after the talk has ended must not bring the
  // form back, least of all after it has been handed over.
  if (managerFormShown_) return;
  managerFormShown_ = true;
  show(mrForm, true);
  showHint(3, true);
  tweenPlay(mrForm.get(), "FormScale");
  if (auto* s = sound()) s->PlayItemOpenSound();
}

void FormManager::SkipManagerCilentCon() {
  if (auto* a = ads()) {
    a->FetchAndCheckRewardedAd("SkipManagerCilent");
    a->FirebaseLogEventInGame("LoanForm", "ButtonClick", "Skip");
  }
}

void FormManager::OpenLoanForm() {
  if (talkZone_ && talk_) talkZone_->stopSequence(talk_);
  talk_ = 0;
  stopSceneSequences();
  show(skipBtn, false);
  show(cilentRqt, false);
  show(managerResponse, false);
  // The talk's second step readies the manager for the form; a skip before
  // it would leave the form nowhere to go.
  setCollider(manager.get(), true);
  show(character, true);
  showManagerForm();
}

// ---- the form to the manager ----

void FormManager::formToManager(AddDetails& zone, SceneObject& form) {
  zone.playEffectAt(manager.get());
  if (auto* ol = form.get<Outline>()) ol->setEnabled(false);
  form.setActive(false);
  showHint(3, false);
  show(cSignatureBtn, true);
  zone.startSequence(managerHasForm());
}

Task FormManager::managerHasForm() {
  co_await wait(0.5);
  show(formPanel, true);
  showHint(5, true);
  tweenRestart(sheet(), "OpenForm");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(FormManager) {
  t.base<ApplicationForm>(&ApplicationForm::describe)
      .field("skipBtn", &FormManager::skipBtn)
      .field("transition", &FormManager::transition)
      .op("OpenManagerRoom", &FormManager::OpenManagerRoom)
      .op("PlayTransion", &FormManager::PlayTransion)
      .op("SkipManagerCilentCon", &FormManager::SkipManagerCilentCon)
      .op("OpenLoanForm", &FormManager::OpenLoanForm);
}
