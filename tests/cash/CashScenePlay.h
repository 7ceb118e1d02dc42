#pragma once
// Plays the two cash scenes through input, step by step, as a person would:
// it reads the customer's paper, presses the keys it shows, drags the paper,
// the cash, the notes, the stamp and the slips, and turns the dial.
#include <string>

#include "app/play/CashPlay.h"
#include "support/ScenePlay.h"

namespace bank::test {

class CashScenePlay : public ScenePlayTest {
 protected:
  void dialCombination() {
    PlaySteps p = steps();
    ASSERT_TRUE(cashplay::dialCombination(p, *game)) << p.error();
  }
  void count(int amount) {
    PlaySteps p = steps();
    ASSERT_TRUE(cashplay::countInto(p, *game, amount)) << p.error();
  }
  void handBack(int amount) {
    PlaySteps p = steps();
    ASSERT_TRUE(cashplay::handBack(p, *game, amount)) << p.error();
  }
  // Drags one note of the tray to a slot (or the change tray), once the
  // bundle offers it.
  void dragNote(const std::string& label, const std::string& target) {
    std::string note = "CashMachine/View/Tray/Note" + label;
    ASSERT_TRUE(game->runUntil([&] { return game->visible(note); }, 2)) << label;
    ASSERT_TRUE(game->drag(note, target));
  }
  static std::string slot(const std::string& label) { return "CashMachine/View/Body/Slot" + label; }
  std::string machineShows() { return game->text("CashMachine/View/Body/Display/Text"); }
  std::string backgroundPicture() { return game->find("Background")->get<SpriteRenderer>()->sprite.picture; }
  // The remote ad-location list with `n` locations, all switched on: a
  // location beyond it is reported to the crash log.
  void adLocations(int n) {
    std::string list;
    for (int k = 0; k < n; ++k) list += k ? "_1" : "1";
    ads().IsFirebaseInitialize = true;
    ads().adLocations = list;
    ads().UpdatedFirebaseKeys();
  }
  size_t crashes() { return game->engine().crashLog().count(); }
};

}  // namespace bank::test
