#pragma once
// The built-in player: serves customers from the menu's Play to the
// level-complete screen's Continue through the real input path.
#include <functional>
#include <string>
#include <vector>

#include "app/Driver.h"

namespace bank {

class SimulatedPlayer;

struct AutoplayOptions {
  SimulatedPlayer* player = nullptr;  // null: the built-in player
  bool measure = false;               // fill AutoplayResult::figures
};

struct AutoplayResult {
  int served = 0;
  std::vector<int> tasks;  // the task index of each customer served
  int closes = 0;          // bank closes passed
  int interstitials = 0, rewarded = 0, appOpens = 0;  // full-screen ads it saw
  double simSeconds = 0;
  double wallMs = 0;
  std::string stopped;     // why it ended early; empty when all were served or the player left
  bool left = false;       // the simulated player's session was over first
  nlohmann::json figures;  // measured: what the session was like (SessionMeter)
  // "autoplay: served=N tasks=... closes=K ads=I/R/A sim_s=S wall_ms=W"
  std::string summary() const;
};

// Plays through whatever ads the game's settings bring. `onServed`, when
// given, hears of each customer as soon as they are served.
AutoplayResult autoplay(Driver& d, int customers, const std::function<void(const AutoplayResult&)>& onServed = {},
                        const AutoplayOptions& options = {});

}  // namespace bank
