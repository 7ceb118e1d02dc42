// The balance inquiry's branches in the interaction layer: those of every
// counter-paper scene under its names, the goodbye at the receipt's press,
// and its two animation events.
#include "counter/BalanceInquiryManager.h"
#include "engine/Switches.h"
#include "interaction/LoadData.h"

namespace bank {

namespace {

using M = BalanceInquiryManager;

const PaperBranches<M> branches(M::kPaper);

const SpriteRoleBranch secondRecipt("isSecondRecipt", [](PressDragHandler&) {
  if (auto* s = M::instance.live()) s->goodbye();
});

const LoadDataHandler showUserBalance("ShowUserBalance", [](LoadData&) {
  auto* s = M::instance.live();
  if (!s) return;
  show(s->verifyingText->gameObject(), false);
  show(s->loading, false);
  s->ShowBalance();
});

const LoadDataHandler activeRecipt("ActiveRecipt", [](LoadData&) {
  if (auto* s = M::instance.live()) s->ActiveUserRecipt();
});

}  // namespace

}  // namespace bank
