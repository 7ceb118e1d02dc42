#pragma once
// Work handed back to the main thread. The phone SDK stand-ins run their
// slow work (network fetches) on threads of their own; what follows runs on
// the main thread at the start of a step, in the order it was posted.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bank::sdk {

class MainThread {
 public:
  using Completion = std::function<void()>;
  // A background job gets a flag that turns true when it should give up
  // (the game is closing); what it returns runs on the main thread.
  using Job = std::function<Completion(const std::atomic<bool>& stop)>;

  MainThread() = default;
  ~MainThread();  // asks the jobs to stop and waits for them
  MainThread(const MainThread&) = delete;

  void post(Completion fn);  // from any thread
  void runInBackground(Job job);
  void drain();  // main thread: runs what was posted before this call
  int jobsInFlight() const;
  // Blocks until no background job is running (tests keep virtual time
  // deterministic this way). False when `seconds` pass first.
  bool waitIdle(double seconds) const;

 private:
  struct Worker {
    std::thread thread;
    std::atomic<bool> done{false};
  };
  void joinFinished();
  mutable std::mutex m_;
  mutable std::condition_variable idle_;
  std::vector<Completion> posted_;
  int running_ = 0;
  std::atomic<bool> stop_{false};
  std::list<std::unique_ptr<Worker>> workers_;  // main thread only
};

}  // namespace bank::sdk
