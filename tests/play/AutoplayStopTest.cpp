// The watched autoplay ends when its window is closed, whatever it was doing.
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class AutoplayStopTest : public PlayTest {};

TEST_F(AutoplayStopTest, ClosingTheWindowStopsThePlayerWithoutBlamingTheSceneItWasIn) {
  // Closed on the splash, in the lobby and at a counter.
  for (int closedAt : {10, 1500, 4000}) {
    DriverOptions o;
    int steps = 0;
    o.afterStep = [&steps, closedAt](Engine&) { return ++steps < closedAt; };
    start(o);
    AutoplayResult r = autoplay(*game, 3);
    EXPECT_EQ(r.stopped, "the window was closed") << "after " << closedAt << " steps in " << game->scene();
    EXPECT_EQ(r.served, 0);
    game.reset();
  }
}

}  // namespace
}  // namespace bank::test
