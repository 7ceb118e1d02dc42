// The cash deposit's branches in the interaction layer: those of both cash
// scenes under its names, the locker's tap point, the printed slip and the
// money handed over, and its two animation events of its own.
#include "cash/DepositManager.h"
#include "engine/Switches.h"
#include "flow/SoundManager.h"
#include "interaction/LoadData.h"

namespace bank {

namespace {

using M = DepositManager;

// The details after the name and the account number.
constexpr PaperEntry<M> kEntries[] = {
    {.enter = "EnterSubTotalAmount",
     .autoFill = "AutoFillSubTotalSlip",
     .paper = &M::depositSubTotalAmount,
     .canvas = &M::depositSubTotalAmountCan,
     .tweens = "SubTotal"},
    // The less amount's auto-fill copies the canvas's copy of it.
    {.enter = "EnterSlipLessAmount",
     .autoFill = "AutoFillLessAmountSlip",
     .paper = &M::depositLessAmount,
     .canvas = &M::depositLessAmountCan,
     .tweens = "LessAmt",
     .autoFillFrom = &M::depositLessAmountCan},
    {.enter = "EnterSlipAmount",
     .autoFill = "AutoFillAmountSlip",
     .paper = &M::depositAmount,
     .canvas = &M::depositAmountCan,
     .tweens = "Amount"},
};
const CashBranches<M> branches(M::kPaper, kEntries);

// ---- role flags ----

const SpriteRoleBranch lockerPassword("lockerPassword", [](PressDragHandler& h) {
  auto* s = M::instance.live();
  if (!s) return;
  setCollider(h.gameObject(), false);
  if (auto* snd = sound()) snd->ButtonSoundClip();
  h.playClick();
  show(s->tutorial.lockerTap, false);
  h.startSequence(s->OpenLockerUI());
});

// ---- drop zones ----

const DropTagBranch slipTag("DepositSlip", [](AddDetails& zone, SceneObject& item) {
  if (auto* s = M::instance.live()) s->slipHandedOver(zone, item);
});

const DropTagBranch deliverMoneyTag("DeliverMoney", [](AddDetails& zone, SceneObject& item) {
  if (auto* s = M::instance.live()) s->moneyHandedOver(zone, item);
});

// ---- animation events ----

const LoadDataHandler processDepositAmount("ProcessDepositAmount", [](LoadData&) {
  if (auto* s = M::instance.live()) s->cashOffered();
});

const LoadDataHandler playParticleGenerateSlip("PlayParticleGenerateSlip", [](LoadData& h) {
  auto* s = M::instance.live();
  if (!s || !h.particleOnLoad) return;
  h.particleOnLoad->moveTo(s->handBack->position());
  h.particleOnLoad->play();
});

}  // namespace

}  // namespace bank
