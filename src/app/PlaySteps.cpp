#include "app/PlaySteps.h"

#include <cctype>
#include <map>

#include "app/PlayerModel.h"
#include "engine/Physics.h"

namespace bank {

namespace {
// The map is built on first use. Registering objects in other source files run during static
// initialization, whose order across files is not defined, so a plain global map might not exist
// yet when they insert.
std::map<std::string, TaskScenePlay::Fn>& taskPlays() {
  static std::map<std::string, TaskScenePlay::Fn> m;
  return m;
}
}  // namespace

// A second registration for the same scene replaces the first.
TaskScenePlay::TaskScenePlay(const char* scene, Fn play) { taskPlays()[scene] = play; }

TaskScenePlay::Fn TaskScenePlay::find(const std::string& scene) {
  auto it = taskPlays().find(scene);
  return it == taskPlays().end() ? nullptr : it->second;
}

// Looks the play up by the scene running now, so the task scene must already be loaded when this
// is called.
bool PlaySteps::taskScene() {
  auto fn = TaskScenePlay::find(d_.scene());
  if (!fn) return fail("no player for this task scene yet");
  return fn(*this, d_);
}

bool PlaySteps::fail(const std::string& why) {
  error_ = (d_.scene().empty() ? "" : d_.scene() + ": ") + why;  // no scene yet: the first did not open
  if (!adTrouble_.empty()) error_ += " (" + adTrouble_ + ")";
  return false;
}

bool PlaySteps::waitScene(const std::string& name, double limit) {
  if (waitFor([&] { return d_.scene() == name; }, limit, "")) return true;
  if (d_.engine().refusal()) return false;
  return fail("\"" + name + "\" did not come within " + std::to_string(int(limit)) + " s");
}

// Time with an ad on screen does not count: a person waits for the game
// behind it. A scene that did not open ends the wait at once: nothing
// comes after its card but the way back to the menu.
bool PlaySteps::waitFor(const std::function<bool()>& wanted, double limit, const std::string& what) {
  auto refused = [&] { return d_.engine().refusal().has_value(); };
  auto cond = [&] { return wanted() || refused(); };
  if (!throughAds_) {
    d_.runUntil(cond, limit);
  } else {
    double played = 0, covered = 0;
    while (!cond() && !d_.stopped()) {
      if (played >= limit - 1e-9 || left()) break;
      if (covered > 600) {
        adTrouble_ = "ads covered the game for ten minutes";
        break;
      }
      double t0 = d_.now();
      bool ad = handleAds();
      if (!ad) d_.step();
      (ad ? covered : played) += d_.now() - t0;
    }
  }
  if (refused()) return refusedScene();
  if (wanted()) return true;
  return what.empty() ? false : fail(what + " did not happen within " + std::to_string(int(limit)) + " s");
}

bool PlaySteps::refusedScene() {
  const SceneRefusal& r = *d_.engine().refusal();
  return fail("the scene \"" + r.scene + "\" could not be opened: " + r.why);
}

// ---- ads ----

PlaySteps::~PlaySteps() {
  // The hook captures this, and the driver lives on after this object, so it has to be taken out.
  // It is left alone if this object never set one.
  if (throughAds_) d_.setLook(nullptr);
}

void PlaySteps::playThroughAds() {
  throughAds_ = true;
  d_.setLook([this](const std::function<Vec2()>& where) {
    if (ownPress_) return true;
    if (player_ && !personLooks()) return false;
    // An ad just closed or hidden can lie under the press a step or two
    // more: the player waits for it to go. One that stays (the banner, the
    // medium rectangle) would take the press as the ad's.
    auto& net = phoneSdk(d_.engine()).simulatedNetwork();
    for (double t0 = d_.now();; d_.step()) {
      if (!waitOutAds()) return false;
      if (!net.takesPressAt(d_.engine().view().screenToWorld(where()))) return true;
      if (d_.now() - t0 >= kAdLeaves || d_.stopped()) break;
    }
    adTrouble_ = "an ad lies where the press would go";
    return false;
  });
}

bool PlaySteps::handleAds() {
  auto& net = phoneSdk(d_.engine()).simulatedNetwork();
  auto pressOwn = [&](SceneObject* o) {
    ownPress_ = true;
    d_.fingerDownAt(d_.screenPointOf(o));
    d_.step();
    d_.release();
    ownPress_ = false;
  };
  if (net.fullScreenShowing()) {
    SceneObject* close = net.fullScreenCloseControl();
    if (close && !net.rewardPending()) pressOwn(close);
    else d_.step();
    return true;
  }
  if (d_.visible("LoadingAdPanel") || d_.visible("NoAdAvailablePanel")) {
    d_.step();
    return true;
  }
  for (const char* popUp : {"PopUp_AutoFill/Card/Close", "PopUp_Skip/Card/Close"}) {
    if (!d_.visible(popUp)) continue;
    pressOwn(d_.find(popUp));
    return true;
  }
  return false;
}

bool PlaySteps::waitOutAds(double limit) {
  double t0 = d_.now();
  while (handleAds()) {
    if (left()) return false;
    if (d_.now() - t0 > limit || d_.stopped()) {
      adTrouble_ = "an ad stayed on the screen for " + std::to_string(int(limit)) + " s";
      return false;
    }
  }
  return true;
}

bool PlaySteps::takeReward(const std::string& offer, const std::string& badge) {
  if (!throughAds_ || !d_.visible(offer) || (!badge.empty() && !d_.visible(badge))) return false;
  ++rewardOffers_;
  if (player_ && !player_->chance(player_->profile().takeReward)) return false;
  ++rewardPresses_;
  if (!d_.tap(offer)) return false;
  d_.step();  // the loading cover or the no-ad notice comes up
  return waitOutAds();
}

// takeReward also returns true after a no-ad notice, so the vanished key is the proof that the
// entry was filled. Otherwise the text is typed.
bool PlaySteps::firstEntry(const std::string& text) {
  // A rewarded auto-fill hides the key once it has filled the entry.
  if (takeReward("Keypad/AutoFill", "Keypad/AutoFill/Badge") && !d_.visible("Keypad/AutoFill")) return pressEnter();
  return typeOnKeys(text) && pressEnter();
}

// ---- generic moves ----

bool PlaySteps::typeOnKeys(const std::string& text) {
  auto keyOf = [](char c) { return std::string("Keypad/Keys/") + (c == ' ' ? std::string("Space") : std::string(1, c)); };
  bool first = true;
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t') continue;  // not on the keypad
    std::string key = keyOf(c);
    if (!d_.find(key)) return fail("no key for '" + std::string(1, c) + "'");
    // The first key of an entry comes after a thought, the others at typing speed.
    typing_ = !first;
    first = false;
    if (player_ && player_->chance(player_->profile().mistypedKey)) {
      std::string wrong = keyOf(wrongKeyFor(c));
      if (d_.find(wrong) && d_.tap(wrong)) {
        typing_ = true;
        d_.tap("Keypad/Keys/Backspace");
      }
    }
    bool pressed = d_.tap(key);
    typing_ = false;
    if (!pressed) return fail("cannot press " + key);
  }
  return true;
}

// The key beside it on the keypad.
char PlaySteps::wrongKeyFor(char c) {
  static const char* rows[] = {"1234567890", "QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  char u = char(std::toupper(static_cast<unsigned char>(c)));
  for (const char* r : rows) {
    std::string row = r;
    size_t k = row.find(u);
    if (k == std::string::npos) continue;
    char next = k + 1 < row.size() ? row[k + 1] : row[k - 1];
    return u == c ? next : char(std::tolower(static_cast<unsigned char>(next)));
  }
  return 'B';  // the space bar's neighbour
}

void PlaySteps::typeInField(const std::string& text) {
  if (!player_) return d_.type(text);
  for (size_t k = 0; k < text.size(); ++k) {
    if (k > 0 && !spend(player_->draw(player_->profile().keySeconds))) return;
    if (player_->chance(player_->profile().mistypedKey)) {
      d_.type(std::string(1, wrongKeyFor(text[k])));
      if (!spend(player_->draw(player_->profile().keySeconds))) return;
      d_.key(Key::Backspace);
    }
    d_.type(text.substr(k, 1));
  }
}

// ---- the person ----

void PlaySteps::playAs(SimulatedPlayer* player) {
  player_ = player;
  sessionStart_ = d_.now();
  left_ = false;
}

bool PlaySteps::left() {
  if (player_ && !left_ && d_.now() - sessionStart_ >= player_->sessionSeconds()) left_ = true;
  return left_;
}

bool PlaySteps::picksWrong() { return player_ && player_->chance(player_->profile().wrongPick); }

int PlaySteps::pick(int n) { return player_ ? player_->pick(n) : 0; }

// Play time passes (an ad on screen does not count).
bool PlaySteps::spend(double seconds) {
  double played = 0;
  while (played < seconds - 1e-9) {
    if (left() || d_.stopped()) return false;
    double t0 = d_.now();
    if (!handleAds()) {
      d_.step();
      played += d_.now() - t0;
    }
  }
  return true;
}

// Before each press: perhaps a pause, then a thought (or, typing, the time
// to the next key).
bool PlaySteps::personLooks() {
  if (left() || !waitOutAds()) return false;
  maybePause();
  const PlayerProfile& p = player_->profile();
  return spend(player_->draw(typing_ ? p.keySeconds : p.thinkSeconds));
}

// Once in some task scenes, a few presses in: the pause button, a while on
// the pause panel, then resume.
void PlaySteps::maybePause() {
  std::string scene = d_.scene();
  if (scene != lookScene_) {
    lookScene_ = scene;
    presses_ = 0;
    pauseAt_ = TaskScenePlay::find(scene) && player_->chance(player_->profile().pausePerCustomer)
                   ? 1 + player_->pick(8) : -1;
  }
  if (pauseAt_ < 0 || ++presses_ < pauseAt_ || typing_ || !d_.visible("ShellUI/PauseButton")) return;
  pauseAt_ = -1;
  if (!d_.tap("ShellUI/PauseButton")) return;
  if (!waitFor([&] { return d_.visible("ShellUI/PausePanel/Card/Resume") && d_.engine().timeScale() == 0; }, 5, ""))
    return;
  if (!spend(player_->draw(player_->profile().pauseSeconds))) return;
  d_.tap("ShellUI/PausePanel/Card/Resume");
  waitFor([&] { return d_.visible("ShellUI/PauseButton"); }, 3, "");
}

// In the menu, before Play: the rate or the exit panel, opened and closed
// again (each behind its own ad location).
bool PlaySteps::menuPanels() {
  struct Panel {
    double chance;
    const char *open, *close, *panel;
  };
  const PlayerProfile& p = player_->profile();
  for (const Panel& m : {Panel{p.ratePanel, "RateUsButton", "RateCloseButton", "RateUsPanel"},
                         Panel{p.exitPanel, "ExitButton", "StayButton", "ExitPanel"}}) {
    if (!player_->chance(m.chance)) continue;
    if (!d_.tap(m.open)) return fail(std::string("cannot press ") + m.open);
    if (!waitFor([&] { return d_.visible(m.close); }, 3, std::string("the close button of ") + m.panel)) return false;
    d_.advance(0.6);  // the panel's opening clip
    if (!d_.tap(m.close)) return fail(std::string("cannot press ") + m.close);
    if (!waitFor([&] { return !d_.visible(m.panel); }, 5, std::string("closing ") + m.panel)) return false;
    if (!waitFor([&] { return d_.visible("PlayButton"); }, 3, "the Play button")) return false;
  }
  return true;
}

bool PlaySteps::pressEnter() { return d_.tap("Keypad/Enter") || fail("no enter key"); }

// The end point is fixed before the finger goes down, and the finger covers the way in 24 equal
// moves with one step each. A missing object also gives -1, with no message set.
double PlaySteps::dragNoting(const std::string& path, const std::string& target, const std::function<bool()>& entered) {
  SceneObject* from = d_.find(path);
  SceneObject* to = d_.find(target);
  if (!from || !to) return -1;
  Vec2 a = d_.screenPointOf(from);
  Vec2 b = d_.engine().view().worldToScreen(d_.worldPointOf(to));
  double at = -1;
  d_.fingerDownAt(a);
  d_.step();
  const int steps = 24;
  for (int k = 1; k <= steps; ++k) {
    // Each position is worked out from the start point, so rounding does not add up: k = 6 is a
    // quarter of the way, k = 24 the target.
    d_.fingerMoveTo(a + (b - a) * (float(k) / steps));
    d_.step();
    if (at < 0 && entered()) at = d_.now();
  }
  d_.release();
  // Catches a condition that comes true only with the release.
  if (at < 0 && entered()) at = d_.now();
  return at;
}

// ---- splash and menu ----

bool PlaySteps::splash() {
  if (d_.visible("PrivacyPopUp") && !d_.tap("PrivacyPopUp/Card/AcceptButton")) return fail("cannot accept the notice");
  return waitScene("MainMenu", 20);
}

bool PlaySteps::menuPlay() {
  if (!waitFor([&] { return d_.visible("PlayButton"); }, 3, "the Play button")) return false;
  if (player_ && !menuPanels()) return false;
  if (!d_.tap("PlayButton")) return fail("cannot press Play");
  return waitScene("MainGame", 10);
}

// ---- the balance inquiry ----

bool PlaySteps::paperIntoComputer() {
  SceneObject* paper = d_.find("Recipt");
  if (!paper) return fail("no paper");
  // The paper counts as ready once its scale passes 0.99; waiting for exactly 1 could miss by a
  // rounding error.
  if (!waitFor([&] { return paper->localScale().x > 0.99f; }, 4, "the paper")) return false;
  if (!d_.drag("Recipt", "monitor")) return fail("cannot drag the paper");
  return waitFor([&] { return d_.visible("DetailCanvas"); }, 3, "the detail canvas");
}

bool PlaySteps::fillDetails() {
  // Read what the customer's paper says, as a person would.
  std::string name = d_.text("Recipt/Name"), account = d_.text("Recipt/Account");
  d_.advance(0.2);
  if (!firstEntry(name)) return false;
  // Only the first entry can come from the auto-fill, so the account is always typed.
  if (!typeOnKeys(account) || !pressEnter()) return false;
  return waitFor([&] { return d_.visible("monitor/BalanceDisplay"); }, 8, "the balance");
}

bool PlaySteps::stampAndHandBack() {
  d_.advance(0.3);
  if (!d_.drag("stamp", "stampCollider")) return fail("cannot drag the stamp");
  // The tray showing up is the sign that the stamp was accepted.
  if (!waitFor([&] { return d_.visible("recieptPuttingPoint"); }, 3, "the hand-back tray")) return false;
  d_.advance(0.3);
  if (!d_.tap("userRecipt")) return fail("cannot press the receipt");
  if (!d_.drag("userRecipt", "recieptPuttingPoint")) return fail("cannot hand back the receipt");
  return waitScene("LevelComplete", 5);
}

bool PlaySteps::balanceInquiry() { return paperIntoComputer() && fillDetails() && stampAndHandBack(); }

// Registers this file's own play for MainCounter before main starts. The lambda captures nothing,
// so it converts to the plain function pointer Fn.
static TaskScenePlay balance("MainCounter", [](PlaySteps& p, Driver&) { return p.balanceInquiry(); });

// ---- between customers ----

bool PlaySteps::levelComplete() {
  if (!waitFor([&] { return d_.visible("Continue"); }, 3, "the Continue button")) return false;
  if (!d_.tap("Continue")) return fail("cannot press Continue");
  // Either of two scenes may follow, so waitScene, which takes one name, does not fit.
  return waitFor([&] { return d_.scene() == "MainGame" || d_.scene() == "BankClose"; }, 3, "the next scene");
}

bool PlaySteps::bankClose() { return waitScene("MainMenu", 10); }

// ---- the lobby, the token machine and the waiting area ----

bool PlaySteps::lobby() { return d_.visible("doorcollider") ? lobbyNewCustomer() : lobbyReturning(); }

bool PlaySteps::lobbyNewCustomer() {
  if (!d_.tap("doorcollider")) return fail("cannot press the door");
  return waitScene("TokenGenerationScene", 15);
}

bool PlaySteps::tokenMachine() {
  if (!waitFor([&] { return d_.visible("StartHint"); }, 3, "the start button's hint")) return false;
  if (!d_.tap("tokenGeneratorBtn")) return fail("cannot press the start button");
  if (!waitFor([&] { return d_.visible("screenPanel"); }, 5, "the machine's screen")) return false;
  d_.advance(1);
  // Read the customer's request and press the service button that says it.
  std::string request = d_.text("task/Body/Request");
  std::string pick;
  for (int k = 0; k < 8 && pick.empty(); ++k) {
    std::string b = "screenPanel/Content/B" + std::to_string(k);
    if (d_.find(b) && d_.text(b) == request) pick = b;
  }
  if (pick.empty()) return fail("no service button says \"" + request + "\"");
  if (picksWrong()) {
    // Another service first: the machine says no, and the person looks again.
    int right = pick.back() - '0';
    std::string other = "screenPanel/Content/B" + std::to_string((right + 1 + PlaySteps::pick(7)) % 8);
    if (d_.visible(other)) d_.tap(other);
  }
  if (!d_.tap(pick)) return fail("cannot press " + pick);
  if (!waitFor([&] { return d_.visible("TokenHint"); }, 7, "the printed token")) return false;
  d_.advance(1);
  if (!d_.drag("token", "tokenTray")) return fail("cannot drag the token");
  return waitScene("MainGame", 3);
}

bool PlaySteps::lobbyReturning() {
  if (!waitFor([&] { return d_.visible("characterLeftAnim"); }, 2, "the returning customer")) return false;
  if (!d_.tap("characterLeftAnim")) return fail("cannot press the customer");
  if (!waitFor([&] { return d_.visible("WaitingCue"); }, 10, "the waiting cue")) return false;
  // A slow player's waiting time may run out first, which calls the customer too.
  if (!d_.tap("WaitingCue") && d_.scene() != "CustomerService") return fail("cannot press the waiting cue");
  return waitScene("CustomerService", 3);
}

bool PlaySteps::waitingArea() {
  // The counter that calls out is the one with the hint beside it.
  static const char* counters[4][2] = {{"CounterHint1", "counter_1"},
                                       {"CounterHint2", "counter_2"},
                                       {"CounterHint3", "counter_3"},
                                       {"CounterHint4", "lockerRoomCounter"}};
  std::string target;
  if (!waitFor(
          [&] {
            for (auto& c : counters)
              if (d_.visible(c[0])) target = c[1];
            return !target.empty();
          },
          3, "a counter calling"))
    return false;
  // The customer waits for their number before a line can match.
  d_.advance(4.2);
  std::string from = d_.scene();
  if (picksWrong()) {
    // A line to another counter vanishes.
    int right = 0;
    while (right < 3 && target != counters[right][1]) ++right;
    std::string other = counters[(right + 1 + pick(3)) % 4][1];
    if (d_.find(other)) d_.dragFromTo("waitingPlayer", other);
  }
  if (!d_.dragFromTo("waitingPlayer", target)) return fail("cannot draw the line to " + target);
  return waitFor([&] { return d_.scene() != from; }, 8, "the task scene");
}

}  // namespace bank
