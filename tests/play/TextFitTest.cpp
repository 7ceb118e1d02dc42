// Every text the player reads on the way through a whole cycle of customers
// fits its box, in a 16:9, a 4:3 and a 19.5:9 window.
#include <map>
#include <set>

#include "app/Autoplay.h"
#include "support/Play.h"
#include "support/TextFit.h"

namespace bank::test {
namespace {

class TextFitPlay : public PlayTest {};

TEST_F(TextFitPlay, EveryTextOfAPlayedCycleFitsItsBoxAtEachAspect) {
  struct Window {
    float w, h;
  };
  for (Window win : {Window{1280, 720}, Window{1440, 1080}, Window{2340, 1080}}) {
    SCOPED_TRACE(std::to_string(int(win.w)) + "x" + std::to_string(int(win.h)));
    DriverOptions o;
    o.screenWidth = win.w;
    o.screenHeight = win.h;
    TextFit fit(win.w, win.h);
    // A text is looked at once it holds still: a box that grows or shrinks
    // in a tween passes through sizes where a line wraps for a moment.
    std::map<std::string, float> before;
    std::set<std::string> overflowing;
    int steps = 0, measured = 0;
    o.afterStep = [&](Engine& e) {
      if (++steps % 5) return true;
      std::map<std::string, float> now;
      for (const TextFit::Drawn& d : fit.frame(e)) {
        now[d.text] = d.boxW;
        measured += d.w > 0;
        auto was = before.find(d.text);
        if (!d.fits() && was != before.end() && std::abs(was->second - d.boxW) < 0.5f)
          overflowing.insert(e.sceneName() + ": \"" + d.text + "\"");
      }
      before = std::move(now);
      return true;
    };
    start(o);
    AutoplayResult r = autoplay(*game, 8);
    ASSERT_EQ(r.served, 8) << r.stopped;
    EXPECT_GT(measured, 1000) << "the texts were laid out in the game's font";
    EXPECT_TRUE(overflowing.empty()) << ::testing::PrintToString(overflowing);
  }
}

}  // namespace
}  // namespace bank::test
