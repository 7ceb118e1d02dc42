// The autoplay as a simulated person: each part of a profile changes the
// play as a person would and the customers are still served; the figures of
// a session agree with the game's own analytics log.
#include <gtest/gtest.h>

#include <set>

#include "app/Autoplay.h"
#include "app/PlaySteps.h"
#include "app/PlayerModel.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// A person who does what the built-in player does, at once.
PlayerProfile plain() {
  PlayerProfile p;
  p.name = "test";
  p.takeReward = 1;
  return p;
}

// What the player saw, step by step.
struct Seen {
  std::set<std::string> tasks, paused;  // task scenes played, and those paused in
  bool ratePanel = false, exitPanel = false;
  std::vector<double> presses;  // when a finger went down
};

class SimulatedPlayerTest : public PlayTest {
 protected:
  // Ads at every location on a network that always fills, or none.
  Driver& startGame(bool ads) {
    DriverOptions o;
    o.seed = 3;
    o.strict = false;
    return ads ? startWithReliableAds(o) : start(o);
  }
  AutoplayResult play(const PlayerProfile& p, int customers, Seen& seen) {
    SimulatedPlayer person(p, 5);
    Driver& d = *game;
    int id = d.watchSteps([&] {
      std::string scene = d.scene();
      if (TaskScenePlay::find(scene)) {
        seen.tasks.insert(scene);
        if (d.visible("ShellUI/PausePanel") && d.engine().timeScale() == 0) seen.paused.insert(scene);
      }
      seen.ratePanel |= d.visible("RateUsPanel");
      seen.exitPanel |= d.visible("ExitPanel");
      if (d.engine().input().pointerDown()) seen.presses.push_back(d.now());
    });
    AutoplayOptions ao;
    ao.player = &person;
    ao.measure = true;
    AutoplayResult r = autoplay(d, customers, {}, ao);
    d.unwatchSteps(id);
    return r;
  }
};

TEST_F(SimulatedPlayerTest, EachPartOfAProfileChangesThePlayAndTheCustomersAreStillServed) {
  struct Case {
    const char* what;
    bool ads;
    int customers;
    std::function<void(PlayerProfile&)> set;
    std::function<void(Driver&, const AutoplayResult&, const Seen&)> check;
  };
  const Case cases[] = {
      {"a wrong pick and a mistyped key every time, each put right", false, 8,
       [](PlayerProfile& p) { p.wrongPick = p.mistypedKey = 1; },
       [](Driver& d, const AutoplayResult& r, const Seen&) {
         // The token machine and the key cabinet say no to the wrong one.
         EXPECT_GE(d.timesHeard("effects/wrong_answer"), r.served + 1);
       }},
      {"thinking before every action", false, 2, [](PlayerProfile& p) { p.thinkSeconds = p.keySeconds = {1, 0, 0, 1}; },
       [](Driver&, const AutoplayResult&, const Seen& s) {
         ASSERT_GT(s.presses.size(), 20u);
         for (size_t k = 1; k < s.presses.size(); ++k)
           EXPECT_GE(s.presses[k] - s.presses[k - 1], 1 - 1e-6) << "press " << k;
       }},
      {"a pause in every task", false, 8, [](PlayerProfile& p) { p.pausePerCustomer = 1, p.pauseSeconds = {4, 0, 0, 4}; },
       [](Driver&, const AutoplayResult&, const Seen& s) {
         EXPECT_EQ(s.tasks.size(), 7u);
         EXPECT_EQ(s.paused, s.tasks);
       }},
      {"both menu panels opened and closed", true, 1, [](PlayerProfile& p) { p.ratePanel = p.exitPanel = 1; },
       [](Driver&, const AutoplayResult&, const Seen& s) {
         EXPECT_TRUE(s.ratePanel);
         EXPECT_TRUE(s.exitPanel);
       }},
      {"no reward taken", true, 4, [](PlayerProfile& p) { p.takeReward = 0; },
       [](Driver& d, const AutoplayResult& r, const Seen&) {
         EXPECT_GT(r.figures["reward_offers"].get<int>(), 0);
         EXPECT_EQ(r.figures["reward_presses"].get<int>(), 0);
         EXPECT_EQ(phoneSdk(d.engine()).simulatedNetwork().rewardsGiven(), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    startGame(c.ads);
    PlayerProfile p = plain();
    c.set(p);
    Seen seen;
    AutoplayResult r = play(p, c.customers, seen);
    EXPECT_EQ(r.stopped, "");
    EXPECT_EQ(r.served, c.customers);
    c.check(*game, r, seen);
    game.reset();
  }
}

TEST_F(SimulatedPlayerTest, ThePlayerLeavesWhenTheSessionIsOverWhereverTheyAre) {
  for (double minutes : {0.5, 3.0, 7.25}) {
    startGame(true);
    PlayerProfile p = plain();
    p.thinkSeconds = {0.8, 0.5, 0, 5};
    p.sessionMinutes = {minutes, 0, 0, minutes};
    Seen seen;
    AutoplayResult r = play(p, 14, seen);
    EXPECT_EQ(r.stopped, "") << minutes;
    EXPECT_TRUE(r.left) << minutes;
    EXPECT_NEAR(r.simSeconds, 60 * minutes, 1.0) << "no play after the session is over";
    EXPECT_NEAR(r.figures["play_seconds"].get<double>(), 60 * minutes, 1.0);
    game.reset();
  }
}

TEST_F(SimulatedPlayerTest, TheSessionsFiguresAgreeWithTheGamesOwnAnalyticsLog) {
  startGame(true);
  PlayerProfile p = plain();
  p.thinkSeconds = {1, 0.5, 0, 6};
  p.takeReward = 0.5;
  Seen seen;
  AutoplayResult r = play(p, 6, seen);
  ASSERT_EQ(r.served, 6);
  const nlohmann::json& f = r.figures;
  // Every paid impression is logged with its price.
  double paid = 0;
  int interstitials = 0;
  for (auto& e : game->events()) {
    if (e.value("name", "") != "ad_impression") continue;
    paid += e["params"]["value"].get<double>();
    interstitials += e["params"]["ad_format"] == "INTER";
  }
  EXPECT_GT(interstitials, 0);
  EXPECT_EQ(f["interstitials"], interstitials);
  EXPECT_EQ(f["interstitials"], r.interstitials);
  EXPECT_EQ(f["rewarded"], r.rewarded);
  EXPECT_NEAR(f["revenue_usd"].get<double>(), paid, 1e-6);
  EXPECT_EQ(f["ads"].size(), size_t(r.interstitials + r.rewarded + r.appOpens));
  EXPECT_EQ(f["customers_served"], 6);
  ASSERT_EQ(f["customers"].size(), 6u);
  double customers = 0;
  for (size_t k = 0; k < 6; ++k) {
    EXPECT_EQ(f["customers"][k]["task"], r.tasks[k]);
    EXPECT_LT(f["customers"][k]["task_seconds"].get<double>(), f["customers"][k]["seconds"].get<double>());
    customers += f["customers"][k]["seconds"].get<double>();
  }
  double play = f["play_seconds"].get<double>();
  EXPECT_LT(customers, play);
  EXPECT_LE(f["longest_ad_free_seconds"].get<double>(), play);
  EXPECT_GT(f["banner_seconds"].get<double>(), 0);
  EXPECT_LT(f["banner_seconds"].get<double>(), play);
  // The first full-screen ad the player did not ask for.
  double first = -1;
  for (auto& a : f["ads"])
    if (a["format"] != "rewarded") {
      first = a["at"].get<double>();
      break;
    }
  EXPECT_DOUBLE_EQ(f["first_ad_seconds"].get<double>(), first);
  // A rewarded ad stays up until it rewards, five seconds in.
  ASSERT_GT(r.rewarded, 0);
  EXPECT_GE(f["fullscreen_ad_seconds"].get<double>(), 5.0 * r.rewarded);
  EXPECT_LT(f["fullscreen_ad_seconds"].get<double>(), play);
}

}  // namespace
}  // namespace bank::test
