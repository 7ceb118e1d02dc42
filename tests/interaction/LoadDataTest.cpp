// Animation event handlers on the balance inquiry's verifying display.
#include "counter/CounterPlay.h"
#include "interaction/LoadData.h"

namespace bank::test {
namespace {

class LoadDataTest : public CounterPlay {};

TEST_F(LoadDataTest, GenericHandlersWorkTheObjectsOwnEffectAndRepeatWhenRaisedAgain) {
  startCounter();
  game->step();
  SceneObject& loading = *game->find("monitor/Loading");
  auto* effect = game->find("monitor/Sparkle")->get<ParticleSystem>();
  double t = game->now();
  ASSERT_TRUE(callOp(loading, "PlayLoadingCompleteSound"));
  game->step();
  ASSERT_TRUE(callOp(loading, "PlayLoadingCompleteSound"));
  game->step();
  EXPECT_EQ(effect->playCount(), 2);
  EXPECT_EQ(game->timesHeard("effects/verification", t), 2);
  for (const char* op : {"LockerHandleAnimation", "PlayParticlePrintSlip"}) ASSERT_TRUE(callOp(loading, op));
  EXPECT_EQ(effect->playCount(), 4);
  ASSERT_TRUE(callOp(loading, "StopParticlePrintSlip"));
  EXPECT_FALSE(effect->isPlaying());
  EXPECT_EQ(game->timesHeard("effects/verification", t), 2) << "only the first handler sounds";
}

// Clips call handlers by name; each scene's name must reach the component
// even before that scene's folder has registered what it does.
TEST(LoadDataOps, EveryHandlerOfTheTableIsAnOperation) {
  const TypeInfo* t = Registry::get().find("LoadData");
  ASSERT_NE(t, nullptr);
  for (const char* name : LoadData::kSceneHandlers) EXPECT_NE(t->op(name), nullptr) << name;
}

}  // namespace
}  // namespace bank::test
