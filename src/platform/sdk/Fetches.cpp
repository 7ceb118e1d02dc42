#include "platform/sdk/Fetches.h"

namespace bank::sdk {

void Fetches::fetch(const std::string& address, const FetchLimits& limits, Done done) {
  int64_t number = next_++;
  waiting_[number] = std::move(done);
  if (replaying) return;
  // The worker holds its own copy of the way in: it may end after this object.
  main_.runInBackground([arrive = arrive_, number, address, limits](const std::atomic<bool>& stop) {
    InputEvent e{InputKind::Fetch};
    e.number = number;
    try {
      FetchResult r = fetchDocument(address, limits, stop);
      e.on = r.ok;
      e.text = std::move(r.body);
      e.error = std::move(r.error);
    } catch (const std::exception& x) {
      e.error = x.what();
    }
    // Queued before the job counts as finished: a wait for the workers
    // (waitIdle) finds it there.
    arrive(std::move(e));
    return MainThread::Completion{};
  });
}

void Fetches::arrived(const InputEvent& e) {
  auto it = waiting_.find(e.number);
  if (it == waiting_.end()) return;  // a replay that went another way asked for nothing
  Done done = std::move(it->second);
  waiting_.erase(it);
  FetchResult r;
  r.ok = e.on;
  r.body = e.text;
  r.error = e.error;
  done(r);
}

}  // namespace bank::sdk
