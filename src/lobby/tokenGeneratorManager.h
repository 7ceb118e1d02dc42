#pragma once
// The token machine scene: the customer's request, the service buttons, the
// printed token. It also holds the cycle position `i` for the whole run.
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Effects.h"
#include "platform/UI.h"

namespace bank {

class tokenGeneratorManager : public Component {
 public:
  static inline ClassRef<tokenGeneratorManager> instance;

  std::vector<std::string> taskText;
  std::vector<std::string> tokenNumber;
  std::vector<Obj> taskButton;
  std::vector<Obj> SideImages;
  Sprite wrongAnswer, rightAnswer, sideBtn, defaultBtn;
  Obj task, character, screenPanel, token;
  Ref<Text> tokenText;
  Obj tokenGeneratorBtn, hintPanel;
  std::vector<Obj> Tutorial;
  Ref<ParticleSystem> playOnClick;
  int i = 0;  // the cycle position
  int generatorToken = 0;
  bool PanelOpen = false;

  void tokenGenerationBtnPress();
  void userSelectTask(int i);
  void OpenHint();
  void ActivatePinkBtn();
  void tokenNumberGenerater();

  void awake() override;
  void start() override;
};

}  // namespace bank
