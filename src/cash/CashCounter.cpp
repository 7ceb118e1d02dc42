/*
 * Runs the steps both cash scenes have in common: offering the cash, dialling the locker open, and
 * bringing the cash machine up and away again. Control alternates between this class and the
 * scene: a shared step does its part, then calls a virtual such as cashInLocker, openLocker or
 * toCashMachine for what differs. Backgrounds, the pause button and the monitor are switched along
 * the way, so each view depends on the one before it having been closed by its own step.
 */
#include "cash/CashCounter.h"

#include "ads/AdsManager.h"
#include "cash/CashLockerView.h"
#include "cash/MoneyManager.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "interaction/LoadData.h"

namespace bank {

void CashCounter::setBackground(const Sprite& s) { setSprite(background, s); }

// ---- the cash locker ----

void CashCounter::cashOffered() {
  show(cashHint(), true);
  if (auto* snd = sound()) snd->PlayItemOpenSound();
  show(money, true);
  // The locker starts to take drops together with the cash appearing.
  setCollider(locker, true);
}

void CashCounter::cashPicked() {
  show(cashHint(), false);
  if (auto* snd = sound()) snd->PlayDragSound();
}

// The note of cash is cleared away here for both scenes; what the locker does next is left to
// cashInLocker.
void CashCounter::cashDropped(AddDetails& zone, SceneObject& cash) {
  zone.playEffectAt(locker.get());
  setOutline(&cash, false);
  cash.setActive(false);
  cashInLocker(zone);
}

void CashCounter::showCombination() {
  showAll(lockerUI, true);
  for (auto& o : lockerUI) tweenPlay(o.get(), "OpenCombination");
  setBackground(lockerCounterBg);
  // No pausing while the combination is dialled.
  offerPause(false);
}

// Without a live combination view the press does nothing. The collider goes off first, so a second
// press cannot start the closing sequence again.
void CashCounter::lockerButtonPressed(PressDragHandler& button) {
  auto* m = CashLockerView::instance.live();
  if (!m) return;
  setCollider(m->lockerBtn, false);
  button.playClickAt(m->lockerBtn.get());
  if (auto* snd = sound()) snd->ButtonSoundClip();
  openLocker(*m);
}

// Called by CashLockerView a second after the button press. The monitor hidden here stays away
// until closeCashMachine shows it again.
void CashCounter::CloseLockerUI() {
  showAll(lockerUI, false);
  combinationClosed();
  show(monitor, false);
  setBackground(lockerBg);
  show(lockerAnim, true);
  if (auto* snd = sound()) snd->PlayLockerOpeningSound();
}

// ---- the cash machine ----

void CashCounter::lockerOpened(LoadData& handler) {
  if (handler.particleOnLoad) handler.particleOnLoad->stop();
  toCashMachine(handler);
}

void CashCounter::openCashMachine() {
  setBackground(cashMachineBg);
  show(lockerAnim, false);
  show(cashMachine, true);
  // Needed although showCombination did the same: combinationClosed may have offered the pause
  // again in between, as the bill payment does.
  offerPause(false);
  tweenPlay(cashMachineBody.get(), "OpenMachine");
}

// Back at the counter, with the pause button and the banner.
Task CashCounter::closeCashMachine(double firstWait) {
  co_await wait(firstWait);
  // The scene's hook runs while the machine is still up, before its closing tween.
  cashMachineClosing();
  tweenPlay(cashMachineBody.get(), "CloseMachine");
  show(hint, false);
  show(hintPanel, false);
  // Gives "CloseMachine" a second to play before the counter's view replaces the machine's.
  co_await wait(1);
  offerPause(true);
  show(character, true);
  if (auto* a = ads()) a->ShowBanner();
  show(loading, false);
  show(uninteractedElement, true);
  setBackground(defaultBg);
  // The machine is hidden through MoneyManager's own reference, so this step is skipped when none
  // is live.
  if (auto* m = MoneyManager::instanse.live()) show(m->cashMachine, false);
  show(monitor, true);
}

// The cash goes into the locker by its tag, the combination view shows the
// dial, its button is the scene's, and the opened locker leads to the cash
// machine.
void CashCounter::checkData(const CashCounter& c, DataCheck& d) {
  CounterPaper::checkData(c, d);
  const PaperRow& row = c.paperRow();
  checkRole(d, "money", c.money.get(), row.cashRole, "the customer's cash is picked up");
  d.carries("money", c.money.get(), row.cashTag, "the locker takes the cash by it");
  if (const MoneyManager* mm = d.inScene<MoneyManager>()) {
    // The row's keypad mode picks the flag to test: "isBill" asks for isBill, any other mode for
    // isDeposit.
    bool bill = std::string_view(row.keypadMode) == "isBill";
    if (!(bill ? mm->isBill : mm->isDeposit))
      d.fail("cashMachine", "the cash machine '" + mm->gameObject()->path() + "' must have " + row.keypadMode +
                                " on: it counts for this scene");
  }
  if (const CashLockerView* m = d.inScene<CashLockerView>()) {
    d.includes("lockerUI", c.lockerUI, m->Counter.get(), "the combination view shows the dial");
    checkRole(d, "lockerUI", m->lockerBtn.get(), row.lockerButtonRole, "the locker button opens this scene's locker");
  }
  // Checked with the same flags that CashLockerView sets on the handle, so the test follows what
  // happens in play.
  d.raisesWith("lockerHandle", c.lockerHandle.get(), kLockerUnlocked, row.lockerOpened,
               "the opened locker leads to the cash machine");
}

}  // namespace bank
