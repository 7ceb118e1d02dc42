// A fresh install, played as a person would, with the steps the autoplay
// player uses: from the splash through one whole customer to the next
// customer's door bell; and the autoplay player itself.
#include <filesystem>

#include "ads/AdsManager.h"
#include "app/Autoplay.h"
#include "app/PlaySteps.h"
#include "app/Run.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Drives the game two ways: PlaySteps takes one step at a time, so a test can check stored keys,
// sounds and timing between steps, while autoplay runs several customers and returns tallies to
// compare. The steps depend on order, because each starts in the scene the previous one reached.
// The last fixture runs autoplay on a scratch asset folder, which it builds before the game starts
// and deletes after the game is gone.
class WholeCustomerTest : public PlayTest {};

TEST_F(WholeCustomerTest, TheFirstCustomerAsksForTheBalanceAndTheNextOneRingsAtTheDoor) {
  Driver& g = start();
  PlaySteps play(g);
  ASSERT_TRUE(play.splash()) << play.error();
  ASSERT_TRUE(play.menuPlay()) << play.error();
  ASSERT_TRUE(play.lobbyNewCustomer()) << play.error();
  ASSERT_TRUE(play.tokenMachine()) << play.error();
  // The fallback of -1 tells a missing key from the first token, whose stored value is 0.
  EXPECT_EQ(g.store().getInt(keys::GeneratedToken, -1), 0);
  ASSERT_TRUE(play.lobbyReturning()) << play.error();
  ASSERT_TRUE(play.waitingArea()) << play.error();
  ASSERT_EQ(g.scene(), scenes::MainCounter);

  ASSERT_TRUE(play.paperIntoComputer()) << play.error();
  // Copied now because the balance line is checked against this name later, after the paper has
  // been handed on.
  std::string name = g.text("Recipt/Name");
  ASSERT_TRUE(play.typeOnKeys(name) && play.pressEnter());
  ASSERT_TRUE(play.typeOnKeys(g.text("Recipt/Account")) && play.pressEnter());
  double lastEntry = g.now();
  AdsManager& ads = *AdsManager::instance;
  ASSERT_TRUE(g.runUntil([&] { return ads.interstitialRequestRunning(); }, 3));
  EXPECT_NEAR(g.now() - lastEntry, 1.5, 0.03) << "location 11 comes 1.5 s after the last entry";
  ASSERT_TRUE(g.runUntil([&] { return g.visible("monitor/BalanceDisplay"); }, 8));
  // Searching with rfind from position 0 can match only at the start, so this checks the prefix
  // and leaves the amount after it open.
  EXPECT_EQ(g.text("monitor/BalanceDisplay").rfind(name + "Your balance is  ", 0), 0u);

  ASSERT_TRUE(play.stampAndHandBack()) << play.error();
  EXPECT_EQ(g.store().getInt(keys::CurrentScene), 0) << "only Continue advances the cycle";
  ASSERT_TRUE(play.levelComplete()) << play.error();
  EXPECT_EQ(g.store().getInt(keys::CurrentScene), 1);
  ASSERT_TRUE(g.waitForScene(scenes::MainGame, 1));
  double lobby = g.now();
  g.advance(0.5);
  EXPECT_TRUE(g.visible("doorcollider")) << "a new customer waits at the door";
  // Counting from just before this lobby visit keeps a ring from an earlier visit from passing the
  // check.
  EXPECT_GE(g.timesHeard("effects/door_bell", lobby - 0.1), 1);
  // The lobby appears three times: before the token machine, after it, and once the level is
  // complete.
  std::vector<std::string> road = {scenes::Splash,      scenes::MainMenu,        scenes::MainGame,
                                   scenes::TokenGenerationScene, scenes::MainGame, scenes::CustomerService,
                                   scenes::MainCounter, scenes::LevelComplete,   scenes::MainGame};
  EXPECT_EQ(g.scenesVisited(), road);
}

// The same seed and settings give the same day, ads and all.
TEST_F(WholeCustomerTest, AutoplayWithTheSameSeedAndSettingsPlaysTheSameDay) {
  std::string summaries[2];
  std::vector<std::string> events[2];
  // Each pass builds its own Driver, so nothing held in the first can carry over into the second.
  for (int k = 0; k < 2; ++k) {
    DriverOptions o;
    o.seed = 7;
    o.remoteConfig = shippedRemoteConfig();
    Driver d(o);
    AutoplayResult r = autoplay(d, 8);
    EXPECT_EQ(r.stopped, "");
    EXPECT_EQ(r.served, 8);
    // Without this, two days that showed no ads would compare equal and prove nothing about them.
    EXPECT_GT(r.interstitials + r.rewarded, 0) << "a day with ads";
    // Must be cleared before summary() is taken, or the two texts could differ by running time
    // alone.
    r.wallMs = 0;  // the only figure that depends on the machine
    summaries[k] = r.summary();
    events[k] = d.eventNames();
  }
  EXPECT_EQ(summaries[0], summaries[1]);
  EXPECT_EQ(events[0], events[1]);
  EXPECT_EQ(summaries[0].rfind("autoplay: served=8 tasks=0,1,2,3,4,5,6,7 closes=3 ads=", 0), 0u) << summaries[0];
}

TEST_F(WholeCustomerTest, AutoplayServesTheWholeCycleWithItsBankCloses) {
  Driver& g = start();
  AutoplayResult r = autoplay(g, 14);
  EXPECT_EQ(r.stopped, "");
  EXPECT_EQ(r.served, 14);
  // Fourteen customers make one full pass of eight tasks and six more, so the position ends at 14
  // - 8 = 6. Each pass reaches tasks 1, 3 and 5, giving 3 + 3 = 6 closes, the last one after the
  // final customer.
  EXPECT_EQ(r.tasks, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(r.closes, 6) << "after tasks 1, 3 and 5 of each pass, none between 7 and 0";
  EXPECT_EQ(g.store().getInt(keys::CurrentScene), 6);
}

// A game whose asset folder lacks one task scene: the same assets, linked,
// but for that scene file.
class MissingSceneTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X characters in place, so the template has to be a writable
    // string, which then holds the folder's real name.
    std::string tmpl = (fs::temp_directory_path() / "bank-assets-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data()) ? tmpl : "";
    // Links keep their target as written, so this path must be absolute; a relative one would be
    // resolved from the scratch folder.
    fs::path src = BANK_ASSETS_DIR;
    for (auto& e : fs::directory_iterator(src))
      if (e.path().filename() != "scenes") fs::create_symlink(e.path(), fs::path(dir_) / e.path().filename());
    // A real folder, not a link to the source one, so that a single scene can be left out of it.
    fs::create_directory(fs::path(dir_) / "scenes");
    for (auto& e : fs::directory_iterator(src / "scenes"))
      if (e.path().filename() != "LockerRoom.json")
        fs::create_symlink(e.path(), fs::path(dir_) / "scenes" / e.path().filename());
  }
  void TearDown() override {
    // The game goes before the folder it reads its assets from.
    game.reset();
    // Removes the links themselves and does not follow them, so the source assets stay.
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(MissingSceneTest, AutoplayStopsWithAClearLineAtATaskSceneThatIsNotBuilt) {
  DriverOptions o;
  o.assetsDir = dir_;
  Driver& g = start(o);
  AutoplayResult r = autoplay(g, 3);
  // Three customers are asked for, but only task 0 can finish; the second customer needs the scene
  // left out.
  EXPECT_EQ(r.served, 1);
  EXPECT_NE(r.stopped.find("task 1 needs the scene \"LockerRoom\", which is not built yet"), std::string::npos)
      << r.stopped;
}

}  // namespace
}  // namespace bank::test
