#include "sdk/Fetches.h"

namespace bank::sdk {

void Fetches::fetch(const std::string& address, const FetchLimits& limits, Done done) {
  int64_t number = next_++;
  waiting_[number] = std::move(done);
  if (replaying) return;
  // The way in is copied: the answer may come after this object is gone.
  fetchInBackground(main_, address, limits, [arrive = arrive_, number](FetchResult r) {
    InputEvent e{InputKind::Fetch};
    e.number = number;
    e.on = r.ok;
    e.text = std::move(r.body);
    e.error = std::move(r.error);
    arrive(std::move(e));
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
