#pragma once
// The account statement ("AccountStatement"): the customer's paper goes into
// the computer, the player types the name, the account number and the date,
// prints the statement, has the customer sign it on the pad, stamps it and
// hands it back. The interaction layer reaches the scene through `instance`;
// the branches of its roles, tags, keypad mode, animation event and drawing
// hook are in StatementInteraction.cpp.
#include <string>
#include <vector>

#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class StatementManager : public TaskController<StatementManager> {
 public:
  StatementManager() : TaskController(shellRows::Statement) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const StatementManager& m, DataCheck& d);

  std::vector<std::string> customerNames, AccountNumbers, Date;
  int randomName = 0, randomAccountNumber = 0, randomDate = 0;
  Ref<Text> customerName, accountNum, date;                     // on the customer's paper
  Ref<Text> customerNameCanvas, accountNumCanvas, dateCanvas;   // on the detail canvas
  Obj Recipt;    // the customer's paper
  Obj monitor;   // child 4: its hint glow
  Sprite monitorSprite;
  Obj DetailCanvas;
  Ref<Text> detailInstruction;
  std::vector<Obj> Highlight;
  Obj character;
  std::vector<Obj> counterUI;
  Obj background;
  Sprite defaultBg, printerBg;
  Obj printerAnim;  // child 4: the animator with "PrintSlip"
  Obj printerBtn;   // child 0: the button; child 1: the caption, its text as child 0
  Sprite pressBtn;
  Ref<ParticleSystem> playParticle;
  Obj formPanel;  // child 0: the sheet with the tweens and the sign elements 0, 1, 2
  std::vector<Obj> signatureUI;
  Obj signatureDone;
  Obj stamp;  // child 0: its picture
  Obj stampCollider, stampTutorial, stamMark;
  Ref<Text> verifyingText;
  Obj userRecipt;  // child 0 carries "ReceiptActivation"
  Obj recieptPuttingPoint;
  Ref<Text> thankDisplay;
  std::vector<Obj> tutorial;  // 0 paper, 1 printer, 2 statement to sign, 3 hand-back
  Ref<ParticleSystem> tutorialEffect;

  static constexpr const char* kProcessing = "Processing";
  static constexpr const char* kPutStamp = "Put stamp on Account statement";
  static constexpr const char* kGiveBack = "Give this Account statement to cilent";
  static constexpr const char* kThanks = "Thank you for coming";

  Task ActivateStatement();
  void ChangeMonitorSprite();
  void CloseCounterUI();
  void PrintSlip();
  Task OpenForm();
  void OpenFormPanel();
  void OpenSignaturePanel();
  void CloseSignaturePanel();
  Task CloseForm();
  Task PlayStampInstruction();
  void ActiveUserStatement();

  // Hint k, when the scene has it.
  void showHint(size_t k, bool on);

 protected:
  void prepareScene() override;
  void beginTask() override;
};

}  // namespace bank
