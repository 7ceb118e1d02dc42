/*
 * Draws the combination, shows it above the dial and, after the locker button's press, returns
 * control to the scene's controller. The constructor builds the table of marks, start picks three
 * of them by index, and checkData makes sure the dial can reach whatever may be picked. The bill
 * payment and the deposit each have their own closing sequence, alike except for the controller
 * they call.
 */
#include "cash/CashLockerView.h"

#include "cash/BillPaymentManager.h"
#include "cash/DepositManager.h"
#include "engine/Animation.h"
#include "engine/DataCheck.h"
#include "engine/Physics.h"
#include "engine/Switches.h"
#include "engine/Tween.h"

namespace bank {

// Marks are ten times their index, so index 7 is "70".
CashLockerView::CashLockerView() {
  for (int k = 0; k < 10; ++k) targetedCombination.push_back(std::to_string(k * 10));
  lockerCombination.assign(4, "");
}

int CashLockerView::GenerateText(int minValue, int maxValue) {
  // A range that holds nothing but the previous number has no other to
  // give; drawing again would never end.
  if (minValue >= maxValue) {
    previousNumber = minValue;
    return minValue;
  }
  // The upper bound of range is exclusive, hence maxValue + 1. Only the draw just before is
  // excluded: draws of 3, 3, 5, 3 give 3, 5, 3, so a number may return after another one.
  int n;
  do n = engine().random().range(minValue, maxValue + 1);
  while (n == previousNumber);
  previousNumber = n;
  return n;
}

Text* CashLockerView::displayText(int k) const {
  return textOf(entry(canvasCombination, k));
}

void CashLockerView::start() {
  instance = this;
  // previousNumber takes part in the first draw too: while it is still 0, the first number cannot
  // be "0" and comes from "10" to "70".
  combination_1 = GenerateText(0, kLastDrawn);
  combination_2 = GenerateText(0, kLastDrawn);
  combination_3 = GenerateText(0, kLastDrawn);
  const int picks[3] = {combination_1, combination_2, combination_3};
  for (int k = 0; k < 3; ++k) {
    lockerCombination[size_t(k)] = targetedCombination[size_t(picks[k])];
    // A missing display is skipped, but its number still belongs to the combination.
    if (Text* t = displayText(k)) t->text = lockerCombination[size_t(k)];
  }
  // Only the first display turns green; the others keep the colour the scene gave them.
  if (Text* t = displayText(0)) t->color = {0, 1, 0, 1};
}

// Stops everything that invited the press: the button takes its pressed picture, loses its
// highlight, and its "LockerBtn" tween is paused.
void CashLockerView::pressButton() {
  if (auto* s = lockerBtnDisplay->get<SpriteRenderer>()) s->sprite = lockerBtnOnPress;
  if (auto* ol = lockerBtnDisplay->get<Outline>()) ol->setEnabled(false);
  tweenPause(lockerBtnDisplay.get(), "LockerBtn");
}

void CashLockerView::OpenLockerBill() {
  pressButton();
  startSequence(CloseLockerUIBill());
}

void CashLockerView::OpenLockerDeposit() {
  pressButton();
  startSequence(CloseLockerUIDeposit());
}

namespace {
// A missing handle or animator is tolerated and leaves the flags unset.
void unlockHandle(SceneObject* handle) {
  if (!handle) return;
  if (auto* a = handle->get<Animator>())
    for (auto& [flag, on] : kLockerUnlocked) a->setBool(flag, on);
}
}  // namespace

Task CashLockerView::CloseLockerUIBill() {
  co_await wait(1);
  // The controller is looked up after the wait, since it may have gone during that second; the
  // sequence then ends without touching anything.
  if (!BillPaymentManager::instance) co_return;
  BillPaymentManager& s = *BillPaymentManager::instance;
  // CloseLockerUI brings up the locker's animation before the handle gets its unlocked flags.
  s.CloseLockerUI();
  unlockHandle(s.lockerHandle.get());
}

Task CashLockerView::CloseLockerUIDeposit() {
  co_await wait(1);
  // The same check after the wait as for the bill, here on the deposit's controller.
  if (!DepositManager::instance) co_return;
  DepositManager& s = *DepositManager::instance;
  s.CloseLockerUI();
  unlockHandle(s.lockerHandle.get());
}

// Every number the combination may be drawn is a mark the dial's pointer
// can reach: one of its marks carries it, shown, its zone on.
void CashLockerView::checkData(const CashLockerView& m, DataCheck& d) {
  // Stops at kLastDrawn, so the marks "80" and "90", which are never drawn, may be missing from
  // the dial.
  for (int k = 0; k <= kLastDrawn; ++k) {
    const std::string& number = m.targetedCombination[size_t(k)];
    bool reached = false;
    for (auto& mark : m.lockerNumber) {
      auto* zone = mark ? mark->get<Collider2D>() : nullptr;
      // One usable mark is enough for a number; empty slots and marks without a collider simply do
      // not count.
      reached = reached || (zone && mark->tag == number && mark->activeSelf() && zone->enabled());
    }
    if (!reached)
      d.fail("lockerNumber", "no mark of the dial, shown and with its zone on, carries the tag \"" + number +
                                 "\": a combination with " + number + " could never be dialled");
  }
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("Lockermanager", "CashLockerView");

// Both particle effects are optional in the scene data. The table of marks is not a field, so it
// comes from the constructor alone.
BANK_COMPONENT(CashLockerView) {
  t.check(&CashLockerView::checkData)
      .field("previousNumber", &CashLockerView::previousNumber)
      .field("lockerNumber", &CashLockerView::lockerNumber)
      .field("canvasCombination", &CashLockerView::canvasCombination)
      .field("currentNumber", &CashLockerView::currentNumber)
      .field("lockerPointer", &CashLockerView::lockerPointer)
      .field("lockerBtn", &CashLockerView::lockerBtn)
      .field("lockerBtnDisplay", &CashLockerView::lockerBtnDisplay)
      .field("Counter", &CashLockerView::Counter)
      .field("lockerBtnOnPress", &CashLockerView::lockerBtnOnPress)
      .field("collisionParticle", &CashLockerView::collisionParticle, Optional)
      .field("numberParticle", &CashLockerView::numberParticle, Optional)
      .op("OpenLockerBill", &CashLockerView::OpenLockerBill)
      .op("OpenLockerDeposit", &CashLockerView::OpenLockerDeposit);
}
