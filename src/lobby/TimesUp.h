#pragma once
// Event handlers of the waiting cues: the lobby's waiting cue and the
// waiting area's waiting bar call these from their clips.
#include "engine/Engine.h"

namespace bank {

class TimesUp : public Component {
 public:
  void WaitingTimeStart();
  // The lobby's waiting time is over: on to the waiting area.
  void GotoNextScene();
  // The waiting area's time is over: the customer goes without a match.
  void GoToGameScene();
};

}  // namespace bank
