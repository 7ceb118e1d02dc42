/*
 * Swaps the loan's two customer objects during the walk: TurnRight hides character and sets
 * rCharacter walking, Sitting hides rCharacter, and CharacterAppear shows character again. Without
 * a live FormManager the handlers do nothing.
 */
#include "forms/MRAnimationManager.h"

#include "engine/Animation.h"
#include "forms/FormManager.h"

namespace bank {

namespace {
FormManager* loan() { return FormManager::instance.live(); }
}  // namespace

void MRAnimationManager::start() {
  ResetPos = {0.22f, -10.28f, 0};
  ResetRot = {0, 0, 0};
  ResetScale = {2.3f, 2.3f, 1.3f};
}

void MRAnimationManager::TurnRight() {
  FormManager* f = loan();
  if (!f) return;
  if (f->character) f->character->setActive(false);
  if (f->rCharacter) {
    f->rCharacter->setActive(true);
    if (auto* a = f->rCharacter->get<Animator>()) a->setBool("RightWalking", true);
  }
  // Moved while hidden, so the jump is not seen and CharacterAppear shows it already in place. The
  // pose comes from start(), which must have run before.
  if (f->character) {
    f->character->setLocalPosition(ResetPos);
    f->character->setLocalEuler(ResetRot);
    f->character->setLocalScale(ResetScale);
  }
}

void MRAnimationManager::Sitting() {
  if (FormManager* f = loan(); f && f->rCharacter) f->rCharacter->setActive(false);
}

void MRAnimationManager::SittingAtm() { Sitting(); }

void MRAnimationManager::CharacterAppear() {
  if (FormManager* f = loan(); f && f->character) f->character->setActive(true);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(MRAnimationManager) {
  t.op("TurnRight", &MRAnimationManager::TurnRight)
      .op("Sitting", &MRAnimationManager::Sitting)
      .op("SittingAtm", &MRAnimationManager::SittingAtm)
      .op("CharacterAppear", &MRAnimationManager::CharacterAppear);
}
