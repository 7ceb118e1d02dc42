// What a screen of any shape shows: the whole 16:9 design area and more of
// the scene from 4:3 to 64:27, bars only beyond; objects anchored to the
// edges of what it shows; a line asking for a wider window in the bars of
// one stood upright.
#include <gtest/gtest.h>

#include "engine/UI.h"
#include "support/Play.h"

namespace bank::test {
namespace {

TEST(ViewTest, TheScreenShowsTheDesignAreaAndMoreUpTo4By3And64By27) {
  struct Case {
    float w, h;
    float vpX, vpY, vpW, vpH;  // the viewport, origin bottom left
    float canvasW, canvasH;    // the canvas it shows
  } cases[] = {
      {1920, 1080, 0, 0, 1920, 1080, 1920, 1080},   {1024, 768, 0, 0, 1024, 768, 1920, 1440},
      {2048, 1536, 0, 0, 2048, 1536, 1920, 1440},   {1280, 800, 0, 0, 1280, 800, 1920, 1200},
      {2340, 1080, 0, 0, 2340, 1080, 2340, 1080},   {2560, 1080, 0, 0, 2560, 1080, 2560, 1080},
      {3200, 1080, 320, 0, 2560, 1080, 2560, 1080},  // wider than 64:27: bars at the sides
      {1280, 1024, 0, 32, 1280, 960, 1920, 1440},    // 5:4: thin bars above and below
      {1080, 1920, 0, 555, 1080, 810, 1920, 1440},   // stood upright
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    View v;
    v.setOutput(c.w, c.h);
    EXPECT_NEAR(v.vpX(), c.vpX, 0.01f);
    EXPECT_NEAR(v.vpY(), c.vpY, 0.01f);
    EXPECT_NEAR(v.vpW(), c.vpW, 0.01f);
    EXPECT_NEAR(v.vpH(), c.vpH, 0.01f);
    EXPECT_NEAR(v.canvasExtent().x, c.canvasW, 0.05f);
    EXPECT_NEAR(v.canvasExtent().y, c.canvasH, 0.05f);
    // The design area's corners (camera size 10: 35.6 x 20 world units) on
    // the viewport's edges or inside, and the world and the screen agree.
    for (Vec2 corner : {Vec2{-160.f / 9, -10}, Vec2{160.f / 9, 10}}) {
      Vec2 s = v.worldToScreen(corner);
      EXPECT_GE(s.x, v.vpX() - 0.01f);
      EXPECT_LE(s.x, v.vpX() + v.vpW() + 0.01f);
      EXPECT_GE(s.y, v.vpY() - 0.01f);
      EXPECT_LE(s.y, v.vpY() + v.vpH() + 0.01f);
      Vec2 back = v.screenToWorld(s);
      EXPECT_NEAR(back.x, corner.x, 1e-3f);
      EXPECT_NEAR(back.y, corner.y, 1e-3f);
    }
  }
}

class AnchorTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start(engineData("Alpha"));
    Engine& e = game->engine();
    canvas = e.createObject("Shell");
    canvas->add<Canvas>();
    corner = anchored(canvas.get(), "Corner", {-880, 440, 0}, {-1, 1});
    column = anchored(canvas.get(), "Column", {800, 40, 0}, {1, 0});
    half = anchored(canvas.get(), "Half", {0, -400, 0}, {0, -0.5f});
    plain = e.createObject("Plain", canvas.get());
    plain->setLocalPosition({500, 300, 0});
    // A world object under a parent at twice the size: it moves by the
    // world margin, so half as far in its parent's units.
    Obj parent = e.createObject("Big");
    parent->setLocalScale({2, 2, 1});
    world = anchored(parent.get(), "Sign", {8, 4, 0}, {1, 1});
    game->step();
  }
  Obj anchored(SceneObject* parent, const char* name, Vec3 at, Vec2 edges) {
    Obj o = game->engine().createObject(name, parent);
    o->setLocalPosition(at);
    o->add<Anchor>()->edges = edges;
    return o;
  }
  void screen(float w, float h) {
    game->engine().resizeScreen({w, h});
    game->step();
  }
  Obj canvas, corner, column, half, plain, world;
};

TEST_F(AnchorTest, ObjectsKeepTheirDistanceFromTheEdgesThatTheScreenShows) {
  struct Case {
    float w, h;
    float marginX, marginY;  // canvas units beyond the design area on each side
  } cases[] = {{1920, 1080, 0, 0}, {1024, 768, 0, 180}, {2560, 1080, 320, 0}, {1280, 800, 0, 60}, {1920, 1080, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.w)) + "x" + std::to_string(int(c.h)));
    screen(c.w, c.h);
    EXPECT_NEAR(corner->localPosition().x, -880 - c.marginX, 1e-2f);
    EXPECT_NEAR(corner->localPosition().y, 440 + c.marginY, 1e-2f);
    EXPECT_NEAR(column->localPosition().x, 800 + c.marginX, 1e-2f);
    EXPECT_NEAR(column->localPosition().y, 40, 1e-2f) << "a column at the side keeps its height";
    EXPECT_NEAR(half->localPosition().y, -400 - c.marginY / 2, 1e-2f);
    EXPECT_NEAR(plain->localPosition().x, 500, 1e-2f);
    EXPECT_NEAR(plain->localPosition().y, 300, 1e-2f);
    float unit = 20.0f / 1080;  // world units per canvas unit
    EXPECT_NEAR(world->localPosition().x, 8 + c.marginX * unit / 2, 1e-3f);
    EXPECT_NEAR(world->localPosition().y, 4 + c.marginY * unit / 2, 1e-3f);
  }
}

TEST_F(AnchorTest, WhatElseMovesAnAnchoredObjectMovesItAsBefore) {
  screen(1024, 768);
  corner->setLocalPosition(corner->localPosition() + Vec3{0, -30, 0});  // as a relative tween would
  game->step();
  EXPECT_NEAR(corner->localPosition().y, 440 + 180 - 30, 1e-2f);
  screen(1920, 1080);
  EXPECT_NEAR(corner->localPosition().y, 440 - 30, 1e-2f) << "only the margin's change is taken back";
  // While the game stands still (no steps), a new shape of the window moves it at once.
  game->engine().resizeScreen({2560, 1080});
  EXPECT_NEAR(corner->localPosition().x, -880 - 320, 1e-2f);
}

TEST_F(AnchorTest, ANarrowScreenAsksForAWiderWindowInItsBarsWhenTheGameSaysSo) {
  Engine& e = game->engine();
  auto note = [&](Vec2 out) {
    Frame f;
    e.buildFrame(out, f);
    for (auto& d : f.commands)
      if (d.kind == DrawCommand::Kind::Text && !d.source) return *d.text;
    return std::string();
  };
  EXPECT_EQ(note({1080, 1920}), "") << "none unless the game gives one (the web page has its own card)";
  e.narrowScreenNote = "Make the window wider to play";
  EXPECT_EQ(note({1080, 1920}), "Make the window wider to play");
  EXPECT_EQ(note({1024, 768}), "") << "4:3 has no bars";
  EXPECT_EQ(note({1280, 1024}), "") << "bars too thin to hold it";
}

}  // namespace
}  // namespace bank::test
