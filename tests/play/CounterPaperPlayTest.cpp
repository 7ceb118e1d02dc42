// What the four counter-paper scenes share, played through input in each:
// the first step asks for the customer's paper on the computer's screen,
// and the computer takes that paper once.
#include "support/ScenePlay.h"

namespace bank::test {
namespace {

class CounterPaperPlay : public ScenePlayTest {};

TEST_F(CounterPaperPlay, TheComputerSaysWhatToDoWithThePaperUntilItIsIn) {
  struct Case {
    const char* scene;
    const char* paper;
    const char* prompt;
  };
  const Case cases[] = {
      {"MainCounter", "Recipt", "Drag the paper here"},
      {"AccountStatement", "Recipt", "Drag the paper here"},
      {"BillPayment", "Bill", "Drag the bill here"},
      {"CashDeposite", "DepositSlip", "Drag the slip here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    startScene(c.scene);
    EXPECT_FALSE(game->visible("monitor/Glow/Prompt")) << "nothing to say before the paper comes";
    ASSERT_TRUE(game->runUntil([&] { return game->find(c.paper)->localScale().x > 0.99f; }, 3));
    EXPECT_TRUE(game->visible("monitor/Glow/Prompt"));
    EXPECT_EQ(game->text("monitor/Glow/Prompt"), c.prompt);
    shot(std::string("first_step_") + c.scene);
    ASSERT_TRUE(game->drag(c.paper, "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    game->advance(0.45);  // the computer reads the paper
    EXPECT_FALSE(game->visible("monitor/Glow/Prompt")) << "the paper is in";
    EXPECT_FALSE(colliderOn("monitor")) << "the computer takes one paper only";
  }
}

}  // namespace
}  // namespace bank::test
