#pragma once
// How a simulated person plays differently from the built-in player: how
// long they think before each action, how often they pick wrong or mistype
// (and put it right), take a rewarded offer, pause, open the rate or exit
// panel, and how long they play before leaving. Profiles come from the
// shipped assets/data/players.json or from a file of one profile; every
// value is checked where it enters and a profile with a problem is refused.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Random.h"
#include "platform/JsonDoc.h"

namespace bank {

// A log-normal draw: half the draws fall below `median`; `spread` is the
// standard deviation of the logarithm (0: always the median); the result is
// held within [min, max].
struct TimeDraw {
  double median = 1, spread = 0, min = 0, max = 60;
};

struct PlayerProfile {
  std::string name;
  TimeDraw thinkSeconds{0, 0, 0, 0};  // before each action (a press, a drag, a line)
  TimeDraw keySeconds{0, 0, 0, 0};    // between two keys typed
  double wrongPick = 0;    // a wrong service, counter or key hook first, then the right one
  double mistypedKey = 0;  // per key: a wrong key, then the delete key
  double takeReward = 1;   // per rewarded offer seen
  double pausePerCustomer = 0;  // once in a task scene
  TimeDraw pauseSeconds{0, 0, 0, 0};
  double ratePanel = 0, exitPanel = 0;  // per visit to the menu: opened and closed again
  TimeDraw sessionMinutes{1e9, 0, 1e9, 1e9};  // then the player leaves

  // Takes what `j` sets; every problem goes to `pr` at `path`.
  void read(const nlohmann::json& j, JsonProblems& pr, const std::string& path);
};

// The players file's limits: a handful of profiles, nothing deep.
inline constexpr JsonLimits kPlayersLimits{256u << 10, 8};

// `nameOrFile` ending in ".json" is a file holding one profile; anything
// else names a profile of the shipped players file in `assetsDir`. False
// with `error` naming the file, the JSON path and the rule.
bool loadPlayerProfile(const std::string& assetsDir, const std::string& nameOrFile, PlayerProfile& out,
                       std::string& error);
// The profiles of a players file (`{"profiles": {"name": {...}, ...}}`),
// checked; for the loader and the fuzz target.
bool readPlayersFile(const nlohmann::json& j, const std::string& file, nlohmann::json& profiles, std::string& error);
// The same check, every problem told in `pr` (bank-game --check-data).
void checkPlayersFile(const nlohmann::json& j, JsonProblems& pr);

// The draws of one session, from a seed of its own: the same seed, the same
// person.
class SimulatedPlayer {
 public:
  SimulatedPlayer(PlayerProfile p, uint64_t seed);
  const PlayerProfile& profile() const { return p_; }
  double draw(const TimeDraw& t);
  bool chance(double p);
  int pick(int n) { return random_.range(0, n); }
  double sessionSeconds() const { return sessionSeconds_; }

 private:
  PlayerProfile p_;
  Random random_;
  double sessionSeconds_;
};

}  // namespace bank
