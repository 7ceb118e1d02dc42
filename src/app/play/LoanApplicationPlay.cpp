// The loan application played as a person would: the blank form to the
// customer, the three fields, the photo, the first signature, the talk in
// the manager's room, the form to the manager and his signature.
#include "app/play/FormPlay.h"

namespace bank {

static TaskScenePlay loan("LoanApplication", [](PlaySteps& play, Driver& d) {
  using namespace formplay;
  if (!handOver(play, d) || !tick(play, d, {"TickMale", "TickShort"}) || !fillForm(play, d)) return false;
  if (!takePhoto(play, d) || !gluePhoto(play, d)) return false;
  if (!sign(play, d, "mSignatureBtn", "MSignaturePanel", "mSignatureDone")) return false;
  // The talk ends with the form on the manager's desk; a player who takes
  // rewards skips it.
  if (play.throughAds() &&
      play.waitFor([&] { return d.visible("skipBtn") || d.visible("mrForm"); }, 10, ""))
    play.takeReward("skipBtn");
  if (!play.waitFor([&] { return d.visible("mrForm") && d.find("mrForm")->localScale().x > 0.99f; }, 25,
                    "the form on the manager's desk"))
    return false;
  if (!d.drag("mrForm", "manager")) return play.fail("cannot hand the form to the manager");
  if (!sign(play, d, "cSignatureBtn", "CSignaturePanel", "cSignatureDone")) return false;
  return play.waitScene("LevelComplete", 5);
});

}  // namespace bank
