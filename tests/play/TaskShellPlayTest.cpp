// The task scene shell in the shipped task scenes: the pause panel's way back
// to the lobby, and pausing just before a view that offers no pause.
#include <functional>

#include "app/play/FormPlay.h"
#include "cash/CashScenePlay.h"

namespace bank::test {
namespace {

class TaskShellPlay : public CashScenePlay {
 protected:
  float timeScale() { return game->engine().timeScale(); }
  void pauseAndResume() {
    ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
    ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
    ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
    game->advance(1.6);
    ASSERT_FALSE(game->visible("ShellUI/PausePanel"));
  }

 public:  // the moments, for the table
  void detailsTyped(const std::string& paper, std::initializer_list<const char*> lines) {
    ASSERT_TRUE(game->runUntil([&] { return game->find(paper)->localScale().x > 0.99f; }, 3));
    ASSERT_TRUE(game->drag(paper, "monitor"));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("DetailCanvas"); }, 2));
    game->advance(0.5);
    for (const char* line : lines) typeAndEnter(game->text(line));
    ASSERT_TRUE(game->runUntil([&] { return game->visible("money"); }, 8));
  }
  void billCashDropped() {
    detailsTyped("Bill", {"Bill/Name", "Bill/Account", "Bill/Amount"});
    ASSERT_TRUE(game->drag("money", "locker"));
  }
  void billLockerOpening() {
    billCashDropped();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("CashLocker/Combination"); }, 3));
    game->advance(0.5);
    dialCombination();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("lockerAnim"); }, 2));
    game->advance(1.5);  // its door's event opens the machine 2.75 s in
  }
  void depositPanelTapped() {
    detailsTyped("DepositSlip", {"DepositSlip/Name", "DepositSlip/Account", "DepositSlip/SubTotal",
                                 "DepositSlip/Less", "DepositSlip/Amount"});
    ASSERT_TRUE(game->drag("money", "locker"));
    ASSERT_TRUE(game->tap("lockerAnim/Panel"));
  }
  void loanCameraPressed() {
    PlaySteps p = steps();
    ASSERT_TRUE(formplay::handOver(p, *game)) << p.error();
    ASSERT_TRUE(formplay::fillFields(p, *game)) << p.error();
    ASSERT_TRUE(game->runUntil([&] { return game->visible("cilentPicBtn"); }, 3));
    ASSERT_TRUE(game->tap("cilentPicBtn"));
    ASSERT_TRUE(game->runUntil([&] { return colliderOn("cameraBtn"); }, 2));
    ASSERT_TRUE(game->tap("cameraBtn"));
    game->advance(3);  // the pasting view opens 4 s after the camera
  }
};

// The pause panel of every task scene has a way back to the lobby, which
// leaves the game unfrozen.
TEST_F(TaskShellPlay, ThePausePanelsLobbyButtonTakesThePlayerToTheLobby) {
  for (const char* scene : {"MainCounter", "AccountStatement", "BillPayment", "CashDeposite", "LoanApplication",
                            "ATMApplication", "LockerRoom"}) {
    SCOPED_TRACE(scene);
    startScene(scene);
    game->advance(1);
    ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
    ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
    EXPECT_EQ(game->text("ShellUI/PausePanel/Card/Lobby/Label"), "Lobby");
    ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Lobby"));
    game->step();
    EXPECT_EQ(game->scene(), "MainGame");
    EXPECT_EQ(timeScale(), 1);
  }
}

// Pausing just before a view that offers no pause: the view opens while the
// panel opens, and the resume must not bring the pause button back into it.
TEST_F(TaskShellPlay, AViewWithoutPauseThatOpensDuringThePauseKeepsTheButtonAwayAfterTheResume) {
  struct Case {
    const char* scene;
    void (TaskShellPlay::*reach)();
    const char* view;  // opens while the panel opens
  };
  const Case cases[] = {
      {"BillPayment", &TaskShellPlay::billCashDropped, "CashLocker/Combination"},
      {"BillPayment", &TaskShellPlay::billLockerOpening, "CashMachine/View"},
      {"CashDeposite", &TaskShellPlay::depositPanelTapped, "CashLocker/Combination"},
      {"LoanApplication", &TaskShellPlay::loanCameraPressed, "glueTube"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    startScene(c.scene);
    (this->*c.reach)();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game->visible("ShellUI/PauseButton")) << "pause is offered up to here";
    EXPECT_FALSE(game->visible(c.view));
    pauseAndResume();
    EXPECT_TRUE(game->visible(c.view));
    EXPECT_FALSE(game->visible("ShellUI/PauseButton"));
  }
}

}  // namespace
}  // namespace bank::test
