// The task scene shell on a small fixture, row by row: start, clock, pause
// behind the ad, resume, menu, replay, the lobby shortcut and the ending.
#include "ads/AdsManager.h"
#include "engine/Effects.h"
#include "interaction/ShellFixture.h"

namespace bank::test {

BANK_COMPONENT(ShellProbe) { t.base<TaskShell>(&TaskShell::describe).op("complete", &TaskShell::complete); }

namespace {

TEST(TaskShellClock, HoursOnTheTwelveHourClockWithTwoDigitsAndTheDesignator) {
  struct Case {
    int h, m;
    const char* shown;
  };
  for (auto c : {Case{0, 5, "12:05 AM"}, Case{9, 0, "09:00 AM"}, Case{11, 59, "11:59 AM"}, Case{12, 0, "12:00 PM"},
                 Case{15, 7, "03:07 PM"}, Case{23, 30, "11:30 PM"}}) {
    LocalTime t;
    t.hour = c.h;
    t.minute = c.m;
    EXPECT_EQ(TaskShell::clockString(t), c.shown);
  }
}

TEST_F(ShellTest, SceneStartBannerEventAndClockFollowTheRow) {
  for (const ShellRow* row : shellRows::all) {
    SCOPED_TRACE(row->controller);
    startRow(*row);
    game->step();
    EXPECT_EQ(AdsManager::instance->bannerWanted(), row->banner != ShellRow::Banner::None);
    EXPECT_TRUE(game->loggedEvent(row->sceneStartEvent));
    EXPECT_EQ(game->text("UI/Clock"), row->clock ? "03:30 PM" : "");
    ASSERT_TRUE(ShellProbe::instance);
  }
}

TEST_F(ShellTest, PauseOpensThePanelAfterTheAdThenFreezesAndResumeBringsPlayBack) {
  for (const ShellRow* row : shellRows::all) {
    SCOPED_TRACE(row->controller);
    startRow(*row);
    game->step();
    ASSERT_TRUE(game->tap("UI/PauseButton"));
    EXPECT_FALSE(AdsManager::instance->bannerWanted());
    EXPECT_FALSE(game->visible("UI/PauseButton"));
    EXPECT_FALSE(game->visible("World")) << "behind the pause mask";
    // The locker room shows its panel with the pause; the others once the ad service answers.
    EXPECT_EQ(panelShown(), row->panelShownOnPausing);
    double asked = game->now();
    ASSERT_TRUE(game->runUntil([&] { return ShellProbe::instance->state() == TaskShell::State::Opening; }, 1));
    EXPECT_NEAR(game->now() - asked, 0.1, 0.02);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(timeScale(), 1) << "the panel opens in game time";
    ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 2));
    EXPECT_NEAR(game->now() - asked, 1.6, 0.03);
    // The clock runs on in real time while the game stands still.
    if (row->clock) {
      game->advance(60);
      EXPECT_EQ(game->text("UI/Clock"), "03:31 PM");
    }
    ASSERT_TRUE(game->tap("UI/PausePanel/Card/Resume"));
    EXPECT_EQ(timeScale(), 1);
    game->advance(1.4);
    EXPECT_TRUE(panelShown()) << "the panel closes for 1.5 s";
    EXPECT_FALSE(game->visible("World"));
    game->advance(0.2);
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(game->visible("World"));
    EXPECT_TRUE(game->visible("UI/PauseButton"));
  }
}

TEST_F(ShellTest, TwoFingersOnResumeAreIgnoredOnlyWhereTheRowGuardsIt) {
  for (const ShellRow* row : shellRows::all) {
    SCOPED_TRACE(row->controller);
    startRow(*row);
    pauseFully();
    twoFingerTap("UI/PausePanel/Card/Resume");
    bool guarded = row->closePause == ShellRow::Guard::Full;
    EXPECT_EQ(timeScale(), guarded ? 0 : 1);
    game->advance(1.6);
    EXPECT_EQ(panelShown(), guarded);
  }
}

TEST_F(ShellTest, TwoFingersOnMenuOrReplayActAsTheRowSays) {
  for (const char* button : {"UI/PausePanel/Card/Menu", "UI/PausePanel/Card/Replay"}) {
    for (const ShellRow* row : shellRows::all) {
      SCOPED_TRACE(std::string(row->controller) + " " + button);
      startRow(*row);
      pauseFully();
      uint64_t loads = game->engine().sceneLoads();
      twoFingerTap(button);
      game->advance(1.2);
      switch (row->menuReplay) {
        case ShellRow::Guard::None:  // the press acts as usual
          EXPECT_EQ(game->engine().sceneLoads(), loads + 1);
          break;
        case ShellRow::Guard::AfterTimeScale:  // only the time scale goes back
          EXPECT_EQ(timeScale(), 1);
          EXPECT_EQ(game->engine().sceneLoads(), loads);
          EXPECT_TRUE(panelShown());
          break;
        case ShellRow::Guard::Full:  // nothing at all
          EXPECT_EQ(timeScale(), 0);
          EXPECT_EQ(game->engine().sceneLoads(), loads);
          break;
      }
    }
  }
}

TEST_F(ShellTest, MenuAndReplayLeaveUnfrozen) {
  startRow(shellRows::Statement);  // its GotoMenu relies on Menu for the time scale
  pauseFully();
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Menu"));
  EXPECT_EQ(game->scene(), "MainMenu");
  EXPECT_EQ(timeScale(), 1);

  startRow(shellRows::BalanceInquiry);
  Ref<ShellProbe> first = ShellProbe::instance;
  pauseFully();
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Replay"));
  EXPECT_EQ(timeScale(), 1);
  game->advance(0.9);
  EXPECT_TRUE(first) << "the replay waits 1 s";
  game->advance(0.2);
  EXPECT_FALSE(first);
  EXPECT_EQ(game->scene(), "ShellFixture");
  ASSERT_TRUE(ShellProbe::instance);
  EXPECT_EQ(ShellProbe::instance->state(), TaskShell::State::Playing);
  EXPECT_TRUE(game->visible("UI/PauseButton"));
}

// Leaving the panel before it has finished opening must not let its
// sequence freeze the game afterwards.
TEST_F(ShellTest, LeavingThePanelWhileItOpensNeverFreezesPlayLater) {
  startRow(shellRows::BalanceInquiry);
  ASSERT_TRUE(game->tap("UI/PauseButton"));
  game->advance(0.6);
  ASSERT_TRUE(panelShown());
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Resume"));
  game->advance(3);
  EXPECT_EQ(timeScale(), 1);
  EXPECT_FALSE(panelShown());
  EXPECT_TRUE(game->visible("UI/PauseButton"));

  ASSERT_TRUE(game->tap("UI/PauseButton"));
  game->advance(0.6);
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Replay"));
  uint64_t loads = game->engine().sceneLoads();
  game->advance(1.5);
  EXPECT_EQ(game->engine().sceneLoads(), loads + 1) << "the replay went through";
  EXPECT_EQ(timeScale(), 1);
}

// The ending goes on in the opening state; whichever step the pause lands
// on, the freeze and the load of "LevelComplete" may meet in one step.
TEST_F(ShellTest, AnEndingThatMeetsThePauseFreezeNeverStartsTheNextSceneFrozen) {
  int loaded = 0;
  for (int frames = 80; frames <= 110; ++frames) {
    startRow(shellRows::BalanceInquiry);
    game->step();
    callOp(*game->find("TaskController"), "complete");
    game->step(frames);
    ASSERT_TRUE(game->tap("UI/PauseButton"));
    game->advance(3);  // frozen before the ending's load: it stays paused, as it should
    if (game->scene() != "LevelComplete") continue;
    ++loaded;
    EXPECT_EQ(timeScale(), 1) << "pause " << frames << " steps into the ending";
  }
  EXPECT_GT(loaded, 0);
}

TEST_F(ShellTest, AnAnswerTheShellDidNotAskForOpensNothing) {
  startRow(shellRows::BalanceInquiry);
  game->step();
  // As a late or repeated continuation of the ad service would.
  callOp(*game->find("TaskController"), "PausePanelOpen");
  game->advance(2);
  EXPECT_FALSE(panelShown());
  EXPECT_EQ(timeScale(), 1);
  EXPECT_TRUE(game->visible("UI/PauseButton"));
}

TEST_F(ShellTest, ARefusedPauseRequestStillOpensThePanel) {
  startRow(shellRows::BalanceInquiry);
  game->step();
  // Another interstitial request is under way, so the pause request is refused.
  AdsManager::instance->LoadAndShowInterstitial(false, 11, 4, nullptr, 0.1f);
  ASSERT_TRUE(game->tap("UI/PauseButton"));
  EXPECT_TRUE(panelShown()) << "opened at once, without waiting for an ad";
  ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 2));
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Resume"));
  game->advance(1.6);
  EXPECT_TRUE(game->visible("UI/PauseButton"));
}

TEST_F(ShellTest, TheLobbyShortcutNeverLoadsTheLobbyFrozen) {
  startRow(shellRows::BalanceInquiry);
  pauseFully();
  ASSERT_TRUE(game->tap("UI/PausePanel/Card/Lobby"));
  EXPECT_EQ(game->scene(), "MainGame");
  EXPECT_EQ(timeScale(), 1);
}

TEST_F(ShellTest, CompleteWaitsTheRowsFirstWaitThenThreeSecondsBeforeLevelComplete) {
  for (const ShellRow* row : {&shellRows::Deposit, &shellRows::Form, &shellRows::ATM}) {
    SCOPED_TRACE(row->controller);
    startRow(*row);
    game->step();
    auto* effect = game->find("Effect")->get<ParticleSystem>();
    callOp(*game->find("TaskController"), "complete");
    double began = game->now();
    ASSERT_TRUE(game->runUntil([&] { return effect->isPlaying(); }, 1));
    EXPECT_NEAR(game->now() - began, row->completeFirstWait, 0.02);
    ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
    EXPECT_NEAR(game->now() - began, row->completeFirstWait + 3, 0.03);
  }
}

}  // namespace
}  // namespace bank::test
