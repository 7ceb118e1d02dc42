// The application forms' branches in the interaction layer: their role
// flags, drop tags, keypad operations and rewards. Each branch reaches its
// own scene's controller; a tag or flag of the other form finds it absent.
#include "ads/AdsManager.h"
#include "flow/DrawingSurface.h"
#include "flow/SoundManager.h"
#include "forms/ATMManager.h"
#include "forms/FormManager.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/PressDragHandler.h"

namespace bank {

namespace {

FormManager* loan() { return FormManager::instance.live(); }
ATMManager* atm() { return ATMManager::instance.live(); }

// ---- role flags ----

const SpriteRoleBranch formDrop(formRows::Loan.formRole, [](PressDragHandler&) {
  if (auto* f = loan()) f->pressBlankForm();
});

const SpriteRoleBranch formDropATM(formRows::ATM.formRole, [](PressDragHandler&) {
  if (auto* f = atm()) f->pressBlankForm();
});

const SpriteRoleBranch cameraTab(formRows::Loan.cameraRole, [](PressDragHandler& h) {
  if (auto* f = loan()) f->pressCamera(*h.gameObject());
});

const SpriteRoleBranch cameraTabAtm(formRows::ATM.cameraRole, [](PressDragHandler& h) {
  if (auto* f = atm()) f->pressCamera(*h.gameObject());
});

// The glue tube and the print of both forms; the drop sound of the release
// belongs to the handler.
const SpriteRoleBranch gluePaste("isGlueTube_PastePicture", [](PressDragHandler&) {
  if (auto* snd = sound()) snd->PlayDragSound();
});

// ---- drop zones ----

const DropTagBranch form1(formRows::Loan.formTag, [](AddDetails& zone, SceneObject&) {
  if (auto* f = loan()) f->blankFormDropped(zone);
});

const DropTagBranch form3(formRows::ATM.formTag, [](AddDetails& zone, SceneObject&) {
  if (auto* f = atm()) f->blankFormDropped(zone);
});

const DropTagBranch pictureFrame(formRows::Loan.printTag, [](AddDetails& zone, SceneObject& item) {
  if (auto* f = loan()) f->printDropped(zone, item);
});

const DropTagBranch pictureFrameAtm(formRows::ATM.printTag, [](AddDetails& zone, SceneObject& item) {
  if (auto* f = atm()) f->printDropped(zone, item);
});

const DropTagBranch gluetube(formRows::Loan.glueTag, [](AddDetails& zone, SceneObject&) {
  if (auto* f = loan()) f->glueDropped(zone);
});

const DropTagBranch gluetubeAtm(formRows::ATM.glueTag, [](AddDetails& zone, SceneObject&) {
  if (auto* f = atm()) f->glueDropped(zone);
});

const DropTagBranch blackChair(FormManager::kChairTag, [](AddDetails& zone, SceneObject&) {
  if (auto* f = loan()) f->talkStarts(zone);
});

const DropTagBranch form2(FormManager::kManagerFormTag, [](AddDetails& zone, SceneObject& item) {
  if (auto* f = loan()) f->formToManager(zone, item);
});

// ---- the keypad's form auto-fill ----

void requestReward(const char* id) {
  if (auto* a = ads()) a->FetchAndCheckRewardedAd(id);
}

const KeypadOp autoFillLoanRequest("AutoFillFormData_LF", [](KeyName&) { requestReward("AutoFillFormData_LF"); });
const KeypadOp autoFillLoan("AutoFillLoanFormData", [](KeyName& k) {
  if (auto* f = loan()) f->autoFill(k);
});
const KeypadOp autoFillATMRequest("AutoFillFormData_ATM", [](KeyName&) { requestReward("AutoFillFormData_ATM"); });
const KeypadOp autoFillATM("AutoFillATMFormData", [](KeyName& k) {
  if (auto* f = atm()) f->autoFill(k);
});

// ---- drawing on the signature pads ----

// The first signature is made on a customer's pad, the second on a
// manager's; drawing shows the panel's done button.
const DrawingHook loanFirst(DrawFamily::Client, "LoanApplication", [] {
  if (auto* f = loan()) f->signing(true);
});
const DrawingHook loanSecond(DrawFamily::Manager, "LoanApplication", [] {
  if (auto* f = loan()) f->signing(false);
});
const DrawingHook atmFirst(DrawFamily::Client, "ATMApplication", [] {
  if (auto* f = atm()) f->signing(true);
});
const DrawingHook atmSecond(DrawFamily::Manager, "ATMApplication", [] {
  if (auto* f = atm()) f->signing(false);
});

// ---- rewards ----

template <class T>
using Action = void (T::*)();

const RewardRegistration loanAutoFillReward("AutoFillFormData_LF", FormManager::instance,
                                            Action<FormManager>(&FormManager::rewardedAutoFill));
const RewardRegistration atmAutoFillReward("AutoFillFormData_ATM", ATMManager::instance,
                                           Action<ATMManager>(&ATMManager::rewardedAutoFill));
const RewardRegistration skipReward("SkipManagerCilent", FormManager::instance, &FormManager::OpenLoanForm);

}  // namespace

}  // namespace bank
