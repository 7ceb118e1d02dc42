// The desktop's web transport: libcurl, loaded on the first web fetch rather
// than at the start: the game's own settings come from a file, and loading
// libcurl and its TLS stack costs the start milliseconds.
#include <curl/curl.h>
#include <dlfcn.h>

#include <mutex>
#include <type_traits>

#include "sdk/Fetch.h"

namespace bank::sdk {

namespace {

// Lives on fetchWeb's stack and reaches both callbacks as a raw pointer, which holds because
// perform blocks until the transfer is over.
struct Transfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stop;
};

size_t onData(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  // Checked before appending, so body never outgrows the limit: with 900 of 1000 bytes held, a
  // chunk of 100 fits and one of 101 is refused whole.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort, so a raised stop flag ends the transfer at the next
  // progress call.
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

// The pointers may be called only when ok is true.
struct Curl {
  bool ok = false;
  CURLcode (*globalInit)(long);
  CURL* (*init)();
  CURLcode (*setopt)(CURL*, CURLoption, ...);
  CURLcode (*perform)(CURL*);
  CURLcode (*getinfo)(CURL*, CURLINFO, ...);
  void (*cleanup)(CURL*);
  const char* (*strerror)(CURLcode);
};

const Curl& curlLibrary() {
  static Curl c;
  static std::once_flag once;
  // Concurrent first fetches wait here for one load. A failed load is remembered too: later calls
  // get ok false without another try.
  std::call_once(once, [] {
    void* lib = nullptr;
    for (const char* name : {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"})
      if ((lib = dlopen(name, RTLD_NOW | RTLD_LOCAL))) break;
    if (!lib) return;
    // Casts each symbol to its field's own pointer type; the && chain below stops at the first one
    // missing and leaves ok false.
    auto sym = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      return fn != nullptr;
    };
    c.ok = sym(c.globalInit, "curl_global_init") && sym(c.init, "curl_easy_init") &&
           sym(c.setopt, "curl_easy_setopt") && sym(c.perform, "curl_easy_perform") &&
           sym(c.getinfo, "curl_easy_getinfo") && sym(c.cleanup, "curl_easy_cleanup") &&
           sym(c.strerror, "curl_easy_strerror");
    if (c.ok) c.globalInit(CURL_GLOBAL_DEFAULT);
  });
  return c;
}

}  // namespace

FetchResult fetchWeb(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop) {
  const Curl& api = curlLibrary();
  FetchResult r;
  if (!api.ok) {
    r.error = "no libcurl to fetch with";
    return r;
  }
  CURL* curl = api.init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  Transfer t{{}, limits.maxBytes, false, &stop};
  char errbuf[CURL_ERROR_SIZE] = {0};
  api.setopt(curl, CURLOPT_URL, address.c_str());
  // Only web addresses, also after a redirect: a server cannot send us to a file.
  api.setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  api.setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  // setopt is variadic and reads these options as long, hence the casts: 2.5 seconds becomes 2500.
  api.setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000));
  api.setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalSeconds * 1000));
  // Keeps libcurl from using signals for timeouts, which is unsafe with several threads.
  api.setopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  api.setopt(curl, CURLOPT_WRITEDATA, &t);
  // Without this libcurl never calls onProgress, and stop would go unnoticed.
  api.setopt(curl, CURLOPT_NOPROGRESS, 0L);
  api.setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  api.setopt(curl, CURLOPT_XFERINFODATA, &t);
  api.setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  api.setopt(curl, CURLOPT_USERAGENT, "remote-settings");
  CURLcode rc = api.perform(curl);
  long status = 0;
  // Must come before cleanup, which frees the handle.
  api.getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  api.cleanup(curl);
  // Tested first because a refused chunk also makes rc a write error, whose message would hide the
  // real reason.
  if (t.tooLarge) {
    r.error = "the document is too large";
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    r.error = "too many redirects";
  } else if (rc != CURLE_OK) {
    r.error = errbuf[0] ? errbuf : api.strerror(rc);
  } else if (status < 200 || status > 299) {
    r.error = "the server answered " + std::to_string(status);
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}

}  // namespace bank::sdk
