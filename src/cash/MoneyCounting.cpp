/*
 * Turns a note entering the zone into a change of the machine's total. The tag gives the value,
 * MoneyManager judges whether the note goes too far, and an accepted one is hidden, booked in
 * addCash, displayed and followed by a completion check. Counting zones add; the remaining-cash
 * zone subtracts and keeps the deposit's controller informed.
 */
#include "cash/MoneyCounting.h"

#include <array>

#include "cash/DepositManager.h"
#include "cash/MoneyManager.h"
#include "flow/SoundManager.h"

namespace bank {

namespace {
struct Denomination {
  const char* tag;
  int value;
};
// The order matters beyond the lookup: positions index DepositManager::RemainingRupees.
constexpr std::array<Denomination, 6> kDenominations = {{{.tag = "500D", .value = 500},
                                                         {.tag = "100D", .value = 100},
                                                         {.tag = "20D", .value = 20},
                                                         {.tag = "10D", .value = 10},
                                                         {.tag = "5S", .value = 5},
                                                         {.tag = "1S", .value = 1}}};

void clink() {
  if (auto* snd = sound()) snd->colliderSoundClip();
}
}  // namespace

int MoneyCounting::positionOf(const std::string& tag) {
  for (size_t k = 0; k < kDenominations.size(); ++k)
    if (tag == kDenominations[k].tag) return int(k);
  return -1;
}

int MoneyCounting::valueOf(const std::string& tag) {
  int k = positionOf(tag);
  return k < 0 ? 0 : kDenominations[size_t(k)].value;
}

void MoneyCounting::take(SceneObject& note) {
  if (collisionParticle) {
    collisionParticle->moveTo(gameObject()->position());
    collisionParticle->play();
  }
  // The note is only deactivated, which lets a CashTray that lists it bring it back.
  note.setActive(false);
}

void MoneyCounting::onTriggerEnter(SceneObject& other) {
  MoneyManager* m = MoneyManager::instanse.live();
  if (!m) return;
  const int value = valueOf(other.tag);
  if (!isremaining) {
    if (other.tag != TargetedNum) return;
    // Asked before anything changes, so a refused note stays active. With 500 wanted and 480
    // counted, a "20D" is taken and a "100D" refused.
    if (m->refuses(value, false)) {
      m->refuseNote();
      return;
    }
    clink();
    if (value > 0) {
      take(other);
      m->addCash += value;
    } else {
      other.setActive(false);
    }
    m->ShowAddCash();
    m->AddCashCompleted();
    return;
  }
  DepositManager* deposit = DepositManager::instance.live();
  if (deposit) deposit->noteHandedBack();
  // With 5 left to hand back, a "10D" is refused and a "5S" brings the total to 0.
  if (value > 0 && m->refuses(value, true)) {
    m->refuseNote();
    return;
  }
  if (value > 0) {
    m->addCash -= value;
    // A value above 0 means a known tag, so the position is never -1 here.
    if (deposit) deposit->showHandedBackNote(positionOf(other.tag));
    take(other);
  } else {
    other.setActive(false);
  }
  clink();
  m->ShowAddCash();
  m->DeductCashCompleted();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(MoneyCounting) {
  t.field("TargetedNum", &MoneyCounting::TargetedNum)
      .field("isremaining", &MoneyCounting::isremaining)
      .field("collisionParticle", &MoneyCounting::collisionParticle, Optional);
}
