#pragma once
// Plays the application forms through input, a step at a time, for the play
// tests: the shared form steps of the autoplay player, and what a test needs
// to look at on the way.
#include <string>

#include "app/play/FormPlay.h"
#include "engine/Tween.h"
#include "forms/ATMManager.h"
#include "forms/FormManager.h"
#include "support/ScenePlay.h"

namespace bank::test {

class FormsPlay : public ScenePlayTest {
 protected:
  Driver& startForm(const std::string& scene, uint64_t seed = 1) { return startScene(scene, seed); }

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
  // Interstitial requests since the last call, read off the ad service's flag.
  bool interstitialAsked() { return ads().interstitialRequestRunning(); }
};

}  // namespace bank::test
