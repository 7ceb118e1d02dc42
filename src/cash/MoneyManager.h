#pragma once
// The cash machine of the bill payment and the cash deposit: its running
// total, the display that shows it and the completion checks of the scene it
// stands in. Its counting zones are MoneyCounting components.
#include <string>

#include "engine/Engine.h"

namespace bank {

class MoneyManager : public Component {
 public:
  static inline ClassRef<MoneyManager> instanse;

  int addCash = 0;
  bool isBill = false;
  bool isDeposit = false;
  Obj cashMachineDisplay;  // its text shows the total
  Obj cashMachine;         // the machine's view

  // Writes the total in decimal on the display.
  void ShowAddCash();
  void AddCashCompleted();
  void DeductCashCompleted();

  // Whether a note of `value` would take the count past what the scene
  // asks for (adding) or below nothing (handing back). Nothing takes a note
  // back out, so such a note is refused rather than leave the player stuck.
  bool refuses(int value, bool handingBack) const;
  // The refused note's feedback: the wrong-answer sound, the display red.
  void refuseNote();

  Text* displayText() const;
  // What the counting phase must reach, as the scene's data writes it.
  std::string countingTarget() const;

  void start() override;

 private:
  Task flashDisplay();
  static constexpr const char* kFlash = "flash";  // the tag of the display's flash
  Color displayColour_;
};

}  // namespace bank
