// The cash deposit played as a person reading the screen: the slip onto the
// monitor, its five lines typed, the cash into the locker, the panel tapped
// and the dial turned to the numbers shown, the sub-total counted into the
// machine and what it shows handed back, the receipt printed and handed over
// with the money.
#include "app/PlaySteps.h"
#include "app/play/CashPlay.h"

namespace bank {

namespace {

bool cashDeposit(PlaySteps& p, Driver& d) {
  SceneObject* slip = d.find("DepositSlip");
  if (!slip) return p.fail("no slip on the counter");
  if (!p.waitFor([&] { return slip->localScale().x > 0.99f; }, 4, "the deposit slip")) return false;
  if (!d.drag("DepositSlip", "monitor")) return p.fail("cannot drag the slip");
  if (!p.waitFor([&] { return d.visible("DetailCanvas"); }, 3, "the detail canvas")) return false;
  d.advance(0.2);
  if (!p.firstEntry(d.text("DepositSlip/Name"))) return false;
  for (const char* line : {"DepositSlip/Account", "DepositSlip/SubTotal", "DepositSlip/Less", "DepositSlip/Amount"})
    if (!p.typeOnKeys(d.text(line)) || !p.pressEnter()) return false;

  if (!p.waitFor([&] { return d.visible("money"); }, 10, "the customer's cash")) return false;
  d.advance(0.3);
  if (!d.drag("money", "locker")) return p.fail("cannot drag the cash");
  if (!p.waitFor([&] { return d.visible("lockerAnim/Panel"); }, 3, "the cash locker")) return false;
  d.advance(0.3);
  if (!d.tap("lockerAnim/Panel")) return p.fail("cannot tap the locker's panel");
  if (!p.waitFor([&] { return d.visible("CashLocker/Combination"); }, 3, "the combination")) return false;
  d.advance(0.5);
  if (!cashplay::dialCombination(p, d)) return false;

  if (!p.waitFor([&] { return d.visible("MachineUI/hint/AmountTag"); }, 15, "the cash machine")) return false;
  d.advance(0.8);
  int subTotal = cashplay::amountIn(d.text("MachineUI/hint/AmountTag/Text"));
  if (subTotal <= 0) return p.fail("no sub-total by the machine");
  if (!cashplay::countInto(p, d, subTotal)) return false;
  if (!p.waitFor([&] { return d.visible("CashMachine/View/Remaining"); }, 3, "the change tray")) return false;
  int change = cashplay::amountIn(d.text("CashMachine/View/Body/Display/Text"));
  if (change <= 0) return p.fail("nothing to hand back");
  if (!cashplay::handBack(p, d, change)) return false;

  if (!p.waitFor([&] { return d.visible("CounterCanvas/generateSlipBtn"); }, 5, "the print button")) return false;
  d.advance(0.5);
  if (!d.tap("CounterCanvas/generateSlipBtn")) return p.fail("cannot press print");
  if (!p.waitFor([&] { return d.visible("slipPuttingPoint"); }, 3, "the printed slip")) return false;
  d.advance(0.3);
  if (!d.drag("cilentSlip", "slipPuttingPoint")) return p.fail("cannot hand over the slip");
  if (!p.waitFor([&] { return d.visible("remainingMoney"); }, 2, "the money to hand over")) return false;
  d.advance(0.3);
  if (!d.drag("remainingMoney", "slipPuttingPoint")) return p.fail("cannot hand over the money");
  return p.waitScene("LevelComplete", 5);
}

const TaskScenePlay play("CashDeposite", cashDeposit);

}  // namespace

}  // namespace bank
