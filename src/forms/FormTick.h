#pragma once
// A tick box of a form: a press ticks its option and clears the other
// options of the same question.
#include <vector>

#include "engine/Engine.h"

namespace bank {

class FormTick : public Component {
 public:
  Obj mark;                 // the tick of this option
  std::vector<Obj> others;  // the ticks of the other options

  void Tick();
};

}  // namespace bank
