// The engine through a small scene: loading, lifecycle, deferred loads and
// destruction, instance references, input, triggers and point queries.
#include <gtest/gtest.h>

#include "engine/Animation.h"
#include "engine/Probes.h"
#include "engine/SceneLoader.h"
#include "engine/Tween.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Every test begins in scene Alpha with a log that holds just the hooks of its own load. The log
// is one list for the whole process, so entries of an earlier test would otherwise still be in it.
class EngineTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Cleared before start, not after it: loading Alpha writes the awake and start entries that
    // the first test reads.
    hookLog().clear();
    start(engineData("Alpha"));
  }
};

// Checks the order of the log that loading wrote, then the references that the scene data gave to
// the Controller's Probe.
TEST_F(EngineTest, EveryComponentIsAwakeBeforeAnyStartsAndReferencesAreBound) {
  auto& log = hookLog();
  ASSERT_FALSE(log.empty());
  auto firstStart = std::find_if(log.begin(), log.end(), [](auto& s) { return s.rfind("start", 0) == 0; });
  // Searching backwards finds the last awake, and base() of a reverse iterator points one past the
  // entry it stands for. With awake, awake, start, base() is at 2 and the first start at 2, and 2
  // < 3 holds. With awake, start, awake they are 3 and 1, and 3 < 2 fails.
  auto lastAwake = std::find_if(log.rbegin(), log.rend(), [](auto& s) { return s.rfind("awake", 0) == 0; });
  ASSERT_NE(firstStart, log.end());
  EXPECT_LT(std::distance(log.begin(), lastAwake.base()), std::distance(log.begin(), firstStart) + 1);
  auto* probe = game->find("Controller")->get<Probe>();
  EXPECT_EQ(probe->target.get(), game->find("Box"));
  // Asserted before others[1] is read, since indexing past the end of a vector is undefined. The
  // second entry is a nested object, so it also shows that a path such as Box/Label binds.
  ASSERT_EQ(probe->others.size(), 2u);
  EXPECT_EQ(probe->others[1].get(), game->find("Box/Label"));
}

TEST_F(EngineTest, LoadRequestedInAStepTakesEffectAfterItAndTheStepRunsOn) {
  // A Ref of the test's own, because the class-wide instance is set again when Beta's Probe
  // awakes. It lets the old component be examined after its scene has gone.
  Ref<Probe> alpha = Probe::instance;
  ASSERT_TRUE(alpha);
  alpha->loadBeta();  // as a button handler would, inside a step
  // Probe::loadBeta sets this flag after its loadScene call, so a true value shows that the
  // request returned to its caller while Alpha was still the scene.
  EXPECT_TRUE(alpha->afterLoadRequest);
  EXPECT_EQ(game->scene(), "Alpha");
  game->step();
  EXPECT_EQ(game->scene(), "Beta");
  // The class-wide reference moved on; the old one tests absent but reads.
  EXPECT_FALSE(alpha);
  // An absent reference still reaches the old component's memory, so code that is running on it
  // when the scene changes can read its fields.
  EXPECT_EQ(alpha->note, "alpha");
  ASSERT_TRUE(Probe::instance);
  EXPECT_NE(Probe::instance.get(), alpha.get());
}

// Goes from the button's scene data to the load with no call to Probe, then back to Alpha by
// number. No step follows the tap: the load has taken effect by the time tap returns.
TEST_F(EngineTest, ButtonClickGoesThroughTheUserInterfaceAndLoadsByBuildIndex) {
  ASSERT_TRUE(game->tap("Next"));
  EXPECT_EQ(game->scene(), "Beta");
  EXPECT_EQ(game->engine().sceneBuildIndex(), 1);
  // The prefab's own references resolve inside it; the scene set a field.
  EXPECT_EQ(game->text("Marker/Face"), "set by the scene");
  EXPECT_EQ(game->find("Marker/Face")->tag, "Item");
  auto* marker = game->find("Marker")->get<Probe>();
  EXPECT_EQ(marker->target.get(), game->find("Marker/Face"));
  // Index 0 is Alpha, as index 1 was Beta above. Like a load by name, it waits for the next step.
  game->engine().loadScene(0);
  game->step();
  EXPECT_EQ(game->scene(), "Alpha");
}

// A prefab instance that sets a list of references the prefab already set
// gets exactly its own list, whatever the two lengths (the first list's
// bindings once wrote into freed memory).
TEST(SceneLoad, APrefabInstanceSetsAListOfReferencesOverThePrefabsOwn) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  // Lists of one, three, seven and no entries, so that the instance's list is tried at several
  // lengths. The empty one must leave others empty, not fall back to the prefab's list. "." names
  // the instance's root and "Face" its child.
  for (json list : {json::array({"Face"}), json::array({".", "Face", "."}),
                    json::array({"Face", ".", "Face", ".", "Face", ".", "Face"}), json::array()}) {
    // The json library reads a brace list of name and value pairs as an object, and the additional
    // braces around it make a list with that one object. Removing a pair of braces changes the
    // shape of the document.
    json doc = {{"objects", {{{"name", "M"}, {"prefab", "marker"},
                              {"set", {{".", {{"Probe", {{"others", list}}}}}}}}}}};
    // The path given here need not exist, since buildScene gets the document itself. It is the
    // name that error messages begin with, as the validation tests below check.
    LoadContext ctx("scenes/Sets.json");
    ctx.strict = true;
    // The prefab is looked up through these assets, so the driver must outlive the build.
    ctx.assets = &d.engine().assets();
    std::vector<Obj> roots;
    buildScene(doc, ctx, roots);
    // GoogleTest evaluates the streamed text only when the check fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(ctx.errors().empty()) << list << ": " << ctx.errors().front();
    ASSERT_EQ(roots.size(), 1u);
    auto* probe = roots[0]->get<Probe>();
    // Must stop the test on a mismatch, as the loop below indexes others by the length of the
    // expected list.
    ASSERT_EQ(probe->others.size(), list.size()) << list;
    for (size_t k = 0; k < list.size(); ++k)
      EXPECT_EQ(probe->others[k].get(), list[k] == "." ? roots[0].get() : roots[0]->findChild("Face")) << list;
    // These trees went into a local vector and not through the engine's scene load, so the test
    // releases them itself.
    for (auto& r : roots) releaseTree(*r);
  }
}

// Two lifetimes in one run: the Box is destroyed on request but stays until the step ends, and the
// Service object outlives the scene it was created in.
TEST_F(EngineTest, ObjectsKeptAcrossLoadsSurviveAndDestroyIsDeferred) {
  Engine& e = game->engine();
  Obj keep = e.createObject("Service");
  // Has to come before the load below. The object is then found by name in Beta, although Beta's
  // data did not create it.
  e.keepAcrossLoads(keep.get());
  SceneObject* box = game->find("Box");
  e.destroy(box);
  // Until the step runs, the Box is both alive and found by name, so other code in the same step
  // still sees it.
  EXPECT_TRUE(box->alive()) << "destroy waits for the end of the step";
  EXPECT_EQ(game->find("Box"), box);
  game->step();
  EXPECT_FALSE(box->alive());
  EXPECT_EQ(game->find("Box"), nullptr);
  e.loadScene("Beta");
  game->step();
  EXPECT_TRUE(keep->alive());
  EXPECT_EQ(game->find("Service"), keep.get());
}

// The hooks run inside setActive, as no step is taken here. Comparing the whole log also shows
// that showing the object again runs neither awake nor start a second time.
TEST_F(EngineTest, HidingRunsDisableAndShowingRunsEnableAgain) {
  SceneObject* ctrl = game->find("Controller");
  // Loading the scene has already logged entries, which would fail the exact comparison below.
  hookLog().clear();
  ctrl->setActive(false);
  ctrl->setActive(true);
  EXPECT_EQ(hookLog(), (std::vector<std::string>{"disable alpha", "enable alpha"}));
}

// The zone lies around x = 6 and the Box starts at x = -6, so each drag to 6 crosses into the zone
// and each drag to -6 leaves it.
TEST_F(EngineTest, DraggingIntoAZoneEntersOncePerOverlapStart) {
  auto* zone = game->find("Zone")->get<ZoneProbe>();
  // Aside of the zone's centre, where the small cover would take the press.
  ASSERT_TRUE(game->dragToWorld("Box", {6, 1.2f}));
  EXPECT_EQ(zone->enters, 1);
  EXPECT_EQ(zone->lastTag, "Item");
  game->advance(0.5);
  EXPECT_EQ(zone->enters, 1) << "staying inside is no new entry";
  // The Box has to leave before it can enter again, since the zone counts the start of an overlap
  // and not the time spent in it.
  ASSERT_TRUE(game->dragToWorld("Box", {-6, 0}));
  ASSERT_TRUE(game->dragToWorld("Box", {6, -1.2f}));
  EXPECT_EQ(zone->enters, 2) << "leaving and coming back counts again";
  // A switched-off collider neither enters nor blocks a later entry.
  game->find("Zone")->get<BoxCollider2D>()->setEnabled(false);
  // The drags still succeed with the zone's collider off, so the unchanged count of 2 comes from
  // the collider and not from a drag that failed.
  ASSERT_TRUE(game->dragToWorld("Box", {-6, 0}));
  ASSERT_TRUE(game->dragToWorld("Box", {6, 1.2f}));
  EXPECT_EQ(zone->enters, 2);
}

// Cover and Zone overlap at (6, 0), which makes that point show both the drawing order and the
// effect of a mask.
TEST_F(EngineTest, PointQueryReturnsTheTopmostColliderOnTheMask) {
  Physics& ph = game->engine().physics();
  Collider2D* hit = ph.overlapPoint({6, 0});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gameObject()->name, "Cover") << "order 9 draws above the zone's 1";
  game->find("Cover")->layer = 8;
  LayerMask noPause;
  // Clears bit 8 and leaves the other 31 set, so the query passes over layer 8, where the Cover
  // was just put, and finds the Zone beneath it.
  noPause.bits = ~(1u << 8);
  EXPECT_EQ(ph.overlapPoint({6, 0}, noPause)->gameObject()->name, "Zone");
  EXPECT_EQ(ph.overlapPoint({6, 1.4f})->gameObject()->name, "Zone");
  EXPECT_EQ(ph.overlapPoint({0, 5}), nullptr);
  // From x = -9 a ray of length 20 to the right reaches x = 11, so it crosses the Box and the
  // Zone, and the nearer one must be returned. The Box is centred on -6 and reaches 1 to each
  // side, which puts the hit at -7.
  RaycastHit ray = ph.raycast({-9, 0}, {1, 0}, 20);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray.collider->gameObject()->name, "Box");
  EXPECT_NEAR(ray.point.x, -7, 0.05);
}

TEST_F(EngineTest, RotatedBoxCollidersTurnWithTheirObject) {
  SceneObject* box = game->find("Box");
  // Doubles the half width from 1 to 2 and flattens the height, so the box spans x from -8 to -4.
  // The point at -4.2 is inside and the one 1.8 above the centre is outside.
  box->setLocalScale({2, 0.25f, 1});
  Physics& ph = game->engine().physics();
  EXPECT_NE(ph.overlapPoint({-6 + 1.8f, 0}), nullptr);
  EXPECT_EQ(ph.overlapPoint({-6, 1.8f}), nullptr);
  // A quarter turn stands the long side upright, so the two answers must swap. A collider that
  // ignored rotation would keep the first pair.
  box->setLocalEuler({0, 0, 90});
  EXPECT_EQ(ph.overlapPoint({-6 + 1.8f, 0}), nullptr);
  EXPECT_NE(ph.overlapPoint({-6, 1.8f}), nullptr);
}

// Grow takes the scale from 1 to 2 evenly in one second, so the scale reads as 1 plus the time
// played. The tolerance of 0.02 leaves room for one 60 Hz step, about 0.017.
TEST_F(EngineTest, TweenRestartRewindsAndPauseHolds) {
  SceneObject* box = game->find("Box");
  ASSERT_TRUE(tweenPlay(box, "Grow"));
  game->advance(0.5);
  EXPECT_NEAR(box->localScale().x, 1.5, 0.02);
  ASSERT_TRUE(tweenPause(box, "Grow"));
  game->advance(0.5);
  EXPECT_NEAR(box->localScale().x, 1.5, 0.02) << "paused";
  // Goes on from 1.5, where the pause held it, so a quarter of a second more gives 1.75. A rewind
  // would give 1.25.
  tweenPlay(box, "Grow");
  game->advance(0.25);
  EXPECT_NEAR(box->localScale().x, 1.75, 0.02) << "play resumes a paused tween";
  tweenRestart(box, "Grow");
  // Read with no step in between, so the rewind must be done by tweenRestart itself.
  EXPECT_NEAR(box->localScale().x, 1.0, 0.001) << "restart rewinds at once";
  game->advance(1.5);
  EXPECT_NEAR(box->localScale().x, 2.0, 0.001);
  tweenPlay(box, "Grow");
  game->advance(0.2);
  EXPECT_NEAR(box->localScale().x, 2.0, 0.001) << "play does not replay a finished tween";
  // Returns how many tweens carry the id. The Box's one counts although it has finished and plays
  // no more.
  EXPECT_EQ(tweenPlayAll("Grow"), 1);
  // An id that no tween of the object has gives false and not an error.
  EXPECT_FALSE(tweenPlay(box, "NoSuchId"));
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPose) {
  SceneObject* box = game->find("Box");
  SceneObject* zone = game->find("Zone");
  // Scaled before the Box is attached, so that keeping the world pose needs both a new position
  // and a new scale. The local x would be -12 if the parent's scale were left out.
  zone->setLocalScale({2, 2, 1});
  box->setParent(zone);
  EXPECT_EQ(box->parent(), zone);
  EXPECT_NEAR(box->position().x, -6, 1e-4);
  EXPECT_NEAR(box->localPosition().x, -6, 1e-4);  // (-6 - 6) / 2
  // Under a parent of scale 2 this needs a local scale of 0.5, since 0.5 * 2 = 1.
  EXPECT_NEAR(box->worldScale().x, 1, 1e-4);
  EXPECT_EQ(zone->child(0), box);
  // An index past the last child gives null, so callers can walk the children until they meet it.
  EXPECT_EQ(zone->child(1), nullptr);
}

// Scene files with faults: every message names the file, the JSON path and
// the problem.
TEST(SceneValidation, ErrorsNameTheFileThePathAndTheProblem) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  // The path is the whole JSON path of the fault, while the problem needs to be just a part of the
  // message. Rows can thus leave out wording that is not their point.
  struct Case {
    const char* doc;
    const char* path;
    const char* problem;
  };
  // Only the first error of a row is compared, so the fault under test must be the first one
  // reported. The 'tagret' row also lacks its target, and so requires unknown fields to be
  // reported before missing ones. The 'three' row gives a target to keep that second fault out.
  const Case cases[] = {
      {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "/objects/0/components/0/type",
       "unknown component type 'Nope'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "tagret": "A"}]}]})",
       "/objects/0/components/0/tagret", "unknown field 'tagret' of Probe"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "target": "B"}]}]})",
       "/objects/0/components/0/target", "no object 'B'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe", "counter": "three", "target": "A"}]}]})",
       "/objects/0/components/0/counter", "expected a whole number"},
      {R"({"objects": [{"name": "A", "tag": "Boss"}]})", "/objects/0/tag", "unknown tag 'Boss'"},
      {R"({"objects": [{"name": "A", "children": [{"name": "B", "colour": 1}]}]})", "/objects/0/children/0/colour",
       "unknown key 'colour'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "fly"}]}]}]})",
       "/objects/0/components/0/onClick/0/op", "has no operation 'fly'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Tweens", "tweens": [{"id": "x", "property": "wobble", "to": 1}]}]}]})",
       "/objects/0/components/0/tweens/0/property", "unknown tween property 'wobble'"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Probe"}]}]})", "/objects/0/components/0",
       "missing field 'target' of Probe"},
      // Values of the wrong kind or outside their field's range fail here,
      // never as an exception or a cast out of range later.
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "click", "component": 5}]}]}]})",
       "/objects/0/components/0/onClick/0/component", "expected a component type name"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "order": 1e10}]}]})",
       "/objects/0/components/0/order", "expected a whole number from -2147483648 to 2147483647"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "order": 10000000000}]}]})",
       "/objects/0/components/0/order", "expected a whole number from"},
      {R"({"objects": [{"name": "A", "components": [{"type": "BoxCollider2D", "offset": [1, 1e39]}]}]})",
       "/objects/0/components/0/offset", "expected [x, y]"},
      // Sizes, scales and times that would send the layout or the clock
      // astray: each named with its range.
      {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "size": 1e10}]}]})",
       "/objects/0/components/0/size", "expected a number from 1 to 100"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Camera", "size": 0}]}]})",
       "/objects/0/components/0/size", "expected a number from 1 to 100"},
      {R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "size": [-5, 1]}]}]})",
       "/objects/0/components/0/size", "expected a number from 0 to 10000 each"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Text", "fontSize": 0}]}]})",
       "/objects/0/components/0/fontSize", "expected a number from 0.01 to 1000"},
      {R"({"objects": [{"name": "A", "scale": [1, 1e6]}]})", "/objects/0/scale", "expected a number from -100 to 100 each"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Tweens", "tweens": [{"id": "x", "property": "alpha", "to": 1, "duration": 1e9}]}]}]})",
       "/objects/0/components/0/tweens/0/duration", "expected a number from 0 to 3600"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Tweens", "tweens": [{"id": "x", "property": "alpha", "to": 1, "delay": -1}]}]}]})",
       "/objects/0/components/0/tweens/0/delay", "expected a number from 0 to 3600"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Animation", "clips": {"C": {"length": 1e7}}}]}]})",
       "/objects/0/components/0/clips/C/length", "expected a number from 0 to 3600"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Animation", "clips": {"C": {"tracks": [{"property": "alpha", "keys": [[1e6, 1]]}]}}}]}]})",
       "/objects/0/components/0/clips/C/tracks/0/keys/0/0", "expected a number from 0 to 3600"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "lifetime": 1e8}]}]})",
       "/objects/0/components/0/lifetime", "expected a number from 0 to 3600"},
      {R"({"objects": [{"name": "A", "components": [{"type": "TransitionEffect", "profile": {"duration": 1e5}}]}]})",
       "/objects/0/components/0/profile/duration", "expected a number from 0 to 60"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Button", "onClick": [{"target": "A", "op": "click", "arg": 1e40}]}]}]})",
       "/objects/0/components/0/onClick/0/arg", "the number is too large"},
      {R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "rate": 1e30}]}]})",
       "/objects/0/components/0/rate", "expected a number from 0 to 10000"},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "/objects/0/layer", "a layer number from 0 to 31"},
      {R"({"objects": [{"name": "A", "components": [{"type": "Animation", "clips": {"C": {"length": 1, "tracks": [{"property": "alpha", "keys": 3}]}}}]}]})",
       "/objects/0/components/0/clips/C/tracks/0/keys", "expected a list of keys"},
      {R"({"objects": [{"name": "M", "prefab": "marker", "set": {"Face": {"Text": 5}}}]})", "/objects/0/set/Face/Text",
       "expected {\"field\": value}"},
      {R"({"objects": [{"name": "M", "prefab": "../scenes/Alpha"}]})", "/objects/0/prefab", "not a path"},
      {R"({"objects": [{"name": "M", "prefab": "marker", "set": {"Face": {"tag": "Nope"}}}]})", "/objects/0/set/Face/tag",
       "unknown tag 'Nope'"},
      {R"({"objects": [{"name": "V", "prefab": "variant"}]})", "/objects/0/prefab:variant/prefab",
       "a prefab's root is an object of its own, not an instance of another prefab"},
  };
  for (auto& c : cases) {
    LoadContext ctx("scenes/Faulty.json");
    ctx.strict = true;
    ctx.assets = &d.engine().assets();
    std::vector<Obj> roots;
    buildScene(json::parse(c.doc), ctx, roots);
    // Stops before front() is called on an empty list, and shows the document that loaded without
    // an error.
    ASSERT_FALSE(ctx.errors().empty()) << c.doc;
    const std::string& e = ctx.errors().front();
    // rfind with start 0 can match only at the beginning, so this tests that the message starts
    // with the file's name.
    EXPECT_EQ(e.rfind("scenes/Faulty.json: ", 0), 0u) << e;
    // The colons on both sides make the path match as a whole: "/objects/0/components/0" is not
    // accepted when the message says "/objects/0/components/0/type".
    EXPECT_NE(e.find(std::string(": ") + c.path + ": "), std::string::npos) << e;
    EXPECT_NE(e.find(c.problem), std::string::npos) << e;
    // Releases whatever roots the build gave in spite of its errors.
    for (auto& r : roots) releaseTree(*r);
  }
}

// A prefab that includes itself, directly or through another, and trees
// too deep or too large for the engine's walks stop the load with an error.
TEST(SceneValidation, PrefabsThatIncludeThemselvesAndTreesWithoutBoundStopWithAnError) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  json deep = {{"name", "Leaf"}};
  // Each turn wraps the tree so far in a new parent. Forty turns around the leaf make 41 levels,
  // past the limit of 32.
  for (int k = 0; k < 40; ++k) deep = {{"name", "Level"}, {"children", {deep}}};
  json many = json::array();
  // The <= makes 20001 objects, one more than the limit, in a flat list so that the depth limit
  // plays no part.
  for (int k = 0; k <= 20000; ++k) many.push_back({{"name", "N"}});
  struct Case {
    json doc;
    const char* problem;
  } cases[] = {
      {{{"objects", {{{"name", "S"}, {"prefab", "self"}}}}}, "the prefab 'self' includes itself: self -> self"},
      {{{"objects", {{{"name", "A"}, {"prefab", "loop_a"}}}}}, "the prefab 'loop_a' includes itself: loop_a -> loop_b -> loop_a"},
      {{{"objects", {deep}}}, "objects nested deeper than 32 levels"},
      {{{"objects", many}}, "more than 20000 objects"},
  };
  for (auto& c : cases) {
    LoadContext ctx("scenes/Unbounded.json");
    ctx.assets = &d.engine().assets();
    std::vector<Obj> roots;
    buildScene(c.doc, ctx, roots);
    // Searches all messages together, since here it does not matter which comes first. The failure
    // text below is cut to 400 characters to keep it readable.
    std::string all = ctx.joined();
    EXPECT_NE(all.find(c.problem), std::string::npos) << all.substr(0, 400);
    for (auto& r : roots) releaseTree(*r);
  }
  // Built while the game runs, the prefab stops at itself too.
  Prefab self{"self", d.engine().assets().prefab("self", nullptr)};
  // Shows that the prefab's own data was found, so the missing inner copy below is due to the stop
  // and not to an empty prefab.
  ASSERT_FALSE(self.empty());
  // Cleared so that a matching line found below was logged by this instantiate and not by the
  // builds above.
  clearLogTail();
  Obj o = d.engine().instantiate(self, nullptr, {});
  // The outer object is still made: outside a scene load the inclusion is cut off and logged, and
  // the caller gets what was built up to there.
  ASSERT_TRUE(o);
  EXPECT_EQ(o->child(0)->child(0), nullptr) << "the inner copy is not built";
  bool told = false;
  for (auto& l : logTail()) told |= l.find("includes itself: self -> self") != std::string::npos;
  EXPECT_TRUE(told);
}

// Tries both ways to load, at once and at the end of a step, and checks after each kind of failure
// that Alpha is still the scene.
TEST(SceneValidation, AMissingOrBrokenSceneFileLeavesTheRunningSceneAlone) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  std::string err;
  // Gamma fails on reading its file and not on the build list, so it is a listed name with no file
  // behind it.
  EXPECT_FALSE(d.engine().loadSceneNow("Gamma", &err));
  EXPECT_NE(err.find("scenes/Gamma.json: cannot be read: No such file or directory"), std::string::npos) << err;
  EXPECT_EQ(d.scene(), "Alpha");
  // Not in the build list: refused, logged, whether now or at the step's end.
  EXPECT_FALSE(d.engine().loadSceneNow("../scenes/Alpha", &err));
  // Compared as a whole, which also shows that a new failure replaces the text left in err by the
  // one before.
  EXPECT_EQ(err, "no scene '../scenes/Alpha' in the build list\n");  // one line per problem
  // The deferred load returns nothing to its caller, so the refusal shows only in the scene that
  // is current after the step.
  d.engine().loadScene("Delta");
  d.step();
  EXPECT_EQ(d.scene(), "Alpha");
}

TEST_F(EngineTest, AClipRaisesEachEventOncePerPlayOnWhateverFrameItFalls) {
  // Times that 60 Hz steps reach only up to rounding, the clip's end among them.
  Obj o = game->engine().createObject("Clock");
  auto* probe = o->add<Probe>();
  auto* anim = o->add<Animation>();
  AnimationClip c;
  c.length = 1.4f;
  // Each event names the operation "bump", which Probe registers and which adds one to its
  // counter. The first event falls on the clip's start and the last on its very end, the two
  // places where one is easily lost or raised twice.
  for (float t : {0.0f, 0.5f, 1.0f, 1.4f}) c.events.push_back({t, "bump", {}});
  anim->clips["Tick"] = c;
  for (int play = 1; play <= 2; ++play) {
    anim->play("Tick");
    // Two seconds run past the clip's 1.4, so it has ended before the next play begins.
    game->advance(2);
    // Four after the first play and eight after the second. A skipped event would leave the count
    // short, and one raised on two frames would push it over.
    EXPECT_EQ(probe->counter, 4 * play);
  }
}

}  // namespace
}  // namespace bank::test
