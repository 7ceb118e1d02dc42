#pragma once
// Plays the two cash scenes through input, step by step, as a person would:
// it reads the customer's paper, presses the keys it shows, drags the paper,
// the cash, the notes, the stamp and the slips, and turns the dial.
#include <cstdlib>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "app/PlaySteps.h"
#include "app/play/CashPlay.h"
#include "platform/Physics.h"
#include "platform/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {

class CashScenePlay : public PlayTest {
 protected:
  Driver& startScene(const std::string& scene, uint64_t seed = 1) {
    DriverOptions o;
    o.scene = scene;
    o.seed = seed;
    return start(o);
  }
  AdsManager& ads() { return *AdsManager::instance; }
  PlaySteps steps() { return PlaySteps(*game); }
  void typeOnKeys(const std::string& s) {
    PlaySteps p = steps();
    ASSERT_TRUE(p.typeOnKeys(s)) << p.error();
  }
  void enter() { ASSERT_TRUE(game->tap("Keypad/Enter")); }
  void typeAndEnter(const std::string& s) {
    typeOnKeys(s);
    enter();
  }
  double dragNoting(const std::string& path, const std::string& target, const std::function<bool()>& entered) {
    return steps().dragNoting(path, target, entered);
  }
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
  bool colliderOn(const std::string& path) { return game->find(path)->get<Collider2D>()->enabled(); }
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

  // With BANK_SHOTS set to a folder, writes what the player sees there.
  void shot(const std::string& name) {
    const char* dir = std::getenv("BANK_SHOTS");
    if (!dir) return;
    auto video = SdlVideo::openOffscreen(1920, 1080);
    if (!video) return;
    game->engine().render(*video);
    video->savePNG(std::string(dir) + "/" + name + ".png");
  }
};

}  // namespace bank::test
