// The click-and-drag handler on a small scene: drags, snap-backs, the order
// of the role flags, the tick sound and the glow while held.
#include "engine/Physics.h"
#include "engine/Render.h"
#include "flow/SoundManager.h"
#include "interaction/PressDragHandler.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Each test runs in the "Alpha" scene with a sound object added in SetUp, builds one pressable
// object through slip(), and then works it through the driver's pointer. Two short clips, "tick"
// and "drop", let a test count which sound was heard and when.
class SpriteClickTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start(engineData("Alpha"));
    Obj s = game->engine().createObject("Sound");
    s->add<AudioSource>();
    sound = s->add<SoundManager>();
    sound->SafeCombination = clip("tick");
    sound->DropSound = clip("drop");
  }
  static Clip clip(const char* name) { return std::make_shared<AudioClipData>(AudioClipData{name, "", 0.1}); }

  // A pressable slip at (0, 6) with the given flags.
  PressDragHandler& slip(std::initializer_list<const char*> flags, float rotation = 0) {
    Obj o = game->engine().createObject("Slip");
    o->setPosition({0, 6, 0});
    o->setLocalEuler({0, 0, rotation});
    o->add<SpriteRenderer>()->size = {2, 2};
    o->add<BoxCollider2D>()->size = {2, 2};
    o->add<Outline>();
    auto* h = o->add<PressDragHandler>();
    // A flag's name is turned into its index, so the order of the names in the list has no effect
    // on the order in which the roles run.
    for (auto* f : flags) h->flags[size_t(PressDragHandler::flagIndex(f))] = true;
    game->step();
    return *h;
  }
  SceneObject* slipObject() { return game->find("Slip"); }
  SoundManager* sound = nullptr;
};

// The object goes back only when isObjectDrop and GetObjectPosition are both set. With either one
// missing it stays where it was let go, at (-8, -6). The rows turned by 35 degrees show that the
// angle comes back with the place.
TEST_F(SpriteClickTest, ADroppedObjectSnapsBackOnlyToAPoseSavedAtThePress) {
  struct Case {
    bool objectDrop, getPosition;
    float rotation;
    bool back;
  } cases[] = {{true, true, 0, true}, {true, true, 35, true}, {true, false, 35, false}, {false, true, 35, false}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.objectDrop << c.getPosition << c.rotation);
    // Every row gets a new scene, because a slip left from the row before would also answer to the
    // name "Slip".
    game.reset();
    SetUp();
    std::initializer_list<const char*> none{}, drop{"isObjectDrop"};
    PressDragHandler& h = slip(c.objectDrop ? drop : none, c.rotation);
    h.GetObjectPosition = c.getPosition;
    // Read before the drag, since this is the place the object must return to.
    Vec3 at = slipObject()->position();
    ASSERT_TRUE(game->dragToWorld("Slip", {-8, -6}));
    SceneObject* o = slipObject();
    if (c.back) {
      EXPECT_EQ(o->position(), at);
      EXPECT_EQ(o->euler(), Vec3(0, 0, c.rotation));
    } else {
      EXPECT_NEAR(o->position().x, -8, 1e-3);
      EXPECT_NEAR(o->position().y, -6, 1e-3);
    }
  }
}

TEST_F(SpriteClickTest, EverySetFlagRunsInTheFixedOrderOnPressAndOnRelease) {
  std::vector<std::string> order;
  // Each entry keeps the state at the moment the branch ran: whether a pose was saved by then and
  // how often the drop sound had been heard. That shows where the handler's own isObjectDrop work
  // falls between the branches, for which no branch is registered here.
  auto record = [&](const char* name) {
    return [this, &order, name](PressDragHandler& h) {
      order.push_back(std::string(name) + (h.hasSavedPose ? "+pose" : "") + " drops=" +
                      std::to_string(game->timesHeard("drop")));
    };
  };
  // Registered out of order on purpose; the handler keeps the list's order.
  SpriteRoleBranch glue("isGlueTube_PastePicture", record("glue"));
  // A third argument is the branch for the release; the branches given only two record nothing
  // when the finger lifts.
  SpriteRoleBranch item("isItem", record("item"), record("item up"));
  SpriteRoleBranch money("isMoney", record("money"));
  SpriteRoleBranch locker("isLockerBtn", record("locker"), record("locker up"));
  SpriteRoleBranch machine("isMachineTab", record("machine"));
  PressDragHandler& h =
      slip({"isGlueTube_PastePicture", "isItem", "isObjectDrop", "isMoney", "isLockerBtn", "isMachineTab"});
  ASSERT_TRUE(game->press("Slip"));
  // Money has no pose yet and item has one, so the pose is saved between these two.
  EXPECT_EQ(order, (std::vector<std::string>{"machine drops=0", "locker drops=0", "money drops=0",
                                             "item+pose drops=0", "glue+pose drops=0"}));
  // Emptied so that the next comparison sees the release alone.
  order.clear();
  game->release();
  // The drop sound of the group comes between the two release branches, once.
  EXPECT_EQ(order, (std::vector<std::string>{"locker up+pose drops=0", "item up+pose drops=1"}));
  EXPECT_EQ(game->timesHeard("drop"), 1);
  EXPECT_FALSE(h.gameObject()->get<Outline>()->enabled()) << "the glue tube stays unlit";
}

TEST_F(SpriteClickTest, TheTickSoundPlaysOnPressAndAgainOnRelease) {
  slip({"isTickSound"});
  ASSERT_TRUE(game->press("Slip"));
  EXPECT_EQ(game->timesHeard("tick"), 1);
  // The clip lasts 0.1 s, so the first tick is over before the release and the second is a sound
  // of its own.
  game->advance(0.2);
  game->release();
  EXPECT_EQ(game->timesHeard("tick"), 2);
}

TEST_F(SpriteClickTest, TheGlowIsOffWhileHeldAndTheObjectFollowsTheFinger) {
  PressDragHandler& h = slip({});
  auto* glow = h.gameObject()->get<Outline>();
  ASSERT_TRUE(game->press("Slip"));
  EXPECT_FALSE(glow->enabled());
  // The finger moves in screen coordinates, so the world point is converted first, and the step
  // after it lets the object follow.
  game->fingerMoveTo(game->engine().view().worldToScreen({3, 2}));
  game->step();
  EXPECT_NEAR(slipObject()->position().x, 3, 1e-3);
  EXPECT_NEAR(slipObject()->position().y, 2, 1e-3);
  game->release();
  EXPECT_TRUE(glow->enabled());
}

// A zone may hide what is dragged into it; shown again later, it must not
// stick to the pointer.
TEST_F(SpriteClickTest, AnObjectHiddenWhileHeldLetsGo) {
  slip({});
  ASSERT_TRUE(game->press("Slip"));
  // The object is inactive when the release comes. The pointer then moves away before the object
  // is shown again, so a hold that had survived would pull it towards (5, -5) instead of leaving
  // it at (0, 6).
  slipObject()->setActive(false);
  game->release();
  game->fingerMoveTo(game->engine().view().worldToScreen({5, -5}));
  game->step();
  slipObject()->setActive(true);
  game->advance(0.1);
  EXPECT_EQ(slipObject()->position(), Vec3(0, 6, 0));
}

}  // namespace
}  // namespace bank::test
