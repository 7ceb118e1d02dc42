#pragma once
// What the four counter-paper scenes share: the balance inquiry, the account
// statement, the bill payment and the cash deposit. The customer's paper
// comes up on the counter and is dragged into the computer; the customer is
// drawn from the scene's lists onto the paper and the computer's detail
// canvas; the keypad checks the paper field by field; in three of them the
// copy handed back is stamped and dropped at the customer's side. Each scene
// adds its own steps. What differs in the shared ones is the scene's row
// (PaperRow), and the names its scene file uses for fields, operations, role
// flags, drop tags and the keypad mode stay the scene's own.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Switches.h"
#include "game/AdLocations.h"
#include "interaction/AddDetails.h"
#include "interaction/KeyName.h"
#include "interaction/PressDragHandler.h"
#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

struct PaperRow {
  // Names in the scene file and the wiring.
  const char* paper = "Recipt";                   // the customer's paper on the counter
  const char* accountNumbers = "accountNumbers";  // the list the account number is drawn from
  const char* highlights = "highlight";           // the detail canvas's field highlights
  const char* firstStep = "ActiveRecipt";         // the first timed sequence
  const char* handBack = nullptr;                 // the copy handed back, and where it goes
  const char* handBackPoint = nullptr;
  // Names in the interaction layer.
  const char* paperRole = "";  // the role flag of the customer's paper
  const char* monitorTag = "";  // its drop tag on the monitor
  const char* stampTag = nullptr;
  const char* handBackTag = nullptr;
  const char* keypadMode = "";
  const char* autoFillReward = "";
  // The keypad's operations for the name and the account number, the first
  // two details of every paper.
  const char* enterName = "";
  const char* autoFillName = "";
  const char* enterNumber = "";
  const char* autoFillNumber = "";
  bool keypadEnterOff = false;    // after the last detail the enter key does nothing at all
  bool keypadAutoFillOn = false;  // after the last detail the auto-fill key's button is on again
  // The first step: its sound and the paper's tweens.
  bool firstStepSound = true;
  const char* paperTweens = "";
  bool paperDragSound = false;  // a press on the paper sounds
  // After the details: the computer verifies (with `loading`, whose clip
  // raises `verified`), or the scene goes straight on.
  bool verifies = true;
  const char* verified = nullptr;
  AdLocation detailsAd{};
  // The stamp, in the scenes that have one.
  bool stamps = true;
  const char* stampClip = "";
  const char* stampedEvent = nullptr;  // raised by the stamp's clip
  bool stampedStampOff = true;  // the stamp takes no more presses once it has stamped
  bool stampedBurst = true;     // the stamp's target plays its burst
  double stampVoiceWait = 0.2;
  // The copy handed back.
  const char* handBackClip = "";
  bool handBackBurst = true;
  // The cash scenes: the cash's role flag and drop tag, the locker button's
  // role flag, and the opened locker's clip event.
  const char* cashRole = nullptr;
  const char* cashTag = nullptr;
  const char* lockerButtonRole = nullptr;
  const char* lockerOpened = nullptr;
};

namespace paperRows {
inline constexpr PaperRow BalanceInquiry{.accountNumbers = "AccountNumbers",
                                         .highlights = "Highlight",
                                         .handBack = "userRecipt",
                                         .handBackPoint = "recieptPuttingPoint",
                                         .paperRole = "isFirstRecipt",
                                         .monitorTag = "Monitor",
                                         .stampTag = "Stamp",
                                         .handBackTag = "Reciept",
                                         .keypadMode = "isBalance",
                                         .autoFillReward = "AutoFillNameByAd_BI",
                                         .enterName = "EnterName",
                                         .autoFillName = "AutoFillName",
                                         .enterNumber = "EnterNumber",
                                         .autoFillNumber = "AutoFillAccNum",
                                         .firstStepSound = false,
                                         .paperTweens = "ReciptScale",
                                         .verified = "ShowUserBalance",
                                         .detailsAd = adLocations::BalanceVerifying,
                                         .stampClip = "Stamping",
                                         .stampedEvent = "ActiveRecipt",
                                         .stampedStampOff = false,
                                         .handBackClip = "Reciptanimation"};
inline constexpr PaperRow Statement{.accountNumbers = "AccountNumbers",
                                    .highlights = "Highlight",
                                    .firstStep = "ActivateStatement",
                                    .handBack = "userRecipt",
                                    .handBackPoint = "recieptPuttingPoint",
                                    .paperRole = "isStatementCollide",
                                    .monitorTag = "Monitor-3",
                                    .stampTag = "Stampstatement",
                                    .handBackTag = "Statement",
                                    .keypadMode = "isStatement",
                                    .autoFillReward = "AutoFillNameByAd_AS",
                                    .enterName = "EnterNameStatement",
                                    .autoFillName = "AutoFillNameStatement",
                                    .enterNumber = "EnterNumberStatement",
                                    .autoFillNumber = "AutoFillAccNumStatement",
                                    .keypadEnterOff = true,
                                    .paperTweens = "ReciptScale",
                                    .verifies = false,
                                    .detailsAd = adLocations::StatementPrinter,
                                    .stampClip = "StampingStatement",
                                    .stampedEvent = "ActiveCilentStatement",
                                    .stampVoiceWait = 0.5,
                                    .handBackClip = "Statementanimation"};
inline constexpr PaperRow BillPayment{.paper = "Bill",
                                      .firstStep = "BillActivation",
                                      .handBack = "cilentBill",
                                      .handBackPoint = "BillPuttingPoint",
                                      .paperRole = "isBill",
                                      .monitorTag = "Monitor-1",
                                      .stampTag = "BillStamp",
                                      .handBackTag = "ApproveBill",
                                      .keypadMode = "isBill",
                                      .autoFillReward = "AutoFillNameByAd_BP",
                                      .enterName = "EnterNameBill",
                                      .autoFillName = "AutoFillNameBill",
                                      .enterNumber = "EnterNumberBill",
                                      .autoFillNumber = "AutoFillAccNumBill",
                                      .paperTweens = "billScale",
                                      .paperDragSound = true,
                                      .verified = "ShowUserBillSucceed",
                                      .detailsAd = adLocations::BillVerifying,
                                      .stampClip = "StampingBill",
                                      .stampedEvent = "ActiveBill",
                                      .stampedBurst = false,
                                      .handBackClip = "Billanimation",
                                      .handBackBurst = false,
                                      .cashRole = "isMoney",
                                      .cashTag = "Money",
                                      .lockerButtonRole = "isLockerBtn",
                                      .lockerOpened = "OpenCashMachineUI"};
inline constexpr PaperRow Deposit{.paper = "DepositSlip",
                                  .handBack = "cilentSlip",
                                  .handBackPoint = "slipPuttingPoint",
                                  .paperRole = "isDepositSlip",
                                  .monitorTag = "Monitor-2",
                                  .keypadMode = "isDeposit",
                                  .autoFillReward = "AutoFillNameByAd_CD",
                                  .enterName = "EnterNameSlip",
                                  .autoFillName = "AutoFillNameSlip",
                                  .enterNumber = "EnterNumberSlip",
                                  .autoFillNumber = "AutoFillAccNumSlip",
                                  .keypadAutoFillOn = true,
                                  .paperTweens = "SlipScale",
                                  .paperDragSound = true,
                                  .verified = "ProcessDepositAmount",
                                  .detailsAd = adLocations::DepositProcessing,
                                  .stamps = false,
                                  .cashRole = "isDepositMoney",
                                  .cashTag = "DepositMoney",
                                  .lockerButtonRole = "isLockerBtnDeposit",
                                  .lockerOpened = "OpenCashMachineUIDeposit"};
}  // namespace paperRows

// One detail of the customer's paper that the keypad checks, with the
// names the scene gives its operations.
template <class T>
struct PaperEntry {
  const char* enter;
  const char* autoFill;
  Ref<Text> T::*paper;   // the value on the customer's paper
  Ref<Text> T::*canvas;  // the same on the detail canvas, which carries the field's tweens
  const char* tweens;
  Ref<Text> T::*autoFillFrom = nullptr;  // what the auto-fill copies; null: the paper
};

class CounterPaper : public TaskShell {
 public:
  CounterPaper(const ShellRow& shell, const PaperRow& paper) : TaskShell(shell), paper_(&paper) {}

  // The customer, drawn at the scene start.
  std::vector<std::string> customerNames, accountNumbers;
  int randomName = 0, randomAccountNumber = 0;
  Ref<Text> customerName, accountNum;              // on the customer's paper
  Ref<Text> customerNameCanvas, accountNumCanvas;  // on the detail canvas
  Obj paper;  // the customer's paper
  // The computer.
  Obj monitor, monitorGlow;  // the glow asks for the paper
  Sprite monitorSprite;      // the monitor once the paper is in
  Obj DetailCanvas;
  Ref<Text> detailInstruction;
  std::vector<Obj> highlight;             // one per detail, in the keypad's order
  std::vector<std::string> detailPrompts;  // what the instruction says once each detail but the last is in
  Ref<Text> verifyingText;
  Obj loading;  // where the computer verifies; its clip ends the verifying
  Obj thankDisplay;
  Ref<ParticleSystem> tutorialEffect;
  // The stamp and the copy handed back.
  Obj stamp, stampPicture, stampCollider, stampTutorial, stamMark;
  Obj handBack, handBackShine, handBackPoint;

  void ChangeMonitorSprite();
  Task PlayStampInstruction();

  // The steps the interaction layer runs. A drop zone takes the paper and
  // the copy whatever scene it is in; `scene` gives the live controller of
  // the zone's scene, if any, for the rest.
  using Live = CounterPaper* (*)();
  void paperPicked();
  static void paperDropped(AddDetails& zone, SceneObject& paper, Live scene);
  Task detailsEntered();  // the keypad's closing sequence
  void stamped(AddDetails& zone);
  static void handedBack(AddDetails& zone, SceneObject& copy, Live scene);

  const PaperRow& paperRow() const { return *paper_; }

  // Registers the shared fields and operations under the scene's names.
  template <class T>
  static void describe(TypeBuilder<T>& t);
  static void checkData(const CounterPaper& p, DataCheck& d);

 protected:
  // The scene's hints for the paper and for the copy handed back.
  virtual SceneObject* paperHint() const = 0;
  virtual SceneObject* handBackHint() const { return nullptr; }

  void prepareScene() override;
  void beginTask() override;
  // Draws between the account number and the name, and after the name.
  virtual void drawBetween(Random&) {}
  virtual void drawAfter(Random&) {}
  // The first step, before the glow asks for the paper.
  virtual void firstStepBegins() {}
  Task firstStep();
  // The paper has gone into the computer (0.2 s after the drop), and the
  // computer has read it (the monitor's picture changes).
  virtual void paperTaken() {}
  virtual void paperRead() {}
  // The detail canvas is closed: what the computer does before its ad.
  virtual Task detailsClosed();
  // The stamp is ready on the counter; then its voice.
  void readyStamp();
  virtual void onStamped() {}
  // The copy is ready to hand back.
  void readyHandBack();
  virtual void handBackDropped() {}
  // Writes `value` on the paper and the canvas.
  static void write(Ref<Text>& paper, Ref<Text>& canvas, const std::string& value);

 private:
  static Task openDetailCanvas(AddDetails& zone, Live scene);
  Task givenBack(AddDetails& zone);
  const PaperRow* paper_;
};

// The keypad chain of a scene: the name, the account number and the
// scene's further details, each compared with its text on the paper.
template <class T>
KeypadChain paperChain(const PaperRow& row, std::span<const PaperEntry<T>> further) {
  KeypadChain c;
  c.modeFlag = row.keypadMode;
  c.rewardRequest = row.autoFillReward;
  c.prompt = []() -> Text* { return T::instance.live() ? T::instance->detailInstruction.get() : nullptr; };
  c.promptAfter = [](size_t k) -> std::string {
    return T::instance.live() ? entry(T::instance->detailPrompts, int(k)) : std::string();
  };
  c.highlight = [](size_t k) { return T::instance.live() ? entry(T::instance->highlight, int(k)) : nullptr; };
  auto text = [](Ref<Text> T::*f) -> std::function<std::string()> {
    if (!f) return nullptr;
    return [f] { return T::instance.live() ? (T::instance.get()->*f)->text : std::string(); };
  };
  std::vector<PaperEntry<T>> entries = {{.enter = row.enterName,
                                         .autoFill = row.autoFillName,
                                         .paper = &T::customerName,
                                         .canvas = &T::customerNameCanvas,
                                         .tweens = "CusName"},
                                        {.enter = row.enterNumber,
                                         .autoFill = row.autoFillNumber,
                                         .paper = &T::accountNum,
                                         .canvas = &T::accountNumCanvas,
                                         .tweens = "AccNum"}};
  entries.insert(entries.end(), further.begin(), further.end());
  for (const PaperEntry<T>& e : entries) {
    Ref<Text> T::*canvas = e.canvas;
    c.fields.push_back({.enter = e.enter,
                        .autoFill = e.autoFill,
                        .expected = text(e.paper),
                        .autoFillText = text(e.autoFillFrom),
                        .tweenId = e.tweens,
                        .tweenObject = [canvas]() -> SceneObject* {
                          return T::instance.live() ? (T::instance.get()->*canvas)->gameObject() : nullptr;
                        }});
  }
  c.finalRemovesEnter = row.keypadEnterOff;
  c.finalAutoFillOn = row.keypadAutoFillOn;
  c.closing = [](KeyName&) { return T::instance.live() ? T::instance->detailsEntered() : Task(); };
  return c;
}

// The branches every counter-paper scene registers under its own names:
// the paper's press and its drop on the monitor, the keypad's mode, the
// stamp's drop and the hand-back.
template <class T>
class PaperBranches {
 public:
  PaperBranches(const PaperRow& row, std::span<const PaperEntry<T>> further = {})
      : paper_(row.paperRole, [](PressDragHandler&) { if (auto* s = T::instance.live()) s->paperPicked(); }),
        monitor_(row.monitorTag, [](AddDetails& z, SceneObject& item) { CounterPaper::paperDropped(z, item, live); }),
        keypad_(paperChain<T>(row, further)) {
    if (row.stampTag)
      stamp_.emplace(row.stampTag, [](AddDetails& z, SceneObject&) { if (auto* s = T::instance.live()) s->stamped(z); });
    if (row.handBackTag)
      handBack_.emplace(row.handBackTag,
                        [](AddDetails& z, SceneObject& item) { CounterPaper::handedBack(z, item, live); });
  }

 private:
  static CounterPaper* live() { return T::instance.live(); }
  SpriteRoleBranch paper_;
  DropTagBranch monitor_;
  KeypadModeRegistration keypad_;
  std::optional<DropTagBranch> stamp_, handBack_;
};

template <class T>
void CounterPaper::describe(TypeBuilder<T>& t) {
  const PaperRow& row = T::kPaper;
  t.template base<TaskShell>(&TaskShell::describe)
      .field(row.paper, &CounterPaper::paper)
      .field("customerNames", &CounterPaper::customerNames)
      .field(row.accountNumbers, &CounterPaper::accountNumbers)
      .field("customerName", &CounterPaper::customerName)
      .field("accountNum", &CounterPaper::accountNum)
      .field("customerNameCanvas", &CounterPaper::customerNameCanvas)
      .field("accountNumCanvas", &CounterPaper::accountNumCanvas)
      .field("monitor", &CounterPaper::monitor)
      .field("monitorGlow", &CounterPaper::monitorGlow)
      .field("monitorSprite", &CounterPaper::monitorSprite)
      .field("DetailCanvas", &CounterPaper::DetailCanvas)
      .field("detailInstruction", &CounterPaper::detailInstruction)
      .field(row.highlights, &CounterPaper::highlight)
      .field("detailPrompts", &CounterPaper::detailPrompts, Required)
      .field("verifyingText", &CounterPaper::verifyingText)
      .field("thankDisplay", &CounterPaper::thankDisplay)
      .field("tutorialEffect", &CounterPaper::tutorialEffect)
      .field(row.handBack, &CounterPaper::handBack)
      .field("handBackShine", &CounterPaper::handBackShine)
      .field(row.handBackPoint, &CounterPaper::handBackPoint)
      .op(row.firstStep, &CounterPaper::firstStep)
      .op("ChangeMonitorSprite", &CounterPaper::ChangeMonitorSprite);
  if (row.verifies) t.field("loading", &CounterPaper::loading);
  if (row.stamps)
    t.field("stamp", &CounterPaper::stamp)
        .field("stampPicture", &CounterPaper::stampPicture)
        .field("stampCollider", &CounterPaper::stampCollider)
        .field("stampTutorial", &CounterPaper::stampTutorial)
        .field("stamMark", &CounterPaper::stamMark);
}

}  // namespace bank
