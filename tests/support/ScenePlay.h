#pragma once
// The fixture of the tests that play a scene through input: starting it,
// typing on its keypad, looking at its objects, and pictures of what the
// player sees.
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdsManager.h"
#include "app/PlaySteps.h"
#include "engine/Effects.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "sdl/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {

class ScenePlayTest : public PlayTest {
 protected:
  Driver& startScene(const std::string& scene, uint64_t seed = 1, DriverOptions o = {}) {
    o.scene = scene;
    o.seed = seed;
    return start(std::move(o));
  }
  AdsManager& ads() { return *AdsManager::instance; }
  PlaySteps steps() { return PlaySteps(*game); }

  // Presses the on-screen keys of a text (line breaks are not typed).
  void typeOnKeys(const std::string& s) {
    PlaySteps p = steps();
    ASSERT_TRUE(p.typeOnKeys(s)) << p.error();
  }
  void enter() { ASSERT_TRUE(game->tap("Keypad/Enter")); }
  void typeAndEnter(const std::string& s) {
    typeOnKeys(s);
    enter();
  }
  // Drags as Driver::drag does and returns the time of the step in which
  // `entered` first held (the drop zone reacts during the drag); -1 if never.
  double dragNoting(const std::string& path, const std::string& target, const std::function<bool()>& entered) {
    return steps().dragNoting(path, target, entered);
  }

  // What a finger meets.
  bool colliderOn(const std::string& path) {
    auto* c = game->find(path)->get<Collider2D>();
    return c && c->enabled();
  }
  // Shown, and taking presses if it has a collider.
  bool pressable(const std::string& path) {
    SceneObject* o = game->find(path);
    if (!o || !o->activeInHierarchy()) return false;
    auto* c = o->get<Collider2D>();
    return !c || c->enabled();
  }
  bool outlined(const std::string& path) {
    auto* o = game->find(path)->get<Outline>();
    return o && o->enabled();
  }
  bool buttonOn(const std::string& path) { return game->find(path)->get<Button>()->interactable; }

  // With BANK_SHOTS set to a folder, writes what the player sees there, its
  // texts in the game's fonts. One picture surface per game: the pictures
  // a scene paints (the signature pads) live in it.
  void shot(const std::string& name) {
    const char* dir = std::getenv("BANK_SHOTS");
    if (!dir || !game) return;
    if (!video_ || videoFor_ != game.get()) {
      video_ = SdlVideo::openOffscreen(1920, 1080);
      if (!video_) return;
      video_->useFonts(game->engine().assets().root());
      videoFor_ = game.get();
    }
    game->engine().render(*video_);
    video_->savePNG(std::string(dir) + "/" + name + ".png");
  }
  void TearDown() override {
    game.reset();
    video_.reset();
  }

 private:
  std::unique_ptr<SdlVideo> video_;
  const Driver* videoFor_ = nullptr;
};

}  // namespace bank::test
