#pragma once
// Fetching one small document from an address: http:// and https:// through
// the build's web transport (fetch/: libcurl on the desktop, the browser's
// fetch on the web), file:// from the disk. Every other address is refused.
#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

#include "sdk/MainThread.h"

namespace bank::sdk {

enum class AddressKind { Web, File, Refused };
AddressKind addressKind(const std::string& address);
// The address without credentials or query, fit for a log line.
std::string redactAddress(const std::string& address);

struct FetchLimits {
  double connectSeconds = 5;
  double totalSeconds = 10;
  size_t maxBytes = 256 * 1024;
  long maxRedirects = 5;
};

struct FetchResult {
  bool ok = false;
  std::string body;
  std::string error;  // why it failed, for the log line
};

// Blocks: meant to run on a background thread; it gives up when told to stop.
FetchResult fetchDocument(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop);

// The web transport, one per build (fetch/*.cpp): an http or https address.
FetchResult fetchWeb(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop);

// Reads the address off the main thread: a background job that blocks on
// fetchDocument, or, on the web, which has no threads, the browser's own
// asynchronous fetch (fetch/Browser.cpp). `arrive` takes the result on the
// thread it comes in on (a worker's; on the web the main thread's, between
// frames), before the job counts as finished; the engine's input queue
// takes it from there (Fetches.h).
void fetchInBackground(MainThread& main, const std::string& address, const FetchLimits& limits,
                       std::function<void(FetchResult)> arrive);

}  // namespace bank::sdk
