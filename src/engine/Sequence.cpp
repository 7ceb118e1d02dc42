/*
 * Runs coroutines as timed sequences. A tick resumes the innermost suspended frame, the leaf, of
 * each entry whose wake condition holds; the awaitables then write the next condition into that
 * entry through g_current. Awaiting a Task moves the leaf down into it, and its end moves the leaf
 * back to the parent. Stopping only marks an entry as finished, and its frame is destroyed later,
 * outside the pass.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "platform/Log.h"

namespace bank {

namespace {
// Points into the entry being resumed. Id 0 means none, as the scheduler counts from 1.
struct Running {
  uint64_t id = 0;
  WakeCondition* wake = nullptr;
  std::coroutine_handle<>* leaf = nullptr;
};
thread_local Running g_current;
bool g_inTick = false;
}  // namespace

// Hands control straight to the waiting parent. A root has none, and the no-op handle returns to
// Scheduler::resume.
std::coroutine_handle<> Task::promise_type::FinalAwait::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto cont = h.promise().continuation;
  if (cont) {
    if (g_current.leaf) *g_current.leaf = cont;
    return cont;
  }
  return std::noop_coroutine();
}

// The child starts at once. Without the new leaf, the next wake would resume the parent while the
// child is still waiting.
std::coroutine_handle<> Task::await_suspend(std::coroutine_handle<> parent) noexcept {
  h_.promise().continuation = parent;
  if (g_current.leaf) *g_current.leaf = h_;
  return h_;
}

// Passes a child's exception on to its parent; one that nobody catches reaches the root, where
// resume logs it.
void Task::await_resume() {
  if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

WakeCondition* Scheduler::currentCondition() { return g_current.wake; }

static WakeCondition& wakeOrDie() {
  // Takes the write when no sequence is running; no entry reads it, so that wait gets no wake-up.
  static WakeCondition dummy;
  if (!g_current.wake) {
    logError("a sequence waited outside the scheduler");
    return dummy;
  }
  return *g_current.wake;
}

void WaitGame::await_suspend(std::coroutine_handle<>) const {
  auto& w = wakeOrDie();
  w.kind = WakeCondition::GameTime;
  // An absolute time: at 10, a wait of 1.5 is due at 11.5.
  w.at = scheduler().gameTime + seconds;
}
void WaitReal::await_suspend(std::coroutine_handle<>) const {
  auto& w = wakeOrDie();
  w.kind = WakeCondition::RealTime;
  w.at = scheduler().realTime + seconds;
}
void WaitUntil::await_suspend(std::coroutine_handle<>) const {
  auto& w = wakeOrDie();
  w.kind = WakeCondition::Until;
  w.until = pred;
}
void WaitFrame::await_suspend(std::coroutine_handle<>) const {
  auto& w = wakeOrDie();
  w.kind = WakeCondition::NextFrame;
  w.frame = scheduler().frame;
}

void Scheduler::resume(Entry& e) {
  // A sequence may start another, which runs nested in here, so the outer one has to be put back
  // afterwards.
  Running saved = g_current;
  g_current = Running{e.id, &e.wake, &e.leaf};
  e.wake.until = nullptr;
  e.leaf.resume();
  g_current = saved;
  if (e.root.done()) {
    if (e.root.promise().error) {
      try {
        std::rethrow_exception(e.root.promise().error);
      } catch (const std::exception& ex) {
        logError(std::string("a timed sequence failed: ") + ex.what());
      } catch (...) {
        logError("a timed sequence failed");
      }
    }
    e.finished = true;
  }
}

uint64_t Scheduler::start(SceneObject* host, Task task, std::string_view tag) {
  if (!task.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = nextId_++;
  e->host = host;
  e->tag = tag;
  e->root = task.release();
  e->leaf = e->root;
  // Stays valid when nested starts grow the vector, since the entries are held by pointer.
  Entry* raw = e.get();
  entries_.push_back(std::move(e));
  resume(*raw);
  uint64_t id = raw->id;
  if (!g_inTick) {
    // Outside a pass, drop a sequence that already ended.
    if (raw->finished) {
      auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& p) { return p.get() == raw; });
      if (it != entries_.end()) {
        (*it)->root.destroy();
        entries_.erase(it);
      }
    }
  }
  return id;
}

bool Scheduler::running(uint64_t id) const {
  for (auto& e : entries_)
    if (e->id == id) return !e->finished;
  return false;
}

// Only marks, because a sequence may stop itself and its frame cannot be destroyed while it runs.
void Scheduler::stop(uint64_t id) {
  for (auto& e : entries_)
    if (e->id == id) e->finished = true;
}

void Scheduler::stopTagged(const SceneObject* host, std::string_view tag) {
  if (tag.empty()) return;
  for (auto& e : entries_)
    if (e->host == host && e->tag == tag) e->finished = true;
}

void Scheduler::stopHost(const SceneObject* host) {
  for (auto& e : entries_)
    if (e->host == host) e->finished = true;
}

void Scheduler::tick(double gt, double rt, uint64_t fr) {
  gameTime = gt;
  realTime = rt;
  frame = fr;
  // Keeps rounding from delaying a wait by a tick: 11.4999995 counts as 11.5.
  constexpr double eps = 1e-6;
  g_inTick = true;
  // Fixed before the loop, so sequences started during the pass wait for the next one.
  size_t n = entries_.size();
  for (size_t k = 0; k < n; ++k) {
    Entry& e = *entries_[k];
    if (e.finished || g_current.id == e.id) continue;
    bool ready = false;
    switch (e.wake.kind) {
      case WakeCondition::GameTime: ready = gameTime >= e.wake.at - eps; break;
      case WakeCondition::RealTime: ready = realTime >= e.wake.at - eps; break;
      case WakeCondition::Until: ready = !e.wake.until || e.wake.until(); break;
      case WakeCondition::NextFrame: ready = frame > e.wake.frame; break;
    }
    if (ready) resume(e);
  }
  g_inTick = false;
  // Drop what ended; frames are destroyed here, outside any resume.
  std::vector<std::unique_ptr<Entry>> done;
  // Ended entries leave the list first, as destroying a frame runs the destructors of its locals.
  // The rest keep their order.
  auto it = std::stable_partition(entries_.begin(), entries_.end(), [](auto& p) { return !p->finished; });
  for (auto j = it; j != entries_.end(); ++j) done.push_back(std::move(*j));
  entries_.erase(it, entries_.end());
  for (auto& e : done) e->root.destroy();
}

void Scheduler::clear() {
  // Emptied before the frames go, for the same reason as in tick.
  auto all = std::move(entries_);
  entries_.clear();
  for (auto& e : all) e->root.destroy();
}

}  // namespace bank
