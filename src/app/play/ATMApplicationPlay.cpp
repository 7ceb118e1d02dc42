// The ATM card application played as a person would: the blank form to the
// customer, the ticks and the two fields, the photo and the signature.
#include "app/play/FormPlay.h"

namespace bank {

static TaskScenePlay atm("ATMApplication", [](PlaySteps& play, Driver& d) {
  using namespace formplay;
  if (!handOver(play, d) || !tick(play, d, {"TickMale", "TickDebit", "TickMaster", "TickShort"})) return false;
  if (!fillForm(play, d) || !takePhoto(play, d) || !gluePhoto(play, d)) return false;
  if (!sign(play, d, "mSignatureBtn", "MSignaturePanel", "mSignatureDone")) return false;
  return play.waitScene("LevelComplete", 5);
});

}  // namespace bank
