#include "forms/ApplicationForm.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"
#include "forms/CustomerDetails.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/spriteClickManager.h"
#include "platform/Animation.h"
#include "platform/DataCheck.h"
#include "platform/Physics.h"
#include "platform/Sequence.h"
#include "platform/Tween.h"

namespace bank {

namespace {
constexpr float kAdLoadingTime = 4;
constexpr float kAdWaitTime = 0.1f;

SoundManager* sound() { return SoundManager::instance ? SoundManager::instance.get() : nullptr; }
AdsManager* ads() { return AdsManager::instance ? AdsManager::instance.get() : nullptr; }

void show(const Obj& o, bool on) {
  if (o) o->setActive(on);
}
void showAll(const std::vector<Obj>& list, bool on) {
  for (auto& o : list) show(o, on);
}
void setCollider(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* c = o->get<Collider2D>()) c->setEnabled(on);
}
void setOutline(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* ol = o->get<Outline>()) ol->setEnabled(on);
}
void setButton(SceneObject* o, bool on) {
  if (!o) return;
  if (auto* b = o->get<Button>()) b->interactable = on;
}
void playAt(const Ref<ParticleSystem>& p, SceneObject* target) {
  if (!p || !target) return;
  p->moveTo(target->position());
  p->play();
}
void hideBanner() {
  if (auto* a = ads()) a->HideBanner();
}
void interstitial(int location) {
  if (auto* a = ads()) a->LoadAndShowInterstitial(false, location, kAdLoadingTime, nullptr, kAdWaitTime);
}
bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}
}  // namespace

// ---- helpers ----

SceneObject* ApplicationForm::hint(int k) const {
  return k >= 0 && k < int(tutorial.size()) ? tutorial[size_t(k)].get() : nullptr;
}

void ApplicationForm::showHint(int k, bool on) const {
  if (SceneObject* h = hint(k)) h->setActive(on);
}

SceneObject* ApplicationForm::sheet() const { return formPanel ? formPanel->child(0) : nullptr; }

SceneObject* ApplicationForm::sheetChild(int k) const {
  SceneObject* s = sheet();
  return s ? s->child(size_t(k)) : nullptr;
}

Text* ApplicationForm::bubbleText(const Obj& bubble) {
  SceneObject* inner = bubble ? bubble->child(0) : nullptr;
  SceneObject* text = inner ? inner->child(0) : nullptr;
  return text ? text->get<Text>() : nullptr;
}

void ApplicationForm::setBackground(const Sprite& s) {
  if (!background) return;
  if (auto* r = background->get<SpriteRenderer>()) r->sprite = s;
}

uint64_t ApplicationForm::run(Task t) {
  std::erase_if(sequences_, [](uint64_t id) { return !scheduler().running(id); });
  uint64_t id = startSequence(std::move(t));
  if (id) sequences_.push_back(id);
  return id;
}

void ApplicationForm::stopSceneSequences() {
  for (uint64_t id : sequences_) stopSequence(id);
  sequences_.clear();
}

// ---- scene start ----

void ApplicationForm::prepareScene() {
  ResetPos = {0.22f, -8.34f, 0};
  ResetPosMR = form_->resetPosMR;
  ResetScale = {1.3f, 1.4f, 1.3f};
  ResetRot = {0, 0, 0};
  if (form_->writesCustomerDetails) writeCustomerDetails();
}

void ApplicationForm::writeCustomerDetails() {
  CustomerDetails* d = CustomerDetails::instance ? CustomerDetails::instance.get() : nullptr;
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
  setCollider(Recipt.get(), true);
  setOutline(Recipt.get(), true);
  show(FormDropPoint, true);
  if (form_->hintOnBlankForm) showHint(0, true);
  if (tutorialParticle) tutorialParticle->play();
}

// ---- handing over the blank form ----

void ApplicationForm::pressBlankForm() {
  showHint(0, false);
  playClip(cilentRqt.get(), "Task");
  show(cilentRqt, false);
  if (auto* s = sound()) s->PlayDragSound();
}

void ApplicationForm::blankFormDropped(AddDetails& zone) {
  showHint(0, false);
  if (tutorialParticle) tutorialParticle->stop();
  zone.playEffect();
  show(cilentRqt, false);
  setOutline(Recipt.get(), false);
  zone.hideMarker();
  zone.startSequence(DropForm());
}

Task ApplicationForm::DropForm() {
  hideBanner();
  if (Text* t = bubbleText(cilentRqt)) t->text = kThanks;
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
  tweenRestart(sheet(), "OpenForm");
  if (!inputFeild.empty() && inputFeild[0]) setOutline(inputFeild[0]->gameObject(), true);
}

// ---- filling the form ----

void ApplicationForm::CountInputFeild() {
  // Only the field marked next counts; a later one waits its turn.
  if (inputFeildCount < 0 || inputFeildCount >= form_->fieldCount || inputFeildCount >= int(inputFeild.size())) return;
  InputField* f = inputFeild[size_t(inputFeildCount)].get();
  if (!f || blank(f->text)) return;
  setOutline(f->gameObject(), false);
  ++inputFeildCount;
  if (inputFeildCount < form_->fieldCount && inputFeildCount < int(inputFeild.size()))
    if (InputField* next = inputFeild[size_t(inputFeildCount)].get()) setOutline(next->gameObject(), true);
  if (inputFeildCount == form_->fieldCount) formFilled();
}

void ApplicationForm::formFilled() {
  for (auto& f : inputFeild)
    if (f) f->interactable = false;
  if (tickButtonsGoOff())
    for (auto& b : tickButton) setButton(b.get(), false);
  showHint(6, true);
  show(cilentPicBtn, true);
  interstitial(form_->filledAdLocation);
}

void ApplicationForm::autoFill(KeyName& keypad) {
  playAt(keypad.onClickParticle, keypad.autoFillNameBtn.get());
  if (auto* s = sound()) s->ButtonSoundClip();
  showAll(autoFillDetail, true);
  for (auto& f : inputFeild) {
    SceneObject* area = f ? f->gameObject()->child(0) : nullptr;
    if (!area) continue;
    if (SceneObject* typed = area->child(1)) typed->setActive(false);
    if (SceneObject* placeholder = area->child(2)) placeholder->setActive(false);
  }
  if (CustomerDetails* d = CustomerDetails::instance ? CustomerDetails::instance.get() : nullptr) {
    show(d->shortT, true);
    show(d->maleT, true);
    if (form_->autoFillShowsMasterCard) show(d->masterT, true);
  }
  showHint(6, true);
  show(cilentPicBtn, true);
  keypad.DeactivateAutoFillBtn();
}

void ApplicationForm::rewardedAutoFill() {
  if (KeyName::instance) autoFill(*KeyName::instance);
}

// ---- the photograph ----

void ApplicationForm::openPictureUI() {
  playAt(onClick, cilentPicBtn.get());
  show(formPanel, false);
  CloseCounterUI();
}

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
  if (SceneObject* c = sheetChild(0)) c->setActive(false);
  if (SceneObject* c = sheetChild(1)) c->setActive(false);
  if (character && character->activeInHierarchy()) run(CharacterSitting());
}

Task ApplicationForm::CharacterSitting() {
  co_await wait(0.3);
  if (auto* a = character->get<Animator>()) a->setBool("Sit", true);
  SceneObject* rig = picPanel->child(7);
  setCollider(rig ? rig->child(1) : nullptr, true);
  showHint(1, true);
}

void ApplicationForm::pressCamera(SceneObject& button) {
  setCollider(&button, false);
  if (auto* s = sound()) s->ButtonSoundClip();
  showHint(1, false);
  TakePicture();
}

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
  offerPause(false);
  tweenPlay(picpastingPanel->child(0), "OpenPic");
  show(blackImage, true);
  show(glueTube, true);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(glueTube.get(), "TubeIn");
  co_await wait(0.2);
  tweenRestart(glueTube.get(), "TubeScale");
  if (form_->glueHint) showHint(7, true);
}

// ---- glue and pasting ----

void ApplicationForm::glueDropped(AddDetails& zone) {
  zone.playEffect();
  showHint(7, false);
  zone.startSequence(ApplyingGlue());
}

Task ApplicationForm::ApplyingGlue() {
  if (test_1 <= 3) setCollider(glueTube.get(), false);
  co_await wait(0.5);
  for (int k = 0; k < 4; ++k) {
    if (k < int(glueFrames.size())) show(glueFrames[size_t(k)], true);
    playClip(glueP.get(), "Glue_" + std::to_string(k));
    if (auto* s = sound()) s->PlayGlueSound();
    if (k < 3) co_await wait(0.5);
  }
  setCollider(glueFrame.get(), false);
  setCollider(pic.get(), true);
  if (auto* h = glueTube->get<spriteClickManager>()) h->setEnabled(false);
  tweenRestart(glueTube.get(), "TubeOut");
  co_await wait(0.2);
  show(glueTube, false);
  tweenRestart(pic.get(), "PicScale");
  showHint(8, true);
}

void ApplicationForm::printDropped(AddDetails& zone, SceneObject& print) {
  print.setActive(false);
  zone.playEffectAt(picOnFrame.get());
  show(picOnFrame, true);
  showHint(8, false);
  zone.startSequence(closePastingPanel());
}

Task ApplicationForm::closePastingPanel() {
  co_await wait(1);
  show(picpastingPanel, false);
  offerPause(true);
  show(blackImage, false);
  show(formPanel, true);
  tweenRestart(sheet(), "OpenForm");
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
  if (character) {
    character->setLocalScale(ResetScale);
    character->setLocalPosition(ResetPosMR);
    character->setLocalEuler(ResetRot);
  }
  show(character, false);
  setBackground(defaultBg);
}

void ApplicationForm::showSignedForm(int mark) {
  show(formPanel, true);
  tweenRestart(sheet(), "OpenForm");
  for (int k : {0, 1})
    if (SceneObject* c = sheetChild(k)) c->setActive(false);
  for (int k : {2, mark})
    if (SceneObject* c = sheetChild(k)) c->setActive(true);
}

void ApplicationForm::OpenCsignaturePanel() {
  playAt(onClick, cSignatureBtn.get());
  show(cSignatureBtn, false);
  show(formPanel, false);
  showAll(cSignatureUI, true);
}

void ApplicationForm::CloseCsignaturePanel() {
  if (auto* s = sound()) s->PlayPrinterBtnSound();
  showAll(cSignatureUI, false);
  showSignedForm(5);
}

void ApplicationForm::signing(bool firstSignature) { show(firstSignature ? mSignatureDone : cSignatureDone, true); }

// ---- the form view on its own ----

void ApplicationForm::OpenFormPanel() { run(OpenForm()); }

Task ApplicationForm::OpenForm() {
  if (form_->openFormHidesBanner) hideBanner();
  co_await wait(3);
  show(formPanel, true);
  tweenRestart(sheet(), "OpenForm");
  showHint(2, true);
  showAll(counterUI, false);
  setBackground(defaultBg);
  show(printerAnim, false);
  show(printerBtn, false);
}

void ApplicationForm::PlayButtonClickSound() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
}

// The form is filled field by field, each in turn, up to its last.
void ApplicationForm::checkData(const ApplicationForm& f, DataCheck& d) {
  d.exactly("inputFeild", f.inputFeild, size_t(f.form_->fieldCount), "the form is done when its fields are filled");
}

void ApplicationForm::describe(TypeBuilder<ApplicationForm>& t) {
  t.base<TaskShell>(&TaskShell::describe)
      .check(&ApplicationForm::checkData)
      .field("Recipt", &ApplicationForm::Recipt)
      .field("FormDropPoint", &ApplicationForm::FormDropPoint)
      .field("cilentRqt", &ApplicationForm::cilentRqt)
      .field("formPanel", &ApplicationForm::formPanel)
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
