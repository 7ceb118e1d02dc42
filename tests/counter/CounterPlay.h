#pragma once
// Plays the balance inquiry ("MainCounter") through input, step by step, as
// a person would: it reads the paper, presses the keys it shows, drags the
// paper, the stamp and the receipt.
#include <cstdlib>
#include <functional>
#include <string>

#include "ads/AdsManager.h"
#include "app/PlaySteps.h"
#include "counter/BalanceInquiryManager.h"
#include "platform/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {

class CounterPlay : public PlayTest {
 protected:
  Driver& startCounter(uint64_t seed = 1) {
    DriverOptions o;
    o.scene = "MainCounter";
    o.seed = seed;
    return start(o);
  }
  BalanceInquiryManager& counter() { return *BalanceInquiryManager::instance; }
  AdsManager& ads() { return *AdsManager::instance; }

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
  // Presses the on-screen keys of a text (line breaks are not typed).
  void typeOnKeys(const std::string& s) {
    PlaySteps play(*game);
    ASSERT_TRUE(play.typeOnKeys(s)) << play.error();
  }
  void enter() { ASSERT_TRUE(game->tap("Keypad/Enter")); }
  // Drags as Driver::drag does and returns the time of the step in which
  // `entered` first held (the drop zone reacts during the drag); -1 if never.
  double dragNoting(const std::string& path, const std::string& target, const std::function<bool()>& entered) {
    return PlaySteps(*game).dragNoting(path, target, entered);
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
