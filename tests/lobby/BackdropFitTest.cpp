// The backdrop fitter puts its plane behind the canvas's rectangle.
#include "engine/Render.h"
#include "lobby/BackdropFit.h"
#include "support/Play.h"

namespace bank::test {
namespace {

class BackdropFitTest : public PlayTest {};

TEST_F(BackdropFitTest, ThePlaneFollowsTheRectangleWhenTheSceneStarts) {
  start(engineData("Alpha"));
  Engine& e = game->engine();
  Obj canvas = e.createObject("Backdrop");
  canvas->setPosition({1000, 500, 2});
  canvas->add<Image>()->size = {800, 400};
  Obj plane = e.createObject("Plane");
  auto* fitter = e.createObject("Fitter")->add<BackdropFit>();
  fitter->canvas = canvas;
  fitter->plane = plane;
  // The fitter's two references must be set before this step, in which the plane is placed.
  game->step();
  // From (1000, 500, 2) x drops by 673.5, y by 288.6 and z grows by 5; the 800 by 400 size becomes
  // a scale of 8 and 4, a hundredth each.
  EXPECT_NEAR(plane->position().x, 326.5f, 1e-3);
  EXPECT_NEAR(plane->position().y, 211.4f, 1e-3);
  EXPECT_NEAR(plane->position().z, 7, 1e-3);
  EXPECT_EQ(plane->localScale(), Vec3(8, 1, 4));
}

}  // namespace
}  // namespace bank::test
