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

#include "interaction/TaskShell.h"

namespace bank {

class DataCheck;

class LockerRoomManager : public TaskController<LockerRoomManager> {
 public:
  LockerRoomManager() : TaskController(shellRows::LockerRoom) {}
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const LockerRoomManager& m, DataCheck& d);

  // ---- the guard desk ----
  int index = 0;  // the visitor's locker, 0..11 (number 101 + index)
  int i = 0;
  int skip = 0;   // the right hook of the key cabinet
  int objectToOpen = 4;
  std::string visitingToken = "41735";
  std::vector<Obj> Lockers;
  std::vector<Obj> keycodeBtn, keysIndication, keysImage;
  Ref<Text> text_1, text_2, text_3;
  std::vector<Obj> objectInBreifcase, objectKeepInLocker;
  std::vector<Obj> tutorial;
  Obj cilentRqt, managerResponse;  // bubbles: the text is child 0 of child 0
  Obj character;
  Obj skipBtn;
  Obj TokenMachine, tokenMachineOutline, TokenSlip;
  Obj tokenKeyCollector;
  Obj keycupboard, keycupboardP;
  Obj keycodePanel;
  Obj key;
  Obj Lift;         // child 0: the lift entrance
  Obj lockerPanel;  // the locker close-up
  Ref<ParticleSystem> ItemAddParticle, KeyCollectorParticle;
  std::vector<TransitionProfile> transition;

  // ---- the lift and the locker ----
  Obj LiftBtn, LiftBtnDiplay;
  Obj LiftScreen;  // child 0: the floor text
  Obj lockerReception;
  Obj lockerRoomOutsideUI;  // child 0: the locker room door
  Obj keypadUI;
  std::vector<Obj> keypadBtn;
  Obj keypadBase;
  Obj InstructionText;
  Obj fingerTutorial, Scanner;
  Obj enterInLockerRoom;
  Obj lockerRoomInsideUI;
  Obj lockerOpenKey;
  Obj lockerInsideUI;  // 0 backdrop, 1 closed briefcase, 2 open briefcase
  Obj Locker;          // plays a clip per placed valuable
  Ref<SpriteRenderer> background;
  Sprite lockerRoomOutsideBG, lockerSelectionBg, lockerRoomInsideBG, lockerBg;
  Obj hintPanel;  // child 0: its text
  bool PanelOpen = false;
  Ref<ParticleSystem> CompleteParticle;

  // The conversation's texts, exactly as the visitor and the guard say them.
  static constexpr const char* kVisitorHello = "Hi there, I?m here to visit the locker room";
  static constexpr const char* kGuardAsks = "Hello Sir! Can you tell me your ID and the locker number?";
  static constexpr const char* kVisitorNumber = "Of course. Here?s my ID and My locker number is";
  static constexpr const char* kGuardChecks = "Thanks for that Let me just check our records";
  static constexpr const char* kGuardToken =
      "Ok Sir your locker is register with this ID let me generate your visiting token";
  static constexpr const char* kVisitorThanks = "Thanks for your help";
  static constexpr const char* kGuardOrder = "Hmm ! first collect your token then your locker key";
  static constexpr const char* kVisitorSure = "Sure Sir ...!";
  static constexpr const char* kGuardBye = "You?re welcome. Have a good day!";
  static constexpr const char* kGuardLift = "locker Room is on third floor";
  static constexpr const char* kScanning = "Scaning";
  static constexpr const char* kScanDone = "Your scan has been successfully processed";
  // The valuables by position in objectInBreifcase / objectKeepInLocker.
  static constexpr const char* kValuableTags[8] = {"Cash_1",   "Cash_2",   "GoldBiscuit", "GoldCoin1",
                                                   "GoldCoin2", "GoldSet", "GoldRing",    "Watch"};
  static constexpr const char* kValuableClips[8] = {"MoneyScaling1", "MoneyScaling2", "GoldBiscuit", "GoldCoin1",
                                                    "GoldCoin2",     "GoldSet",       "GoldRing",    "Watch"};
  // The slot of a valuable tag; -1 for any other tag.
  static int valuableSlot(const std::string& tag);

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
  Task HintPanelShown();

  // Hint k shown or hidden (nothing when the scene has no such hint).
  void hint(int k, bool on);
  SceneObject* hintObject(int k) const;
  // Sets the visitor's animator flag.
  void characterFlag(const char* flag, bool on);
  std::string lockerLabel() const { return std::to_string(101 + index); }

  void start() override;

 private:
  void showBubble(SceneObject* bubble, const char* clip, bool visitor, int n);
  void setBubbleText(SceneObject* bubble, const std::string& text);
  void setKeyCupBoard();
  void setKeyHooks();
  void showValuables();
  void setDigitsColour(Color c);

  uint64_t conversation_ = 0;
  bool rightKeyTaken_ = false;
  bool keyInKnob_ = false;
};

}  // namespace bank
