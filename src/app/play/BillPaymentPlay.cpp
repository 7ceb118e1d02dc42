// The bill payment played as a person reading the screen: the bill onto the
// monitor, its three lines typed, the cash into the locker and the dial
// turned to the numbers shown, the bill amount counted into the machine,
// the stamp, the copy back to the customer.
#include "app/PlaySteps.h"
#include "app/play/CashPlay.h"
#include "engine/Physics.h"

namespace bank {

namespace {

bool billPayment(PlaySteps& p, Driver& d) {
  SceneObject* bill = d.find("Bill");
  if (!bill) return p.fail("no bill on the counter");
  if (!p.waitFor([&] { return bill->localScale().x > 0.99f; }, 4, "the bill")) return false;
  if (!d.drag("Bill", "monitor")) return p.fail("cannot drag the bill");
  if (!p.waitFor([&] { return d.visible("DetailCanvas"); }, 3, "the detail canvas")) return false;
  d.advance(0.2);
  if (!p.firstEntry(d.text("Bill/Name"))) return false;
  for (const char* line : {"Bill/Account", "Bill/Amount"})
    if (!p.typeOnKeys(d.text(line)) || !p.pressEnter()) return false;

  if (!p.waitFor([&] { return d.visible("money"); }, 10, "the customer's cash")) return false;
  d.advance(0.3);
  if (!d.drag("money", "locker")) return p.fail("cannot drag the cash");
  if (!p.waitFor([&] { return d.visible("CashLocker/Combination"); }, 3, "the cash locker")) return false;
  d.advance(0.5);
  if (!cashplay::dialCombination(p, d)) return false;

  if (!p.waitFor([&] { return d.visible("MachineUI/hint/AmountTag"); }, 8, "the cash machine")) return false;
  d.advance(0.6);
  int amount = cashplay::amountIn(d.text("MachineUI/hint/AmountTag/Text"));
  if (amount <= 0) return p.fail("no bill amount by the machine");
  if (!cashplay::countInto(p, d, amount)) return false;

  SceneObject* stamp = d.find("stamp");
  if (!p.waitFor([&] { return d.visible("stamp") && stamp->get<Collider2D>()->enabled(); }, 5, "the stamp")) return false;
  d.advance(0.3);
  if (!d.drag("stamp", "stampCollider")) return p.fail("cannot drag the stamp");
  if (!p.waitFor([&] { return d.visible("BillPuttingPoint"); }, 3, "the hand-back tray")) return false;
  d.advance(0.3);
  if (!d.drag("cilentBill", "BillPuttingPoint")) return p.fail("cannot hand back the bill");
  return p.waitScene("LevelComplete", 5);
}

const TaskScenePlay play("BillPayment", billPayment);

}  // namespace

}  // namespace bank
