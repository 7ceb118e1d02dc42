/*
 * Checks the locker combination as the dial's marks pass through the pointer's trigger. arm sets
 * the first target after a wait, onTriggerEnter compares each mark's tag with it, and
 * SetNextCombination moves on to the next of three. The third match stops the dial and enables the
 * locker button. The combination, marks and readouts belong to CashLockerView; this component
 * keeps just the progress.
 */
#include "cash/DialPointer.h"

#include <algorithm>

#include "cash/CashLockerView.h"
#include "cash/DialTurner.h"
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"

namespace bank {

namespace {
constexpr Color kAwaited{0, 1, 0, 1};
constexpr Color kReached{1, 1, 1, 1};

CashLockerView* locker() { return CashLockerView::instance.live(); }

void colour(CashLockerView& m, int k, Color c) {
  if (Text* t = m.displayText(k)) t->color = c;
}
}  // namespace

void DialPointer::start() { startSequence(arm()); }

Task DialPointer::arm() {
  co_await wait(2);
  if (auto* m = locker()) TargetedNum = m->lockerCombination[0];
}

void DialPointer::onTriggerEnter(SceneObject& other) {
  CashLockerView* m = locker();
  if (!m) return;
  // Only the dial's marks count; a paper or a note dragged across the
  // counter passes the hidden pointer too.
  bool mark = std::any_of(m->lockerNumber.begin(), m->lockerNumber.end(),
                          [&](const Obj& o) { return o.get() == &other; });
  if (!mark) return;
  setText(m->currentNumber.get(), other.tag);
  if (other.tag != TargetedNum) return;

  if (m->collisionParticle) {
    m->collisionParticle->moveTo(m->lockerPointer->position());
    m->collisionParticle->play();
  }
  if (m->numberParticle) m->numberParticle->play();
  // i is also a scene field, so its range is checked before it serves as an index.
  if (i >= 0 && i <= 2) {
    if (auto* a = entry(m->canvasCombination, i)->getInChildren<Animator>()) a->setEnabled(true);
    if (auto* snd = sound()) snd->PlayVerificationSound();
  }
  // Has to run before SetNextCombination, which sets i back to 0 after the third number.
  if (i == 2) {
    colour(*m, 2, kReached);
    tweenPlay(m->lockerBtnDisplay.get(), "LockerBtn");
    if (auto* dial = m->Counter->get<DialTurner>()) dial->setEnabled(false);
    if (auto* ol = m->lockerBtnDisplay->get<Outline>()) ol->setEnabled(true);
    if (auto* c = m->lockerBtn->get<Collider2D>()) c->setEnabled(true);
  }
  SetNextCombination();
}

void DialPointer::SetNextCombination() {
  CashLockerView* m = locker();
  if (!m) return;
  // reached keeps the old count and i the new one: going from 0 to 1, text 1 turns green as
  // awaited and text 0 turns white.
  int reached = i++;
  if (reached == 0 || reached == 1) {
    TargetedNum = m->lockerCombination[size_t(i)];
    colour(*m, i, kAwaited);
    colour(*m, reached, kReached);
  } else if (reached == 2) {
    i = 0;
    // TargetedNum still holds the third number, so with these colliders on another pass would
    // count as a match again.
    for (auto& zone : m->lockerNumber)
      if (auto* c = zone ? zone->get<Collider2D>() : nullptr) c->setEnabled(false);
  }
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("LockerCombinationDetecter", "DialPointer");

BANK_COMPONENT(DialPointer) {
  t.field("TargetedNum", &DialPointer::TargetedNum).field("i", &DialPointer::i);
}
