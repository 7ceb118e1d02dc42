#pragma once
// What the loan application and the ATM card application share: the blank
// form handed to the customer, the entry fields, the photograph with its
// glue and pasting, and the first signature at the counter. The two scenes
// differ in a row of data (FormRow) and in what follows the first
// signature; FormManager and ATMManager add those.
#include <string>
#include <vector>

#include "engine/Record.h"
#include "engine/UI.h"
#include "game/AdLocations.h"
#include "interaction/TaskShell.h"

namespace bank {

class AddDetails;
class DataCheck;
class KeyName;

struct FormRow {
  // Names in the interaction layer: the blank form's role flag and drop tag,
  // the camera's role flag, the print's and the glue tube's drop tags.
  const char* formRole = "";
  const char* formTag = "";
  const char* cameraRole = "";
  const char* printTag = "";
  const char* glueTag = "";
  int fieldCount = 0;                    // entry fields to fill
  AdLocation filledAd{};                 // the interstitial once they are filled
  bool writesCustomerDetails = false;    // prints CustomerDetails at the scene start
  bool autoFillShowsMasterCard = false;  // the auto-fill also ticks the card brand
  int dropFormBannerHides = 0;           // HideBanner calls of the hand-over sequence
  bool openFormHidesBanner = false;
  Vec3 resetPosMR;
};

namespace formRows {
inline const FormRow Loan{.formRole = "isFormDrop",
                          .formTag = "Form-1",
                          .cameraRole = "isCameraTab",
                          .printTag = "PictureFrame",
                          .glueTag = "Gluetube",
                          .fieldCount = 3,
                          .filledAd = adLocations::LoanFormFilled,
                          .writesCustomerDetails = true,
                          .dropFormBannerHides = 2,
                          .resetPosMR = {14, -0.61f, 0}};
inline const FormRow ATM{.formRole = "isFormDropATM",
                         .formTag = "Form-3",
                         .cameraRole = "isCameraTabAtm",
                         .printTag = "PictureFrameAtm",
                         .glueTag = "GluetubeAtm",
                         .fieldCount = 2,
                         .filledAd = adLocations::ATMFormFilled,
                         .autoFillShowsMasterCard = true,
                         .dropFormBannerHides = 1,
                         .openFormHidesBanner = true,
                         .resetPosMR = {15.2f, -0.61f, 0}};
}  // namespace formRows

class ApplicationForm : public TaskShell {
 public:
  ApplicationForm(const ShellRow& shell, const FormRow& form) : TaskShell(shell), form_(&form) {}

  // The hints; a scene without one of the optional ones shows none there.
  struct Hints {
    Obj form, camera, formView, photo, glue, print, managerForm, secondSign;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("form", &Hints::form, Optional)
          .member("camera", &Hints::camera)
          .member("formView", &Hints::formView)
          .member("photo", &Hints::photo)
          .member("glue", &Hints::glue, Optional)
          .member("print", &Hints::print)
          .member("managerForm", &Hints::managerForm, Optional)
          .member("secondSign", &Hints::secondSign, Optional);
    }
  };

  // The counter and the blank form.
  Obj Recipt;
  Obj FormDropPoint;
  Obj cilentRqt;  // the customer's bubble
  Ref<Text> cilentText;
  std::string thanksText;  // what the customer says for the blank form
  Obj formPanel, formSheet;
  // On the sheet: the keys and the photo step, which the signed form hides,
  // and the signed stamp with the two signatures' marks.
  Obj formKeys, photoStep, signedStamp, signMark1, signMark2;
  // The details printed on the loan form.
  Ref<Text> customerNames, customerAddress, customerCity, customerNumber, customerState, customerZcode,
      customerEmail, customerDOB;
  Ref<Text> companyName, companyAddress, companyNumber, companyEmail, companyAccBalance, companyTotalAmount,
      companyLoanAm;
  // Filling the form.
  std::vector<Ref<InputField>> inputFeild;
  std::vector<Obj> inputPlaceholders;  // each field's pencil, gone with the auto-fill
  int inputFeildCount = 0;
  std::vector<Obj> tickButton;
  std::vector<Obj> autoFillDetail;
  std::vector<Obj> formUI;
  // The photograph.
  Obj cilentPicBtn;
  Obj picPanel;
  Obj character;
  Obj cameraScreen, cameraBtn, cameraFlash;
  Obj picpastingPanel, pastingMat;  // the mat carries "OpenPic"
  Obj blackImage;
  Obj glueTube;
  Obj glueFrame;
  Obj glueP;
  std::vector<Obj> glueFrames;
  Obj pic, picOnFrame;
  // The signatures.
  Obj mSignatureBtn;
  std::vector<Obj> mSignatureUI;
  Obj cSignatureBtn;
  std::vector<Obj> cSignatureUI;
  Obj mSignatureDone, cSignatureDone;
  // Views.
  std::vector<Obj> counterUI;
  Obj managerRoom, Door;
  std::vector<Ref<ParticleSystem>> smoke;
  Obj rCharacter, managerResponse, manager, mrForm, cilentChair;
  Obj printerAnim, printerBtn;
  Obj background;
  Sprite defaultBg, pictureBg, managerRoomBg;
  Hints tutorial;
  Ref<ParticleSystem> onClick;
  Ref<ParticleSystem> tutorialParticle;
  int test_1 = 0;
  Vec3 ResetPos, ResetPosMR, ResetScale, ResetRot;

  Task CameraScreen();
  Task ActivateForm();
  void CountInputFeild();
  void openPictureUI();
  void CloseCounterUI();
  Task CharacterSitting();
  void TakePicture();
  Task FlashEffect();
  Task CharacterStanding();
  Task ApplyingGlue();
  void OpenMsignaturePanel();
  virtual void CloseMsignaturePanel() = 0;
  virtual void OpenCsignaturePanel();
  virtual void CloseCsignaturePanel();
  void OpenFormPanel();
  Task OpenForm();
  void PlayButtonClickSound();

  // The branches of the interaction layer, on this scene's objects.
  void pressBlankForm();      // the blank form is picked up
  void blankFormDropped(AddDetails& zone);
  void pressCamera(SceneObject& button);
  void glueDropped(AddDetails& zone);
  void printDropped(AddDetails& zone, SceneObject& print);
  // The keypad's form auto-fill, and the same once its reward is granted.
  void autoFill(KeyName& keypad);
  void rewardedAutoFill();
  // Shows the done button of a signature pad that is being drawn on.
  void signing(bool firstSignature);

  void setBackground(const Sprite& s);

  static void describe(TypeBuilder<ApplicationForm>& t);
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const ApplicationForm& f, DataCheck& d);

 protected:
  virtual void playRequest() = 0;  // the customer asks for the form
  virtual bool tickButtonsGoOff() const { return true; }
  void prepareScene() override;
  void beginTask() override;
  // The form view after a signature: the keys and the photo step off, the
  // stamp and the signature's `mark` on, its tweens once more.
  void showSignedForm(const Obj& mark);
  // Sequences of the scene itself (not the shell's pause), so that they can
  // be stopped together.
  static constexpr const char* kScene = "scene";
  void run(Task t) { startSequence(std::move(t), kScene); }
  void stopSceneSequences() { stopSequences(kScene); }

 private:
  void writeCustomerDetails();
  void formFilled();
  Task DropForm();
  Task closePastingPanel();

  const FormRow* form_;
};

}  // namespace bank
