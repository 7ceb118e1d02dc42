#pragma once
// The locker room visit ("LockerRoom"): at the guard desk the visitor and the
// guard talk, the player prints the visiting token, picks the key of the
// visitor's locker from the key cabinet and hands both over; the visitor
// rides the lift to the third floor, where the player types the visiting
// token, scans the visitor's thumb, opens the locker with its key, moves the
// valuables from the briefcase into it and locks it again. The branches of
// its roles, tags, keypad operation, animation events and reward are in
// LockerRoomInteraction.cpp.
#include <string>
#include <vector>

#include "engine/Record.h"
#include "interaction/Talk.h"
#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class LockerRoomManager : public TaskController<LockerRoomManager> {
 public:
  LockerRoomManager() : TaskController(shellRows::LockerRoom) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const LockerRoomManager& m, DataCheck& d);

  // The hints of the visit, each pointing at the next thing to do.
  struct Hints {
    Obj keyCabinet, pickedKey, tokenMachine, liftButton, lockerRoomDoor, visitorsLocker, valuables, valuablePlace,
        closedBriefcase, lockerKey, openLocker, tokenSlip, liftEntrance, keyInKnob;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("keyCabinet", &Hints::keyCabinet)
          .member("pickedKey", &Hints::pickedKey)
          .member("tokenMachine", &Hints::tokenMachine)
          .member("liftButton", &Hints::liftButton)
          .member("lockerRoomDoor", &Hints::lockerRoomDoor)
          .member("visitorsLocker", &Hints::visitorsLocker)
          .member("valuables", &Hints::valuables)
          .member("valuablePlace", &Hints::valuablePlace)
          .member("closedBriefcase", &Hints::closedBriefcase)
          .member("lockerKey", &Hints::lockerKey)
          .member("openLocker", &Hints::openLocker)
          .member("tokenSlip", &Hints::tokenSlip)
          .member("liftEntrance", &Hints::liftEntrance)
          .member("keyInKnob", &Hints::keyInKnob);
    }
  };

  // ---- the guard desk ----
  int index = 0;  // the visitor's locker, 0..11 (number 101 + index)
  int i = 0;
  int skip = 0;   // the right hook of the key cabinet
  int objectToOpen = 4;
  std::string visitingToken = "41735";
  std::vector<Obj> Lockers;
  std::vector<Obj> keycodeBtn, keysIndication, keysImage;
  Ref<Text> text_1, text_2, text_3;
  std::vector<Obj> objectInBreifcase, objectKeepInLocker;  // by slot; a valuable's tag names its slot
  std::vector<std::string> valuableClips;  // the locker's clip for the valuable of each slot
  Hints tutorial;
  Obj cilentRqt, managerResponse;  // the visitor's and the guard's bubbles
  Ref<Text> visitorText, guardText;
  // The talk at the guard desk, between "visitor" and "guard"; "{index}" in
  // a text is the visitor's locker index.
  std::vector<TalkLine> conversation;
  std::vector<TalkLine> liftTalk;  // the guard's, once the key is handed over
  Obj character;
  Vec3 visitorAtLift, visitorUpstairs, visitorUpstairsScale{1, 1, 1};
  Obj skipBtn;
  Obj TokenMachine, tokenMachineOutline, TokenSlip;
  Obj tokenKeyCollector;
  Obj keycupboard, keycupboardP;
  Obj keycodePanel;
  Obj key;
  Obj Lift, liftEntrance;
  Obj lockerPanel;  // the locker close-up, and its parts
  Obj lockerFront, lockerNumberPlate, lockerKnob, lockerKnobBase, lockerKnobKey, lockerOpenLeaf, lockerInterior,
      lockerDoor, lockerKeyTurn;
  Ref<Text> lockerNumberText;
  Ref<ParticleSystem> ItemAddParticle, KeyCollectorParticle;
  std::vector<TransitionProfile> transition;

  // ---- the lift and the locker ----
  Obj LiftBtn, LiftBtnDiplay;
  Obj LiftScreen;
  Ref<Text> liftFloor;
  std::vector<std::string> floors;  // from the ground up
  Obj lockerReception;
  Obj lockerRoomOutsideUI, lockerRoomDoor;
  Obj keypadUI;
  std::vector<Obj> keypadBtn;
  Obj keypadBase;
  Obj InstructionText;
  std::string scanningText, scanDoneText;
  Obj fingerTutorial, Scanner;
  Obj enterInLockerRoom;
  Obj lockerRoomInsideUI;
  Obj lockerOpenKey;
  Obj lockerInsideUI, lockerBackdrop, closedBriefcase, briefcaseClasp, openBriefcase;
  Obj Locker;          // plays a clip per placed valuable
  Ref<SpriteRenderer> background;
  Sprite lockerRoomOutsideBG, lockerSelectionBg, lockerRoomInsideBG, lockerBg;
  Obj hintPanel;
  Ref<Text> hintPanelText;
  bool PanelOpen = false;
  Ref<ParticleSystem> CompleteParticle;

  // The slot of a valuable by its tag; -1 for any other tag.
  int valuableSlot(const std::string& tag) const;

  // The guard desk.
  Task Conversation();
  void GenerateToken();
  void SkipGuardCilentCon();
  void activateTokenMachine();
  Task GenerateVisitingToken();
  void TokenHandedOver();
  Task OpenKeycodePanel();
  Task CloseKeycodePanel();
  void WrongKey();
  void KeyHandedOver();
  void GuardInstructionForLift();
  Task GuardInstruction();

  // The lift and the locker.
  Task characterMoveTowardLift();
  void ActiveLiftBtn();
  Task OpenLift();
  Task CloseLift();
  void VisitingTokenAccepted();
  void KeypadBtnClose();
  Task ScaningThumb();
  Task OpenLockerRoomInsideUI();
  void GoInsideLockerRoom();
  void EnterInLockerRoom();
  void OpenLockWithKey();
  Task ActiveKey();
  Task KeyInNob();
  void OpenLockerInsideUI();
  void OpenBreifcase();
  Task closeLockerInsideUI();
  Task CloseLockerInside();
  Task CloseLockerWithKey();
  void OpenHint();

  // Sets the visitor's animator flag.
  void characterFlag(const char* flag, bool on);
  std::string lockerLabel() const { return std::to_string(101 + index); }

  void start() override;

 private:
  std::vector<Speaker> speakers();
  std::string filled(const std::string& text) const;
  void setKeyCupBoard();
  void setKeyHooks();
  void showValuables();
  void setDigitsColour(Color c);

  static constexpr const char* kTalk = "talk";  // the tag of the talk's sequence
  bool rightKeyTaken_ = false;
  bool keyInKnob_ = false;
};

}  // namespace bank
