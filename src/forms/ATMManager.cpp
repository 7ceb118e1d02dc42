#include "forms/ATMManager.h"

#include "ads/AdsManager.h"
#include "flow/SoundManager.h"

namespace bank {

void ATMManager::playRequest() {
  if (SoundManager::instance) SoundManager::instance->CilentAskingForAtmForm();
}

void ATMManager::CloseMsignaturePanel() {
  if (SoundManager::instance) SoundManager::instance->PlayPrinterBtnSound();
  for (auto& o : mSignatureUI)
    if (o) o->setActive(false);
  for (auto& o : counterUI)
    if (o) o->setActive(true);
  showSignedForm(4);
  if (cSignatureBtn) cSignatureBtn->setActive(true);
  run(complete());
}

void ATMManager::OpenCsignaturePanel() {
  if (AdsManager::instance) AdsManager::instance->HideBanner();
  if (onClick && cSignatureBtn) {
    onClick->moveTo(cSignatureBtn->position());
    onClick->play();
  }
  if (cSignatureBtn) cSignatureBtn->setActive(false);
  if (formPanel) formPanel->setActive(false);
  if (AdsManager::instance) AdsManager::instance->LoadAndShowInterstitial(false, 20, 4, nullptr, 0.1f);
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
