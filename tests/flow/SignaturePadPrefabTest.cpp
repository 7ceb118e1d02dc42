// The two signature pad prefabs as a scene places them: their buttons set
// the pen of their own family, the eraser and clear act on their own pad.
#include <gtest/gtest.h>

#include "flow/DrawingSurface.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Starts a game for each pad prefab, instantiates the prefab, then taps its colour buttons and
// strokes across it, reading results from the family pens and the picture's middle pixel. The test
// places a prefab first, because strokes and pixel reads go through the pad pointer that placing
// sets.
class SignaturePadPrefab : public PlayTest {
 protected:
  // The prefab placed in a scene without a drawing hook.
  void place(const std::string& name) {
    DriverOptions o;
    o.scene = "MainCounter";
    start(o);
    std::string err;
    Prefab p{name, game->engine().assets().prefab(name, &err)};
    ASSERT_FALSE(p.empty()) << err;
    ASSERT_TRUE(game->engine().instantiate(p, nullptr, {}));
    game->step();
    pad = game->find(name + "/Pad");
    ASSERT_TRUE(pad && pad->get<DrawingSurface>());
  }
  void stroke() {
    auto at = [&](float x) { return game->engine().view().worldToScreen(pad->worldAffine().apply({x, 0})); };
    game->fingerDownAt(at(-200));
    game->step();
    // Ten moves of 40 units run from -200 to 200, with a frame after each; the fifth lands on x =
    // 0, the pixel that middle() reads.
    for (int k = 1; k <= 10; ++k) {
      game->fingerMoveTo(at(-200 + 40.0f * float(k)));
      game->step();
    }
    game->release();
  }
  Rgba8 middle() {
    auto& t = *pad->get<DrawingSurface>()->drawable_texture;
    return t.pixel(t.width() / 2, t.height() / 2);
  }
  SceneObject* pad = nullptr;
};

TEST_F(SignaturePadPrefab, ButtonsSetThePenOfTheirOwnFamilyAndClearTheirOwnPad) {
  for (std::string name : {"SignaturePad", "ManagerSignaturePad"}) {
    SCOPED_TRACE(name);
    place(name);
    bool manager = name == "ManagerSignaturePad";
    EXPECT_FALSE(game->visible(name + "/Done")) << "the scene's hook shows it";
    ASSERT_TRUE(game->tap(name + "/Colours/Green"));
    EXPECT_TRUE(game->visible(name + "/Colours/Green/Marker"));
    EXPECT_FALSE(game->visible(name + "/Colours/Red/Marker"));
    EXPECT_EQ(manager ? DrawingSurface::pen(DrawFamily::Manager).colour : DrawingSurface::pen(DrawFamily::Client).colour, (Color{0, 1, 0, 1}));
    // In the second round the client's pen must be red again, although the first round left it as
    // the eraser.
    EXPECT_EQ(manager ? DrawingSurface::pen(DrawFamily::Client).colour : DrawingSurface::pen(DrawFamily::Manager).colour, (Color{1, 0, 0, 1}));
    stroke();
    EXPECT_EQ(middle(), (Rgba8{0, 255, 0, 255}));
    ASSERT_TRUE(game->tap(name + "/Colours/Eraser"));
    stroke();
    // Erasing stores white with zero alpha, not the all-zero cleared colour, so the check after
    // Clear can tell the two apart.
    EXPECT_EQ(middle(), (Rgba8{255, 255, 255, 0}));
    ASSERT_TRUE(game->tap(name + "/Colours/Clear"));
    EXPECT_EQ(middle(), (Rgba8{0, 0, 0, 0}));
  }
}

}  // namespace
}  // namespace bank::test
