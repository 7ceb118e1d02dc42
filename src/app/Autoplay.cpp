/*
 * Plays the game scene by scene: each turn of one loop reads the current scene's name and calls
 * the matching step of PlaySteps. The loop ends when enough customers are served, a step fails,
 * the driver stops or the player leaves. A customer is counted at the level-complete screen, under
 * the task noted earlier in the waiting area. Ads and simulated time are reported as differences
 * from readings taken at the start, so a driver that has already played can be used.
 */
#include "app/Autoplay.h"

#include <chrono>
#include <cstdio>
#include "app/PlaySteps.h"
#include "app/SessionMeter.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"
#include "platform/Files.h"

namespace bank {

std::string AutoplayResult::summary() const {
  std::string t;
  // The comma goes before each item but the first: tasks 2, 0 and 5 give "2,0,5".
  for (size_t k = 0; k < tasks.size(); ++k) t += (k ? "," : "") + std::to_string(tasks[k]);
  char buf[200];
  std::snprintf(buf, sizeof buf, " closes=%d ads=%d/%d/%d sim_s=%.1f wall_ms=%.0f", closes, interstitials, rewarded,
                appOpens, simSeconds, wallMs);
  return "autoplay: served=" + std::to_string(served) + " tasks=" + t + buf;
}

AutoplayResult autoplay(Driver& d, int customers, const std::function<void(const AutoplayResult&)>& onServed,
                        const AutoplayOptions& options) {
  auto t0 = std::chrono::steady_clock::now();
  double sim0 = d.now();
  AutoplayResult r;
  std::unique_ptr<SessionMeter> meter;
  if (options.measure) meter = std::make_unique<SessionMeter>(d);
  PlaySteps play(d);
  play.playThroughAds();
  play.playAs(options.player);
  auto& net = phoneSdk(d.engine()).simulatedNetwork();
  using sdk::AdFormat;
  const int seen0[3] = {net.impressions(AdFormat::Interstitial), net.impressions(AdFormat::Rewarded),
                        net.impressions(AdFormat::AppOpen)};
  int current = -1;  // the task of the customer being served
  while (r.served < customers && r.stopped.empty() && !d.stopped() && !play.left()) {
    const std::string scene = d.scene();
    bool ok = true;
    // Tested before the scene names, so that a refusal is dealt with whatever scene is current.
    if (d.engine().refusal()) ok = play.refusedScene();
    else if (scene == scenes::Splash) ok = play.splash();
    else if (scene == scenes::MainMenu) ok = play.menuPlay();
    else if (scene == scenes::MainGame) ok = play.lobby();
    else if (scene == scenes::TokenGenerationScene) ok = play.tokenMachine();
    else if (scene == scenes::CustomerService) {
      // Read before the waiting area is played and kept until level complete. A run that begins
      // beyond this scene records its first customer as task -1.
      current = d.store().getInt(keys::GeneratedToken);
      const char* next = TaskCycle::sceneOf(current);
      std::string file = d.engine().assets().scenePath(next ? next : "");
      // The task's scene file is checked before the customer is called, so the run stops with a
      // clear reason. A null name ends the test before the path made from "" matters.
      if (!next || !fileExists(file)) {
        r.stopped = "task " + std::to_string(current) + " needs the scene \"" + (next ? next : "?") +
                    "\", which is not built yet";
        break;
      }
      ok = play.waitingArea();
    } else if (TaskScenePlay::find(scene)) ok = play.taskScene();
    else if (scene == scenes::LevelComplete) {
      ok = play.levelComplete();
      if (ok) {
        ++r.served;
        r.tasks.push_back(current);
        if (meter) meter->served(current);
        // The step has already left the level-complete screen, so this sees the scene that follows
        // the customer.
        if (d.scene() == scenes::BankClose) ++r.closes;
        if (onServed) onServed(r);
      }
    } else if (scene == scenes::BankClose) ok = play.bankClose();
    else {
      r.stopped = "the player cannot play the scene \"" + scene + "\" yet";
      break;
    }
    // A step cut short because the player left is not a failure; `left` reports it instead.
    if (!ok && !play.left()) r.stopped = play.error();
  }
  r.left = play.left() && r.served < customers;
  // The watcher ended it: no fault of the scene it was in.
  if (d.stopped() && r.served < customers) r.stopped = "the window was closed";
  r.interstitials = net.impressions(AdFormat::Interstitial) - seen0[0];
  r.rewarded = net.impressions(AdFormat::Rewarded) - seen0[1];
  r.appOpens = net.impressions(AdFormat::AppOpen) - seen0[2];
  r.simSeconds = d.now() - sim0;
  r.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  if (meter) {
    r.figures = meter->summary();
    r.figures["reward_offers"] = play.rewardOffers();
    r.figures["reward_presses"] = play.rewardPresses();
  }
  return r;
}

}  // namespace bank
