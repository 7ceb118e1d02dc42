/*
 * Drives a paper application from the blank form to the second signature, as a chain in which each
 * step reveals the object that starts the next. Drops, presses and buttons call in from outside;
 * the methods answer by switching scene objects on and off and by starting timed sequences. The
 * FormRow behind form_ supplies what differs between the two scenes, and derived classes fill in
 * the virtual steps. Sequences started with run share one tag and can be stopped together, while
 * those started on a drop zone belong to that zone. checkData verifies at load that the chain's
 * links are wired.
 */
#include "forms/ApplicationForm.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Physics.h"
#include "engine/Sequence.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "forms/CustomerDetails.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/PressDragHandler.h"

namespace bank {

namespace {

// Does nothing when either part is absent, which matters because onClick is an optional field. The
// move comes before the play so that the burst starts at the target.
void playAt(const Ref<ParticleSystem>& p, SceneObject* target) {
  if (!p || !target) return;
  p->moveTo(target->position());
  p->play();
}
void hideBanner() {
  if (auto* a = ads()) a->HideBanner();
}
// An empty string counts as blank too, since all_of is true for an empty range. The unsigned char
// parameter keeps isspace defined for bytes above 127, as in accented or UTF-8 text.
bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

// ---- helpers ----

void ApplicationForm::setBackground(const Sprite& s) { setSprite(background, s); }

// ---- scene start ----

void ApplicationForm::prepareScene() {
  // ResetPos places the character for the photograph in CloseCounterUI. ResetPosMR and ResetScale
  // are applied later, when the first signature panel opens; ResetRot serves both.
  ResetPos = {0.22f, -8.34f, 0};
  ResetPosMR = form_->resetPosMR;
  ResetScale = {1.3f, 1.4f, 1.3f};
  ResetRot = {0, 0, 0};
  if (form_->writesCustomerDetails) writeCustomerDetails();
}

// Fills the printed details from the live CustomerDetails and leaves the form as it is when there
// is none. The put helper skips texts the scene does not have, so one list of calls suits a scene
// with any subset of them.
void ApplicationForm::writeCustomerDetails() {
  CustomerDetails* d = CustomerDetails::instance.live();
  if (!d) return;
  auto put = [](const Ref<Text>& t, const std::vector<std::string>& list) {
    if (t) t->text = CustomerDetails::first(list);
  };
  put(customerNames, d->customerNames);
  put(customerAddress, d->customerAddress);
  put(customerCity, d->customerCity);
  put(customerNumber, d->customerNumber);
  put(customerState, d->customerState);
  put(customerZcode, d->customerZcode);
  put(customerEmail, d->customerEmail);
  put(customerDOB, d->customerDOB);
  put(companyName, d->companyName);
  put(companyAddress, d->companyAddress);
  put(companyNumber, d->companyNumber);
  put(companyEmail, d->companyEmail);
  put(companyAccBalance, d->companyAccBalance);
  put(companyTotalAmount, d->companyTotalAmount);
  put(companyLoanAm, d->companyLoanAmt);
}

// Starts two independent timers: the camera screen appears at 0.5 s and the form is offered at 1
// s. Neither waits for the other.
void ApplicationForm::beginTask() {
  run(CameraScreen());
  show(cilentRqt, true);
  playClip(cilentRqt.get(), "Task");
  run(ActivateForm());
}

Task ApplicationForm::CameraScreen() {
  co_await wait(0.5);
  show(cameraScreen, true);
}

Task ApplicationForm::ActivateForm() {
  co_await wait(1);
  playRequest();
  tweenPlay(Recipt.get(), "ReciptScale");
  // The form's collider and its drop point come on in the same step, so there is a place to drop
  // the form once it can be picked up.
  setCollider(Recipt.get(), true);
  setOutline(Recipt.get(), true);
  show(FormDropPoint, true);
  show(tutorial.form, true);
  if (tutorialParticle) tutorialParticle->play();
}

// ---- handing over the blank form ----

void ApplicationForm::pressBlankForm() {
  show(tutorial.form, false);
  playClip(cilentRqt.get(), "Task");
  show(cilentRqt, false);
  if (auto* s = sound()) s->PlayDragSound();
}

// Hides the hint and the bubble again although pressBlankForm did so, which keeps the drop correct
// by itself. DropForm runs on the zone without the scene tag, so stopSceneSequences does not reach
// it.
void ApplicationForm::blankFormDropped(AddDetails& zone) {
  show(tutorial.form, false);
  if (tutorialParticle) tutorialParticle->stop();
  zone.playEffect();
  show(cilentRqt, false);
  setOutline(Recipt.get(), false);
  zone.hideMarker();
  zone.startSequence(DropForm());
}

// The customer's thanks show at 0.2 s and go at 1.7 s, and the form panel opens at 2.7 s. The
// banner is hidden at the start, and again at 1.7 s where the row asks for more than one hide: the
// loan form has 2, the ATM form 1.
Task ApplicationForm::DropForm() {
  hideBanner();
  cilentText->text = thanksText;
  show(Recipt, false);
  co_await wait(0.2);
  show(cilentRqt, true);
  playClip(cilentRqt.get(), "Task");
  if (auto* s = sound()) s->CilentThankSound();
  co_await wait(1.5);
  show(cilentRqt, false);
  if (form_->dropFormBannerHides > 1) hideBanner();
  co_await wait(1);
  show(formPanel, true);
  tweenRestart(formSheet.get(), "OpenForm");
  // Marks the first entry as the one to fill, matching an inputFeildCount that starts at 0.
  if (!inputFeild.empty() && inputFeild[0]) setOutline(inputFeild[0]->gameObject(), true);
}

// ---- filling the form ----

void ApplicationForm::CountInputFeild() {
  // Only the field marked next counts; a later one waits its turn.
  if (inputFeildCount < 0 || inputFeildCount >= form_->fieldCount || inputFeildCount >= int(inputFeild.size())) return;
  // The guard above has proved the index to be within both fieldCount and the list, so the access
  // is in range. The slot itself may still be empty and is tested next.
  InputField* f = inputFeild[size_t(inputFeildCount)].get();
  // Spaces alone do not count as an entry: the field keeps its outline and the count stays put.
  if (!f || blank(f->text)) return;
  setOutline(f->gameObject(), false);
  // One call advances by at most one field, even if the following one already holds text; that one
  // is counted by a later call.
  ++inputFeildCount;
  if (inputFeildCount < form_->fieldCount && inputFeildCount < int(inputFeild.size()))
    if (InputField* next = inputFeild[size_t(inputFeildCount)].get()) setOutline(next->gameObject(), true);
  // For the loan form the count goes 0, 1, 2, 3 and formFilled runs on reaching 3. Further calls
  // stop at the guard, so the equality cannot hold a second time and the interstitial is not
  // repeated.
  if (inputFeildCount == form_->fieldCount) formFilled();
}

// Locks the entries so that counted text cannot be edited afterwards, then offers the photo step.
// The tick buttons go off unless a derived class objects: ATMManager leaves them usable until both
// of its tick counters have reached 1.
void ApplicationForm::formFilled() {
  for (auto& f : inputFeild)
    if (f) f->interactable = false;
  if (tickButtonsGoOff())
    for (auto& b : tickButton) setButton(b.get(), false);
  show(tutorial.photo, true);
  show(cilentPicBtn, true);
  showInterstitial(form_->filledAd);
}

// A second way to the photo step that bypasses the counting: inputFeildCount stays unchanged and
// formFilled is not called, so its interstitial is not requested from here. The keypad's button is
// deactivated last because the particle effect needs its position first.
void ApplicationForm::autoFill(KeyName& keypad) {
  playAt(keypad.onClickParticle, keypad.autoFillNameBtn.get());
  if (auto* s = sound()) s->ButtonSoundClip();
  showAll(autoFillDetail, true);
  // Typed text and placeholders are hidden so that they do not show through the ready-made
  // details. The fields' text strings are kept.
  for (auto& f : inputFeild)
    if (f) show(f->textObject, false);
  showAll(inputPlaceholders, false);
  if (CustomerDetails* d = CustomerDetails::instance.live()) {
    show(d->shortT, true);
    show(d->maleT, true);
    if (form_->autoFillShowsMasterCard) show(d->masterT, true);
  }
  show(tutorial.photo, true);
  show(cilentPicBtn, true);
  keypad.DeactivateAutoFillBtn();
}

// A reward may arrive after the keypad has gone, in which case nothing is filled.
void ApplicationForm::rewardedAutoFill() {
  if (KeyName::instance) autoFill(*KeyName::instance);
}

// ---- the photograph ----

void ApplicationForm::openPictureUI() {
  playAt(onClick, cilentPicBtn.get());
  show(formPanel, false);
  // Despite its name, this call also sets up the photo view and starts the sitting sequence.
  CloseCounterUI();
}

// Swaps the counter for the photo view. The character is switched off while it is moved and
// turned, then shown at its new place.
void ApplicationForm::CloseCounterUI() {
  show(character, false);
  showAll(counterUI, false);
  setBackground(pictureBg);
  if (character) {
    character->setLocalPosition(ResetPos);
    character->setLocalEuler(ResetRot);
  }
  show(character, true);
  show(picPanel, true);
  show(formKeys, false);
  show(photoStep, false);
  // CharacterSitting uses character without testing it, so this check guards it. Being active
  // itself is not enough: an inactive parent also keeps the sequence from starting.
  if (character && character->activeInHierarchy()) run(CharacterSitting());
}

Task ApplicationForm::CharacterSitting() {
  co_await wait(0.3);
  if (auto* a = character->get<Animator>()) a->setBool("Sit", true);
  // The camera is enabled after the sit animation has been triggered, so the press follows the
  // pose.
  setCollider(cameraBtn, true);
  show(tutorial.camera, true);
}

void ApplicationForm::pressCamera(SceneObject& button) {
  // Switched off before anything else, so a second press cannot start another pair of photo
  // sequences.
  setCollider(&button, false);
  if (auto* s = sound()) s->ButtonSoundClip();
  show(tutorial.camera, false);
  TakePicture();
}

// Both sequences run side by side: the flash is over after 0.2 s, while the character gets up at 2
// s and the view changes to the pasting panel at 4 s.
void ApplicationForm::TakePicture() {
  run(FlashEffect());
  run(CharacterStanding());
}

Task ApplicationForm::FlashEffect() {
  if (auto* s = sound()) s->PlayFlashSound();
  show(cameraFlash, true);
  co_await wait(0.2);
  show(cameraFlash, false);
}

Task ApplicationForm::CharacterStanding() {
  co_await wait(2);
  if (auto* a = character->get<Animator>()) a->setBool("Sit", false);
  co_await wait(2);
  show(picPanel, false);
  show(character, false);
  show(picpastingPanel, true);
  // The pause offer is withdrawn for the whole pasting step; closePastingPanel restores it. A new
  // way out of this step has to restore it as well.
  offerPause(false);
  tweenPlay(pastingMat.get(), "OpenPic");
  show(blackImage, true);
  show(glueTube, true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(glueTube.get(), "TubeIn");
  // Lets the entry tween run for 0.2 s before the scaling tween starts on the same tube; the hint
  // follows both.
  co_await wait(0.2);
  tweenRestart(glueTube.get(), "TubeScale");
  show(tutorial.glue, true);
}

// ---- glue and pasting ----

void ApplicationForm::glueDropped(AddDetails& zone) {
  zone.playEffect();
  show(tutorial.glue, false);
  // As with the blank form, the sequence belongs to the zone and not to the scene's tagged group.
  zone.startSequence(ApplyingGlue());
}

// Glue frames appear at 0.5, 1.0, 1.5 and 2.0 s after the drop. There is no wait after the fourth,
// so the tube starts to leave at 2.0 s and is hidden at 2.2 s.
Task ApplicationForm::ApplyingGlue() {
  if (test_1 <= 3) setCollider(glueTube.get(), false);
  co_await wait(0.5);
  for (int k = 0; k < 4; ++k) {
    // With fewer than four frames in the list, the remaining rounds still play their clip and
    // sound, so the timing does not change.
    if (k < int(glueFrames.size())) show(glueFrames[size_t(k)], true);
    playClip(glueP.get(), "Glue_" + std::to_string(k));
    if (auto* s = sound()) s->PlayGlueSound();
    if (k < 3) co_await wait(0.5);
  }
  // Hands the turn from glue to print: the frame stops reacting and the picture becomes the object
  // to pick up. Both changes belong together, or the player would have nothing to move on with.
  setCollider(glueFrame.get(), false);
  setCollider(pic.get(), true);
  // Dragging is disabled before the exit tween, so the player's pointer and the tween do not both
  // move the tube.
  if (auto* h = glueTube->get<PressDragHandler>()) h->setEnabled(false);
  tweenRestart(glueTube.get(), "TubeOut");
  co_await wait(0.2);
  show(glueTube, false);
  tweenRestart(pic.get(), "PicScale");
  show(tutorial.print, true);
}

// The dragged print is not moved into place; it is hidden and the picture already lying on the
// frame is shown instead. The effect therefore plays at picOnFrame.
void ApplicationForm::printDropped(AddDetails& zone, SceneObject& print) {
  print.setActive(false);
  zone.playEffectAt(picOnFrame.get());
  show(picOnFrame, true);
  show(tutorial.print, false);
  zone.startSequence(closePastingPanel());
}

Task ApplicationForm::closePastingPanel() {
  co_await wait(1);
  show(picpastingPanel, false);
  offerPause(true);
  show(blackImage, false);
  show(formPanel, true);
  tweenRestart(formSheet.get(), "OpenForm");
  // This list has to contain the first signature button, which is how the player gets on from
  // here; checkData verifies it.
  showAll(formUI, true);
}

// ---- the signatures ----

void ApplicationForm::OpenMsignaturePanel() {
  hideBanner();
  playAt(onClick, mSignatureBtn.get());
  // Once used, the button goes: a second panel would run the steps after
  // the first signature twice.
  show(mSignatureBtn, false);
  show(formPanel, false);
  showAll(mSignatureUI, true);
  showAll(counterUI, true);
  // Moves the character back to its counter place while preparing the signature view, with x at 14
  // for the loan form and 15.2 for the ATM form. It stays hidden afterwards, and derived steps
  // decide when to show it.
  if (character) {
    character->setLocalScale(ResetScale);
    character->setLocalPosition(ResetPosMR);
    character->setLocalEuler(ResetRot);
  }
  show(character, false);
  setBackground(defaultBg);
}

void ApplicationForm::showSignedForm(const Obj& mark) {
  show(formPanel, true);
  tweenRestart(formSheet.get(), "OpenForm");
  show(formKeys, false);
  show(photoStep, false);
  show(signedStamp, true);
  show(mark, true);
}

// The button is hidden on use for the same reason as the first one. ATMManager overrides this
// step, so a change here reaches that scene only if its override calls this version.
void ApplicationForm::OpenCsignaturePanel() {
  playAt(onClick, cSignatureBtn.get());
  show(cSignatureBtn, false);
  show(formPanel, false);
  showAll(cSignatureUI, true);
}

// Changes the view and adds the second mark, but does not call complete; ending the task is left
// to the code around it.
void ApplicationForm::CloseCsignaturePanel() {
  if (auto* s = sound()) s->PlayPrinterBtnSound();
  showAll(cSignatureUI, false);
  showSignedForm(signMark2);
}

// True selects the first signature's done button, false the second's.
void ApplicationForm::signing(bool firstSignature) { show(firstSignature ? mSignatureDone : cSignatureDone, true); }

// ---- the form view on its own ----

void ApplicationForm::OpenFormPanel() { run(OpenForm()); }

// The 3 s wait leaves time for what is on screen before the form covers it. The printer objects
// are optional fields, present just in scenes that have them.
Task ApplicationForm::OpenForm() {
  if (form_->openFormHidesBanner) hideBanner();
  co_await wait(3);
  show(formPanel, true);
  tweenRestart(formSheet.get(), "OpenForm");
  show(tutorial.formView, true);
  showAll(counterUI, false);
  setBackground(defaultBg);
  show(printerAnim, false);
  show(printerBtn, false);
}

void ApplicationForm::PlayButtonClickSound() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
}

// The form is filled field by field, each in turn, up to its last; the
// blank form, the print and the glue go by their tags and role flags; the
// photo and signature buttons lead on, and their panels show.
void ApplicationForm::checkData(const ApplicationForm& f, DataCheck& d) {
  const FormRow& row = *f.form_;
  d.startsShown("", f.gameObject(), "the scene's steps start with its controller");
  // The size must match exactly, because CountInputFeild stops at the shorter of the two. With 2
  // fields and a fieldCount of 3, the count would stay at 2 and formFilled would not run.
  d.exactly("inputFeild", f.inputFeild, size_t(row.fieldCount), "the form is done when its fields are filled");
  d.exactly("inputPlaceholders", f.inputPlaceholders, f.inputFeild.size(), "one for each entry field");
  // Roles and tags come from the row, so the same check accepts "Form-1" in the loan scene and
  // "Form-3" in the ATM scene.
  checkRole(d, "Recipt", f.Recipt.get(), row.formRole, "the blank form is picked up");
  d.carries("Recipt", f.Recipt.get(), row.formTag, "the drop point takes the blank form by it");
  checkRole(d, "cameraBtn", f.cameraBtn.get(), row.cameraRole, "the camera takes the photo");
  d.carries("glueTube", f.glueTube.get(), row.glueTag, "the photo's frame takes the glue by it");
  d.carries("pic", f.pic.get(), row.printTag, "the form's photo slot takes the print by it");
  // The operation is matched by its text name, so renaming one means changing it here, in describe
  // and in the scene data together.
  d.calls("cilentPicBtn", f.cilentPicBtn.get(), "openPictureUI", "the photo is taken next");
  d.includes("formUI", f.formUI, f.mSignatureBtn.get(), "the pasted form offers the first signature");
  d.calls("mSignatureBtn", f.mSignatureBtn.get(), "OpenMsignaturePanel", "the first signature");
  d.includes("mSignatureUI", f.mSignatureUI, f.mSignatureDone.get(), "the first signature's panel has its done button");
  d.calls("mSignatureDone", f.mSignatureDone.get(), "CloseMsignaturePanel", "the first signature is done");
  d.calls("cSignatureBtn", f.cSignatureBtn.get(), "OpenCsignaturePanel", "the second signature");
  d.includes("cSignatureUI", f.cSignatureUI, f.cSignatureDone.get(), "the second signature's panel has its done button");
  d.calls("cSignatureDone", f.cSignatureDone.get(), "CloseCsignaturePanel", "the second signature ends the task");
}

// Binds scene data to members by name. Fields marked Optional may be missing from a scene, so code
// using them must cope with null. Operations bound to virtual methods still dispatch to the
// derived class's override.
void ApplicationForm::describe(TypeBuilder<ApplicationForm>& t) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&ApplicationForm::checkData)
      .field("Recipt", &ApplicationForm::Recipt)
      .field("FormDropPoint", &ApplicationForm::FormDropPoint)
      .field("cilentRqt", &ApplicationForm::cilentRqt)
      .field("cilentText", &ApplicationForm::cilentText)
      .field("thanksText", &ApplicationForm::thanksText, Required)
      .field("formPanel", &ApplicationForm::formPanel)
      .field("formSheet", &ApplicationForm::formSheet)
      .field("formKeys", &ApplicationForm::formKeys)
      .field("photoStep", &ApplicationForm::photoStep)
      .field("signedStamp", &ApplicationForm::signedStamp)
      .field("signMark1", &ApplicationForm::signMark1)
      .field("signMark2", &ApplicationForm::signMark2)
      .field("customerNames", &ApplicationForm::customerNames, Optional)
      .field("customerAddress", &ApplicationForm::customerAddress, Optional)
      .field("customerCity", &ApplicationForm::customerCity, Optional)
      .field("customerNumber", &ApplicationForm::customerNumber, Optional)
      .field("customerState", &ApplicationForm::customerState, Optional)
      .field("customerZcode", &ApplicationForm::customerZcode, Optional)
      .field("customerEmail", &ApplicationForm::customerEmail, Optional)
      .field("customerDOB", &ApplicationForm::customerDOB, Optional)
      .field("companyName", &ApplicationForm::companyName, Optional)
      .field("companyAddress", &ApplicationForm::companyAddress, Optional)
      .field("companyNumber", &ApplicationForm::companyNumber, Optional)
      .field("companyEmail", &ApplicationForm::companyEmail, Optional)
      .field("companyAccBalance", &ApplicationForm::companyAccBalance, Optional)
      .field("companyTotalAmount", &ApplicationForm::companyTotalAmount, Optional)
      .field("companyLoanAm", &ApplicationForm::companyLoanAm, Optional)
      .field("inputFeild", &ApplicationForm::inputFeild)
      .field("inputPlaceholders", &ApplicationForm::inputPlaceholders)
      .field("inputFeildCount", &ApplicationForm::inputFeildCount)
      .field("tickButton", &ApplicationForm::tickButton)
      .field("autoFillDetail", &ApplicationForm::autoFillDetail)
      .field("formUI", &ApplicationForm::formUI)
      .field("cilentPicBtn", &ApplicationForm::cilentPicBtn)
      .field("picPanel", &ApplicationForm::picPanel)
      .field("character", &ApplicationForm::character)
      .field("cameraScreen", &ApplicationForm::cameraScreen)
      .field("cameraBtn", &ApplicationForm::cameraBtn)
      .field("cameraFlash", &ApplicationForm::cameraFlash)
      .field("picpastingPanel", &ApplicationForm::picpastingPanel)
      .field("pastingMat", &ApplicationForm::pastingMat)
      .field("blackImage", &ApplicationForm::blackImage)
      .field("glueTube", &ApplicationForm::glueTube)
      .field("glueFrame", &ApplicationForm::glueFrame)
      .field("glueP", &ApplicationForm::glueP)
      .field("glueFrames", &ApplicationForm::glueFrames)
      .field("pic", &ApplicationForm::pic)
      .field("picOnFrame", &ApplicationForm::picOnFrame)
      .field("mSignatureBtn", &ApplicationForm::mSignatureBtn)
      .field("mSignatureUI", &ApplicationForm::mSignatureUI)
      .field("cSignatureBtn", &ApplicationForm::cSignatureBtn)
      .field("cSignatureUI", &ApplicationForm::cSignatureUI)
      .field("mSignatureDone", &ApplicationForm::mSignatureDone)
      .field("cSignatureDone", &ApplicationForm::cSignatureDone)
      .field("counterUI", &ApplicationForm::counterUI)
      .field("managerRoom", &ApplicationForm::managerRoom, Optional)
      .field("Door", &ApplicationForm::Door, Optional)
      .field("smoke", &ApplicationForm::smoke)
      .field("rCharacter", &ApplicationForm::rCharacter, Optional)
      .field("managerResponse", &ApplicationForm::managerResponse, Optional)
      .field("manager", &ApplicationForm::manager, Optional)
      .field("mrForm", &ApplicationForm::mrForm, Optional)
      .field("cilentChair", &ApplicationForm::cilentChair, Optional)
      .field("printerAnim", &ApplicationForm::printerAnim, Optional)
      .field("printerBtn", &ApplicationForm::printerBtn, Optional)
      .field("background", &ApplicationForm::background)
      .field("defaultBg", &ApplicationForm::defaultBg)
      .field("pictureBg", &ApplicationForm::pictureBg)
      .field("managerRoomBg", &ApplicationForm::managerRoomBg)
      .field("tutorial", &ApplicationForm::tutorial)
      .field("onClick", &ApplicationForm::onClick, Optional)
      .field("tutorialParticle", &ApplicationForm::tutorialParticle, Optional)
      .field("test_1", &ApplicationForm::test_1)
      .op("CameraScreen", &ApplicationForm::CameraScreen)
      .op("ActivateForm", &ApplicationForm::ActivateForm)
      .op("CountInputFeild", &ApplicationForm::CountInputFeild)
      .op("openPictureUI", &ApplicationForm::openPictureUI)
      .op("CloseCounterUI", &ApplicationForm::CloseCounterUI)
      .op("TakePicture", &ApplicationForm::TakePicture)
      .op("OpenMsignaturePanel", &ApplicationForm::OpenMsignaturePanel)
      .op("CloseMsignaturePanel", &ApplicationForm::CloseMsignaturePanel)
      .op("OpenCsignaturePanel", &ApplicationForm::OpenCsignaturePanel)
      .op("CloseCsignaturePanel", &ApplicationForm::CloseCsignaturePanel)
      .op("complete", &TaskShell::complete)
      .op("OpenFormPanel", &ApplicationForm::OpenFormPanel)
      .op("PlayButtonClickSound", &ApplicationForm::PlayButtonClickSound);
}

}  // namespace bank
