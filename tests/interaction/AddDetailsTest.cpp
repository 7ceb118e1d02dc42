// The drop zone's dispatch on a fixture: any zone runs the branch of an
// entering item's tag, with its own effect; other tags pass through.
#include "interaction/AddDetails.h"
#include "interaction/ShellFixture.h"

namespace bank::test {
namespace {

class ZoneTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start(interactionData("ZoneFixture"));
  }
  AddDetails& zone(const char* name) { return *game->find(name)->get<AddDetails>(); }
  int effectPlays(const char* name) {
    return game->find((std::string(name) + "/Effect").c_str())->get<ParticleSystem>()->playCount();
  }
};

TEST_F(ZoneTest, AnyZoneRunsTheBranchOfTheTagWithItsOwnEffect) {
  // "Monitor" belongs to the balance inquiry; this zone is no monitor, and
  // there is no balance inquiry here, yet the branch runs on it.
  ASSERT_TRUE(game->drag("Paper", "Zone"));
  EXPECT_EQ(zone("Zone").storegameObject.get(), game->find("Paper"));
  EXPECT_EQ(effectPlays("Zone"), 1);
  // The branch's sequence runs on the zone and hides the stored paper.
  game->advance(0.25);
  EXPECT_FALSE(game->visible("Paper"));
}

TEST_F(ZoneTest, ATagOutsideTheListAndASwitchedOffZoneDoNothing) {
  ASSERT_TRUE(game->drag("Stranger", "Zone"));
  EXPECT_EQ(zone("Zone").storegameObject, nullptr);
  EXPECT_EQ(effectPlays("Zone"), 0);
  ASSERT_TRUE(game->drag("Other", "SwitchedOff"));
  EXPECT_EQ(zone("SwitchedOff").storegameObject, nullptr);
  game->advance(0.5);
  EXPECT_TRUE(game->visible("Other"));
  EXPECT_TRUE(game->visible("Stranger"));
}

}  // namespace
}  // namespace bank::test
