// What the four counter-paper scenes share, played through input in each:
// the first step asks for the customer's paper on the computer's screen,
// the computer takes that paper once, and a detail typed in reads as filled.
#include "interaction/KeyName.h"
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

// A field the player has filled in stops blinking at full strength in the
// keypad's filled colour, bold, whatever point of its blink it had reached;
// the fields still to type keep their lighter look.
TEST_F(CounterPaperPlay, AFilledInDetailReadsAsFilledAndTheOnesStillToTypeDoNot) {
  const std::pair<const char*, const char*> cases[] = {
      {"MainCounter", "Recipt"}, {"AccountStatement", "Recipt"}, {"BillPayment", "Bill"}, {"CashDeposite", "DepositSlip"}};
  for (auto& c : cases) {
    const char *scene = c.first, *paper = c.second;  // a lambda may not capture a structured binding (clang)
    SCOPED_TRACE(scene);
    startScene(scene);
    ASSERT_TRUE(game->runUntil([&] { return game->find(paper)->localScale().x > 0.99f; }, 3));
    ASSERT_TRUE(game->drag(paper, "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    game->advance(0.7);  // the name's blink is part way down
    Text* name = game->find("DetailCanvas/NameField/Text")->get<Text>();
    Text* account = game->find("DetailCanvas/AccField/Text")->get<Text>();
    ASSERT_LT(name->color.a, 0.95f);
    typeAndEnter(game->text(std::string(paper) + "/Name"));
    ASSERT_EQ(game->text("DetailCanvas/Instruction"), "Please enter client account number");
    game->advance(0.3);
    const Color filled = KeyName::instance->filledColor;
    EXPECT_EQ(name->color, filled) << "full strength in the filled colour";
    EXPECT_TRUE(name->bold);
    EXPECT_NE(account->color.r, filled.r) << "still to type: the lighter look";
    EXPECT_FALSE(account->bold);
  }
}

}  // namespace
}  // namespace bank::test
