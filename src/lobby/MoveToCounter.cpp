#include "lobby/MoveToCounter.h"

#include "ads/AdsManager.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"

namespace bank {

void MoveToCounter::onEnable() { startSequence(walk()); }

Task MoveToCounter::walk() {
  co_await wait(5);
  bool first = prefs().getInt(keys::FirsTimeAd_1) == 0;
  showInterstitial(first ? adLocations::WalkToCounterFirstTime : adLocations::WalkToCounter);
  if (first) prefs().setInt(keys::FirsTimeAd_1, keys::kDone);
  co_await wait(0.1);
  // A token the game never prints leaves the customer waiting here.
  if (const char* scene = TaskCycle::sceneOf(prefs().getInt(keys::GeneratedToken))) loadScene(scene);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(MoveToCounter) {}
