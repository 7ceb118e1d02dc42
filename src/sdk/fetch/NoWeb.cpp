// A build without a web client (BANK_CURL off, no other transport): web
// addresses cannot be reached; file addresses still work.
#include "sdk/Fetch.h"

namespace bank::sdk {

FetchResult fetchWeb(const std::string&, const FetchLimits&, const std::atomic<bool>&) {
  FetchResult r;
  r.error = "this build has no web client";
  return r;
}

}  // namespace bank::sdk
