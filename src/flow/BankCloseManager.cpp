/*
 * Plays the closing scene as one coroutine: start hands closeTheBank to the engine, and each
 * co_await holds back the next step, with waits of 1.5 + 0.5 + 1 + 3.5 + 2 = 8.5 in all before the
 * menu loads.
 */
#include "flow/BankCloseManager.h"

#include "ads/AdsManager.h"
#include "engine/Effects.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"

namespace bank {

void BankCloseManager::awake() {
  instance = this;
  if (auto* a = ads()) a->HideBanner();
}

void BankCloseManager::start() { startSequence(closeTheBank()); }

Task BankCloseManager::closeTheBank() {
  if (auto* snd = sound()) snd->BankCloseSoundClip();
  co_await wait(1.5);

  tweenPlay(sunAndMoon.get(), "Sun");
  co_await wait(0.5);

  // Sky and sunAndMoon must be set, as this sequence dereferences them; barrier and cashVan may be
  // empty, because tweenPlay accepts a null object.
  Sky->sprite = NightSky;
  co_await wait(1.0);

  // One object plays both parts, so its picture changes before the Moon tween starts.
  if (auto* r = sunAndMoon->get<SpriteRenderer>()) r->sprite = Moon;
  tweenPlay(sunAndMoon.get(), "Moon");
  tweenPlay(barrier.get(), "CloseBarrier");
  tweenPlay(cashVan.get(), "Cashvan");
  co_await wait(3.5);

  if (!transition.empty()) playTransition(transition[0]);
  co_await wait(2.0);

  if (auto* a = ads()) a->FirebaseLogEvent("BankCloseScene_StartFunction");
  loadScene(scenes::MainMenu);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(BankCloseManager) {
  t.field("BankCloseUI", &BankCloseManager::BankCloseUI)
      .field("sunAndMoon", &BankCloseManager::sunAndMoon)
      .field("cashVan", &BankCloseManager::cashVan)
      .field("barrier", &BankCloseManager::barrier)
      .field("Sky", &BankCloseManager::Sky)
      .field("Moon", &BankCloseManager::Moon)
      .field("NightSky", &BankCloseManager::NightSky)
      .field("transition", &BankCloseManager::transition);
}
