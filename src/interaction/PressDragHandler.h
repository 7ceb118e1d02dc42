#pragma once
// Makes a scene object pressable and draggable, and dispatches its role
// flags in their fixed order. Each scene folder registers the branches of
// its own flags with SpriteRoleBranch.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class DataCheck;

class PressDragHandler : public Component {
 public:
  // The role flags in the order a press tests them.
  static constexpr std::array<const char*, 37> kFlags = {
      "isDoorClose",      "isMachineTab",      "isCharWalk",     "isGoToCounter",         "isFirstRecipt",
      "isStatementCollide", "isFormDrop",      "isFormDropATM",  "isSecondRecipt",        "isStatementReturn",
      "isApproveBill",    "isLockerBtn",       "lockerPassword", "isBill",                "isMoney",
      "isDepositSlip",    "isDepositMoney",    "isLockerBtnDeposit", "isCash",            "isCameraTab",
      "isCameraTabAtm",   "isObjectDrop",      "isKeycupboard",  "isLiftBtn",             "isTokenGenerate",
      "isScanning",       "isLockerRoomDoor",  "isLockerNumber", "enterInLockerRoom",     "islockerInside",
      "isBreifcaseClose", "isItem",            "isLockerOpen",   "isKeyInNob",            "isWalkTowardLift",
      "isGlueTube_PastePicture", "isTickSound"};
  static int flagIndex(const std::string& name);

  static inline ClassRef<PressDragHandler> Instance;

  bool pressed = false;
  Vec3 selectedObject;   // position saved at a press with isObjectDrop
  Vec3 selectedObject_;  // rotation saved with it
  bool hasSavedPose = false;
  bool GetObjectPosition = false;
  std::array<bool, 37> flags{};
  Ref<ParticleSystem> playOnClick;
  Vec3 touchP;
  Obj triggerCollider;
  Vec3 StartP;

  bool flag(int k) const { return flags[size_t(k)]; }
  bool flag(const std::string& name) const;
  // Moves `playOnClick` to the target and plays it.
  void playClickAt(SceneObject* target);
  void playClick();
  // A drop zone took the held object: it is used, and the release leaves its
  // highlight out.
  void takenByZone() { relight_ = false; }

  void start() override;
  void onPress() override;
  void update() override;
  void onRelease() override;
  void onDisable() override;

  // The pointer's world point (z = 0).
  static Vec3 pointerWorld();

 private:
  bool relight_ = false;  // the press put the highlight out
};

// A scene's branch for one role flag: what a press (and, for a few flags, a
// release) does. Scene folders keep one as a static object per flag; a flag
// may have several (one per scene that uses it), each of which tests that its
// own controller is alive. The branch is removed when the object goes.
class SpriteRoleBranch {
 public:
  using Fn = std::function<void(PressDragHandler&)>;
  SpriteRoleBranch(const char* flag, Fn onPress, Fn onRelease = nullptr);
  ~SpriteRoleBranch();
  SpriteRoleBranch(const SpriteRoleBranch&) = delete;
  SpriteRoleBranch& operator=(const SpriteRoleBranch&) = delete;

 private:
  int flag_ = -1;
  uint64_t id_ = 0;
};

// The rule that a press on `object` (field `field`) does what the play
// needs: its click-and-drag handler has the role flag `flag` on.
bool checkRole(DataCheck& d, std::string_view field, const SceneObject* object, const char* flag, std::string_view why);

}  // namespace bank
