// The Back key (Escape on a keyboard) does what the screen's own back
// control does, and nothing where a screen has none.
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdsManager.h"
#include "ads/PopUpManager.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// What the player sees and hears, to compare two runs of the same day.
struct Seen {
  std::string scene;
  std::vector<std::string> shown;   // every object in view
  std::vector<std::string> sounds;  // source, clip and start of each play
  float timeScale = 1;
};

Seen seen(Driver& g) {
  Seen s;
  s.scene = g.scene();
  g.engine().forEachObject([&](SceneObject& o) { s.shown.push_back(o.path()); }, false);
  for (auto& r : g.sounds()) s.sounds.push_back(r.source + " " + r.clip + " @" + std::to_string(r.start));
  s.timeScale = g.engine().timeScale();
  return s;
}

class BackKeyTest : public PlayTest {
 protected:
  bool paused() { return game->engine().timeScale() == 0; }
};

TEST_F(BackKeyTest, BackPressesTheScreensOwnBackControlOrDoesNothingWhereThereIsNone) {
  using Step = std::function<void(Driver&)>;
  using Check = std::function<bool(Driver&)>;
  auto wait = [](double s) { return [s](Driver& g) { g.advance(s); }; };
  struct Case {
    const char* what;
    const char* scene;  // empty: the game's first scene
    Step setup;
    std::string control;  // what a finger would tap instead; empty: nothing
    Check after;          // what the player sees 3 s after Back
  } cases[] = {
      {"the menu opens the exit panel", "MainMenu", wait(0.5), "ExitButton",
       [](Driver& g) { return g.visible("ExitPanel"); }},
      {"the exit panel closes", "MainMenu", [](Driver& g) { g.advance(0.5), g.tap("ExitButton"), g.advance(1); },
       "ExitPanel/Envelope/ExitCloseButton", [](Driver& g) { return !g.visible("ExitPanel"); }},
      {"the rate panel closes", "MainMenu", [](Driver& g) { g.advance(0.5), g.tap("RateUsButton"), g.advance(1); },
       "RateCloseButton", [](Driver& g) { return !g.visible("RateUsPanel") && !g.visible("ExitPanel"); }},
      {"the share sheet closes", "MainMenu", [](Driver& g) { g.advance(0.5), g.tap("ShareButton"), g.advance(1); },
       "ShareSheet/Sheet/Card/Close",
       [](Driver& g) { return !g.visible("ShareSheet/Sheet") && !g.visible("ExitPanel"); }},
      {"a playing task scene pauses", "MainCounter", wait(2), "ShellUI/PauseButton",
       [](Driver& g) { return g.visible("ShellUI/PausePanel") && g.engine().timeScale() == 0; }},
      {"the pause panel resumes", "MainCounter",
       [](Driver& g) { g.advance(2), g.tap("ShellUI/PauseButton"), g.advance(2); }, "ShellUI/PausePanel/Card/Resume",
       [](Driver& g) { return !g.visible("ShellUI/PausePanel") && g.visible("ShellUI/PauseButton"); }},
      {"a reward pop-up closes, the play goes on", "MainCounter",
       [](Driver& g) { g.advance(2), PopUpManager::instance->OpenPopUp_AutoFill(), g.step(); },
       "PopUpManager/PopUp_AutoFill/Card/Close",
       [](Driver& g) { return !g.visible("PopUpManager/PopUp_AutoFill") && g.engine().timeScale() == 1; }},
      {"the privacy notice stays", "", wait(1), "", [](Driver& g) { return g.visible("PrivacyPopUp"); }},
      {"the splash loads on", "", [](Driver& g) { g.tap("AcceptButton"), g.advance(3); }, "",
       [](Driver& g) { return g.scene() == "Splash"; }},
      {"the lobby", "MainGame", wait(2), "", [](Driver& g) { return g.scene() == "MainGame"; }},
      {"the token machine", "TokenGenerationScene", wait(2), "",
       [](Driver& g) { return g.scene() == "TokenGenerationScene"; }},
      {"the waiting area", "CustomerService", wait(2), "", [](Driver& g) { return g.scene() == "CustomerService"; }},
  };
  for (auto& c : cases) {
    DriverOptions o;
    o.scene = c.scene;
    // The Back key, in the step in which a tap would lift its finger.
    start(o);
    c.setup(*game);
    game->step();
    game->key(Key::Back);
    game->advance(3);
    EXPECT_TRUE(c.after(*game)) << c.what;
    Seen back = seen(*game);
    // The same day with the finger (or nothing) instead.
    game.reset();
    start(o);
    c.setup(*game);
    if (c.control.empty()) game->step(2);
    else ASSERT_TRUE(game->tap(c.control)) << c.what;
    game->advance(3);
    Seen tapped = seen(*game);
    EXPECT_EQ(back.scene, tapped.scene) << c.what;
    EXPECT_EQ(back.shown, tapped.shown) << c.what;
    EXPECT_EQ(back.sounds, tapped.sounds) << c.what;
    EXPECT_EQ(back.timeScale, tapped.timeScale) << c.what;
    game.reset();
  }
}

TEST_F(BackKeyTest, OnAFullScreenAdBackPressesItsCloseControlOnceThatShows) {
  DriverOptions o;
  o.scene = "MainCounter";
  startWithReliableAds(o);
  game->advance(6);
  ASSERT_TRUE(AdsManager::instance->state(sdk::AdFormat::Interstitial).loaded());
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("LoadingAdPanel"); }, 1));
  game->key(Key::Back);  // the loading cover: no control to press yet
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 1));
  game->advance(1);
  EXPECT_FALSE(game->visible("ShellUI/PausePanel")) << "the pause waits for the ad";
  game->key(Key::Back);
  game->step();
  EXPECT_FALSE(game->visible("AdNetwork/Interstitial"));
  EXPECT_TRUE(game->runUntil([&] { return paused(); }, 2)) << "the pause panel opened behind the closed ad";
  EXPECT_TRUE(game->visible("ShellUI/PausePanel"));
  EXPECT_EQ(phoneSdk(game->engine()).simulatedNetwork().calls("show INTER"), 1u);
}

}  // namespace
}  // namespace bank::test
