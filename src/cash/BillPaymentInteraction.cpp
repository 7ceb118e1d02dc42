// The bill payment's branches in the interaction layer: those of both cash
// scenes under its names, the approved bill's press, the locker button's
// release, and its two animation events of its own.
#include "cash/BillPaymentManager.h"
#include "cash/CashLockerView.h"
#include "engine/Switches.h"
#include "interaction/LoadData.h"

namespace bank {

namespace {

using M = BillPaymentManager;

// The details after the name and the account number.
constexpr PaperEntry<M> kEntries[] = {
    {.enter = "EnterBillAmount",
     .autoFill = "AutoFillAmountBill",
     .paper = &M::billAmount,
     .canvas = &M::billAmountCan,
     .tweens = "BillAmt"},
};
const CashBranches<M> branches(M::kPaper, kEntries);

// ---- role flags ----

const SpriteRoleBranch approveBill("isApproveBill", [](PressDragHandler&) {
  if (auto* s = M::instance.live()) s->approved();
});

// Let go, the locker button's picture loses its highlight.
const SpriteRoleBranch lockerBtnReleased("isLockerBtn", nullptr, [](PressDragHandler&) {
  if (auto* m = CashLockerView::instance.live(); m && M::instance.live()) setOutline(m->lockerBtnDisplay, false);
});

// ---- animation events ----

const LoadDataHandler showUserBillSucceed("ShowUserBillSucceed", [](LoadData&) {
  if (auto* s = M::instance.live()) s->billVerified();
});

const LoadDataHandler activeBill("ActiveBill", [](LoadData&) {
  if (auto* s = M::instance.live()) s->ActiveCilentBill();
});

}  // namespace

}  // namespace bank
