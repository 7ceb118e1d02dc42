#pragma once
// The main menu: Play, the sound toggle, the exit and rate-us panels, and
// the privacy and more-games links.
#include "engine/Engine.h"

namespace bank {

class MenuManager : public Component {
 public:
  static inline ClassRef<MenuManager> instance;
  Obj Loading, RateUsPanel, RateCanvas, ExitPanel, Soundoff, SoundOn;
  Obj exitEnvelope, rateEnvelope;  // the panels' cards, with "OpenCloseEnvelop"

  // Buttons.
  void LoadScene();
  void SoundOn_();
  void OpenExitPanel();
  void CloseExitPanel();
  void Exit();
  void OpenRatePanel();
  void CloseRatePanel();
  void PrivacyPolicy();
  void MoreGames();
  // Continuations handed to the ad service.
  void playbtn();
  void closeExitLoading();
  void closeRateUs();

  void awake() override { instance = this; }
  void start() override;

 private:
  Task exitPanelOpening();
  Task exitPanelClosing();
  Task ratePanelOpening();
  Task ratePanelClosing();
  void showSoundIcons(bool on);
};

// A button handler's touch guard: true while more than one finger touches
// the screen, when the handler does nothing.
bool moreThanOneFinger();

}  // namespace bank
