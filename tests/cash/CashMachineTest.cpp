// The cash machine on its own: slots that take only their own notes, the
// bundles that always offer another, and the change tray that takes any
// note but never more than is owed.
#include "cash/CashPieces.h"
#include "cash/MoneyManager.h"

namespace bank::test {
namespace {

class CashMachineTest : public CashPieces {
 protected:
  void SetUp() override {
    CashPieces::SetUp();
    startWith("CashMachine", "CashMachine/View");
  }
  MoneyManager& machine() { return *MoneyManager::instanse; }
  std::string shown() { return game->text("CashMachine/View/Body/Display/Text"); }
  static std::string note(const std::string& label) { return "CashMachine/View/Tray/Note" + label; }
  static std::string slot(const std::string& label) { return "CashMachine/View/Body/Slot" + label; }
};

TEST_F(CashMachineTest, EachSlotTakesItsOwnNoteAndTheBundleOffersAnother) {
  struct Case {
    const char* label;
    int total;
  };
  for (Case c : {Case{"500", 500}, {"100", 600}, {"20", 620}, {"10", 630}, {"5", 635}, {"1", 636}}) {
    SCOPED_TRACE(c.label);
    Vec3 home = game->find(note(c.label))->position();
    double t = game->now();
    ASSERT_TRUE(game->drag(note(c.label), slot(c.label)));
    EXPECT_EQ(shown(), std::to_string(c.total));
    EXPECT_EQ(machine().addCash, c.total);
    EXPECT_EQ(game->timesHeard("effects/coin_clink", t), 1);
    EXPECT_FALSE(game->visible(note(c.label)));
    ASSERT_TRUE(game->runUntil([&] { return game->visible(note(c.label)); }, 1));
    Vec3 back = game->find(note(c.label))->position();
    EXPECT_NEAR(back.x, home.x, 1e-4);
    EXPECT_NEAR(back.y, home.y, 1e-4);
  }
  // A note on the slot of another denomination is not taken and goes back.
  Vec3 home = game->find(note("20"))->position();
  ASSERT_TRUE(game->drag(note("20"), slot("500")));
  EXPECT_EQ(shown(), "636");
  EXPECT_TRUE(game->visible(note("20")));
  EXPECT_NEAR(game->find(note("20"))->position().x, home.x, 1e-4);
}

TEST_F(CashMachineTest, TheChangeTrayTakesAnyNoteButNeverMoreThanIsOwed) {
  game->find("CashMachine/View/Remaining")->setActive(true);
  machine().addCash = 265;  // what the deposit leaves to hand back
  const std::string tray = "CashMachine/View/Remaining";
  ASSERT_TRUE(game->drag(note("100"), tray));
  EXPECT_EQ(shown(), "165");
  double t = game->now();
  ASSERT_TRUE(game->drag(note("500"), tray));
  EXPECT_EQ(shown(), "165") << "500 is more than is owed";
  EXPECT_EQ(game->timesHeard("effects/wrong_answer", t), 1);
  EXPECT_TRUE(game->visible(note("500")));
  for (const char* label : {"100", "20", "20", "20", "5"}) {
    ASSERT_TRUE(game->runUntil([&] { return game->visible(note(label)); }, 1));
    ASSERT_TRUE(game->drag(note(label), tray));
  }
  EXPECT_EQ(shown(), "0");
  EXPECT_EQ(machine().addCash, 0);
}

}  // namespace
}  // namespace bank::test
