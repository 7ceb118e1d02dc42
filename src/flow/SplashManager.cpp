/*
 * Runs the opening scene: the stored sound option takes effect first, then the consent flag
 * decides whether loading starts at once or waits for Accept. Both ways lead into LoadingSequence,
 * which ends by loading the main menu. The consent and app-open states live in prefs, so they
 * carry over between launches.
 */
#include "flow/SplashManager.h"

#include "ads/AdsManager.h"
#include "ads/Publishers.h"
#include "engine/Tween.h"
#include "flow/MusicManager.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"
#include "platform/Log.h"

namespace bank {

namespace {

// The game's own row in the publisher table.
constexpr const char* kOwnPublisher = "tellerday";

// Returns a copy, since the table is local; a missing row gives an empty string, which
// privacyPolicy takes as nothing to open.
std::string ownPrivacyPage() {
  PublisherTable t = loadPublishers(engine().assets());
  auto it = t.find(kOwnPublisher);
  return it == t.end() ? "" : it->second.privacy;
}

}  // namespace

// Each service is tested on its own, so one can be absent without the other being skipped.
int applySoundOption() {
  int option = prefs().getInt(keys::Sound);
  if (option == 1) {
    if (auto* snd = sound()) snd->SoundOff();
    if (auto* m = music()) m->pauseMusic();
  } else if (option == 0) {
    if (auto* snd = sound()) snd->SoundOn();
    if (auto* m = music()) m->resumeMusic();
  }
  return option;
}

void SplashManager::start() {
  applySoundOption();
  if (prefs().getInt(keys::PrivacyPopUP) == 0) {
    PrivacyPopUp->setActive(true);  // nothing more until the player accepts
    return;
  }
  PrivacyPopUp->setActive(false);
  startSequence(LoadingSequence());
}

void SplashManager::Accept() {
  PrivacyPopUp->setActive(false);
  AdsManagerPopUp->setActive(true);
  startSequence(LoadingSequence());
  // start() reads this key on the next launch and asks again while it is 0.
  prefs().setInt(keys::PrivacyPopUP, keys::kDone);
}

void SplashManager::privacyPolicy() {
  std::string page = ownPrivacyPage();
  if (!page.empty()) engine().device().openAddress(page);
}

Task SplashManager::LoadingSequence() {
  if (auto* snd = sound()) snd->PlayUIButtonSound();
  tweenPlay(skyObjects.get(), "SkyObject");
  tweenPlay(cashVan.get(), "Cashvan");
  tweenPlay(barrier.get(), "OpenBarrier");
  co_await wait(2.5);
  AdsManagerPopUp->setActive(true);
  Loading2->setActive(true);
  co_await wait(8);
  int appOpen = prefs().getInt(keys::AppOpenIn);
  // A stored 0 becomes 1 without an ad; the next launch reads 1 and asks for the ad if the ads
  // service is alive. Other values show none.
  if (appOpen == 0) prefs().setInt(keys::AppOpenIn, 1);  // the first launch shows no app-open ad
  else if (auto* a = ads(); appOpen == 1 && a) a->ShowAppOpenAdOnGameStart();
  co_await wait(3.5);
  loadScene(scenes::MainMenu);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(SplashManager) {
  t.field("SplashUI", &SplashManager::SplashUI)
      .field("skyObjects", &SplashManager::skyObjects)
      .field("cashVan", &SplashManager::cashVan)
      .field("barrier", &SplashManager::barrier)
      .field("Loading2", &SplashManager::Loading2)
      .field("AdsManagerPopUp", &SplashManager::AdsManagerPopUp)
      .field("PrivacyPopUp", &SplashManager::PrivacyPopUp)
      .op("Accept", &SplashManager::Accept)
      .op("privacyPolicy", &SplashManager::privacyPolicy);
}
