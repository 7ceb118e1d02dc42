#pragma once
// What the two cash scenes add to the counter paper: the customer's cash put
// into the cash locker and dialled open (CashLockerView), then counted into
// the cash machine (MoneyManager), between the backgrounds of their views.
// BillPaymentManager and DepositManager differ in the steps around these.
#include <vector>

#include "interaction/CounterPaper.h"
#include "interaction/LoadData.h"

namespace bank {

class CashLockerView;

class CashCounter : public CounterPaper {
 public:
  using CounterPaper::CounterPaper;

  Sprite lockerBg, lockerCounterBg, defaultBg, cashMachineBg;
  Obj background;
  Obj monitorIdle;  // what the monitor says before the paper comes
  std::vector<Obj> counterUI, lockerUI;
  Obj money, locker, lockerAnim, lockerHandle;
  Obj cashMachine, cashMachineBody;  // the body carries "OpenMachine" and "CloseMachine"
  Obj hint, hintPanel;
  Obj character, uninteractedElement;

  // The steps the interaction layer runs.
  void cashOffered();  // the verifying or processing is over
  void cashPicked();
  void cashDropped(AddDetails& zone, SceneObject& cash);
  void lockerButtonPressed(PressDragHandler& button);
  // The opened locker's clip event: its effect stops, the cash machine comes.
  void lockerOpened(LoadData& handler);
  Task closeCashMachine(double firstWait);

  void CloseLockerUI();

  template <class T>
  static void describe(TypeBuilder<T>& t);
  static void checkData(const CashCounter& c, DataCheck& d);

 protected:
  virtual SceneObject* cashHint() const = 0;
  void setBackground(const Sprite& s);
  // The combination view comes up, and goes again once the locker is open.
  void showCombination();
  virtual void combinationClosed() {}
  // The cash is in the locker's zone.
  virtual void cashInLocker(AddDetails& zone) = 0;
  // The locker button's press, for the scene's own closing sequence.
  virtual void openLocker(CashLockerView& m) = 0;
  // The cash machine: the scene's way to it from the opened locker, its
  // coming up, and before it closes.
  virtual void toCashMachine(LoadData& handler) = 0;
  void openCashMachine();
  virtual void cashMachineClosing() {}
};

// The branches both cash scenes register under their own names, besides
// those of every counter-paper scene.
template <class T>
class CashBranches {
 public:
  CashBranches(const PaperRow& row, std::span<const PaperEntry<T>> further)
      : paper_(row, further),
        cash_(row.cashRole, [](PressDragHandler&) { if (auto* s = T::instance.live()) s->cashPicked(); }),
        cashDrop_(row.cashTag,
                  [](AddDetails& z, SceneObject& item) { if (auto* s = T::instance.live()) s->cashDropped(z, item); }),
        lockerButton_(row.lockerButtonRole,
                      [](PressDragHandler& h) { if (auto* s = T::instance.live()) s->lockerButtonPressed(h); }),
        lockerOpened_(row.lockerOpened, [](LoadData& h) { if (auto* s = T::instance.live()) s->lockerOpened(h); }) {}

 private:
  PaperBranches<T> paper_;
  SpriteRoleBranch cash_;
  DropTagBranch cashDrop_;
  SpriteRoleBranch lockerButton_;
  LoadDataHandler lockerOpened_;
};

template <class T>
void CashCounter::describe(TypeBuilder<T>& t) {
  CounterPaper::describe(t);
  t.field("lockerBg", &CashCounter::lockerBg)
      .field("lockerCounterBg", &CashCounter::lockerCounterBg)
      .field("defaultBg", &CashCounter::defaultBg)
      .field("cashMachineBg", &CashCounter::cashMachineBg)
      .field("background", &CashCounter::background)
      .field("monitorIdle", &CashCounter::monitorIdle)
      .field("counterUI", &CashCounter::counterUI)
      .field("lockerUI", &CashCounter::lockerUI)
      .field("money", &CashCounter::money)
      .field("locker", &CashCounter::locker)
      .field("lockerAnim", &CashCounter::lockerAnim)
      .field("lockerHandle", &CashCounter::lockerHandle)
      .field("cashMachine", &CashCounter::cashMachine)
      .field("cashMachineBody", &CashCounter::cashMachineBody)
      .field("hint", &CashCounter::hint)
      .field("hintPanel", &CashCounter::hintPanel)
      .field("character", &CashCounter::character)
      .field("uninteractedElement", &CashCounter::uninteractedElement)
      .op("CloseLockerUI", &CashCounter::CloseLockerUI);
}

}  // namespace bank
