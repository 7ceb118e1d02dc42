// The window's frames while something moves: one for each step, at the
// display's rate, even when the loop wakes a little late and then on time.
#include "support/LoopWindow.h"
#include "support/Play.h"

namespace bank::test {
namespace {

TEST(FramePacingTest, AStepThatComesEarlyAfterALateOneIsStillDrawn) {
  setLogQuiet(true);
  DriverOptions o;
  o.scene = "MainMenu";  // its glows pulse in every step
  Driver game(o);
  game.advance(1);
  LoopWindow w(game.engine());
  w.run(0.5);
  uint64_t steps = game.engine().frameCount(), frames = w.loop->presents();
  // Wakes 3 ms late, then on time: 19.7 ms, then 13.7 ms apart, one step each.
  for (int k = 0; k < 120; ++k) {
    w.now += (k % 2 ? 1.0 / 60 - 0.003 : 1.0 / 60 + 0.003);
    w.loop->iterate();
  }
  EXPECT_GE(game.engine().frameCount() - steps, 120u);
  EXPECT_EQ(w.loop->presents() - frames, 120u) << "a frame for every wake that stepped";
}

}  // namespace
}  // namespace bank::test
