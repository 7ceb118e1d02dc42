// The game's own ads at every window shape: the banner over the menu and
// the medium rectangle beside the exit and rate-us panels never stand
// between a finger and a control.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/AdsSupport.h"
#include "engine/UI.h"
#include "sdl/SdlVideo.h"

namespace bank::test {
namespace {

struct WindowSize {
  float w, h;
  const char* name;
};
const WindowSize kSizes[] = {{1280, 720, "1280x720"}, {1920, 1080, "16:9"}, {1440, 1080, "4:3"},
                             {2048, 1536, "4:3 tablet"}, {1280, 800, "16:10"}, {2340, 1080, "19.5:9"},
                             {2560, 1080, "64:27"}};

class AdLayoutTest : public AdsTest {
 protected:
  void menu(const WindowSize& s) {
    DriverOptions o;
    o.scene = "MainMenu";
    o.screenWidth = s.w;
    o.screenHeight = s.h;
    startWithAds(o, 0);
    // Until every format is up: the medium rectangle loads only when wished for after that.
    ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Banner") && ads().state(sdk::AdFormat::MRec).started(); }, 6))
        << s.name;
  }
  // What a finger on this screen point presses.
  Component* pressedAt(Vec2 screen) { return game->engine().uiAt(game->engine().view().screenToWorld(screen)); }
  // Every corner of the control's hit area, a few pixels in, reaches the
  // control and nothing above it.
  void reachable(const std::string& path, const WindowSize& s) {
    SceneObject* o = game->find(path);
    ASSERT_TRUE(o && o->activeInHierarchy()) << path;
    auto* b = o->get<Button>();
    ASSERT_TRUE(b) << path;
    Vec2 q[4];
    ASSERT_TRUE(b->hitRect(q)) << path;
    const View& v = game->engine().view();
    Vec2 mid = v.worldToScreen((q[0] + q[2]) * 0.5f);
    for (Vec2 corner : q) {
      Vec2 p = v.worldToScreen(corner);
      p = p + (mid - p) * (3 / std::max(3.0f, (mid - p).length()));
      EXPECT_EQ(pressedAt(p), b) << path << " at " << s.name;
    }
  }
  void shot(const std::string& name, const WindowSize& s) {
    const char* dir = std::getenv("BANK_SHOTS");
    if (!dir) return;
    auto video = SdlVideo::openOffscreen(int(s.w), int(s.h));
    if (!video) return;
    video->useFonts(game->engine().assets().root());
    game->engine().render(*video);
    std::string size = s.name;
    for (char& c : size)
      if (c == ':' || c == '.') c = '_';
    video->savePNG(std::string(dir) + "/" + name + "_" + size + ".png");
  }
};

TEST_F(AdLayoutTest, TheBannerCoversNoControlOfTheMenu) {
  for (auto& s : kSizes) {
    menu(s);
    shot("ads_menu", s);
    for (const char* c : {"PlayButton", "ExitButton", "SoundButton", "RateUsButton", "ShareButton", "PrivacyButton",
                          "MoreGamesButton"})
      reachable(c, s);
  }
}

TEST_F(AdLayoutTest, ThePanelsControlsStayPressableBesideTheMediumRectangle) {
  for (auto& s : kSizes) {
    menu(s);
    ASSERT_TRUE(game->tap("ExitButton"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/MRec"); }, 3)) << s.name;
    game->advance(1);  // the envelope has opened
    shot("ads_exit", s);
    for (const char* c : {"StayButton", "QuitButton", "ExitCloseButton"}) reachable(c, s);
    ASSERT_TRUE(game->tap("StayButton"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial/Card/Close"); }, 3)) << s.name;
    ASSERT_TRUE(game->tap("AdNetwork/Interstitial/Card/Close"));
    ASSERT_TRUE(game->runUntil([&] { return !game->visible("ExitPanel") && !game->visible("AdNetwork/MRec"); }, 1))
        << "Stay closes the panel after its interstitial (" << s.name << ")";

    menu(s);
    ASSERT_TRUE(game->tap("RateUsButton"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/MRec"); }, 3)) << s.name;
    game->advance(1);
    for (int k = 0; k < 5; ++k) reachable("Stars/" + std::to_string(k), s);
    reachable("RateCloseButton", s);
    ASSERT_TRUE(game->tap("Stars/4"));
    EXPECT_TRUE(game->visible("RateButton")) << "the fifth star was pressed (" << s.name << ")";
    shot("ads_rate", s);
    reachable("RateButton", s);
  }
}

}  // namespace
}  // namespace bank::test
