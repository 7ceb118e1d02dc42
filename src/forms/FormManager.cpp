#include "forms/FormManager.h"

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Physics.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "interaction/AddDetails.h"

namespace bank {

// Uses up the customer's voice 0, which is why `speakers` starts that voice at 1.
void FormManager::playRequest() {
  if (auto* s = sound()) s->CilentAskingForLoanForm(0);
}

// The signed form stays in view at first: `OpenManagerRoom` hides the panel after its opening
// wait.
void FormManager::CloseMsignaturePanel() {
  if (auto* s = sound()) s->PlayPrinterBtnSound();
  for (auto& o : mSignatureUI) show(o, false);
  for (auto& o : counterUI) show(o, false);
  setBackground(managerRoomBg);
  showSignedForm(signMark1);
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
  // Counting the waits alone, the room and opening door come at 1 s, the walk at 3 s and the
  // closing door at 5 s.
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

// Plays entry 0; an empty list means no transition.
void FormManager::PlayTransion() {
  if (!transition.empty()) playTransition(transition[0]);
}

void FormManager::talkStarts(AddDetails& zone) {
  show(skipBtn, true);
  setCollider(cilentChair.get(), false);
  PlayTransion();
  // Kept so that `OpenLoanForm` can find the zone and stop the talk by its tag.
  talkZone_ = Ref<AddDetails>(&zone);
  zone.startSequence(ResetPositionCharacter(), kTalk);
}

std::vector<Speaker> FormManager::speakers() {
  // The customer's first voice asked for the form at the counter.
  return {{.who = "customer",
           .bubble = cilentRqt.get(),
           .text = cilentText.get(),
           .clip = "Task",
           .voice = [](int n) { if (auto* snd = sound()) snd->CilentAskingForLoanForm(n); },
           .firstVoice = 1},
          {.who = "manager",
           .bubble = managerResponse.get(),
           .text = managerText.get(),
           .clip = "Response",
           .voice = [](int n) { if (auto* snd = sound()) snd->ManagerResponses(n); }}};
}

// A skip can end this at any wait, so `OpenLoanForm` repeats the steps the rest of the talk
// depends on: collider, customer, skip button and form.
Task FormManager::ResetPositionCharacter() {
  co_await wait(1.5);
  setCollider(manager.get(), true);
  show(character, true);
  co_await playTalk(speakers(), talk);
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
  show(tutorial.managerForm, true);
  tweenPlay(mrForm.get(), "FormScale");
  if (auto* s = sound()) s->PlayItemOpenSound();
}

// Requests the ad and logs the press. The skip itself comes through the reward registered under
// the same id, which calls `OpenLoanForm`, so the two ids must match.
void FormManager::SkipManagerCilentCon() {
  if (auto* a = ads()) {
    a->FetchAndCheckRewardedAd("SkipManagerCilent");
    a->FirebaseLogEventInGame("LoanForm", "ButtonClick", "Skip");
  }
}

void FormManager::OpenLoanForm() {
  // Both sequences stop before anything is shown or hidden, so neither can later undo the state
  // set below. The zone is unset if no talk has started.
  if (talkZone_) talkZone_->stopSequences(kTalk);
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
  // The follow-up runs on the zone, as the form object is switched off here.
  zone.playEffectAt(manager.get());
  if (auto* ol = form.get<Outline>()) ol->setEnabled(false);
  form.setActive(false);
  show(tutorial.managerForm, false);
  show(cSignatureBtn, true);
  zone.startSequence(managerHasForm());
}

// Brings back the panel that `OpenManagerRoom` hid and replays the sheet's opening.
Task FormManager::managerHasForm() {
  co_await wait(0.5);
  show(formPanel, true);
  show(tutorial.secondSign, true);
  tweenRestart(formSheet.get(), "OpenForm");
}

// The talk is the customer's and the manager's, the loan has the hints of
// its manager's room, and the walk into it goes on by its clip events and
// tags: the door lets the customer turn in, who walks to the chair, and the
// form goes to the manager.
void FormManager::checkData(const FormManager& m, DataCheck& d) {
  ApplicationForm::checkData(m, d);
  checkTalk(d, "talk", m.talk, {"customer", "manager"});
  if (!m.tutorial.managerForm || !m.tutorial.secondSign)
    d.fail("tutorial", "the loan's hints include managerForm and secondSign: the manager's room shows them");
  for (auto [field, o] : {std::pair{"Door", m.Door.get()}, std::pair{"rCharacter", m.rCharacter.get()},
                          std::pair{"mrForm", m.mrForm.get()}, std::pair{"cilentChair", m.cilentChair.get()}})
    if (!o) d.fail(field, "the loan's manager's room needs it");
  d.raises("Door", m.Door.get(), "DoorOpening", "TurnRight", "the customer turns into the manager's room");
  d.raisesWith("rCharacter", m.rCharacter.get(), {{"RightWalking", true}}, "Sitting",
               "the customer walks to the chair and sits");
  d.carries("rCharacter", m.rCharacter.get(), kChairTag, "the chair takes the customer by it, and the talk starts");
  d.carries("mrForm", m.mrForm.get(), kManagerFormTag, "the manager takes the form by it");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(FormManager) {
  t.base<ApplicationForm>(&ApplicationForm::describe)
      .check(&FormManager::checkData)
      .field("skipBtn", &FormManager::skipBtn)
      .field("transition", &FormManager::transition)
      .field("managerText", &FormManager::managerText)
      .field("talk", &FormManager::talk, Required)
      .op("OpenManagerRoom", &FormManager::OpenManagerRoom)
      .op("PlayTransion", &FormManager::PlayTransion)
      .op("SkipManagerCilentCon", &FormManager::SkipManagerCilentCon)
      .op("OpenLoanForm", &FormManager::OpenLoanForm);
}
