#pragma once
// Handlers that animation events call on animated objects of the task
// scenes. Four are generic; the others drive one scene each and come from
// that scene's folder through LoadDataHandler. Every handler name is an
// operation of the component, so clips can call it by name.
#include <array>
#include <functional>
#include <string>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class LoadData : public Component {
 public:
  // The animation events only a scene handles; each scene folder registers its own (LoadDataHandler).
  static constexpr std::array<const char*, 12> kSceneHandlers = {
      "ShowUserBalance",  "ActiveRecipt",           "ActiveCilentStatement",    "ShowUserBillSucceed",
      "OpenCashMachineUI", "ActiveBill",            "ProcessDepositAmount",     "OpenCashMachineUIDeposit",
      "PlayParticleGenerateSlip", "ActiveLiftBtn",  "LiftDoorOpen",             "EnterInLockerRoom"};

  Ref<ParticleSystem> particleOnLoad;

  void PlayLoadingCompleteSound();
  void LockerHandleAnimation();
  void PlayParticlePrintSlip();
  void StopParticlePrintSlip();
  // Runs the scene handler registered under `name`; nothing when none is.
  void runSceneHandler(const std::string& name);
};

// A scene's handler for one of the scene handler names. A handler that
// starts a sequence starts it on the object that raised the event.
struct LoadDataHandler {
  using Fn = std::function<void(LoadData&)>;
  LoadDataHandler(const char* name, Fn fn);
};

}  // namespace bank
