#pragma once
// Documents fetched in the background. A fetch's result comes back as an
// input of the engine (the one input queue), consumed at the start of a
// step, so a recording holds the document as it arrived and a replay hands
// it back at the same step without fetching anything.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/Input.h"
#include "sdk/Fetch.h"
#include "sdk/MainThread.h"

namespace bank::sdk {

class Fetches {
 public:
  using Done = std::function<void(const FetchResult&)>;
  // `arrive` takes the result from the worker's thread into the input queue.
  Fetches(MainThread& main, std::function<void(InputEvent)> arrive) : main_(main), arrive_(std::move(arrive)) {}

  // Main thread: fetches `address`; `done` runs on the main thread in the
  // step that consumes the result.
  void fetch(const std::string& address, const FetchLimits& limits, Done done);
  // The engine hands over a fetch result it consumed.
  void arrived(const InputEvent& e);
  // A replay: nothing is fetched; the results come from the recording.
  bool replaying = false;

 private:
  MainThread& main_;
  std::function<void(InputEvent)> arrive_;
  std::map<int64_t, Done> waiting_;
  int64_t next_ = 1;
};

}  // namespace bank::sdk
