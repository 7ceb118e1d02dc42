// One customer from the door bell to the task scene, played as a person
// would: the lobby, the token machine, the lobby again and the waiting area;
// and the person seen on the way is the one the counter serves.
#include <algorithm>
#include <cctype>
#include <set>

#include "app/Autoplay.h"
#include "flow/CustomerLook.h"
#include "game/GameKeys.h"
#include "play/LobbyPlay.h"

namespace bank::test {
namespace {

class CustomerRoadTest : public LobbyPlay {
 protected:
  // Whom the player sees in a figure: the person whose pictures it wears
  // (its head's folder); empty when the figure is not seen.
  static std::string personIn(SceneObject& figure) {
    if (!seenByPlayer(figure)) return "";
    SceneObject* head = figure.findChild("Upper/Head");
    auto* r = head ? head->get<SpriteRenderer>() : nullptr;
    if (!r) return "";
    const std::string& pic = r->sprite.picture;  // people/<id>/head_front.svg
    size_t a = pic.find('/'), b = pic.rfind('/');
    return a == std::string::npos || a == b ? "" : pic.substr(a + 1, b - a - 1);
  }
  std::string seen(const std::string& path) {
    SceneObject* o = game->find(path);
    return o ? personIn(*o) : "";
  }
  // Everyone the player sees now.
  std::set<std::string> everyoneSeen() {
    std::set<std::string> out;
    for (CustomerLook* look : game->engine().findComponents<CustomerLook>())
      if (std::string who = personIn(*look->gameObject()); !who.empty()) out.insert(who);
    return out;
  }
  // Where a task scene prints its customer's name.
  static constexpr std::pair<const char*, const char*> kNamed[] = {
      {"MainCounter", "Recipt/Name"},       {"AccountStatement", "Recipt/Name"}, {"BillPayment", "Bill/Name"},
      {"CashDeposite", "DepositSlip/Name"}, {"LoanApplication", "customerNames"}, {"ATMApplication", "A0Value"}};
  // The person a printed name is: "LUCY CHEN\n" is lucy_chen.
  static std::string personNamed(std::string name) {
    name.erase(std::remove_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }), name.end());
    std::string id;
    for (char c : name) id += c == ' ' ? '_' : char(std::tolower(static_cast<unsigned char>(c)));
    return id;
  }
};

TEST_F(CustomerRoadTest, ACustomerGoesFromTheDoorBellToTheTaskSceneOfTheirToken) {
  // The cycle stands at the loan application, served at counter 3.
  Driver& g = startIn(scenes::MainGame, {{keys::CurrentScene, 3}});
  ASSERT_TRUE(g.tap("doorcollider"));
  ASSERT_TRUE(g.waitForScene(scenes::TokenGenerationScene, 12));

  ASSERT_TRUE(g.runUntil([&] { return g.visible("StartHint"); }, 1));
  ASSERT_TRUE(g.tap("tokenGeneratorBtn"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("screenPanel"); }, 4));
  g.advance(1);
  EXPECT_EQ(g.text("task/Body/Request"), "Loan Application");
  ASSERT_TRUE(g.tap("screenPanel/Content/B1"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("TokenHint"); }, 6));
  g.advance(1);
  ASSERT_TRUE(g.drag("token", "tokenTray"));
  ASSERT_TRUE(g.waitForScene(scenes::MainGame, 2));

  ASSERT_TRUE(g.tap("characterLeftAnim"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("WaitingCue"); }, 8));
  ASSERT_TRUE(g.tap("WaitingCue"));
  ASSERT_TRUE(g.waitForScene(scenes::CustomerService, 2));

  EXPECT_TRUE(g.visible("CounterHint3"));
  EXPECT_EQ(g.text("counter_3/Display/Number"), "5");
  g.advance(4.1);
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_3"));
  EXPECT_TRUE(g.runUntil([&] { return sceneRequested("LoanApplication"); }, 6));

  EXPECT_EQ(stored(keys::GeneratedToken), 3);
  std::vector<std::string> order;
  for (auto& n : g.eventNames())
    if (n == "ClickOnOpenDoor" || n == "TicketObtained" || n == "WaitingTimeEnd" || n == "DragtoCounter")
      order.push_back(n);
  EXPECT_EQ(order, (std::vector<std::string>{"ClickOnOpenDoor", "TicketObtained", "WaitingTimeEnd", "DragtoCounter"}));
}

// The account statement's customer, followed from the bell: whoever rings
// is seen at each step and is the one whose name the counter's paper prints.
TEST_F(CustomerRoadTest, ThePersonAtTheDoorIsThePersonAtEveryStepAndAtTheCounter) {
  Driver& g = startIn(scenes::MainGame, {{keys::CurrentScene, 2}});
  g.advance(0.5);
  const std::string who = seen("characterSprite");
  ASSERT_FALSE(who.empty()) << "a customer waits behind the door";
  auto step = [&](const char* where, const std::string& figure) {
    EXPECT_EQ(seen(figure), who) << where;
    EXPECT_EQ(everyoneSeen(), std::set<std::string>{who}) << where << ": nobody else";
  };

  ASSERT_TRUE(g.tap("doorcollider"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("characterAnim"); }, 3));
  step("walking in", "characterAnim");
  ASSERT_TRUE(g.runUntil([&] { return g.visible("characterLeftAnim"); }, 8));
  step("walking to the machine", "characterLeftAnim");

  ASSERT_TRUE(g.waitForScene(scenes::TokenGenerationScene, 12));
  step("at the token machine", "character");
  ASSERT_TRUE(g.runUntil([&] { return g.visible("StartHint"); }, 1));
  ASSERT_TRUE(g.tap("tokenGeneratorBtn"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("screenPanel"); }, 4));
  g.advance(1);
  ASSERT_EQ(g.text("task/Body/Request"), "Account Statement");
  ASSERT_TRUE(g.tap("screenPanel/Content/B6"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("TokenHint"); }, 6));
  step("taking the token", "character");
  g.advance(1);
  ASSERT_TRUE(g.drag("token", "tokenTray"));

  ASSERT_TRUE(g.waitForScene(scenes::MainGame, 2));
  step("back in the lobby", "characterLeftAnim");
  ASSERT_TRUE(g.tap("characterLeftAnim"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("WaitingCue"); }, 8));
  step("seated", "characterAnim");
  ASSERT_TRUE(g.tap("WaitingCue"));

  ASSERT_TRUE(g.waitForScene(scenes::CustomerService, 2));
  step("in the waiting area", "waitingPlayer");
  g.advance(4.1);
  ASSERT_TRUE(g.dragFromTo("waitingPlayer", "counter_1"));
  ASSERT_TRUE(g.runUntil([&] { return g.visible("player"); }, 2));
  step("walking to the counter", "player");

  ASSERT_TRUE(g.waitForScene(scenes::AccountStatement, 8));
  step("at the counter", "Customer");
  EXPECT_EQ(personNamed(g.text("Recipt/Name")), who) << "the paper is theirs";
}

// Each of a task scene's customers, whatever place the lobby drew: the
// figure at the counter is the person its paper or form names.
TEST_F(CustomerRoadTest, EveryCounterShowsThePersonItsPaperNamesAtEveryPlace) {
  for (auto [scene, name] : kNamed)
    for (int place = 0; place < 4; ++place) {
      SCOPED_TRACE(std::string(scene) + " place " + std::to_string(place));
      Driver& g = startIn(scene, {{keys::Customer, place}});
      g.advance(1.5);
      std::set<std::string> people = everyoneSeen();
      ASSERT_EQ(people.size(), 1u);
      EXPECT_EQ(*people.begin(), personNamed(g.text(name)));
      EXPECT_EQ(stored(keys::Customer), place);
      game.reset();
    }
}

// Two whole cycles: each customer is one person from the door to the end of
// their task, and the customer who comes for a task the second time is not
// always the first one again. A customer's sightings run from the level
// complete of the one before to their own; a name printed for them counts
// as a sighting.
TEST_F(CustomerRoadTest, EachCustomerIsOnePersonFromTheDoorToTheEndOfTheirTaskAndTheNextIsDrawnAnew) {
  constexpr int kCustomers = 16;
  std::vector<std::set<std::string>> seenBy(kCustomers + 1);
  int completed = 0;
  std::string last;
  DriverOptions o;
  o.afterStep = [&](Engine& e) {
    if (e.sceneName() != last && (last = e.sceneName()) == scenes::LevelComplete) ++completed;
    auto& seen = seenBy[size_t(completed)];
    for (CustomerLook* look : e.findComponents<CustomerLook>())
      if (std::string who = personIn(*look->gameObject()); !who.empty()) seen.insert(who);
    for (auto [scene, name] : kNamed)
      if (game && e.sceneName() == scene && game->visible(name) && !game->text(name).empty())
        seen.insert(personNamed(game->text(name)));
    return true;
  };
  start(o);
  AutoplayResult r = autoplay(*game, kCustomers);
  ASSERT_EQ(r.served, kCustomers) << r.stopped;
  int another = 0;
  for (int k = 0; k < kCustomers; ++k) {
    EXPECT_EQ(seenBy[size_t(k)].size(), 1u) << "customer " << k << " (task " << r.tasks[size_t(k)]
                                            << ") was seen as " << ::testing::PrintToString(seenBy[size_t(k)]);
    if (k >= 8) another += seenBy[size_t(k)] != seenBy[size_t(k - 8)];
  }
  EXPECT_GT(another, 0) << "each visit draws its customer";
}

}  // namespace
}  // namespace bank::test
