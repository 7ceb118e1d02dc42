#pragma once
// The cash locker's combination view, shared by the bill payment and the
// cash deposit: it draws three numbers when the scene starts, shows them
// above the dial and, once the locker button is pressed, hands back to the
// scene through that scene's closing sequence.
#include <map>
#include <string>
#include <vector>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class DataCheck;

// The animator flags the locker's handle takes once the combination is dialled.
inline const std::map<std::string, bool> kLockerUnlocked = {{"isLockerClose", false}, {"isLockerHandleAnimate", false}};

class CashLockerView : public Component {
 public:
  static inline ClassRef<CashLockerView> instance;
  // The combination's numbers are drawn from the first marks, "0" to "70".
  static constexpr int kLastDrawn = 7;

  std::vector<std::string> targetedCombination;  // the dial's marks, "0" to "90"
  std::vector<std::string> lockerCombination;    // 0..2 the drawn numbers; 3 stays empty
  int previousNumber = 0;
  int combination_1 = 0, combination_2 = 0, combination_3 = 0;

  // Scene data.
  std::vector<Obj> lockerNumber;       // the dial's number zones, tagged "0".."90"
  std::vector<Obj> canvasCombination;  // the three displays, each with a text and its animator
  Obj currentNumber;                   // the readout, with its text
  Obj lockerPointer;
  Obj lockerBtn;         // the pressable area; its collider is off until the combination is dialled
  Obj lockerBtnDisplay;  // the button's picture: tweens "LockerBtn" and a highlight outline
  Obj Counter;           // the dial (DialTurner)
  Sprite lockerBtnOnPress;
  Ref<ParticleSystem> collisionParticle, numberParticle;

  CashLockerView();

  // Uniform in minValue..maxValue, drawn again until it differs from the
  // previous draw.
  int GenerateText(int minValue, int maxValue);
  // The locker button of each scene: the button shows pressed and the
  // scene's closing sequence hands back a second later.
  void OpenLockerBill();
  void OpenLockerDeposit();
  Task CloseLockerUIBill();
  Task CloseLockerUIDeposit();

  // The text of display k; null when absent.
  Text* displayText(int k) const;

  // What both scenes' locker buttons do before their scene takes over.
  void pressButton();

  void start() override;
  static void checkData(const CashLockerView& m, DataCheck& d);
};

}  // namespace bank
