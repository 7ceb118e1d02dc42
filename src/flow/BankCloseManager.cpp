#include "flow/BankCloseManager.h"

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"
#include "platform/Effects.h"
#include "platform/Tween.h"

namespace bank {

void BankCloseManager::awake() {
  instance = this;
  if (auto* a = ads()) a->HideBanner();
}

void BankCloseManager::start() { startSequence(closeTheBank()); }

Task BankCloseManager::closeTheBank() {
  SceneObject* sunAndMoon = BankCloseUI->child(1);
  SceneObject* cashVan = BankCloseUI->child(2);
  SceneObject* barrier = BankCloseUI->child(3);

  if (auto* snd = sound()) snd->BankCloseSoundClip();
  co_await wait(1.5);

  tweenPlay(sunAndMoon, "Sun");
  co_await wait(0.5);

  Sky->sprite = NightSky;
  co_await wait(1.0);

  if (auto* r = sunAndMoon->get<SpriteRenderer>()) r->sprite = Moon;
  tweenPlay(sunAndMoon, "Moon");
  tweenPlay(barrier, "CloseBarrier");
  tweenPlay(cashVan, "Cashvan");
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
      .field("Sky", &BankCloseManager::Sky)
      .field("Moon", &BankCloseManager::Moon)
      .field("NightSky", &BankCloseManager::NightSky)
      .field("transition", &BankCloseManager::transition);
}
