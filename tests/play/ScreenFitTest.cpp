// Screens from 4:3 to 64:27: a whole cycle of customers with the game's own
// ads, on a tablet and on the widest phone, where every finger lands inside
// the screen, on a control that lies wholly inside it, and the scene's
// pictures reach every edge (nowhere the bare camera colour or a bar); and
// the corner buttons in their corners. With BANK_SHOTS set to a folder, a
// picture of each press of the cycle goes there.
#include <cstdlib>
#include <map>
#include <set>

#include "app/Autoplay.h"
#include "engine/UI.h"
#include "sdl/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {
namespace {

bool inside(const Quad& q, Vec2 p) {
  int sign = 0;
  for (int k = 0; k < 4; ++k) {
    Vec2 a = q.p[k], b = q.p[(k + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    int s = cross > 0 ? 1 : cross < 0 ? -1 : 0;
    if (s == 0) continue;
    if (sign == 0) sign = s;
    else if (s != sign) return false;
  }
  return true;
}

// Points along the edges of the output (top-left origin) where what shows
// on top is the frame's own: the camera's bare colour or a bar. Only
// pictures and boxes that hide what lies below count.
std::vector<Vec2> bareEdges(const Frame& f) {
  std::vector<Vec2> bare;
  float w = f.width, h = f.height;
  for (Vec2 p : {Vec2{1, 1}, Vec2{w / 2, 1}, Vec2{w - 1, 1}, Vec2{1, h / 2}, Vec2{w - 1, h / 2}, Vec2{1, h - 1},
                 Vec2{w / 2, h - 1}, Vec2{w - 1, h - 1}}) {
    const DrawCommand* top = nullptr;
    for (const DrawCommand& d : f.commands) {
      bool hides = d.kind == DrawCommand::Kind::Picture || d.kind == DrawCommand::Kind::Texture ||
                   (d.kind == DrawCommand::Kind::Rect && d.color.a > 0.5f);
      if (hides && inside(d.quad, p)) top = &d;
    }
    if (!top || !top->source) bare.push_back(p);
  }
  return bare;
}

class ScreenFitPlay : public PlayTest {};

TEST_F(ScreenFitPlay, ACycleWithAdsOnATabletAndTheWidestPhoneFillsTheScreenAndEveryPressLandsInsideIt) {
  struct Window {
    float w, h;
  };
  for (Window win : {Window{1024, 768}, Window{2560, 1080}}) {
    std::string size = std::to_string(int(win.w)) + "x" + std::to_string(int(win.h));
    SCOPED_TRACE(size);
    DriverOptions o;
    o.screenWidth = win.w;
    o.screenHeight = win.h;
    o.remoteConfig = shippedRemoteConfig();
    const char* shots = std::getenv("BANK_SHOTS");
    std::unique_ptr<SdlVideo> video;
    // A finger nearer an edge than this is half off the screen.
    const float margin = 6;
    auto onScreen = [&](Vec2 p) { return p.x >= margin && p.x <= win.w - margin && p.y >= margin && p.y <= win.h - margin; };
    std::set<std::string> outside, cut, bare, shortAds;
    std::map<std::string, int> presses;  // per scene
    int steps = 0, adSteps = 0;
    Frame frame;
    o.afterStep = [&](Engine& e) {
      Input& in = e.input();
      const View& v = e.view();
      std::string scene = e.sceneName();
      if (in.pointerHeld() && !onScreen(in.pointerScreen()))
        outside.insert(scene + " at " + std::to_string(int(in.pointerScreen().x)) + "," +
                       std::to_string(int(in.pointerScreen().y)));
      if (in.pointerDown()) {
        int n = ++presses[scene];
        Component* c = e.uiAt(v.screenToWorld(in.pointerScreen()));
        Vec2 q[4];
        if (auto* b = dynamic_cast<Button*>(c); b && b->hitRect(q))
          for (Vec2 corner : q)
            if (!onScreen(v.worldToScreen(corner))) cut.insert(scene + ": " + b->gameObject()->name);
        if (shots && !video && (video = SdlVideo::openOffscreen(int(win.w), int(win.h))))
          video->useFonts(e.assets().root());
        if (video) {
          e.render(*video);
          video->savePNG(std::string(shots) + "/fit_" + size + "_" + scene + "_" + std::to_string(n) + ".png");
        }
      }
      if (++steps % 30 == 0) {
        e.buildFrame({win.w, win.h}, frame);
        for (Vec2 p : bareEdges(frame))
          bare.insert(scene + " at " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
      }
      // A full-screen ad's backdrop covers the whole screen.
      for (const char* ad : {"AdNetwork/Interstitial", "AdNetwork/Rewarded", "AdNetwork/AppOpen"}) {
        SceneObject* o = e.find(ad);
        auto* im = o && o->activeInHierarchy() ? o->get<Image>() : nullptr;
        if (!im) continue;
        ++adSteps;
        Vec2 c[4];
        im->localCorners(c);
        Vec2 lo = v.worldToScreen(o->worldAffine().apply(c[0])), hi = v.worldToScreen(o->worldAffine().apply(c[2]));
        if (lo.x > 0 || lo.y > 0 || hi.x < win.w || hi.y < win.h) shortAds.insert(std::string(ad) + " in " + scene);
      }
      return true;
    };
    start(o);
    AutoplayResult r = autoplay(*game, 8);
    ASSERT_EQ(r.served, 8) << r.stopped;
    EXPECT_GE(presses.size(), 9u) << "the menu, the lobby, the token machine, the waiting area and the task scenes";
    EXPECT_TRUE(outside.empty()) << "a finger off the screen: " << ::testing::PrintToString(outside);
    EXPECT_TRUE(cut.empty()) << "a control cut by the screen's edge: " << ::testing::PrintToString(cut);
    EXPECT_TRUE(bare.empty()) << "the bare camera colour or a bar at the edge: " << ::testing::PrintToString(bare);
    EXPECT_GT(adSteps, 0) << "the cycle met a full-screen ad";
    EXPECT_TRUE(shortAds.empty()) << "a full-screen ad short of the screen: " << ::testing::PrintToString(shortAds);
  }
}

// The corner buttons keep the gap to their corner that they have on a 16:9
// screen, whatever the shape: on a tablet they rise to the top, on the
// widest phone they go out to the sides.
TEST_F(ScreenFitPlay, CornerButtonsStayInTheirCornersAtEveryShape) {
  struct Control {
    const char* scene;
    const char* path;
    int sideX, sideY;  // the edges it keeps to: -1 left or bottom, 1 right or top, 0 none
  } controls[] = {{"MainCounter", "ShellUI/PauseButton", -1, 1},
                  {"MainCounter", "ShellUI/Clock", 1, 1},
                  {"MainMenu", "ExitButton", -1, 1},
                  {"MainMenu", "ShareButton", 1, 0},
                  {"MainMenu", "PrivacyButton", 0, -1}};
  // The gaps, in canvas units, between the control's box and the edges it keeps to.
  auto gaps = [&](const Control& c, float w, float h) {
    DriverOptions o;
    o.scene = c.scene;
    o.screenWidth = w;
    o.screenHeight = h;
    start(o);
    game->advance(0.5);
    SceneObject* obj = game->find(c.path);
    EXPECT_TRUE(obj && game->visible(c.path)) << c.path;
    if (!obj) return Vec2{};
    Vec2 q[4];
    obj->get<SpriteRenderer>()->localCorners(q);
    const View& v = game->engine().view();
    Vec2 lo = v.worldToScreen(obj->worldAffine().apply(q[0])), hi = v.worldToScreen(obj->worldAffine().apply(q[2]));
    float px = v.canvasPixels();
    Vec2 gap{c.sideX < 0 ? lo.x : c.sideX > 0 ? w - hi.x : 0, c.sideY < 0 ? lo.y : c.sideY > 0 ? h - hi.y : 0};
    return Vec2{gap.x / px, gap.y / px};
  };
  for (const Control& c : controls) {
    Vec2 design = gaps(c, 1920, 1080);
    for (Vec2 size : {Vec2{1024, 768}, Vec2{2048, 1536}, Vec2{2560, 1080}, Vec2{2400, 1080}}) {
      Vec2 g = gaps(c, size.x, size.y);
      EXPECT_NEAR(g.x, design.x, 0.5f) << c.path << " at " << size.x << "x" << size.y;
      EXPECT_NEAR(g.y, design.y, 0.5f) << c.path << " at " << size.x << "x" << size.y;
    }
  }
}

}  // namespace
}  // namespace bank::test
