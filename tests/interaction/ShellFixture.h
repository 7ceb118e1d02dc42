#pragma once
// A small task scene for the shell: a test controller that takes one of the
// seven shell rows, a pause button, a clock and the pause panel.
#include "interaction/TaskShell.h"
#include "support/Play.h"

namespace bank::test {

class ShellProbe : public TaskController<ShellProbe> {
 public:
  static inline const ShellRow* nextRow = &shellRows::BalanceInquiry;
  ShellProbe() : TaskController(*nextRow) {}
};

inline DriverOptions interactionData(const std::string& scene) {
  DriverOptions o;
  o.assetsDir = std::string(BANK_TEST_DATA) + "/../interaction/data";
  o.scene = scene;
  return o;
}

class ShellTest : public PlayTest {
 protected:
  Driver& startRow(const ShellRow& row) {
    ShellProbe::nextRow = &row;
    return start(interactionData("ShellFixture"));
  }
  float timeScale() { return game->engine().timeScale(); }
  bool panelShown() {
    SceneObject* p = game->find("UI/PausePanel");
    return p && p->activeInHierarchy();
  }
  // Pause pressed; returns once the panel has opened and the game stands still.
  void pauseFully() {
    ASSERT_TRUE(game->tap("UI/PauseButton"));
    ASSERT_TRUE(game->runUntil([&] { return timeScale() == 0; }, 3));
  }
  // A press on a button with a second finger on the screen.
  void twoFingerTap(const std::string& path) {
    ASSERT_TRUE(game->press(path));
    game->secondFingerDown();
    game->release();
    game->secondFingerUp();
  }
};

}  // namespace bank::test
