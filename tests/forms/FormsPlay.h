#pragma once
// Plays the application forms through input, a step at a time, for the play
// tests: the shared form steps of the autoplay player, and what a test needs
// to look at on the way.
#include <cstdlib>
#include <string>

#include "ads/AdsManager.h"
#include "app/play/FormPlay.h"
#include "forms/ATMManager.h"
#include "forms/FormManager.h"
#include "platform/Physics.h"
#include "platform/SdlVideo.h"
#include "platform/Tween.h"
#include "support/Play.h"

namespace bank::test {

class FormsPlay : public PlayTest {
 protected:
  Driver& startForm(const std::string& scene, uint64_t seed = 1) {
    DriverOptions o;
    o.scene = scene;
    o.seed = seed;
    return start(o);
  }
  AdsManager& ads() { return *AdsManager::instance; }
  PlaySteps steps() { return PlaySteps(*game); }

  // The steps of the autoplay player, asserted.
  void handOver() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::handOver(p, *game)) << p.error();
  }
  void fillFields() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::fillFields(p, *game)) << p.error();
  }
  void takePhoto() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::takePhoto(p, *game)) << p.error();
  }
  void gluePhoto() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::gluePhoto(p, *game)) << p.error();
  }
  void signFirst() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::sign(p, *game, "mSignatureBtn", "MSignaturePanel", "mSignatureDone")) << p.error();
  }
  void signSecond() {
    PlaySteps p(*game);
    ASSERT_TRUE(formplay::sign(p, *game, "cSignatureBtn", "CSignaturePanel", "cSignatureDone")) << p.error();
  }
  // From the start to the form with its photo pasted.
  void upToTheSignature() {
    handOver();
    fillFields();
    takePhoto();
    gluePhoto();
  }

  // Types into entry field k and ends the entry.
  void typeInto(int k, const std::string& s) {
    ASSERT_TRUE(game->tap("Field" + std::to_string(k)));
    game->type(s);
    game->key(Key::Return);
  }
  bool outlined(const std::string& path) {
    auto* o = game->find(path)->get<Outline>();
    return o && o->enabled();
  }
  bool colliderOn(const std::string& path) {
    auto* c = game->find(path)->get<Collider2D>();
    return c && c->enabled();
  }
  bool buttonOn(const std::string& path) { return game->find(path)->get<Button>()->interactable; }
  // Interstitial requests since the last call, read off the ad service's flag.
  bool interstitialAsked() { return ads().interstitialLoadingAndShowingCalled; }

  // With BANK_SHOTS set to a folder, writes what the player sees there. One
  // video for the whole test: the signature pads' pictures live in it.
  void shot(const std::string& name) {
    const char* dir = std::getenv("BANK_SHOTS");
    if (!dir) return;
    if (!video_) video_ = SdlVideo::openOffscreen(1920, 1080);
    if (!video_) return;
    game->engine().render(*video_);
    video_->savePNG(std::string(dir) + "/" + name + ".png");
  }
  void TearDown() override {
    game.reset();
    video_.reset();
  }

 private:
  std::unique_ptr<SdlVideo> video_;
};

}  // namespace bank::test
