#include "flow/SplashManager.h"

#include "ads/AdsManager.h"
#include "ads/Publishers.h"
#include "flow/GameKeys.h"
#include "flow/MusicManager.h"
#include "flow/SoundManager.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace bank {

namespace {

// The game's own row in the publisher table.
constexpr const char* kOwnPublisher = "tellerday";

std::string ownPrivacyPage() {
  PublisherTable t = loadPublishers(engine().assets());
  auto it = t.find(kOwnPublisher);
  return it == t.end() ? "" : it->second.privacy;
}

}  // namespace

int applySoundOption() {
  int sound = prefs().getInt(keys::Sound);
  if (sound == 1) {
    if (SoundManager::instance) SoundManager::instance->SoundOff();
    if (MusicManager::instance) MusicManager::instance->pauseMusic();
  } else if (sound == 0) {
    if (SoundManager::instance) SoundManager::instance->SoundOn();
    if (MusicManager::instance) MusicManager::instance->resumeMusic();
  }
  return sound;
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
  prefs().setInt(keys::PrivacyPopUP, keys::kDone);
}

void SplashManager::privacyPolicy() {
  std::string page = ownPrivacyPage();
  if (!page.empty()) engine().device().openAddress(page);
}

Task SplashManager::LoadingSequence() {
  if (SoundManager::instance) SoundManager::instance->PlayUIButtonSound();
  tweenPlay(SplashUI->child(1), "SkyObject");
  tweenPlay(SplashUI->child(2), "Cashvan");
  tweenPlay(SplashUI->child(3), "OpenBarrier");
  co_await wait(2.5);
  AdsManagerPopUp->setActive(true);
  Loading2->setActive(true);
  co_await wait(8);
  int appOpen = prefs().getInt(keys::AppOpenIn);
  if (appOpen == 0) prefs().setInt(keys::AppOpenIn, 1);  // the first launch shows no app-open ad
  else if (appOpen == 1 && AdsManager::instance) AdsManager::instance->ShowAppOpenAdOnGameStart();
  co_await wait(3.5);
  loadScene(scenes::MainMenu);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(SplashManager) {
  t.field("SplashUI", &SplashManager::SplashUI)
      .field("Loading2", &SplashManager::Loading2)
      .field("AdsManagerPopUp", &SplashManager::AdsManagerPopUp)
      .field("PrivacyPopUp", &SplashManager::PrivacyPopUp)
      .op("Accept", &SplashManager::Accept)
      .op("privacyPolicy", &SplashManager::privacyPolicy);
}
