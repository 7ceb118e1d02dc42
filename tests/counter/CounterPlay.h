#pragma once
// Plays the balance inquiry ("MainCounter") through input, step by step, as
// a person would: it reads the paper, presses the keys it shows, drags the
// paper, the stamp and the receipt.
#include <string>

#include "counter/BalanceInquiryManager.h"
#include "support/ScenePlay.h"

namespace bank::test {

class CounterPlay : public ScenePlayTest {
 protected:
  Driver& startCounter(uint64_t seed = 1) { return startScene("MainCounter", seed); }
  BalanceInquiryManager& counter() { return *BalanceInquiryManager::instance; }

  // The paper has come into view.
  void waitForPaper() { ASSERT_TRUE(game->runUntil([&] { return paperShown(); }, 3)); }
  bool paperShown() { return game->find("Recipt")->localScale().x > 0.99f; }
  std::string paperName() { return game->text("Recipt/Name"); }
  std::string paperAccount() { return game->text("Recipt/Account"); }

  // From the start to the detail canvas.
  void paperIntoComputer() {
    PlaySteps play(*game);
    ASSERT_TRUE(play.paperIntoComputer()) << play.error();
  }
  // Both fields typed and accepted; returns when the last enter is pressed.
  void fillDetails() {
    typeOnKeys(paperName());
    enter();
    typeOnKeys(paperAccount());
    enter();
  }
  void waitForBalance() {
    ASSERT_TRUE(game->runUntil([&] { return game->visible("monitor/BalanceDisplay"); }, 6));
  }
};

}  // namespace bank::test
