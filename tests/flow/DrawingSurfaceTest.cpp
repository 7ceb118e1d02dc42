// The signature pad through the finger: a 40 x 40 pixel customer's pad at
// 10 pixels to a world unit, its settings, and a manager's pad beside it.
#include <gtest/gtest.h>

#include "flow/DrawingSettings.h"
#include "support/Play.h"

namespace bank::test {
namespace {

constexpr Rgba8 kClear{0, 0, 0, 0};
constexpr Rgba8 kRed{255, 0, 0, 255};

class PadTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    DriverOptions o;
    o.assetsDir = std::string(BANK_TEST_DATA) + "/../flow/data";
    o.scene = "PadFixture";
    start(o);
  }
  DrawingSurface& surface(const char* name = "Pad") { return *game->find(name)->get<DrawingSurface>(); }
  Vec2 screenOfPixel(float px, float py, const char* name = "Pad") {
    SceneObject* o = game->find(name);
    DrawingSurface& s = surface(name);
    Vec2 local{(px - s.width() / 2.0f) / 10.0f, (py - s.height() / 2.0f) / 10.0f};
    return game->engine().view().worldToScreen(o->worldAffine().apply(local));
  }
  // One frame each: the finger goes down, moves, lifts.
  void down(float x, float y) {
    game->fingerDownAt(screenOfPixel(x, y));
    game->step();
  }
  void moveTo(float x, float y) {
    game->fingerMoveTo(screenOfPixel(x, y));
    game->step();
  }
  void up() { game->release(); }
  Rgba8 at(int x, int y, const char* name = "Pad") { return surface(name).drawable_texture->pixel(x, y); }
  // The painted pixels as "x,y" of the inclusive rectangle they fill, or
  // "none"; "ragged" when they are not one rectangle.
  std::string paintedBox(const char* name = "Pad") {
    DrawingSurface& s = surface(name);
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1, n = 0;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        if (!(at(x, y, name) == kClear)) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          ++n;
        }
    if (n == 0) return "none";
    if (n != (x1 - x0 + 1) * (y1 - y0 + 1)) return "ragged";
    return std::to_string(x0) + "-" + std::to_string(x1) + " x " + std::to_string(y0) + "-" + std::to_string(y1);
  }
  void callSettings(const char* op, Arg a = {}) { ASSERT_TRUE(callOp(*game->find("Settings"), op, a)) << op; }
};

TEST_F(PadTest, ATapPaintsASevenPixelSquareOfOpaqueRedWithOneUploadPerFrame) {
  EXPECT_EQ(paintedBox(), "none");
  uint64_t before = surface().drawable_texture->version();
  down(20, 20);
  EXPECT_EQ(surface().drawable_texture->version(), before + 1);
  EXPECT_EQ(paintedBox(), "17-23 x 17-23");
  EXPECT_EQ(at(20, 20), kRed);
  EXPECT_EQ(at(17, 23), kRed);
  up();
  EXPECT_EQ(surface().drawable_texture->version(), before + 1) << "no upload once the finger is up";
}

TEST_F(PadTest, FillBetweenFramesStampsInFloatStepsAndSkipsWhatLiesOffThePicture) {
  struct Case {
    Vec2 from, to;
    std::string box;  // after the frame that reaches `to`
  };
  const Case cases[] = {
      {{10, 10}, {14, 10}, "7-17 x 7-13"},  // steps of 0.25 reach column 14
      {{10, 10}, {20, 10}, "7-22 x 7-13"},  // ten steps of 0.1 pass 1: column 20 is not stamped yet
      {{1, 1}, {1, 1}, "0-4 x 0-4"},        // the corner stamp, cut at the edges
      {{0.3f, 0.3f}, {12, 0}, "ragged"},    // from (0, 0): no connection, just two stamps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + " -> " + std::to_string(c.to.x));
    callSettings("ResetCilentCanvas");
    down(c.from.x, c.from.y);
    moveTo(c.to.x, c.to.y);
    EXPECT_EQ(paintedBox(), c.box);
    up();
  }
  // The stroke from (0, 0): stamps of columns 0-3 and 9-15 with nothing
  // between, and nothing of the picture wrapped round to the far edges.
  EXPECT_EQ(at(3, 3), kRed);
  EXPECT_EQ(at(6, 0), kClear);
  EXPECT_EQ(at(9, 3), kRed);
  EXPECT_EQ(at(39, 0), kClear);
  EXPECT_EQ(at(0, 39), kClear);
}

TEST_F(PadTest, TheLastColumnOfAShortFallingFillComesWithTheNextFrameOrNever) {
  down(10, 10);
  moveTo(20, 10);
  EXPECT_EQ(at(23, 10), kClear);
  game->step();  // the finger rests: the next fill begins at column 20
  EXPECT_EQ(at(23, 10), kRed);

  callSettings("ResetCilentCanvas");
  up();
  down(10, 30);
  moveTo(20, 30);
  up();
  game->step();
  EXPECT_EQ(at(22, 30), kRed);
  EXPECT_EQ(at(23, 30), kClear) << "the finger lifted before column 20 was stamped";
}

TEST_F(PadTest, ColourButtonsTransparencyAndErasersSetWhatThePenStores) {
  struct Case {
    std::vector<std::pair<const char*, Arg>> ops;
    Rgba8 painted;
    int marker;  // the one marker shown afterwards
  };
  const Case cases[] = {
      {{{"SetTransparency", Arg::ofFloat(0.5f)}, {"SetMarkerRed", {}}}, {255, 0, 0, 128}, 0},
      {{{"SetTransparency", Arg::ofFloat(1)}, {"SetMarkerYellow", {}}}, {255, 235, 4, 255}, 4},
      {{{"SetMarkerGrey", {}}}, {128, 128, 128, 255}, 6},
      {{{"SetMarkerBlue", {}}, {"SetEraser", {}}}, {255, 255, 255, 0}, 2},  // not the cleared colour
      {{{"PartialSetEraser", {}}}, {255, 255, 255, 128}, 2},
      {{{"SetMarkerBlack", {}}, {"SetMarkerWidth", Arg::ofFloat(1.9f)}}, {0, 0, 0, 255}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ops.back().first);
    callSettings("ResetCilentCanvas");
    for (auto& [op, arg] : c.ops) callSettings(op, arg);
    down(20, 20);
    up();
    EXPECT_EQ(at(20, 20), c.painted);
    for (int k = 0; k < 7; ++k)
      EXPECT_EQ(game->visible("Markers/" + std::to_string(k)), k == c.marker) << "marker " << k;
  }
  EXPECT_EQ(paintedBox(), "19-21 x 19-21") << "width 1.9 is width 1";
}

TEST_F(PadTest, EachFamilyKeepsItsOwnPenAcrossScenesAndANewRunStartsAfresh) {
  callSettings("SetMarkerGreen");
  EXPECT_EQ(DrawingSurface::pen(DrawFamily::Client).colour, (Color{0, 1, 0, 1}));
  EXPECT_EQ(DrawingSurface::pen(DrawFamily::Manager).colour, (Color{1, 0, 0, 1}));
  game->engine().loadScene("PadFixture");
  game->step();
  EXPECT_EQ(game->find("Settings")->get<DrawingSettings>()->Transparency, 1);
  EXPECT_EQ(paintedBox(), "none");
  down(20, 20);
  up();
  EXPECT_EQ(at(20, 20), (Rgba8{0, 255, 0, 255}));
  // Another run of the game starts with red again.
  game.reset();
  SetUp();
  EXPECT_EQ(DrawingSurface::pen(DrawFamily::Client).colour, (Color{1, 0, 0, 1}));
}

TEST_F(PadTest, APressBegunOffThePadDrawsNothingUntilReleasedAndALeavingDragStartsAFreshStroke) {
  game->fingerDownAt(game->engine().view().worldToScreen({-10, 0}));  // on a collider of another layer
  game->step();
  moveTo(20, 20);
  moveTo(25, 20);
  EXPECT_EQ(paintedBox(), "none");
  up();

  down(5, 20);
  game->fingerMoveTo(game->engine().view().worldToScreen({0, 5}));  // off the pad
  game->step();
  moveTo(35, 20);
  up();
  EXPECT_EQ(at(8, 20), kRed);
  EXPECT_EQ(at(32, 20), kRed);
  EXPECT_EQ(at(20, 20), kClear) << "no fill across the gap";
}

TEST_F(PadTest, WorldToPixelRoundsHalvesToEvenAndAScaledPadPaintsUnderTheFinger) {
  DrawingSurface& s = surface();
  struct Case {
    float worldX;
    float pixel;
  };
  // Pixel x is 20 + 10 x: 2.5, 7.5, 12.5 and 22.5 go to the even neighbour.
  for (const Case& c : {Case{-1.75f, 2}, Case{-1.25f, 8}, Case{-0.75f, 12}, Case{0.25f, 22}, Case{0.26f, 23}}) {
    SCOPED_TRACE(c.worldX);
    EXPECT_EQ(s.WorldToPixelCoordinates({c.worldX, 0}).x, c.pixel);
  }
  game->find("Pad")->setLocalScale({2, 2, 1});
  down(30, 10);  // the finger over pixel (30, 10) of the doubled pad
  up();
  EXPECT_EQ(paintedBox(), "27-33 x 7-13");
}

TEST_F(PadTest, ClearingHonoursResetOnPlayAndAHiddenPadTakesNoInk) {
  // The manager's pad keeps its picture: its clear button leaves it.
  game->fingerDownAt(screenOfPixel(20, 20, "ManagerPad"));
  game->step();
  up();
  ASSERT_EQ(paintedBox("ManagerPad"), "17-23 x 17-23");
  ASSERT_TRUE(callOp(*game->find("ManagerSettings"), "ResetManagerCanvas"));
  EXPECT_EQ(paintedBox("ManagerPad"), "17-23 x 17-23");
  EXPECT_EQ(paintedBox("Pad"), "none");

  down(20, 20);
  up();
  callSettings("ResetCilentCanvas");
  EXPECT_EQ(paintedBox(), "none");

  // Behind the pause panel the camera no longer shows the pad's layer.
  LayerMask paused;
  paused.bits = 1u << 5;
  Camera::main()->cullingMask = paused;
  down(20, 20);
  up();
  EXPECT_EQ(paintedBox(), "none");
}

TEST_F(PadTest, TheRunningScenesHookOfTheFamilyRunsInEveryFrameThatPaints) {
  int client = 0, manager = 0, otherScene = 0;
  DrawingHook a(DrawFamily::Client, "PadFixture", [&] { ++client; });
  DrawingHook b(DrawFamily::Manager, "PadFixture", [&] { ++manager; });
  DrawingHook c(DrawFamily::Client, "LineFixture", [&] { ++otherScene; });
  down(10, 10);
  moveTo(12, 10);
  moveTo(14, 10);
  up();
  game->step();
  // Both pads look at the one drawing layer; the manager's pad paints off
  // its picture here, but it too has drawn.
  EXPECT_EQ(client, 3);
  EXPECT_EQ(manager, 3);
  EXPECT_EQ(otherScene, 0);
}

}  // namespace
}  // namespace bank::test
