// A tour of the menu with its ads, each frame drawn as the software window
// draws it (in parts, off screen) and compared with the same frame drawn
// whole: the rate panel and its stars, the exit panel, the share sheet and
// the sound toggle, at 16:9, 4:3 and 19.5:9.
#include <gtest/gtest.h>

#include "app/FrameLoop.h"
#include "app/PlaySteps.h"
#include "sdl/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class MenuFramesTest : public PlayTest {};

TEST_F(MenuFramesTest, EveryFrameOfAMenuTourHasThePixelsOfTheSameFrameDrawnWhole) {
  for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
    std::string root = BANK_ASSETS_DIR;
    FrameCheck check([&](Vec2 s) -> std::unique_ptr<RenderBackend> {
      auto v = SdlVideo::openOffscreen(int(s.x), int(s.y));
      if (v) v->useFonts(root);
      return v;
    });
    FrameLoopSettings fs;
    fs.check = &check;
    OffscreenFrames frames(root, fs);
    DriverOptions o;
    o.scene = "MainMenu";
    o.screenWidth = size.x;
    o.screenHeight = size.y;
    o.afterStep = [&](Engine& e) {
      frames.present(e);
      return true;
    };
    Driver& g = startWithReliableAds(o);
    PlaySteps play(g);
    play.playThroughAds();
    std::string at = std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
    g.advance(1.5);
    ASSERT_TRUE(g.tap("RateUsButton")) << at;
    g.advance(1);
    ASSERT_TRUE(g.tap("Stars/3")) << at;
    g.advance(0.5);
    ASSERT_TRUE(g.tap("RateCloseButton")) << at;
    g.advance(2);
    ASSERT_TRUE(g.tap("ExitButton")) << at;
    g.advance(1);
    ASSERT_TRUE(g.tap("StayButton")) << at;
    g.advance(2);
    ASSERT_TRUE(g.tap("ShareButton")) << at;
    g.advance(1);
    ASSERT_TRUE(g.tap("ShareSheet/Sheet/Card/Close")) << at;
    g.advance(1);
    for (int k = 0; k < 2; ++k) {
      ASSERT_TRUE(g.tap("SoundButton")) << at;
      g.advance(0.5);
    }
    EXPECT_TRUE(play.waitOutAds()) << at;
    EXPECT_GT(check.checked(), 300u) << at;
    EXPECT_EQ(check.differing(), 0u) << at << ": " << check.line();
  }
}

}  // namespace
}  // namespace bank::test
