#pragma once
// The token machine scene: the customer's request, the service buttons, the
// printed token. It also holds the cycle position `i` for the whole run.
#include <string>
#include <vector>

#include "engine/Effects.h"
#include "engine/Engine.h"
#include "engine/Record.h"
#include "engine/UI.h"

namespace bank {

class DataCheck;

class TokenMachineManager : public Component {
 public:
  static inline ClassRef<TokenMachineManager> instance;
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const TokenMachineManager& m, DataCheck& d);

  std::vector<std::string> taskText;     // the request of each task index
  std::vector<std::string> tokenNumber;  // the token label of each task index
  std::vector<Ref<Button>> taskButton;   // each with its label
  std::vector<Ref<Image>> SideImages;
  Sprite wrongAnswer, rightAnswer, sideBtn, defaultBtn;
  Obj task;  // the speech bubble with the request; clip "Task"
  Obj character;    // "handDown", "buttonPress"
  Obj screenPanel, screenContent;  // the content: tweens "Popup", "PopupClose", clip "ButtonAnimation"
  Obj token;        // tweens "Generate", "SlipScale"
  Ref<Text> tokenText;
  Obj tokenGeneratorBtn;
  Obj hintPanel;  // with its text; tweens "Open", "Close"
  struct Hints {
    Obj startButton, token;
    static void describe(RecordBuilder<Hints>& r) {
      r.member("startButton", &Hints::startButton).member("token", &Hints::token);
    }
  };
  Hints Tutorial;
  Ref<ParticleSystem> playOnClick;
  int i = 0;  // the cycle position
  int generatorToken = 0;
  bool PanelOpen = false;

  void tokenGenerationBtnPress();
  void userSelectTask(int i);
  void OpenHint();
  void ActivatePinkBtn();
  void tokenNumberGenerater();

  // The request shown in the bubble ("" before it is shown).
  std::string requestText() const;

  void start() override;

 private:
  Task showRequest();
  Task blink(int k);
  Task printToken();
  void setPicture(int k, const Sprite& s);
  std::string label(int k) const;
};

}  // namespace bank
