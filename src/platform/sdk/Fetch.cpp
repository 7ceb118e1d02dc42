/*
 * Reads one document into memory from a file or web address, within the limits the caller passes.
 * addressKind picks the route by scheme, fetchDocument then blocks in readFile or readWeb, and
 * fetchInBackground wraps that call in a background job. A failed fetch comes back with ok false
 * and an error text; unreachable is set for web failures other than an oversized body or a
 * transfer that could not be created. Under Emscripten the libcurl route and fetchInBackground are
 * compiled out.
 */
#include "platform/sdk/Fetch.h"

#ifndef __EMSCRIPTEN__
#include <curl/curl.h>
#endif

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace bank::sdk {

namespace {

std::string lower(std::string s) {
  // tolower is undefined for negative values, so each character goes through unsigned char first.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, so callers test for >= 0.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c" -> "/a/b c"; "file://localhost/a" -> "/a".
bool filePath(const std::string& address, std::string& out) {
  std::string rest = address.substr(7);
  // Cuts 9 characters, not 10, to keep the slash that starts the path. With another host the rest
  // does not start with a slash and is refused below.
  if (startsWith(lower(rest), "localhost/")) rest = rest.substr(9);
  if (rest.empty() || rest[0] != '/') return false;
  out.clear();
  for (size_t k = 0; k < rest.size(); ++k) {
    // An escape needs two hex digits: %20 gives 2 * 16 + 0 = 32, a space. A broken or cut-off one
    // such as %zz stays in the path as written.
    if (rest[k] == '%' && k + 2 < rest.size() && hexValue(rest[k + 1]) >= 0 && hexValue(rest[k + 2]) >= 0) {
      char c = char(hexValue(rest[k + 1]) * 16 + hexValue(rest[k + 2]));
      // A zero byte would end the path early in the system's file calls.
      if (c == '\0') return false;
      out += c;
      k += 2;
    } else {
      out += rest[k];
    }
  }
  return true;
}

FetchResult readFile(const std::string& address, const FetchLimits& limits) {
  FetchResult r;
  std::string path;
  if (!filePath(address, path)) {
    r.error = "not a file address with an absolute path";
    return r;
  }
  std::error_code ec;
  // The error code keeps this from throwing; a directory is reported as missing too.
  if (!std::filesystem::is_regular_file(path, ec)) {
    r.error = "no such file";
    return r;
  }
  auto size = std::filesystem::file_size(path, ec);
  // Checked before reading, so that an oversized file is not loaded. A file of exactly maxBytes
  // passes.
  if (ec || size > limits.maxBytes) {
    r.error = ec ? "cannot read the file" : "the document is too large";
    return r;
  }
  std::ifstream in(path, std::ios::binary);
  r.body.assign(std::istreambuf_iterator<char>(in), {});
  // A failed open sets failbit without eofbit, which is what this catches.
  if (!in && !in.eof()) {
    r.error = "cannot read the file";
    return r;
  }
  r.ok = true;
  return r;
}

#ifndef __EMSCRIPTEN__
// What the two libcurl callbacks share with readWeb. It is filled by position there, so the order
// of the fields matters.
struct Transfer {
  std::string body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* stop;
};

size_t onData(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t bytes = size * n;
  // libcurl delivers the body in pieces, so the limit is held against the running total.
  if (t->body.size() + bytes > t->maxBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, bytes);
  return bytes;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  // A nonzero return makes libcurl abort, which is how a stop request ends a blocking transfer.
  return static_cast<Transfer*>(user)->stop->load() ? 1 : 0;
}

FetchResult readWeb(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop) {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  FetchResult r;
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.error = "cannot start a transfer";
    return r;
  }
  Transfer t{{}, limits.maxBytes, false, &stop};
  char errbuf[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
  // Only web addresses, also after a redirect: a server cannot send us to a file.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.maxRedirects);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalSeconds * 1000));
  // Keeps libcurl from using signals for its timeouts, which do not suit a program with several
  // threads.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onData);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &t);
  // libcurl leaves the progress callback uncalled unless this is 0, and stop would then go
  // unnoticed.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &t);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "bank-game remote settings");
  CURLcode rc = curl_easy_perform(curl);
  // The status must be read before the cleanup frees the handle.
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  // Tested first because the abort in onData also makes rc an error, whose text would hide the
  // real reason.
  if (t.tooLarge) {
    r.error = "the document is too large";
  } else if (rc == CURLE_TOO_MANY_REDIRECTS) {
    r.error = "too many redirects";
    r.unreachable = true;
  } else if (rc != CURLE_OK) {
    r.error = errbuf[0] ? errbuf : curl_easy_strerror(rc);
    // A transfer ended by stop lands here as well, since libcurl reports the abort as an error.
    r.unreachable = true;
  } else if (status < 200 || status > 299) {
    r.error = "the server answered " + std::to_string(status);
    r.unreachable = true;
  } else {
    r.ok = true;
    r.body = std::move(t.body);
  }
  return r;
}
#endif

}  // namespace

AddressKind addressKind(const std::string& address) {
  std::string a = lower(address.substr(0, 8));
  if (startsWith(a, "http://") || startsWith(a, "https://")) return AddressKind::Web;
  if (startsWith(a, "file://")) return AddressKind::File;
  return AddressKind::Refused;
}

std::string redactAddress(const std::string& address) {
  std::string a = address.substr(0, address.find_first_of("?#"));
  size_t scheme = a.find("://");
  if (scheme == std::string::npos) return a.size() > 80 ? a.substr(0, 80) + "..." : a;
  size_t hostStart = scheme + 3;
  size_t hostEnd = a.find('/', hostStart);
  size_t at = a.rfind('@', hostEnd == std::string::npos ? a.size() : hostEnd);
  if (at != std::string::npos && at >= hostStart) a.erase(hostStart, at + 1 - hostStart);
  return a.size() > 200 ? a.substr(0, 200) + "..." : a;
}

FetchResult fetchDocument(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop) {
  switch (addressKind(address)) {
#ifdef __EMSCRIPTEN__
    case AddressKind::Web: break;  // the browser's fetch: fetchInBackground
#else
    case AddressKind::Web: return readWeb(address, limits, stop);
#endif
    case AddressKind::File: return readFile(address, limits);
    case AddressKind::Refused: break;
  }
  FetchResult r;
  r.error = "only http, https and file addresses are used";
  return r;
}

#ifndef __EMSCRIPTEN__
void fetchInBackground(MainThread& main, const std::string& address, const FetchLimits& limits,
                       std::function<void(FetchResult)> done) {
  main.runInBackground([address, limits, done = std::move(done)](const std::atomic<bool>& stop) {
    // The shared pointer lets the completion stay copyable, as std::function requires, while the
    // result can still be moved out of a const capture.
    auto r = std::make_shared<FetchResult>(fetchDocument(address, limits, stop));
    return MainThread::Completion([r, done] { done(std::move(*r)); });
  });
}
#endif

}  // namespace bank::sdk
