#pragma once
// The on-screen keyboard of the bank computer. The player types a field,
// presses enter, and the entry is compared with the scene controller's text
// for that field; each mode (the scene it serves) walks its fields as a
// table, registered by the scene's folder with KeypadModeRegistration. The
// first auto-fill of a chain is paid for with a rewarded ad, later ones are
// free. While the keypad is on screen a physical keyboard types too.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class DataCheck;
class KeyName;
class RewardRegistration;

// One field of a mode's chain; field k lights entry k of the highlights.
struct KeypadField {
  std::string enter;     // its enter operation
  std::string autoFill;  // its auto-fill operation
  std::function<std::string()> expected;      // current text of the controller field it checks
  std::function<std::string()> autoFillText;  // what its auto-fill copies; empty: `expected`
  std::string tweenId;                        // its blinking tweens ...
  std::function<SceneObject*()> tweenObject;  // ... and the object that carries them
};

struct KeypadChain {
  std::string modeFlag;       // "isBalance", "isStatement", "isBill" or "isDeposit"
  std::string rewardRequest;  // the rewarded first auto-fill; also its reward id
  std::function<Text*()> prompt;                 // the controller's detailInstruction
  std::function<std::string(size_t)> promptAfter;  // what it says once field k is accepted
  std::function<SceneObject*(size_t)> highlight;   // entry k of the controller's highlights
  std::vector<KeypadField> fields;
  bool finalRemovesEnter = false;    // after the last field the enter key does nothing at all
  bool finalAutoFillOn = false;      // after the last field the auto-fill key's button is on again
  std::function<Task(KeyName&)> closing;  // started on the keypad after the last field
};

// Registers a mode's chain: its enter, auto-fill and request operations and
// the reward that runs its first auto-fill.
class KeypadModeRegistration {
 public:
  explicit KeypadModeRegistration(KeypadChain chain);
  ~KeypadModeRegistration();

 private:
  std::unique_ptr<RewardRegistration> reward_;
};

// A keypad operation of a scene outside the chains (form auto-fills, the
// visiting token check).
struct KeypadOp {
  KeypadOp(const char* name, std::function<void(KeyName&)> fn);
};

class KeyName : public Component {
 public:
  static inline ClassRef<KeyName> instance;

  std::string word;
  Ref<Text> writtenText, displayText;
  Obj enterNameBtn;
  Obj autoFillNameBtn, autoFillBadge;  // the badge marks the rewarded first auto-fill
  Obj inCorrectText;
  Obj spaceBtn, backspaceBtn;
  std::vector<Obj> alphabetkeys, numberkeys;
  Ref<ParticleSystem> onClickParticle;
  bool isDeposit = false, isStatement = false, isLoan = false, isBalance = false, isBill = false, isATM = false,
       isLocker = false;
  // An accepted field's text: bold in this colour at full strength, apart
  // from the lighter values still waiting for their entry.
  Color filledColor{0.17f, 0.17f, 0.17f, 1};

  void alphabetFunction(const std::string& letter);
  void space();
  void backSpace();
  void Alt_Ctrl();
  void ActivateAutoFillBtn();
  void DeactivateAutoFillBtn();
  Task IncorrectAns();

  // The reward of this keypad's rewarded request: its chain's first auto-fill.
  void rewardedAutoFill();
  // Runs a mode or scene operation by name; false when there is none.
  bool runOp(const std::string& name);
  // Trims both ends, then drops every line feed, carriage return and tab.
  static std::string normalise(const std::string& s);
  // The first character of `text`, as it is compared, that no key types;
  // 0 when every one has a key.
  char untypable(const std::string& text) const;
  // The mode flag of that name ("isBalance", ...) is set.
  bool modeSet(std::string_view flag) const;
  // Every key it shows can be pressed: it has an area, and no other shown
  // key covers its middle.
  static void checkData(const KeyName& k, DataCheck& d);
  bool keysOn() const { return keysOn_; }

  void awake() override;
  void start() override;
  void update() override;

  // The chain steps (the operations of a mode call these).
  void enterStep(const KeypadChain& chain, size_t k);
  void autoFillStep(const KeypadChain& chain, size_t k);

 private:
  void showEntry(const std::string& text, bool alsoDisplay);
  void showFilled(SceneObject* field) const;
  void setKeys(bool on);
  void wire(SceneObject* key, std::string op);
  bool shows(const Obj& key) const;  // the key and what holds it on the keypad are shown
  bool keypadOnScreen() const;
  SceneObject* keyFor(char c) const;
  bool keysOn_ = true;
  std::string mode_;  // the flag whose chain the keys were wired to
};

// The rule that the player can enter `text` (field `field`, or entry `entry`
// of it) on the scene's keypad: something to enter, each character on a key.
bool checkTypable(DataCheck& d, const std::string& field, const std::string& text, std::string_view why);
bool checkTypable(DataCheck& d, const std::string& field, size_t entry, const std::string& text, std::string_view why);

}  // namespace bank
