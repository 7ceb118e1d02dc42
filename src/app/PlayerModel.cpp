/*
 * Turns a JSON player profile into checked chances and times, then makes one session's random
 * choices from it. Both loading paths, a file of one profile and the shared players file, go
 * through PlayerProfile::read, which collects problems in a JsonProblems instead of stopping at
 * the first. SimulatedPlayer takes the finished profile and draws the session's length once, when
 * built. Later draws share one generator, so the order of calls decides what each returns.
 */
#include "app/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/Files.h"

namespace bank {

namespace {

const char* const kChances[] = {"wrongPick", "mistypedKey", "takeReward", "pausePerCustomer", "ratePanel",
                                "exitPanel"};
const char* const kTimes[] = {"thinkSeconds", "keySeconds", "pauseSeconds", "sessionMinutes"};

// A key with no test of its own falls through to exitPanel, so a name added to kChances needs its
// line here or it overwrites that chance.
double* chanceField(PlayerProfile& p, const std::string& key) {
  if (key == "wrongPick") return &p.wrongPick;
  if (key == "mistypedKey") return &p.mistypedKey;
  if (key == "takeReward") return &p.takeReward;
  if (key == "pausePerCustomer") return &p.pausePerCustomer;
  if (key == "ratePanel") return &p.ratePanel;
  return &p.exitPanel;
}

TimeDraw* timeField(PlayerProfile& p, const std::string& key) {
  if (key == "thinkSeconds") return &p.thinkSeconds;
  if (key == "keySeconds") return &p.keySeconds;
  if (key == "pauseSeconds") return &p.pauseSeconds;
  return &p.sessionMinutes;
}

// Each time in its own unit: seconds up to an hour, minutes up to a day.
double timeLimit(const std::string& key) { return key == "sessionMinutes" ? 24 * 60 : 3600; }

void readTime(const nlohmann::json& j, JsonProblems& pr, const std::string& path, double most, TimeDraw& t) {
  if (!j.is_object()) return pr.error(path, "expected {\"median\": ..., \"spread\": ..., \"min\": ..., \"max\": ...}");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "median" && it.key() != "spread" && it.key() != "min" && it.key() != "max")
      pr.error(path + "/" + it.key(), "not a member of a time (median, spread, min, max)");
  for (const char* k : {"median", "max"})
    if (!j.contains(k)) pr.error(path, std::string("needs \"") + k + "\"");
  // Optional members start from 0, not from the profile's defaults: sessionMinutes begins with min
  // at 1e9, which would lie above any max allowed here (1440).
  t.spread = 0;
  t.min = 0;
  readMember(pr, j, path, "median", t.median, 0, most);
  readMember(pr, j, path, "spread", t.spread, 0, 3);
  readMember(pr, j, path, "min", t.min, 0, most);
  readMember(pr, j, path, "max", t.max, 0, most);
  if (t.min > t.max) pr.error(path, "min is above max");
  else if (t.median < t.min || t.median > t.max) pr.error(path + "/median", "lies outside min and max");
}

}  // namespace

void PlayerProfile::read(const nlohmann::json& j, JsonProblems& pr, const std::string& path) {
  if (!j.is_object()) return pr.error(path, "expected one object of a player's chances and times");
  std::set<std::string> known(std::begin(kChances), std::end(kChances));
  known.insert(std::begin(kTimes), std::end(kTimes));
  known.insert("comment");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) pr.error(path + "/" + it.key(), "not a member of a player profile");
  for (const char* k : kChances) {
    if (!j.contains(k)) pr.error(path, std::string("needs \"") + k + "\" (a chance from 0 to 1)");
    readMember(pr, j, path, k, *chanceField(*this, k), 0, 1);
  }
  for (const char* k : kTimes) {
    if (!j.contains(k)) pr.error(path, std::string("needs \"") + k + "\"");
    else readTime(j[k], pr, path + "/" + k, timeLimit(k), *timeField(*this, k));
  }
  if (j.contains("comment") && !j["comment"].is_string()) pr.error(path + "/comment", "expected a text");
}

// A file without profiles is refused at once; otherwise every profile is checked, so one run tells
// all problems.
void checkPlayersFile(const nlohmann::json& j, JsonProblems& pr) {
  if (!j.is_object() || !j.contains("profiles") || !j["profiles"].is_object() || j["profiles"].empty())
    return pr.error("", "expected {\"profiles\": {\"name\": {...}, ...}}");
  for (auto it = j["profiles"].begin(); it != j["profiles"].end(); ++it) {
    // A fresh profile for each entry, so nothing carries over from the one before.
    PlayerProfile p;
    if (it.key().empty() || it.key().size() > 64) pr.error("/profiles", "a profile's name is 1 to 64 characters");
    p.read(it.value(), pr, "/profiles/" + it.key());
  }
}

bool readPlayersFile(const nlohmann::json& j, const std::string& file, nlohmann::json& profiles, std::string& error) {
  JsonProblems pr(file);
  checkPlayersFile(j, pr);
  if (!pr.ok()) {
    error = pr.joined();
    return false;
  }
  profiles = j["profiles"];
  return true;
}

bool loadPlayerProfile(const std::string& assetsDir, const std::string& nameOrFile, PlayerProfile& out,
                       std::string& error) {
  const std::string suffix = ".json";
  // The name must be longer than the suffix, so ".json" alone is looked up as a profile name.
  bool ownFile = nameOrFile.size() > suffix.size() &&
                 nameOrFile.compare(nameOrFile.size() - suffix.size(), suffix.size(), suffix) == 0;
  nlohmann::json j;
  if (ownFile) {
    if (!readJsonFile(nameOrFile, kPlayersLimits, j, error)) return false;
    JsonProblems pr(nameOrFile);
    // Read into a local first: `out` stays untouched when the file is refused.
    PlayerProfile p;
    p.read(j, pr, "");
    if (!pr.ok()) {
      error = pr.joined();
      return false;
    }
    p.name = nameOrFile;
    out = p;
    return true;
  }
  std::string file = joinPath(assetsDir, "data/players.json");
  nlohmann::json profiles;
  // The order matters: the second call checks the `j` that the first one filled.
  if (!readJsonFile(file, kPlayersLimits, j, error) || !readPlayersFile(j, file, profiles, error)) return false;
  if (!profiles.contains(nameOrFile)) {
    std::string names;
    for (auto it = profiles.begin(); it != profiles.end(); ++it) names += (names.empty() ? "" : ", ") + it.key();
    error = "no player profile \"" + nameOrFile + "\" in " + file + " (it has " + names + ")";
    return false;
  }
  // These problems need no look, since readPlayersFile has already passed this same profile
  // through the same read.
  JsonProblems pr(file);
  out.read(profiles[nameOrFile], pr, "/profiles/" + nameOrFile);
  out.name = nameOrFile;
  return true;
}

// Autoplay hands the same seed to the game's driver; the xor starts this generator from another
// value.
SimulatedPlayer::SimulatedPlayer(PlayerProfile p, uint64_t seed) : p_(std::move(p)), random_(seed ^ 0x9e1a7e5ull) {
  sessionSeconds_ = 60 * draw(p_.sessionMinutes);
}

double SimulatedPlayer::draw(const TimeDraw& t) {
  // A fixed time uses up no random number, so giving a profile a spread shifts all draws after it.
  if (t.spread <= 0) return std::clamp(t.median, t.min, t.max);
  // Box-Muller from two uniform draws in (0, 1].
  auto uniform = [&] { return (double(random_.next() >> 11) + 1) / 9007199254740992.0; };
  // The added 1 keeps u above 0, where the logarithm would be infinite.
  double u = uniform(), v = uniform();
  double z = std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979323846 * v);
  // With median 2, spread 0.5 and z = 1 this gives 2 * e^0.5, about 3.3, before the limits. clamp
  // needs min <= max, which readTime enforces.
  return std::clamp(t.median * std::exp(t.spread * z), t.min, t.max);
}

bool SimulatedPlayer::chance(double p) {
  if (p <= 0) return false;
  if (p >= 1) return true;
  // The quotient lies in [0, 1), so p = 0.25 holds for a quarter of the draws. Chances of 0 and 1
  // were settled above without a draw.
  return double(random_.next() >> 11) / 9007199254740992.0 < p;
}

}  // namespace bank
