// The combination dial turned by the finger: the numbers drawn, the order in
// which marks count, the locked dial and the lit button at the end.
#include "cash/CashLockerView.h"
#include "cash/CashPieces.h"
#include "cash/DialPointer.h"
#include "cash/DialTurner.h"
#include "engine/Animation.h"
#include "engine/Physics.h"
#include "engine/Tween.h"

namespace bank::test {
namespace {

constexpr Color kGreen{0, 1, 0, 1}, kWhite{1, 1, 1, 1};
constexpr const char* kTick = "effects/safe_dial_tick";

class CashLockerTest : public CashPieces {
 protected:
  void SetUp() override {
    CashPieces::SetUp();
    startWith("CashLocker", "CashLocker/Combination");
  }
  CashLockerView& locker() { return *CashLockerView::instance; }
  DialPointer& detector() { return *game->find("CashLocker/PointerZone")->get<DialPointer>(); }
  SceneObject* dial() { return game->find("CashLocker/Combination/Counter"); }
  void turn(const std::string& mark) {
    PlaySteps p = play();
    ASSERT_TRUE(cashplay::turnDialTo(p, *game, mark)) << p.error();
  }
  std::string readout() { return game->text("CashLocker/Combination/Readout/Text"); }
  Text& display(int k) { return *locker().displayText(k); }
  bool reached(int k) { return display(k).gameObject()->get<Animator>()->enabled(); }
  // A combination of the test's choosing, set before the detector is armed.
  void combination(std::string a, std::string b, std::string c) {
    ASSERT_LT(game->engine().time(), 1.5);
    locker().lockerCombination = {a, b, c, ""};
    for (int k = 0; k < 3; ++k) display(k).text = locker().lockerCombination[size_t(k)];
  }
  void armed() { ASSERT_TRUE(game->runUntil([&] { return !detector().TargetedNum.empty(); }, 3)); }
  bool complete() { return locker().lockerBtn->get<Collider2D>()->enabled(); }
};

TEST_F(CashLockerTest, TheDrawnNumbersAreUpTo70TheFirstNeverZeroAndNeighboursNeverAlike) {
  auto& m = locker();
  for (int k = 0; k < 3; ++k) EXPECT_EQ(display(k).text, m.lockerCombination[size_t(k)]);
  EXPECT_EQ(m.lockerCombination[3], "");
  EXPECT_EQ(display(0).color, kGreen) << "the awaited number is green";
  EXPECT_NE(display(1).color, kGreen);

  // The rule itself, over many draws from a fresh start.
  bool firstEqualsThird = false;
  for (int draw = 0; draw < 400; ++draw) {
    m.previousNumber = 0;
    int a = m.GenerateText(0, 7), b = m.GenerateText(0, 7), c = m.GenerateText(0, 7);
    ASSERT_TRUE(a >= 1 && a <= 7 && b >= 0 && b <= 7 && c >= 0 && c <= 7) << a << b << c;
    ASSERT_NE(a, b);
    ASSERT_NE(b, c);
    firstEqualsThird |= a == c;
  }
  EXPECT_TRUE(firstEqualsThird) << "the first and third may be alike";
  // A range with nothing but the previous number in it gives that number.
  m.previousNumber = 5;
  EXPECT_EQ(m.GenerateText(5, 5), 5);
}

TEST_F(CashLockerTest, MarksCountOnlyOnceArmedOnlyInOrderAndOnlyAsTheyArrive) {
  combination("40", "70", "20");
  // Too early: the mark shows on the readout but does not count.
  turn("40");
  EXPECT_EQ(readout(), "40");
  armed();
  EXPECT_FALSE(reached(0)) << "a mark already under the pointer must come again";
  // Passing 30, 20 and 10 only changes the readout; 40 arriving counts.
  turn("10");
  EXPECT_EQ(readout(), "10");
  double t = game->now();
  turn("40");
  EXPECT_TRUE(reached(0));
  EXPECT_EQ(game->timesHeard("effects/verification", t), 1);
  EXPECT_EQ(display(0).color, kWhite);
  EXPECT_EQ(display(1).color, kGreen);
  // The third number before the second counts for nothing.
  turn("20");
  EXPECT_FALSE(reached(2));
  EXPECT_EQ(detector().i, 1);
  turn("70");
  turn("20");
  EXPECT_TRUE(reached(1));
  EXPECT_TRUE(reached(2));
  ASSERT_TRUE(complete());
  for (int k = 0; k < 3; ++k) EXPECT_EQ(display(k).color, kWhite) << k;
  EXPECT_TRUE(locker().lockerBtnDisplay->get<Outline>()->enabled());
  EXPECT_TRUE(locker().lockerBtnDisplay->get<Tweens>()->isPlaying("LockerBtn"));
  EXPECT_EQ(detector().i, 0);

  // The dial is locked and no mark counts any more.
  EXPECT_FALSE(dial()->get<DialTurner>()->enabled());
  for (auto& zone : locker().lockerNumber) EXPECT_FALSE(zone->get<Collider2D>()->enabled());
  float angle = dial()->euler().z;
  turn("60");
  EXPECT_FLOAT_EQ(dial()->euler().z, angle);
  EXPECT_EQ(readout(), "20");
}

TEST_F(CashLockerTest, AFirstAndThirdNumberAlikeAreDialledByComingBackToTheFirst) {
  combination("30", "70", "30");
  armed();
  for (const char* mark : {"30", "70"}) turn(mark);
  EXPECT_FALSE(complete());
  turn("30");
  EXPECT_TRUE(complete());
}

TEST_F(CashLockerTest, OnlyAFingerOnTheDialTurnsItAndTheTickSoundsWhileItIsOff) {
  Driver& g = *game;
  EXPECT_TRUE(g.visible("CashLocker/Combination/DialHint"));
  Vec3 c = dial()->position();
  auto screen = [&](float x, float y) { return g.engine().view().worldToScreen({c.x + x, c.y + y}); };
  float angle = dial()->euler().z;

  // A press beside the dial: the tick on the press and on every held step.
  double t = g.now();
  g.fingerDownAt(screen(0, -7.5));
  g.step(3);
  EXPECT_FALSE(g.visible("CashLocker/Combination/DialHint"));
  EXPECT_GE(g.timesHeard(kTick, t), 3);
  // Sliding onto the dial from there takes hold without a jump.
  g.fingerMoveTo(screen(0, -2));
  g.step();
  EXPECT_NEAR(dial()->euler().z, angle, 0.01);
  g.fingerMoveTo(screen(2, -2));
  g.step();
  EXPECT_NEAR(dial()->euler().z, angle + 45, 0.5) << "the dial follows the finger round";
  // Off the dial it stands.
  angle = dial()->euler().z;
  g.fingerMoveTo(screen(8, 0));
  g.step();
  g.fingerMoveTo(screen(8, 6));
  g.step();
  EXPECT_FLOAT_EQ(dial()->euler().z, angle);
  g.release();
}

}  // namespace
}  // namespace bank::test
