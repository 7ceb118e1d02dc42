// The one role flag both cash scenes share: a note of the cash machine. The
// live controller tells the scenes apart.
#include "cash/BillPaymentManager.h"
#include "flow/SoundManager.h"
#include "interaction/spriteClickManager.h"

namespace bank {

namespace {

const SpriteRoleBranch cashNote("isCash", [](spriteClickManager&) {
  if (BillPaymentManager::instance) BillPaymentManager::instance->showHint(3, false);
  if (SoundManager::instance) SoundManager::instance->PlayDragSound();
});

}  // namespace

}  // namespace bank
