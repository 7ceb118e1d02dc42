/*
 * Gives the ATM card form its own request line and its own steps around the two signatures.
 * Closing the first signature panel brings back the counter and the signed form, offers the second
 * signature and starts the task's ending.
 */
#include "forms/ATMManager.h"

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"

namespace bank {

void ATMManager::playRequest() {
  if (auto* snd = sound()) snd->CilentAskingForAtmForm();
}

void ATMManager::CloseMsignaturePanel() {
  if (auto* snd = sound()) snd->PlayPrinterBtnSound();
  for (auto& o : mSignatureUI)
    if (o) o->setActive(false);
  for (auto& o : counterUI)
    if (o) o->setActive(true);
  showSignedForm(signMark1);
  if (cSignatureBtn) cSignatureBtn->setActive(true);
  // The ending runs alongside the second signature and does not wait for it.
  run(complete());
}

void ATMManager::OpenCsignaturePanel() {
  if (auto* a = ads()) a->HideBanner();
  if (onClick && cSignatureBtn) {
    // The effect takes its place from the button, which is hidden just after.
    onClick->moveTo(cSignatureBtn->position());
    onClick->play();
  }
  if (cSignatureBtn) cSignatureBtn->setActive(false);
  if (formPanel) formPanel->setActive(false);
  showInterstitial(adLocations::ATMSecondSignature);
  for (auto& o : cSignatureUI)
    if (o) o->setActive(true);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(ATMManager) {
  t.base<ApplicationForm>(&ApplicationForm::describe)
      .field("g_tickcount", &ATMManager::g_tickcount)
      .field("loan_tickcount", &ATMManager::loan_tickcount)
      .op("G_CountTick", &ATMManager::G_CountTick)
      .op("L_CountTick", &ATMManager::L_CountTick);
}
