#pragma once
// Timed sequences as C++20 coroutines. A sequence runs on a host object and
// ends when that object is destroyed; hiding the object does not stop it.
// A sequence may carry a tag; the host's sequences with a tag stop together.
//
//   Task Door::Open() {
//     co_await wait(1.0);          // game time: stands still at time scale 0
//     loadScene("Hall");
//   }
//   startSequence(Open(), "door");  ...  stopSequences("door");
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bank {

class SceneObject;

class Task {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwait {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwait final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  Task() = default;
  explicit Task(std::coroutine_handle<promise_type> h) : h_(h) {}
  Task(Task&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() { destroy(); }
  bool valid() const { return bool(h_); }
  bool done() const { return !h_ || h_.done(); }
  std::coroutine_handle<promise_type> release() {
    auto h = h_;
    h_ = {};
    return h;
  }

  // Awaiting a sub-sequence runs it inline, in the same host.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
  void await_resume();

 private:
  void destroy() {
    if (h_) h_.destroy();
    h_ = {};
  }
  std::coroutine_handle<promise_type> h_;
};

// What a suspended sequence waits for.
struct WakeCondition {
  enum Kind { GameTime, RealTime, Until, NextFrame } kind = NextFrame;
  double at = 0;
  uint64_t frame = 0;
  std::function<bool()> until;
};

class Scheduler {
 public:
  uint64_t start(SceneObject* host, Task task, std::string_view tag = {});
  void stop(uint64_t id);
  // The host's sequences that carry `tag` (a non-empty one).
  void stopTagged(const SceneObject* host, std::string_view tag);
  void stopHost(const SceneObject* host);
  // Resumes every sequence whose condition holds. Sequences started during
  // the pass first run at their start and are not resumed again in it.
  void tick(double gameTime, double realTime, uint64_t frame);
  void clear();
  size_t count() const { return entries_.size(); }
  bool running(uint64_t id) const;

  // Used by the awaitables of the running sequence.
  static WakeCondition* currentCondition();

  double gameTime = 0, realTime = 0;
  uint64_t frame = 0;

 private:
  struct Entry {
    uint64_t id;
    const SceneObject* host;
    std::string tag;
    std::coroutine_handle<Task::promise_type> root;
    std::coroutine_handle<> leaf;
    WakeCondition wake;
    bool finished = false;
  };
  void resume(Entry& e);
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  friend class Task;
};

Scheduler& scheduler();  // of the running engine

struct WaitGame {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct WaitReal {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct WaitUntil {
  std::function<bool()> pred;
  bool await_ready() const { return pred(); }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};
struct WaitFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const;
  void await_resume() const noexcept {}
};

inline WaitGame wait(double seconds) { return {seconds}; }
inline WaitReal waitReal(double seconds) { return {seconds}; }
inline WaitUntil until(std::function<bool()> pred) { return {std::move(pred)}; }
inline WaitFrame nextFrame() { return {}; }

}  // namespace bank
