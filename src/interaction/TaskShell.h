#pragma once
// The frame every task scene controller shares: its class-wide instance, the
// banner and start event, the wall clock, the pause panel behind an
// interstitial with resume, menu and replay, the shortcut to the lobby and
// the level-complete ending. What differs between the seven controllers is a
// row of data (ShellRow); each controller derives from TaskController<T>.
#include <string>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

struct ShellRow {
  enum class Guard {
    None,             // the press always acts
    AfterTimeScale,   // the time scale goes back to 1, then a second finger stops the rest
    Full,             // a second finger stops everything
  };
  enum class Banner { BeforeEvent, AfterEvent, None };

  const char* controller = "";       // for messages
  const char* sceneStartEvent = "";  // logged when the scene starts
  bool instanceOnCreation = true;    // otherwise at the first step of the scene start
  Banner banner = Banner::BeforeEvent;
  bool clock = true;
  Guard closePause = Guard::None;
  Guard menuReplay = Guard::None;
  bool gotoMenuSetsTimeScale = true;
  float completeFirstWait = 0.2f;    // first wait of `complete` (controllers that have it)
  bool panelShownOnPausing = false;  // the panel shows with the pause, before the ad
};

// What differs from the defaults above, controller by controller.
namespace shellRows {
using Guard = ShellRow::Guard;
using Banner = ShellRow::Banner;
inline constexpr ShellRow BalanceInquiry{.controller = "BalanceInquiryManager",
                                         .sceneStartEvent = "BalanceInquirySceneStart",
                                         .menuReplay = Guard::AfterTimeScale};
inline constexpr ShellRow Statement{.controller = "StatementManager",
                                    .sceneStartEvent = "AccountStatementSceneStart",
                                    .gotoMenuSetsTimeScale = false};
inline constexpr ShellRow BillPayment{.controller = "BillPaymentManager",
                                      .sceneStartEvent = "BillPaymentSceneStart",
                                      .instanceOnCreation = false,
                                      .closePause = Guard::Full,
                                      .menuReplay = Guard::Full};
inline constexpr ShellRow Deposit{.controller = "DepositManager",
                                  .sceneStartEvent = "CheckDepositSceneStart",
                                  .instanceOnCreation = false,
                                  .closePause = Guard::Full,
                                  .menuReplay = Guard::Full};
inline constexpr ShellRow Form{.controller = "FormManager",
                               .sceneStartEvent = "LoanFormSceneStart",
                               .banner = Banner::AfterEvent,
                               .closePause = Guard::Full,
                               .menuReplay = Guard::Full,
                               .completeFirstWait = 0.5f};
inline constexpr ShellRow ATM{.controller = "ATMManager",
                              .sceneStartEvent = "ATMFormSceneStart",
                              .banner = Banner::None,
                              .menuReplay = Guard::Full,
                              .completeFirstWait = 0.5f};
inline constexpr ShellRow LockerRoom{.controller = "LockerRoomManager",
                                     .sceneStartEvent = "LockerRoomSceneStart",
                                     .instanceOnCreation = false,
                                     .clock = false,
                                     .closePause = Guard::Full,
                                     .menuReplay = Guard::Full,
                                     .panelShownOnPausing = true};
inline constexpr const ShellRow* all[] = {&BalanceInquiry, &Statement, &BillPayment, &Deposit,
                                          &Form,           &ATM,       &LockerRoom};
}  // namespace shellRows

class TaskShell : public Component {
 public:
  enum class State { Playing, WaitingForAd, Opening, Paused, Closing };

  explicit TaskShell(const ShellRow& row) : row_(&row) {}

  // Scene data.
  Obj pauseBtn;
  Obj pausePanel, pauseCard;  // the card carries "OpenCloseEnvelop"
  Obj mainCamera;
  LayerMask MainGame;
  LayerMask PauseGame;
  Ref<Text> clockText;
  Ref<ParticleSystem> completeParticle;

  void Pausing();
  void PausePanelOpen();
  void ClosePause();
  void Menu();
  void GotoMenu();
  void Replay();
  void TemporaryFunction();
  // The scene offers pause (shows the pause button) or takes it away. While
  // the pause panel is up the choice waits: resume brings the button back
  // only if the scene still offers pause by then.
  void offerPause(bool on);
  bool pauseOffered() const { return pauseOffered_; }
  // The level-complete sequence with the row's first wait.
  Task complete();
  // Its steps after the first wait: effect and sound, 3 s, load "LevelComplete".
  Task levelComplete();

  State state() const { return state_; }
  const ShellRow& row() const { return *row_; }
  // "hh:mm tt": 12-hour clock with two-digit hour and minutes, then AM or PM.
  static std::string clockString(const LocalTime& t);
  // Fingers on the screen, counting one that lifts in this step: a button
  // clicks on the release, when that finger has just left the list.
  static int fingersOnScreen();

  // A controller that overrides these calls them first.
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  static void describe(TypeBuilder<TaskShell>& t);

 protected:
  void setRow(const ShellRow& row) { row_ = &row; }
  virtual void becomeInstance() = 0;
  // The scene's own start: customer data before the banner, then its first
  // sequence before the start event.
  virtual void prepareScene() {}
  virtual void beginTask() {}
  // Step 4 of the ending, for a scene that hides something with the effect.
  virtual void onCompleteStop() {}

 private:
  Task PausePanelOpen1();
  Task PausePanelCloseAnimation();
  Task ReplayScene();
  bool guarded(ShellRow::Guard g) const;
  bool leaveGuardPasses();
  void setMask(const LayerMask& m);
  void stopOpening();
  void showBanner();

  const ShellRow* row_;
  State state_ = State::Playing;
  bool pauseOffered_ = true;
  static constexpr const char* kOpening = "pause-opening";  // the tag of the panel's opening
};

// A task controller: the shell plus the class-wide `instance` of its kind.
// Twin scenes put their shared controller between the shell and the kind.
template <class T, class Base = TaskShell>
class TaskController : public Base {
 public:
  static inline ClassRef<T> instance;
  using Base::Base;

 protected:
  void becomeInstance() override { instance = static_cast<T*>(this); }
};

}  // namespace bank
