#pragma once
// The play steps of a person at the bank: each scene's part of a customer,
// played through input only (presses, drags, typing) and waiting as a player
// would for what comes next. The play tests and the autoplay player share
// them.
#include <functional>
#include <string>

#include "app/Driver.h"

namespace bank {

class PlaySteps;
class SimulatedPlayer;

// A task scene's play, registered next to it (src/app/play/<Scene>Play.cpp):
// it plays the task from the scene's start until "LevelComplete" loads.
struct TaskScenePlay {
  using Fn = bool (*)(PlaySteps& play, Driver& d);
  TaskScenePlay(const char* scene, Fn play);
  static Fn find(const std::string& scene);
};

class PlaySteps {
 public:
  explicit PlaySteps(Driver& d) : d_(d) {}
  ~PlaySteps();
  PlaySteps(const PlaySteps&) = delete;
  PlaySteps& operator=(const PlaySteps&) = delete;

  // What went wrong in the last step that returned false.
  const std::string& error() const { return error_; }

  // From now on, play through the ads as a person would (the autoplay
  // player): wait while a loading cover or an ad is up, close an ad once
  // its close control shows (a rewarded one once it has rewarded), close
  // the reward pop-ups, never press an ad, make a press that an ad would
  // have taken once the ad has gone, and take the rewards a player would.
  void playThroughAds();
  bool throughAds() const { return throughAds_; }
  // With playThroughAds, play as this person: their thinking time before
  // each action, wrong picks and mistyped keys put right, the rewards they
  // take, their pauses and menu panels, and leaving once their session is
  // over. Without it (the built-in player) none of that happens.
  void playAs(SimulatedPlayer* player);
  // The person's session is over: they have left, and every step refuses.
  bool left();
  // The person picks a wrong option first this time, and which of `n`.
  bool picksWrong();
  int pick(int n);
  // Types `text` into the field that has the focus: at once, or key by key
  // as the person types.
  void typeInField(const std::string& text);
  // Rewarded offers the player saw and those they pressed.
  int rewardOffers() const { return rewardOffers_; }
  int rewardPresses() const { return rewardPresses_; }
  // One look at the ads: presses what a player would press or lets a step
  // pass; false when nothing of the ads covers the game.
  bool handleAds();
  // Until nothing of the ads covers the game; false after `limit` seconds.
  bool waitOutAds(double limit = 60);
  // A reward offer (a rewarded auto-fill or skip) pressed, and its ad seen
  // through, when this player takes rewards and the offer shows.
  bool takeReward(const std::string& offer, const std::string& badge = "");
  // The keypad's first entry: its rewarded auto-fill when taken and given,
  // else typed; then enter.
  bool firstEntry(const std::string& text);

  // Generic moves.
  bool typeOnKeys(const std::string& text);  // presses the on-screen keys ("Keypad/Keys/A", ...)
  bool pressEnter();
  // Drags as Driver::drag does; returns the time of the step in which
  // `entered` first held (-1 if never).
  double dragNoting(const std::string& path, const std::string& target, const std::function<bool()>& entered);

  // Scene by scene; each returns when its scene has handed over.
  bool splash();           // accepts the privacy notice if shown; to "MainMenu"
  bool menuPlay();         // Play; to "MainGame"
  bool lobby();            // whichever customer the lobby shows
  bool lobbyNewCustomer(); // door, walk in; to "TokenGenerationScene"
  bool tokenMachine();     // the right service, the token into the tray; to "MainGame"
  bool lobbyReturning();   // to the chair, the waiting cue; to "CustomerService"
  bool waitingArea();      // the line to the right counter; to the task scene
  bool balanceInquiry();   // task 0; to "LevelComplete"
  bool levelComplete();    // Continue; to "MainGame" or "BankClose"
  bool bankClose();        // to "MainMenu"

  // The task of whatever task scene runs; false when none is registered.
  bool taskScene();

  // The balance inquiry in smaller steps, for the tests.
  bool paperIntoComputer();
  bool fillDetails();
  bool stampAndHandBack();

 // For the task scene plays.
  bool fail(const std::string& why);
  bool waitScene(const std::string& name, double limit);
  bool waitFor(const std::function<bool()>& cond, double limit, const std::string& what);
  // Fails with the card of the scene that did not open.
  bool refusedScene();

 private:
  bool personLooks();
  bool spend(double seconds);
  void maybePause();
  bool menuPanels();
  char wrongKeyFor(char c);
  Driver& d_;
  std::string error_;
  bool throughAds_ = false;
  bool ownPress_ = false;   // the player is pressing an ad's close control
  std::string adTrouble_;   // why the ads kept a press back
  static constexpr double kAdLeaves = 1.0;  // seconds a player waits for an ad under the press to go
  SimulatedPlayer* player_ = nullptr;
  double sessionStart_ = 0;
  bool left_ = false;
  bool typing_ = false;     // between two keys of one entry
  std::string lookScene_;   // where the person last looked, and their presses there
  int presses_ = 0, pauseAt_ = -1;
  int rewardOffers_ = 0, rewardPresses_ = 0;
};

}  // namespace bank
