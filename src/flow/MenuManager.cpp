/*
 * Runs the menu's buttons and the stored sound option. Exit apart, the button handlers drop a
 * press made with several fingers, then act at once or start a sequence that animates a panel.
 * Play and the closing of a panel go through an interstitial whose next step is a continuation
 * method, so work that must follow the ad belongs there. While a panel is open the MREC replaces
 * the banner, and the continuation that ends the close swaps them back.
 */
#include "flow/MenuManager.h"

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/Tween.h"
#include "flow/MusicManager.h"
#include "flow/Rating.h"
#include "flow/SoundManager.h"
#include "flow/SplashManager.h"
#include "game/GameKeys.h"

namespace bank {

// The finger that makes the press counts as one touch, so a lone press passes and two touches in
// the step reject it.
bool moreThanOneFinger() { return engine().input().touchesThisStep() > 1; }

void MenuManager::start() {
  if (auto* a = ads()) a->HideMREC();
  int option = prefs().getInt(keys::Sound);
  // The stored option reads backwards: 0 is sound on and 1 is off. With any other value the icons
  // stay as the scene has them.
  if (option == 1 || option == 0) showSoundIcons(option == 0);
  applySoundOption();
  if (auto* s = sound()) s->PlayWelcomeSound();
  prefs().setInt(keys::Scenetwo, 0);  // the lobby opens with a new customer
  if (auto* a = ads()) a->ShowBanner();
}

void MenuManager::showSoundIcons(bool on) {
  Soundoff->setActive(!on);
  SoundOn->setActive(on);
}

// ---- Play ----

void MenuManager::LoadScene() {
  if (moreThanOneFinger()) return;
  if (auto* s = sound()) s->ButtonSoundClip();
  Loading->setActive(true);
  // Read before kDone replaces the flag at the end; read afterwards, the first Play could not be
  // told from later ones.
  bool first = prefs().getInt(keys::FirstTimeinMEnu) == 0;
  showInterstitial(first ? adLocations::MenuPlayFirstTime : adLocations::MenuPlay,
                   continuation(this, &MenuManager::playbtn));
  if (first) prefs().setInt(keys::FirstTimeinMEnu, keys::kDone);
}

void MenuManager::playbtn() {
  if (auto* a = ads()) a->FirebaseLogEventInGame("MenuScene", "ButtonClick", "PlayButton");
  loadScene(scenes::MainGame);
}

// ---- sound ----

void MenuManager::SoundOn_() {
  if (moreThanOneFinger()) return;
  if (auto* s = sound()) s->PlayUIButtonSound();
  int option = prefs().getInt(keys::Sound);
  // The option is turned over: a stored 1 brings sound and music back and becomes 0, a stored 0
  // silences both and becomes 1. A value outside the two changes nothing.
  if (option == 1) {
    showSoundIcons(true);
    if (auto* s = sound()) s->SoundOn();
    if (auto* m = music()) m->resumeMusic();
    prefs().setInt(keys::Sound, 0);
  } else if (option == 0) {
    showSoundIcons(false);
    if (auto* s = sound()) s->SoundOff();
    if (auto* m = music()) m->pauseMusic();
    prefs().setInt(keys::Sound, 1);
  }
  prefs().save();
}

// ---- exit panel ----

void MenuManager::OpenExitPanel() {
  if (moreThanOneFinger()) return;
  if (auto* a = ads()) {
    a->HideBanner();
    a->ShowMREC();
  }
  startSequence(exitPanelOpening());
  ExitPanel->setActive(true);
  if (auto* s = sound()) s->PlayUIButtonSound();
}

Task MenuManager::exitPanelOpening() {
  ExitPanel->setActive(true);
  tweenRestart(exitEnvelope.get(), "OpenCloseEnvelop");
  co_await wait(0.5);
  playClip(ExitPanel.get(), "ExitPanelOpen");
}

void MenuManager::CloseExitPanel() {
  if (moreThanOneFinger()) return;
  startSequence(exitPanelClosing());
}

Task MenuManager::exitPanelClosing() {
  playClip(ExitPanel.get(), "ExitPanelClose");
  co_await wait(1);
  // The panel stays active through the one-second wait and until the continuation runs; hiding it
  // earlier would cut the closing clip off.
  showInterstitial(adLocations::ExitPanelClosed, continuation(this, &MenuManager::closeExitLoading));
}

void MenuManager::closeExitLoading() {
  ExitPanel->setActive(false);
  if (auto* a = ads()) {
    a->HideMREC();
    a->ShowBanner();
  }
}

void MenuManager::Exit() { engine().device().quit(); }

// ---- rate-us panel ----

void MenuManager::OpenRatePanel() {
  if (moreThanOneFinger()) return;
  if (auto* a = ads()) {
    a->HideBanner();
    a->ShowMREC();
  }
  if (auto* s = sound()) s->PlayUIButtonSound();
  RateUsPanel->setActive(true);
  startSequence(ratePanelOpening());
  if (Rating::instance) Rating::instance->OpenRateus();
}

Task MenuManager::ratePanelOpening() {
  tweenRestart(rateEnvelope.get(), "OpenCloseEnvelop");
  co_await wait(0.5);
  playClip(RateCanvas.get(), "RateUsOpen");
}

void MenuManager::CloseRatePanel() {
  if (moreThanOneFinger()) return;
  if (auto* s = sound()) s->PlayUIButtonSound();
  startSequence(ratePanelClosing());
}

Task MenuManager::ratePanelClosing() {
  playClip(RateCanvas.get(), "RateUsClose");
  co_await wait(1);
  showInterstitial(adLocations::RateUsClosed, continuation(this, &MenuManager::closeRateUs));
}

void MenuManager::closeRateUs() {
  // The Rating hides its own object and refills its first two stars. The ad swap stands outside
  // this check because it is due even in a scene without a Rating.
  if (Rating::instance) Rating::instance->CloseRateUs();
  if (auto* a = ads()) {
    a->HideMREC();
    a->ShowBanner();
  }
}

// ---- links ----

void MenuManager::PrivacyPolicy() {
  if (moreThanOneFinger()) return;
  if (auto* s = sound()) s->PlayUIButtonSound();
  if (auto* a = ads()) a->PrivacyPolicy();
}

void MenuManager::MoreGames() {
  if (moreThanOneFinger()) return;
  if (auto* s = sound()) s->PlayUIButtonSound();
  if (auto* a = ads()) a->MoreGames();
}

}  // namespace bank

using namespace bank;

// The handler SoundOn_ carries an underscore because SoundOn is already the icon's field, and a
// class cannot have both under one name.
BANK_COMPONENT(MenuManager) {
  t.field("Loading", &MenuManager::Loading)
      .field("RateUsPanel", &MenuManager::RateUsPanel)
      .field("RateCanvas", &MenuManager::RateCanvas)
      .field("ExitPanel", &MenuManager::ExitPanel)
      .field("exitEnvelope", &MenuManager::exitEnvelope)
      .field("rateEnvelope", &MenuManager::rateEnvelope)
      .field("Soundoff", &MenuManager::Soundoff)
      .field("SoundOn", &MenuManager::SoundOn)
      .op("LoadScene", &MenuManager::LoadScene)
      .op("SoundOn_", &MenuManager::SoundOn_)
      .op("OpenExitPanel", &MenuManager::OpenExitPanel)
      .op("CloseExitPanel", &MenuManager::CloseExitPanel)
      .op("Exit", &MenuManager::Exit)
      .op("OpenRatePanel", &MenuManager::OpenRatePanel)
      .op("CloseRatePanel", &MenuManager::CloseRatePanel)
      .op("PrivacyPolicy", &MenuManager::PrivacyPolicy)
      .op("MoreGames", &MenuManager::MoreGames)
      .op("playbtn", &MenuManager::playbtn)
      .op("closeExitLoading", &MenuManager::closeExitLoading)
      .op("closeRateUs", &MenuManager::closeRateUs);
}
