#pragma once
// Playing the lobby scenes from a given progress store, as a person who
// comes back to a game where these values were stored.
#include <filesystem>
#include <map>
#include <string>

#include "engine/Prefs.h"
#include "platform/Log.h"
#include "play/SceneRequested.h"
#include "support/Play.h"

namespace bank::test {

class LobbyPlay : public PlayTest {
 protected:
  // Starts the real game in `scene` with these integers in the store.
  Driver& startIn(const std::string& scene, const std::map<std::string, int>& stored = {}) {
    namespace fs = std::filesystem;
    std::string tmpl = (fs::temp_directory_path() / "bank-lobby-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data()) ? tmpl : "";
    Prefs p(dir_ + "/progress.json");
    for (auto& [k, v] : stored) p.setInt(k, v);
    p.save();
    DriverOptions o;
    o.dataDir = dir_;
    o.scene = scene;
    return start(o);
  }
  void TearDown() override {
    game.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // Seconds of play until `cond` holds (-1 when it does not within `limit`).
  double secondsUntil(const std::function<bool()>& cond, double limit = 30) {
    double t0 = game->now();
    return game->runUntil(cond, limit) ? game->now() - t0 : -1;
  }
  bool sceneRequested(const std::string& name) const { return bank::test::sceneRequested(*game, name); }
  int stored(const std::string& key) { return game->store().getInt(key, -999); }

  static constexpr double kStep = 1.0 / 60;

 private:
  std::string dir_;
};

}  // namespace bank::test
