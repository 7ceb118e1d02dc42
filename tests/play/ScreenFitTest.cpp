// A whole cycle of customers with the game's own ads, played on a tablet
// (4:3) and on the widest phone (64:27): every finger lands inside the
// screen, on a control that lies wholly inside it, and the scene's pictures
// reach every edge of the screen (nowhere only the bare camera colour).
// With BANK_SHOTS set to a folder, a picture of each press goes there.
#include <cstdlib>
#include <map>
#include <set>

#include "app/Autoplay.h"
#include "platform/SdlVideo.h"
#include "platform/UI.h"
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

// Points along the edges of the output (top-left origin) that nothing of the
// scene covers: the camera's own background (the frame's first command) and
// what is not a picture or a box do not count.
std::vector<Vec2> bareEdges(const Frame& f) {
  std::vector<Vec2> bare;
  float w = f.width, h = f.height;
  for (Vec2 p : {Vec2{1, 1}, Vec2{w / 2, 1}, Vec2{w - 1, 1}, Vec2{1, h / 2}, Vec2{w - 1, h / 2}, Vec2{1, h - 1},
                 Vec2{w / 2, h - 1}, Vec2{w - 1, h - 1}}) {
    bool covered = false;
    for (size_t k = 1; k < f.commands.size() && !covered; ++k) {
      const DrawCommand& d = f.commands[k];
      bool fills = d.kind == DrawCommand::Kind::Picture || d.kind == DrawCommand::Kind::Texture ||
                   (d.kind == DrawCommand::Kind::Rect && d.color.a > 0.5f);
      covered = fills && d.source && inside(d.quad, p);
    }
    if (!covered) bare.push_back(p);
  }
  return bare;
}

class ScreenFitPlay : public PlayTest {};

TEST_F(ScreenFitPlay, AtFourByThreeAndTheWidestPhoneEveryPressLandsOnAControlInsideTheScreen) {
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
    std::set<std::string> outside, cut, bare;
    std::map<std::string, int> presses;  // per scene
    int steps = 0;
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
      return true;
    };
    start(o);
    AutoplayResult r = autoplay(*game, 8);
    ASSERT_EQ(r.served, 8) << r.stopped;
    EXPECT_GE(presses.size(), 9u) << "the menu, the lobby, the token machine, the waiting area and the task scenes";
    EXPECT_TRUE(outside.empty()) << "a finger off the screen: " << ::testing::PrintToString(outside);
    EXPECT_TRUE(cut.empty()) << "a control cut by the screen's edge: " << ::testing::PrintToString(cut);
    EXPECT_TRUE(bare.empty()) << "the camera's bare colour at the edge: " << ::testing::PrintToString(bare);
  }
}

}  // namespace
}  // namespace bank::test
