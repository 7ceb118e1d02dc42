#include "interaction/TaskShell.h"

#include <cstdio>

#include "ads/AdsManager.h"
#include "engine/Animation.h"
#include "engine/Tween.h"
#include "flow/SoundManager.h"
#include "game/GameKeys.h"

namespace bank {

std::string TaskShell::clockString(const LocalTime& t) {
  int h = t.hour % 12;
  if (h == 0) h = 12;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d %s", h, t.minute % 60, t.hour < 12 ? "AM" : "PM");
  return buf;
}

int TaskShell::fingersOnScreen() { return engine().input().touchesThisStep(); }

bool TaskShell::guarded(ShellRow::Guard g) const { return g != ShellRow::Guard::None && fingersOnScreen() > 1; }

void TaskShell::setMask(const LayerMask& m) {
  if (!mainCamera) return;
  if (auto* cam = mainCamera->get<Camera>()) cam->cullingMask = m;
}

void TaskShell::showBanner() {
  if (auto* a = ads()) a->ShowBanner();
}

// ---- scene start and clock ----

void TaskShell::awake() {
  if (row_->instanceOnCreation) becomeInstance();
}

void TaskShell::start() {
  if (!row_->instanceOnCreation) becomeInstance();
  pauseOffered_ = pauseBtn && pauseBtn->activeSelf();
  prepareScene();
  if (row_->banner == ShellRow::Banner::BeforeEvent) showBanner();
  beginTask();
  if (auto* a = ads()) a->FirebaseLogEvent(row_->sceneStartEvent);
  if (row_->banner == ShellRow::Banner::AfterEvent) showBanner();
}

void TaskShell::update() {
  // Every frame, in real time: the clock runs on while the game is paused.
  if (row_->clock && clockText) clockText->text = clockString(engine().device().localTime());
}

// The ending can load its scene in the very step the pause freezes the
// game; the next scene must not start frozen.
void TaskShell::onDestroy() {
  if (state_ == State::Paused) engine().setTimeScale(1);
}

// ---- pause ----

void TaskShell::Pausing() {
  if (state_ != State::Playing) return;
  if (auto* a = ads()) a->HideBanner();
  if (pauseBtn) pauseBtn->setActive(false);
  if (row_->panelShownOnPausing && pausePanel) pausePanel->setActive(true);
  setMask(PauseGame);
  state_ = State::WaitingForAd;
  // A refused request runs the continuation at once, so the panel still
  // opens and the player always has a way back.
  showInterstitial(adLocations::Pause, continuation(this, &TaskShell::PausePanelOpen));
}

void TaskShell::PausePanelOpen() {
  // Only the answer to this shell's own pause request opens the panel; a
  // stray or late callback would freeze play behind it.
  if (state_ != State::WaitingForAd) return;
  state_ = State::Opening;
  startSequence(PausePanelOpen1(), kOpening);
}

Task TaskShell::PausePanelOpen1() {
  if (!row_->panelShownOnPausing) pausePanel->setActive(true);
  tweenPlay(pauseCard.get(), "OpenCloseEnvelop");
  playClip(pausePanel.get(), "ExitPanelOpen");
  co_await wait(1.5);
  engine().setTimeScale(0);
  state_ = State::Paused;
}

void TaskShell::stopOpening() { stopSequences(kOpening); }

void TaskShell::ClosePause() {
  // A panel shown with the pause takes its Resume before the ad's answer
  // too; the answer then finds the shell playing and opens nothing.
  bool panelUp = state_ == State::Opening || state_ == State::Paused ||
                 (state_ == State::WaitingForAd && row_->panelShownOnPausing);
  if (!panelUp) return;
  if (guarded(row_->closePause)) return;
  stopOpening();
  engine().setTimeScale(1);
  state_ = State::Closing;
  startSequence(PausePanelCloseAnimation());
}

Task TaskShell::PausePanelCloseAnimation() {
  playClip(pausePanel.get(), "ExitPanelClose");
  co_await wait(1.5);
  pausePanel->setActive(false);
  setMask(MainGame);
  if (pauseBtn) pauseBtn->setActive(pauseOffered_);
  state_ = State::Playing;
}

void TaskShell::offerPause(bool on) {
  pauseOffered_ = on;
  if (state_ == State::Playing && pauseBtn) pauseBtn->setActive(on);
}

// ---- leaving ----

// Menu and Replay set the time scale back to 1 before anything else, unless
// the row's guard covers that too.
bool TaskShell::leaveGuardPasses() {
  bool twoFingers = fingersOnScreen() > 1;
  if (twoFingers && row_->menuReplay == ShellRow::Guard::Full) return false;
  engine().setTimeScale(1);
  return !(twoFingers && row_->menuReplay == ShellRow::Guard::AfterTimeScale);
}

void TaskShell::Menu() {
  if (!leaveGuardPasses()) return;
  stopOpening();
  if (mainCamera) mainCamera->setActive(true);
  GotoMenu();
}

void TaskShell::GotoMenu() {
  if (row_->gotoMenuSetsTimeScale) engine().setTimeScale(1);
  setMask(MainGame);
  loadScene(scenes::MainMenu);
}

void TaskShell::Replay() {
  if (!leaveGuardPasses()) return;
  stopOpening();
  if (mainCamera) mainCamera->setActive(true);
  startSequence(ReplayScene());
}

Task TaskShell::ReplayScene() {
  setMask(MainGame);
  co_await wait(1);
  pausePanel->setActive(false);
  engine().loadScene(engine().sceneBuildIndex());
}

void TaskShell::TemporaryFunction() {
  // The lobby must not start frozen when this is pressed while paused.
  engine().setTimeScale(1);
  loadScene(scenes::MainGame);
}

// ---- the ending ----

Task TaskShell::complete() {
  co_await wait(row_->completeFirstWait);
  co_await levelComplete();
}

Task TaskShell::levelComplete() {
  if (completeParticle) completeParticle->play();
  if (auto* snd = sound()) snd->AchievementClip();
  co_await wait(3);
  if (completeParticle) completeParticle->stop();
  onCompleteStop();
  loadScene(scenes::LevelComplete);
}

void TaskShell::describe(TypeBuilder<TaskShell>& t) {
  t.field("pauseBtn", &TaskShell::pauseBtn)
      .field("pausePanel", &TaskShell::pausePanel)
      .field("pauseCard", &TaskShell::pauseCard)
      .field("mainCamera", &TaskShell::mainCamera)
      .field("MainGame", &TaskShell::MainGame)
      .field("PauseGame", &TaskShell::PauseGame)
      .field("clockText", &TaskShell::clockText, Optional)
      .field("completeParticle", &TaskShell::completeParticle, Optional)
      .op("Pausing", &TaskShell::Pausing)
      .op("PausePanelOpen", &TaskShell::PausePanelOpen)
      .op("ClosePause", &TaskShell::ClosePause)
      .op("Menu", &TaskShell::Menu)
      .op("GotoMenu", &TaskShell::GotoMenu)
      .op("Replay", &TaskShell::Replay)
      .op("TemporaryFunction", &TaskShell::TemporaryFunction);
}

}  // namespace bank
