// The web build's transport: the browser's fetch, with the same limits as
// the desktop's (time, size; redirects stay on http and https, as the
// browser allows no other). It answers asynchronously, between frames, and
// the answer goes into the engine's input queue like a background job's.
#include <emscripten.h>

#include <map>

#include "sdk/Fetch.h"

namespace bank::sdk {

namespace {

std::map<int, std::function<void(FetchResult)>>& pending() {
  static std::map<int, std::function<void(FetchResult)>> m;
  return m;
}

EM_JS(void, bank_browser_fetch, (int id, const char* address, double timeoutMs, double maxBytes), {
  const url = UTF8ToString(address);
  const ctl = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; ctl.abort(); }, timeoutMs);
  const finish = (ok, bytes, error) => {
    clearTimeout(timer);
    const n = bytes ? bytes.length : 0;
    const body = _malloc(n + 1);
    if (n) HEAPU8.set(bytes, body);
    const len = lengthBytesUTF8(error) + 1;
    const err = _malloc(len);
    stringToUTF8(error, err, len);
    _bank_browser_fetch_done(id, ok ? 1 : 0, body, n, err);
    _free(body);
    _free(err);
  };
  (async () => {
    const res = await fetch(url, {signal: ctl.signal, credentials: 'omit', cache: 'no-store', redirect: 'follow'});
    if (!res.ok) return finish(false, null, 'the server answered ' + res.status);
    const reader = res.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const {done, value} = await reader.read();
      if (done) break;
      size += value.length;
      if (size > maxBytes) {
        ctl.abort();
        return finish(false, null, 'the document is too large');
      }
      parts.push(value);
    }
    const all = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { all.set(p, at); at += p.length; }
    finish(true, all, String());
  })().catch((e) => finish(false, null, timedOut ? 'no answer in time' : String(e && e.message || e)));
});

}  // namespace

// The page has no threads to block: web addresses go through fetchInBackground.
FetchResult fetchWeb(const std::string&, const FetchLimits&, const std::atomic<bool>&) {
  FetchResult r;
  r.error = "the browser reads web addresses in the background only";
  return r;
}

void fetchInBackground(MainThread&, const std::string& address, const FetchLimits& limits,
                       std::function<void(FetchResult)> arrive) {
  if (addressKind(address) != AddressKind::Web) {
    // The packed files and the data folder are in memory: nothing to wait for.
    std::atomic<bool> stop{false};
    arrive(fetchDocument(address, limits, stop));
    return;
  }
  static int nextId = 1;
  int id = nextId++;
  pending()[id] = std::move(arrive);
  bank_browser_fetch(id, address.c_str(), limits.totalSeconds * 1000, double(limits.maxBytes));
}

}  // namespace bank::sdk

extern "C" EMSCRIPTEN_KEEPALIVE void bank_browser_fetch_done(int id, int ok, const char* body, int size,
                                                             const char* error) {
  using namespace bank::sdk;
  auto it = pending().find(id);
  if (it == pending().end()) return;
  auto arrive = std::move(it->second);
  pending().erase(it);
  FetchResult r;
  r.ok = ok != 0;
  r.body.assign(body, size_t(size));
  r.error = error;
  arrive(std::move(r));
}
