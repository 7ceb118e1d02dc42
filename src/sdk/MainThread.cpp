#include "sdk/MainThread.h"

#include <SDL.h>

#include <chrono>

#include "platform/Log.h"

namespace bank::sdk {

MainThread::~MainThread() {
  stop_ = true;
  for (auto& w : workers_)
    if (w->thread.joinable()) w->thread.join();
}

void MainThread::post(Completion fn) {
  std::lock_guard<std::mutex> lock(m_);
  posted_.push_back(std::move(fn));
}

void MainThread::runInBackground(Job job) {
  joinFinished();
  {
    std::lock_guard<std::mutex> lock(m_);
    ++running_;
  }
  auto w = std::make_unique<Worker>();
  Worker* raw = w.get();
  workers_.push_back(std::move(w));
  raw->thread = std::thread([this, raw, job = std::move(job)] {
    Completion done;
    try {
      done = job(stop_);
    } catch (const std::exception& e) {
      // Told on the main thread: the log is the game's, not this thread's.
      done = [why = std::string(e.what())] { logError("a background job failed: " + why); };
    }
    {
      // The completion is queued in the same breath as the job counts as
      // finished, so waitIdle() never returns between the two.
      std::lock_guard<std::mutex> lock(m_);
      if (done) posted_.push_back(std::move(done));
      --running_;
    }
    idle_.notify_all();
    // A file read through SDL leaves its error text in this thread's SDL
    // storage, which only threads that SDL started free by themselves.
    SDL_TLSCleanup();
    raw->done = true;
  });
}

void MainThread::joinFinished() {
  for (auto it = workers_.begin(); it != workers_.end();) {
    if ((*it)->done) {
      (*it)->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

void MainThread::drain() {
  std::vector<Completion> now;
  {
    std::lock_guard<std::mutex> lock(m_);
    now.swap(posted_);
  }
  for (auto& fn : now) fn();
  joinFinished();
}

int MainThread::jobsInFlight() const {
  std::lock_guard<std::mutex> lock(m_);
  return running_;
}

bool MainThread::waitIdle(double seconds) const {
  std::unique_lock<std::mutex> lock(m_);
  return idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return running_ == 0; });
}

}  // namespace bank::sdk
