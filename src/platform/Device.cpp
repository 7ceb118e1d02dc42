/*
 * Gives the game its clock and the services of the device around it. The time comes either from
 * the system or from a fixed start that runs on with the engine's realClock, and localTime() and
 * unixTime() choose between them by the same flag. Opened addresses, copied texts and shares are
 * first recorded in short lists, then handed to a callback or, in a window, to SDL.
 */
#include "platform/Device.h"

#include <SDL.h>

#include <chrono>

#include "platform/Log.h"

namespace bank {

const char* platformName(Platform p) {
  switch (p) {
    case Platform::Android: return "android";
    case Platform::IPhone: return "iphone";
    case Platform::Desktop: return "desktop";
  }
  return "android";
}

bool parsePlatform(const std::string& s, Platform& out) {
  if (s == "android") out = Platform::Android;
  else if (s == "iphone") out = Platform::IPhone;
  else if (s == "desktop") out = Platform::Desktop;
  else return false;
  return true;
}

namespace {

LocalTime fromEpoch(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// A fixed clock keeps its own offset from UTC, so it reads the same on a
// machine in another time zone (a replay).
LocalTime fromEpochAt(int64_t t, int32_t offset) {
  // Adds the offset and then reads the sum as UTC: t = 0 with offset 7200 gives 02:00 on 1 January
  // 1970.
  std::time_t shifted = std::time_t(t + offset);
  std::tm tm{};
  gmtime_r(&shifted, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

}  // namespace

int64_t Device::systemUnixTime() {
  return int64_t(std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()));
}

int32_t Device::systemUtcOffset(int64_t unixSeconds) {
  std::time_t t = std::time_t(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return int32_t(tm.tm_gmtoff);
}

LocalTime Device::localTime() const {
  if (fixed_) return fromEpochAt(unixTime(), utcOffset_);
  return fromEpoch(std::time_t(systemUnixTime()));
}

int64_t Device::unixTime() const {
  // Fixed at 1000 when the real time was 5.0, the clock reads 1007 at 12.7, as the 7.7 seconds
  // passed are cut to whole ones. Without a realClock it stands still.
  if (fixed_) return int64_t(fixedEpoch_) + int64_t(realClock ? realClock() - fixedAt_ : 0);
  return systemUnixTime();
}

void Device::fixLocalTime(LocalTime t, double atRealTime) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  tm.tm_sec = t.second;
  // Lets mktime work out whether summer time applies on that date. It also fills in tm_gmtoff, so
  // the offset can be read only after the call.
  tm.tm_isdst = -1;
  std::time_t epoch = std::mktime(&tm);
  setClock(int64_t(epoch), int32_t(tm.tm_gmtoff), atRealTime);
}

void Device::setClock(int64_t unixSeconds, int32_t utcOffset, double atRealTime) {
  fixedEpoch_ = std::time_t(unixSeconds);
  utcOffset_ = utcOffset;
  fixedAt_ = atRealTime;
  fixed_ = true;
}

void Device::fixClockAtSystemTime(double atRealTime) {
  int64_t now = systemUnixTime();
  setClock(now, systemUtcOffset(now), atRealTime);
}

namespace {
template <class T>
void keepRecent(std::vector<T>& list, T item) {
  // Drops the oldest entry when 16 are kept.
  if (list.size() >= Device::kRecentKept) list.erase(list.begin());
  list.push_back(std::move(item));
}
}  // namespace

bool Device::openAddress(const std::string& url) {
  keepRecent(openedAddresses, url);
  logInfo("open address " + url);
  std::string why = "the browser did not open it";
  // Stays true when there is neither a callback nor a window, so a headless run counts the address
  // as opened.
  bool opened = true;
  if (browser) opened = browser(url);
  else if (windowed && SDL_OpenURL(url.c_str()) != 0) {
    opened = false;
    why = SDL_GetError();
  }
  if (opened) return true;
  logWarn("cannot open the address " + url + ": " + why);
  if (cannotOpen) cannotOpen(url);
  return false;
}

void Device::setClipboard(const std::string& text) {
  keepRecent(clipboard, text);
  if (windowed) SDL_SetClipboardText(text.c_str());
}

void Device::share(const std::string& subject, const std::string& text, const std::string& chooserTitle) {
  keepRecent(shares, Share{subject, text, chooserTitle});
  logInfo("share \"" + subject + "\": " + text);
  // back() is the share just added, which keepRecent puts last.
  if (shareSheet) shareSheet(shares.back());
}

}  // namespace bank
