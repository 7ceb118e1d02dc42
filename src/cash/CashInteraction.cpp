// The one role flag both cash scenes share: a note of the cash machine. The
// live controller tells the scenes apart.
#include "cash/BillPaymentManager.h"
#include "cash/DepositManager.h"
#include "engine/Switches.h"
#include "flow/SoundManager.h"
#include "interaction/PressDragHandler.h"

namespace bank {

namespace {

const SpriteRoleBranch cashNote("isCash", [](PressDragHandler&) {
  // The bill payment's instance may still point at a controller long gone,
  // and the other way round: only a live one counts.
  if (auto* d = DepositManager::instance.live()) show(d->tutorial.machine, false);
  else if (auto* b = BillPaymentManager::instance.live()) show(b->tutorial.machine, false);
  if (auto* snd = sound()) snd->PlayDragSound();
});

}  // namespace

}  // namespace bank
