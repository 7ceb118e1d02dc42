#pragma once
// The handlers that the customer's walking clips call in the lobby.
#include "engine/Engine.h"

namespace bank {

class LobbyWalkEvents : public Component {
 public:
  void frontAnimation();
  void LeftPos();
  Task OpenTutorial();
};

}  // namespace bank
