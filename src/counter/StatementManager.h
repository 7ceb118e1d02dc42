#pragma once
// The account statement ("AccountStatement"): the customer's paper goes into
// the computer, the player types the name, the account number and the date,
// prints the statement, has the customer sign it on the pad, stamps it and
// hands it back. What it shares with the other counter-paper scenes is
// CounterPaper; its branches of the interaction layer, with the drawing hook
// of the customer's pad, are in StatementInteraction.cpp.
#include <string>
#include <vector>

#include "engine/Record.h"
#include "interaction/CounterPaper.h"

namespace bank {

class DataCheck;

class StatementManager : public TaskController<StatementManager, CounterPaper> {
 public:
  static constexpr const PaperRow& kPaper = paperRows::Statement;
  StatementManager() : TaskController(shellRows::Statement, kPaper) {}
  static void checkData(const StatementManager& m, DataCheck& d);

  struct Hints {
    Obj paper, printer, sign, handBack;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("paper", &Hints::paper)
          .member("printer", &Hints::printer)
          .member("sign", &Hints::sign)
          .member("handBack", &Hints::handBack);
    }
  };

  std::vector<std::string> Date;
  int randomDate = 0;
  Ref<Text> date, dateCanvas;  // on the paper and the detail canvas
  Obj character;
  std::vector<Obj> counterUI;
  Obj background;
  Sprite defaultBg, printerBg;
  Obj printerAnim, printerSlip;  // the slip's animator has "PrintSlip"
  Obj printerBtn, printButton;
  Ref<Text> printCaption;
  Sprite pressBtn;
  Ref<ParticleSystem> playParticle;
  Obj formPanel;  // the printed statement on the counter
  Obj signButton, signHere, signedLine;  // on its sheet: signed, the last replaces the first two
  std::vector<Obj> signatureUI;
  Obj signatureDone;
  Hints tutorial;
  std::string printingCaption, stampText, handBackText;

  void CloseCounterUI();
  void PrintSlip();
  Task OpenForm();
  void OpenFormPanel();
  void OpenSignaturePanel();
  void CloseSignaturePanel();
  Task CloseForm();
  void ActiveUserStatement();
  void goodbye();

 protected:
  SceneObject* paperHint() const override { return tutorial.paper.get(); }
  SceneObject* handBackHint() const override { return tutorial.handBack.get(); }
  void drawAfter(Random& r) override { randomDate = r.range(0, 4); }
  void prepareScene() override;
  Task detailsClosed() override;
};

}  // namespace bank
