#pragma once
// What the loan application and the ATM card application share: the blank
// form handed to the customer, the entry fields, the photograph with its
// glue and pasting, and the first signature at the counter. The two scenes
// differ in a row of data (FormRow) and in what follows the first
// signature; FormManager and ATMManager add those.
#include <string>
#include <vector>

#include "interaction/TaskShell.h"
#include "platform/UI.h"

namespace bank {

class AddDetails;
class DataCheck;
class KeyName;

struct FormRow {
  int fieldCount;                // entry fields to fill
  int filledAdLocation;          // the interstitial once they are filled
  bool writesCustomerDetails;    // prints CustomerDetails at the scene start
  bool hintOnBlankForm;          // hint 0 with the blank form
  bool glueHint;                 // hint 7 when the pasting view opens
  bool autoFillShowsMasterCard;  // the auto-fill also ticks the card brand
  int dropFormBannerHides;       // HideBanner calls of the hand-over sequence
  bool openFormHidesBanner;
  Vec3 resetPosMR;
};

namespace formRows {
inline const FormRow Loan{3, 16, true, true, true, false, 2, false, {14, -0.61f, 0}};
inline const FormRow ATM{2, 21, false, false, false, true, 1, true, {15.2f, -0.61f, 0}};
}  // namespace formRows

class ApplicationForm : public TaskShell {
 public:
  ApplicationForm(const ShellRow& shell, const FormRow& form) : TaskShell(shell), form_(&form) {}

  // The counter and the blank form.
  Obj Recipt;
  Obj FormDropPoint;
  Obj cilentRqt;  // the customer's bubble; its text is child 0 of child 0
  Obj formPanel;  // child 0: the form sheet
  // The details printed on the loan form.
  Ref<Text> customerNames, customerAddress, customerCity, customerNumber, customerState, customerZcode,
      customerEmail, customerDOB;
  Ref<Text> companyName, companyAddress, companyNumber, companyEmail, companyAccBalance, companyTotalAmount,
      companyLoanAm;
  // Filling the form.
  std::vector<Ref<InputField>> inputFeild;
  int inputFeildCount = 0;
  std::vector<Obj> tickButton;
  std::vector<Obj> autoFillDetail;
  std::vector<Obj> formUI;
  // The photograph.
  Obj cilentPicBtn;
  Obj picPanel;  // child 1 of its child 7: the camera button
  Obj character;
  Obj cameraScreen, cameraBtn, cameraFlash;
  Obj picpastingPanel;  // child 0 carries "OpenPic"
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
  std::vector<Obj> tutorial;
  Ref<ParticleSystem> onClick;
  Ref<ParticleSystem> tutorialParticle;
  int test_1 = 0;
  Vec3 ResetPos, ResetPosMR, ResetScale, ResetRot;

  static constexpr const char* kThanks = "Thank you...!";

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

  SceneObject* hint(int k) const;
  void showHint(int k, bool on) const;
  // The form sheet and its child k.
  SceneObject* sheet() const;
  SceneObject* sheetChild(int k) const;
  static Text* bubbleText(const Obj& bubble);
  void setBackground(const Sprite& s);

  static void describe(TypeBuilder<ApplicationForm>& t);
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const ApplicationForm& f, DataCheck& d);

 protected:
  virtual void playRequest() = 0;  // the customer asks for the form
  virtual bool tickButtonsGoOff() const { return true; }
  void prepareScene() override;
  void beginTask() override;
  // The form view after a signature: sheet children 0 and 1 off, 2 and
  // `mark` on, its tweens once more.
  void showSignedForm(int mark);
  // Sequences of the scene itself (not the shell's pause), so that they can
  // be stopped together.
  uint64_t run(Task t);
  void stopSceneSequences();

 private:
  void writeCustomerDetails();
  void formFilled();
  Task DropForm();
  Task closePastingPanel();

  const FormRow* form_;
  std::vector<uint64_t> sequences_;
};

}  // namespace bank
