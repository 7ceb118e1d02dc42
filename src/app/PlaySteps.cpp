#include "app/PlaySteps.h"

#include <map>

#include "platform/Physics.h"

namespace bank {

namespace {
std::map<std::string, TaskScenePlay::Fn>& taskPlays() {
  static std::map<std::string, TaskScenePlay::Fn> m;
  return m;
}
}  // namespace

TaskScenePlay::TaskScenePlay(const char* scene, Fn play) { taskPlays()[scene] = play; }

TaskScenePlay::Fn TaskScenePlay::find(const std::string& scene) {
  auto it = taskPlays().find(scene);
  return it == taskPlays().end() ? nullptr : it->second;
}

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
      if (played >= limit - 1e-9) break;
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
  if (throughAds_) d_.setLook(nullptr);
}

void PlaySteps::playThroughAds() {
  throughAds_ = true;
  d_.setLook([this](const std::function<Vec2()>& where) {
    if (ownPress_) return true;
    if (!waitOutAds()) return false;
    // The banner and the medium rectangle stay: a press under them would be
    // an ad's.
    if (d_.engine().sdk().simulatedNetwork().takesPressAt(d_.engine().view().screenToWorld(where()))) {
      adTrouble_ = "an ad lies where the press would go";
      return false;
    }
    return true;
  });
}

bool PlaySteps::handleAds() {
  auto& net = d_.engine().sdk().simulatedNetwork();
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
    if (d_.now() - t0 > limit || d_.stopped()) {
      adTrouble_ = "an ad stayed on the screen for " + std::to_string(int(limit)) + " s";
      return false;
    }
  }
  return true;
}

bool PlaySteps::takeReward(const std::string& offer, const std::string& badge) {
  if (!throughAds_ || !d_.visible(offer) || (!badge.empty() && !d_.visible(badge))) return false;
  if (!d_.tap(offer)) return false;
  d_.step();  // the loading cover or the no-ad notice comes up
  return waitOutAds();
}

bool PlaySteps::firstEntry(const std::string& text) {
  // A rewarded auto-fill hides the key once it has filled the entry.
  if (takeReward("Keypad/AutoFill", "Keypad/AutoFill/Badge") && !d_.visible("Keypad/AutoFill")) return pressEnter();
  return typeOnKeys(text) && pressEnter();
}

// ---- generic moves ----

bool PlaySteps::typeOnKeys(const std::string& text) {
  for (char c : text) {
    if (c == '\n' || c == '\r' || c == '\t') continue;  // not on the keypad
    std::string key = std::string("Keypad/Keys/") + (c == ' ' ? std::string("Space") : std::string(1, c));
    if (!d_.find(key)) return fail("no key for '" + std::string(1, c) + "'");
    if (!d_.tap(key)) return fail("cannot press " + key);
  }
  return true;
}

bool PlaySteps::pressEnter() { return d_.tap("Keypad/Enter") || fail("no enter key"); }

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
    d_.fingerMoveTo(a + (b - a) * (float(k) / steps));
    d_.step();
    if (at < 0 && entered()) at = d_.now();
  }
  d_.release();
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
  if (!d_.tap("PlayButton")) return fail("cannot press Play");
  return waitScene("MainGame", 10);
}

// ---- the balance inquiry ----

bool PlaySteps::paperIntoComputer() {
  SceneObject* paper = d_.find("Recipt");
  if (!paper) return fail("no paper");
  if (!waitFor([&] { return paper->localScale().x > 0.99f; }, 4, "the paper")) return false;
  if (!d_.drag("Recipt", "monitor")) return fail("cannot drag the paper");
  return waitFor([&] { return d_.visible("DetailCanvas"); }, 3, "the detail canvas");
}

bool PlaySteps::fillDetails() {
  // Read what the customer's paper says, as a person would.
  std::string name = d_.text("Recipt/Name"), account = d_.text("Recipt/Account");
  d_.advance(0.2);
  if (!firstEntry(name)) return false;
  if (!typeOnKeys(account) || !pressEnter()) return false;
  return waitFor([&] { return d_.visible("monitor/BalanceDisplay"); }, 8, "the balance");
}

bool PlaySteps::stampAndHandBack() {
  d_.advance(0.3);
  if (!d_.drag("stamp", "stampCollider")) return fail("cannot drag the stamp");
  if (!waitFor([&] { return d_.visible("recieptPuttingPoint"); }, 3, "the hand-back tray")) return false;
  d_.advance(0.3);
  if (!d_.tap("userRecipt")) return fail("cannot press the receipt");
  if (!d_.drag("userRecipt", "recieptPuttingPoint")) return fail("cannot hand back the receipt");
  return waitScene("LevelComplete", 5);
}

bool PlaySteps::balanceInquiry() { return paperIntoComputer() && fillDetails() && stampAndHandBack(); }

static TaskScenePlay balance("MainCounter", [](PlaySteps& p, Driver&) { return p.balanceInquiry(); });

// ---- between customers ----

bool PlaySteps::levelComplete() {
  if (!waitFor([&] { return d_.visible("Continue"); }, 3, "the Continue button")) return false;
  if (!d_.tap("Continue")) return fail("cannot press Continue");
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
  if (!d_.tap("WaitingCue")) return fail("cannot press the waiting cue");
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
  if (!d_.dragFromTo("waitingPlayer", target)) return fail("cannot draw the line to " + target);
  return waitFor([&] { return d_.scene() != from; }, 8, "the task scene");
}

}  // namespace bank
