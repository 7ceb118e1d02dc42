/*
 * Plays the loading effects and forwards named animation events to handlers that scenes supply.
 * LoadDataHandler's constructor puts each accepted handler in a table keyed by name, and
 * runSceneHandler looks it up when the event fires, so the operations at the end need no handler
 * to exist when they are declared.
 */
#include "interaction/LoadData.h"

#include <map>

#include "flow/SoundManager.h"
#include "platform/Log.h"

namespace bank {

namespace {
// Built on first use, so a LoadDataHandler constructed during static initialisation finds the map
// ready.
std::map<std::string, LoadDataHandler::Fn>& handlers() {
  static std::map<std::string, LoadDataHandler::Fn> h;
  return h;
}
}  // namespace

LoadDataHandler::LoadDataHandler(const char* name, Fn fn) {
  bool known = false;
  // The string_view compares characters, since equal literals may have different addresses.
  for (auto* n : LoadData::kSceneHandlers) known = known || name == std::string_view(n);
  if (!known) {
    logError(std::string("no animation event handler ") + name);
    return;
  }
  // A second handler under the same name replaces the first.
  handlers()[name] = std::move(fn);
}

void LoadData::PlayLoadingCompleteSound() {
  if (particleOnLoad) particleOnLoad->play();
  if (auto* snd = sound()) snd->PlayVerificationSound();
}

void LoadData::LockerHandleAnimation() {
  if (particleOnLoad) particleOnLoad->play();
}

void LoadData::PlayParticlePrintSlip() {
  if (particleOnLoad) particleOnLoad->play();
}

void LoadData::StopParticlePrintSlip() {
  if (particleOnLoad) particleOnLoad->stop();
}

void LoadData::runSceneHandler(const std::string& name) {
  auto it = handlers().find(name);
  if (it != handlers().end() && it->second) it->second(*this);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(LoadData) {
  t.field("particleOnLoad", &LoadData::particleOnLoad, Optional)
      .op("PlayLoadingCompleteSound", &LoadData::PlayLoadingCompleteSound)
      .op("LockerHandleAnimation", &LoadData::LockerHandleAnimation)
      .op("PlayParticlePrintSlip", &LoadData::PlayParticlePrintSlip)
      .op("StopParticlePrintSlip", &LoadData::StopParticlePrintSlip);
  for (const char* name : LoadData::kSceneHandlers)
    t.op(name, [name](LoadData& h) { h.runSceneHandler(name); });
}
