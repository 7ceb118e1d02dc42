#pragma once
// The lobby: a new customer rings, comes in and walks to the token machine;
// a returning customer walks to a chair, sits and waits to be called.
#include <vector>

#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/Record.h"

namespace bank {

class DataCheck;

class GameManager : public Component {
 public:
  static inline ClassRef<GameManager> Instance;

  // The lobby's hints: the door, the customer, the token machine, the waiting cue.
  struct Hints {
    Obj door, customer, machine, waitingCue;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("door", &Hints::door)
          .member("customer", &Hints::customer)
          .member("machine", &Hints::machine)
          .member("waitingCue", &Hints::waitingCue);
    }
  };
  Hints tutorialObjects;
  Obj Door;               // clips "DoorOpen", "DoorClose"
  std::vector<Obj> doorHandles;  // only while it is shut
  Obj characterSprite;    // the customer outside the door
  Obj characterAnim;      // facing the player: "frontwalk", "sitting", "frontwalk_towardmachine"
  Obj characterLeftAnim;  // from the side: "sidewalk"; pressable, tagged "Character"
  Obj tokenMachineCollider;
  Obj machinecollider;
  Obj doorcollider;
  Obj sittingChair, seatPoint;  // the point marks where the sitting effect plays
  std::vector<TransitionProfile> transition;
  Vec3 ResetPos, ResetPosAgain;

  void openDoorAnim();
  void LeftAnimation();
  void chWalkTowardChair();
  void GotoNextScene();
  void SetLeftPos();
  void OpenWaitingBar();
  void backToSceneOne();
  void ringBell();
  Task Delay();

  // Set up for the returning customer (the chair is out).
  bool returningCustomer() const;

  void start() override;
  static void checkData(const GameManager& m, DataCheck& d);

 private:
  Task customerComesIn();
};

}  // namespace bank
