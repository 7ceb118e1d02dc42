// The desktop's web transport: libcurl.
#include <curl/curl.h>

#include <mutex>

#include "platform/sdk/Fetch.h"

namespace bank::sdk {

namespace {

// State shared by the callbacks and fetchWeb, which fills it by position; keep the field order in
// step with that line.
struct Transfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stop;
};

size_t onData(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  // The limit applies to the sum of all pieces so far; a body of exactly maxBytes is accepted.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // Nonzero tells libcurl to abort; this is the way a stop request reaches a transfer that is
  // blocking its thread.
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

}  // namespace

FetchResult fetchWeb(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop) {
  static std::once_flag once;
  // The global setup must run once, even when several workers start their first transfer together.
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  FetchResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  // Lives on this stack frame, which is enough because curl_easy_perform returns only when the
  // transfer is over.
  Transfer t{{}, limits.maxBytes, false, &stop};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // Only web addresses, also after a redirect: a server cannot send us to a file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  // libcurl takes whole milliseconds: 5 seconds become 5000. The total limit below includes the
  // time spent connecting.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // Turns the progress callback on; it is off by default.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "bank-game remote settings");
  CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Comes before the rc tests, as onData's abort shows up there as a mere write error.
  if (t.tooLarge) {
    r.error = "the document is too large";
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    r.error = "too many redirects";
  } else if (rc != CURLE_OK) {
    // The buffer starts zeroed, so an empty first character means libcurl left no detail and the
    // general text for the code is used.
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else if (status < 200 || status > 299) {
    r.error = "the server answered " + std::to_string(status);
  } else {
    r.ok = true;
    // The body is handed over only on a 2xx status; an error page's text is dropped.
    r.body = std::move(t.body);
  }
  return r;
}

}  // namespace bank::sdk
