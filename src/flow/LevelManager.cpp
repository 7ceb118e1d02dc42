#include "flow/LevelManager.h"

#include <string>

#include "ads/AdsManager.h"
#include "flow/CustomerCast.h"
#include "flow/SoundManager.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"

namespace bank {

void LevelManager::awake() { instance = this; }

void LevelManager::start() {
  if (auto* a = ads()) {
    showInterstitial(adLocations::LevelComplete);
    a->RequestReview();
    a->FirebaseLogEvent("CompletedScene" + std::to_string(engine().sceneBuildIndex()));
  }
}

void LevelManager::Continue() {
  // A second press before the next scene loads would advance the cycle again
  // and skip a customer.
  if (continued_) return;
  continued_ = true;
  if (auto* snd = sound()) snd->ButtonSoundClip();
  startSequence(GotoMainScene());
  if (auto* a = ads()) a->FirebaseLogEventInGame("LevelCompletedScene", "ButtonClick", "Continue");
}

Task LevelManager::GotoMainScene() {
  // The position lives in the token machine controller of this run; a run
  // that never met one (started here) keeps it in the store alone.
  int* held = TaskCycle::runPosition ? TaskCycle::runPosition() : nullptr;
  int i = held ? *held : prefs().getInt(keys::CurrentScene);
  // A stored position outside the cycle starts it again.
  int next = i >= 0 && i < TaskCycle::kTasks ? TaskCycle::next(i) : 0;
  if (held) *held = next;
  prefs().setInt(keys::CurrentScene, next);
  CustomerCast::nextCustomer();
  if (TaskCycle::closesBank(next)) {
    loadScene(scenes::BankClose);
    co_return;
  }
  co_await wait(0.2);
  loadScene(scenes::MainGame);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(LevelManager) { t.op("Continue", &LevelManager::Continue); }
