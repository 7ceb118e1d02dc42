/*
 * Turns an address into a document: the scheme decides between fetchWeb, the build's web
 * transport, and a file read from the disk, and other schemes get a failed result. fetchDocument
 * does this on the calling thread. Outside Emscripten, fetchInBackground runs it as a background
 * job and passes the outcome to arrive on the worker, even when the fetch threw.
 */
#include "sdk/Fetch.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <memory>

#include "platform/Files.h"

namespace bank::sdk {

namespace {

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

// rfind from position 0 can match only at the start, so the rest of the string is not searched.
bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///a/b%20c" -> "/a/b c"; "file://localhost/a" -> "/a".
bool filePath(const std::string& address, std::string& out) {
  std::string rest = address.substr(7);
  // The slash after localhost stays, as the path must begin with it.
  if (startsWith(lower(rest), "localhost/")) rest = rest.substr(9);
  if (rest.empty() || rest[0] != '/') return false;
  out.clear();
  for (size_t k = 0; k < rest.size(); ++k) {
    // The bound makes sure both digits exist: in "/a%2" the percent sign is kept as plain text.
    if (rest[k] == '%' && k + 2 < rest.size() && hexValue(rest[k + 1]) >= 0 && hexValue(rest[k + 2]) >= 0) {
      char c = char(hexValue(rest[k + 1]) * 16 + hexValue(rest[k + 2]));
      if (c == '\0') return false;
      out += c;
      // Skips the two digits; the loop's own step moves past the percent sign.
      k += 2;
    } else {
      out += rest[k];
    }
  }
  return true;
}

FetchResult readFileAddress(const std::string& address, const FetchLimits& limits) {
  FetchResult r;
  std::string path;
  if (!filePath(address, path)) {
    r.error = "not a file address with an absolute path";
    return r;
  }
  ReadFailure why;
  // The size limit goes down to the reader, which reports through why what went wrong.
  r.ok = bank::readFile(path, r.body, &why, limits.maxBytes);
  // Only a missing file gets this text; other failures to open, such as denied access, are
  // described by the last branch.
  if (why == ReadFailure::CannotOpen && why.error == ENOENT) r.error = "no such file";
  else if (why == ReadFailure::TooLarge) r.error = "the document is too large";
  else if (!r.ok) r.error = "the file " + describe(why);
  return r;
}

}  // namespace

AddressKind addressKind(const std::string& address) {
  // A short address is no problem: substr returns what there is, and it then matches no scheme.
  std::string a = lower(address.substr(0, 8));
  if (startsWith(a, "http://") || startsWith(a, "https://")) return AddressKind::Web;
  if (startsWith(a, "file://")) return AddressKind::File;
  return AddressKind::Refused;
}

std::string redactAddress(const std::string& address) {
  // Cutting the query and fragment first also keeps an @ or slash inside them out of the host
  // search below.
  std::string a = address.substr(0, address.find_first_of("?#"));
  size_t scheme = a.find("://");
  if (scheme == std::string::npos) return a.size() > 80 ? a.substr(0, 80) + "..." : a;
  size_t hostStart = scheme + 3;
  size_t hostEnd = a.find('/', hostStart);
  size_t at = a.rfind('@', hostEnd == std::string::npos ? a.size() : hostEnd);
  // Erases from the start of the host part through the @, so both user name and password go.
  if (at != std::string::npos && at >= hostStart) a.erase(hostStart, at + 1 - hostStart);
  return a.size() > 200 ? a.substr(0, 200) + "..." : a;
}

FetchResult fetchDocument(const std::string& address, const FetchLimits& limits, const std::atomic<bool>& stop) {
  switch (addressKind(address)) {
    case AddressKind::Web: return fetchWeb(address, limits, stop);
    case AddressKind::File: return readFileAddress(address, limits);
    case AddressKind::Refused: break;
  }
  FetchResult r;
  r.error = "only http, https and file addresses are used";
  return r;
}

#ifndef __EMSCRIPTEN__
void fetchInBackground(MainThread& main, const std::string& address, const FetchLimits& limits,
                       std::function<void(FetchResult)> arrive) {
  // The address and limits are captured by value, as the job may run after the caller's own are
  // gone.
  main.runInBackground([address, limits, arrive = std::move(arrive)](const std::atomic<bool>& stop) {
    FetchResult r;
    try {
      r = fetchDocument(address, limits, stop);
    } catch (const std::exception& e) {
      r.error = e.what();  // an answer all the same: the fetch is not left waiting
    }
    // Outside the try, so that an exception from arrive itself does not lead to a second call. The
    // completion is empty because the result has already been delivered.
    arrive(std::move(r));
    return MainThread::Completion{};
  });
}
#endif

}  // namespace bank::sdk
