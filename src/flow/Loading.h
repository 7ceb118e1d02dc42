#pragma once
// A loading panel: cycles its hint texts every 5 s and shows the version.
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"

namespace bank {

class Loading : public Component {
 public:
  std::vector<Obj> LoadingTxt;
  int previousNumber = 0;
  int currentTextIndex = 0;
  Ref<Text> Versiontext;

  void start() override;

 private:
  Task hintCycle();
};

}  // namespace bank
