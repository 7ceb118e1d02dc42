#pragma once
// What one session was like for the player, measured step by step from what
// the screen showed: the customers served and how long each took, the
// full-screen ads met and when, the time under them and under the banner,
// the longest stretch without an ad the player did not ask for, the
// rewards, and what the ads would have earned at the ad network's prices.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Driver.h"

namespace bank {

class SessionMeter {
 public:
  explicit SessionMeter(Driver& d);
  ~SessionMeter();
  SessionMeter(const SessionMeter&) = delete;
  SessionMeter& operator=(const SessionMeter&) = delete;

  // A customer served, with their task.
  void served(int task);
  // The session as one JSON object (the figures the designer's report
  // reads; README.md lists them).
  nlohmann::json summary() const;

 private:
  struct Ad {
    double at;
    const char* format;
  };
  struct Customer {
    int task;
    double seconds, taskSeconds;
  };
  void step();
  Driver& d_;
  int watch_ = 0;
  double start_ = 0, last_ = 0;
  double fullScreenSeconds_ = 0, bannerSeconds_ = 0;
  int seen_[3] = {};  // impressions of the three full-screen formats so far
  std::vector<Ad> ads_;
  // Ads the player did not ask for (interstitial, app-open): on screen now,
  // and since when the screen has been free of them.
  bool imposedUp_ = false;
  double freeSince_ = 0, longestFree_ = 0, firstImposed_ = -1;
  std::string scene_;
  double customerStart_ = -1, taskStart_ = -1, taskSeconds_ = 0;
  std::vector<Customer> customers_;
};

}  // namespace bank
