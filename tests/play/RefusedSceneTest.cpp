// A scene the game's flow reaches but cannot open never strands the player:
// a card over the screen says why and leads back to the menu with the
// progress as it was; the crash log has it; a relaunch meets the same card
// at the same place; the autoplay stops there at once.
#include <fstream>
#include <sstream>

#include "app/Autoplay.h"
#include "app/PlaySteps.h"
#include "support/DamagedAssets.h"
#include "support/Play.h"

namespace bank::test {
namespace {

using json = nlohmann::json;

class RefusedSceneTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    json doc = shippedScene("MainCounter");
    auto [path, manager] = findComponent(doc, "BalanceInquiryManager");
    ASSERT_TRUE(manager);
    (*manager)["customerBalance"].erase(3);
    rule = "scenes/MainCounter.json: " + path + "/customerBalance: needs at least 4 entries";
    assets = std::make_unique<DamagedAssets>("MainCounter", doc);
  }
  DriverOptions options() {
    DriverOptions o;
    o.assetsDir = assets->dir();
    o.strict = false;  // as the game runs
    return o;
  }
  // As a player: from the splash to the line drawn to the counter.
  void playToTheCounter() {
    PlaySteps play(*game);
    ASSERT_TRUE(play.splash() && play.menuPlay() && play.lobby() && play.tokenMachine() && play.lobby())
        << play.error();
    ASSERT_EQ(game->scene(), "CustomerService");
    EXPECT_FALSE(play.waitingArea());
    EXPECT_NE(play.error().find(rule), std::string::npos) << play.error();
  }
  std::string crashLog() {
    std::ifstream in(game->dataDir() + "/crash.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::unique_ptr<DamagedAssets> assets;
  std::string rule;
};

TEST_F(RefusedSceneTest, TheCardSaysWhyOverTheScreenAndLeadsBackToTheMenuWithTheProgressKept) {
  for (bool backKey : {true, false}) {
    SCOPED_TRACE(backKey ? "the Back key" : "the card's button");
    start(options());
    playToTheCounter();
    EXPECT_TRUE(game->visible("SceneRefused/Card/Back"));
    EXPECT_EQ(game->text("SceneRefused/Card/Scene"), "\"MainCounter\"");
    EXPECT_EQ(game->text("SceneRefused/Card/Why").rfind(rule, 0), 0u) << game->text("SceneRefused/Card/Why");
    EXPECT_NE(crashLog().find("MainCounter.json: " + rule.substr(rule.find(' ') + 1)), std::string::npos)
        << crashLog();
    // The waiting area stands still under the card, and takes no press.
    auto progress = game->store().entries();
    game->advance(20);
    EXPECT_EQ(game->scene(), "CustomerService");
    EXPECT_EQ(game->engine().timeScale(), 0);
    Component* top = game->engine().uiAt(game->worldPointOf(game->find("waitingPlayer")));
    EXPECT_TRUE(top && top->gameObject()->name == "Veil") << "a press reaches the screen below";
    if (backKey) game->key(Key::Back);
    else game->tap("SceneRefused/Card/Back");
    ASSERT_TRUE(game->waitForScene("MainMenu", 2));
    EXPECT_FALSE(game->find("SceneRefused"));
    EXPECT_EQ(game->engine().timeScale(), 1);
    EXPECT_EQ(game->store().entries(), progress);
    game.reset();
  }
}

TEST_F(RefusedSceneTest, ARelaunchMeetsTheSameCardAndTheAutoplayStopsThereAtOnce) {
  start(options());
  playToTheCounter();
  game->relaunch();
  AutoplayResult r = autoplay(*game, 1);
  EXPECT_EQ(r.served, 0);
  EXPECT_EQ(r.stopped.rfind("CustomerService: the scene \"MainCounter\" could not be opened: " + rule, 0), 0u)
      << r.stopped;
  ASSERT_TRUE(game->engine().refusal());
  EXPECT_LT(game->now() - game->engine().refusal()->at, 0.05) << "the autoplay waited on under the card";
  EXPECT_TRUE(game->visible("SceneRefused/Card"));
}

}  // namespace
}  // namespace bank::test
