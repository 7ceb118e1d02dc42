// The line tools through the finger: the line signature and its colours,
// the stroke spawner with its strokes, and the rubber band.
#include <gtest/gtest.h>

#include "flow/DrawManager.h"
#include "flow/Signature.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Puts a simulated finger on the LineFixture scene and reads back the points, colours and
// colliders of the lines it leaves. Test positions are world units; screen turns them into screen
// points through the current view. down and moveTo each run one frame after placing the finger, so
// the line components get to see every position in turn.
class LineToolsTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    DriverOptions o;
    o.assetsDir = std::string(BANK_TEST_DATA) + "/../flow/data";
    o.scene = "LineFixture";
    start(o);
  }
  Vec2 screen(float x, float y) { return game->engine().view().worldToScreen({x, y}); }
  void down(float x, float y) {
    game->fingerDownAt(screen(x, y));
    game->step();
  }
  void moveTo(float x, float y) {
    game->fingerMoveTo(screen(x, y));
    game->step();
  }
  LineRenderer& signature() { return *game->find("Signature")->get<LineRenderer>(); }
  static void expectNear(Vec3 got, Vec2 want) {
    // The points have been through the world-to-screen conversion and back, so x and y get a small
    // tolerance, while z must be exactly 0.
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_EQ(got.z, 0);
  }
};

TEST_F(LineToolsTest, SignatureDropsNearPointsReplacesItsStartAndContinuesAcrossPresses) {
  // The press is 0.05 from the start at (-2, -1), so the line keeps its one point where it was.
  down(-2.05f, -1);  // within 0.1 of the start
  ASSERT_EQ(signature().positionCount(), 1);
  expectNear(signature().getPosition(0), {-2, -1});
  moveTo(0, 0);
  ASSERT_EQ(signature().positionCount(), 1) << "the first far point replaces the start";
  expectNear(signature().getPosition(0), {0, 0});
  // At 0.08 from (0, 0) this point is dropped; the next one, a full unit away, is appended as
  // index 1.
  moveTo(0.08f, 0);
  EXPECT_EQ(signature().positionCount(), 1);
  moveTo(1, 0);
  game->release();
  down(3, 0);  // a new press goes on from the last point
  ASSERT_EQ(signature().positionCount(), 3);
  expectNear(signature().getPosition(1), {1, 0});
  expectNear(signature().getPosition(2), {3, 0});
}

TEST_F(LineToolsTest, SignatureColoursByIndexAndOtherIndicesChangeNothing) {
  // All cases recolour the same signature in turn. Indices 7 and -1 expect the grey that 6 left
  // behind, so they have to stay after it.
  const std::pair<int, Color> cases[] = {{0, {1, 0, 0, 1}}, {1, {0, 1, 0, 1}}, {2, {1, 235.0f / 255, 4.0f / 255, 1}},
                                         {3, {0, 0, 1, 1}}, {4, {0, 0, 0, 1}}, {5, {1, 0, 1, 1}},
                                         {6, {0.5f, 0.5f, 0.5f, 1}}, {7, {0.5f, 0.5f, 0.5f, 1}},
                                         {-1, {0.5f, 0.5f, 0.5f, 1}}};
  for (auto& [index, colour] : cases) {
    ASSERT_TRUE(callOp(*game->find("Colours"), "ChangeColor", Arg::ofInt(index)));
    EXPECT_EQ(signature().color, colour) << index;
  }
}

TEST_F(LineToolsTest, EachPressSpawnsAStrokeWhoseColliderFollowsItsPoints) {
  down(1, 1);
  moveTo(1.05f, 1);  // closer than the resolution
  moveTo(3, 1);
  game->release();
  std::vector<SceneObject*> all = game->engine().findAllNamed("Stroke");
  ASSERT_EQ(all.size(), 1u);
  Line& line = *all[0]->get<Line>();
  // Three finger positions leave two points, (1, 1) and (3, 1), because the middle one was only
  // 0.05 from the first.
  ASSERT_EQ(line._points.size(), 2u);
  EXPECT_EQ(line._renderer->positionCount(), 2);
  expectNear(line._renderer->getPosition(1), {3, 1});
  // The collider lies on the drawn path in world space.
  EXPECT_TRUE(line._collider->containsPoint({2, 1}));
  EXPECT_FALSE(line._collider->containsPoint({2, 2}));

  down(-4, -4);
  game->release();
  EXPECT_EQ(game->engine().findAllNamed("Stroke").size(), 2u);
  ASSERT_TRUE(callOp(*game->find("Strokes"), "Reset"));
  // The current line is the stroke of the latest press. Reset therefore places the second stroke,
  // at (6, 3), turned by 30 degrees and at half size, and the comparison with all[0] proves it is
  // not the first.
  SceneObject* last = game->find("Strokes")->get<DrawManager>()->_currentLine->gameObject();
  EXPECT_NE(last, all[0]);
  EXPECT_NEAR(last->position().x, 6, 1e-4);
  EXPECT_NEAR(last->position().y, 3, 1e-4);
  EXPECT_NEAR(last->euler().z, 30, 1e-3);
  EXPECT_EQ(last->localScale(), (Vec3{0.5f, 0.5f, 1}));
}

TEST_F(LineToolsTest, TheRubberBandsFreeEndFollowsTheFinger) {
  auto& band = *game->find("Band")->get<LineRenderer>();
  down(3, -2);
  moveTo(-1, 4);
  ASSERT_EQ(band.positionCount(), 2);
  // Index 0 is the end that follows the finger; index 1 stays fixed at (5, 5).
  expectNear(band.getPosition(0), {-1, 4});
  expectNear(band.getPosition(1), {5, 5});
  game->release();
  // With the finger lifted, a move no longer reaches the band, so its free end stays at the last
  // dragged position.
  moveTo(0, 0);
  expectNear(band.getPosition(0), {-1, 4});
}

}  // namespace
}  // namespace bank::test
