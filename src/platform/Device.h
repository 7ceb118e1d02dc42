#pragma once
// Device and app services: local time, version and id, platform kind,
// network reachability, screen, keep-awake, quit, addresses, vibration.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace bank {

enum class Platform { Android, IPhone, Desktop };
const char* platformName(Platform p);
bool parsePlatform(const std::string& s, Platform& out);

enum class Reachability { None = 0, Carrier = 1, LocalNetwork = 2 };

struct LocalTime {
  int year = 2026, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class Device {
 public:
  Platform platform = Platform::Android;
  std::string appVersion;
  std::string appId;
  Reachability reachability = Reachability::LocalNetwork;
  float screenWidth = 1920, screenHeight = 1080;  // pixels
  // Pixels per density-independent unit. The simulated phone is as many
  // such units high as the game's canvas (1080), whatever the window's size,
  // so the phone's own views (ads, the share sheet) keep their place on it.
  static constexpr float kLandscapeHeightDp = 1080;
  float density() const { return screenHeight / kLandscapeHeightDp; }
  bool keepAwake = false;
  bool editor = false;  // never true in the shipped game
  int vibrations = 0;
  bool quitRequested = false;
  // What was opened, copied and shared, the most recent kRecentKept each
  // (tests read them; they never grow with the run).
  std::vector<std::string> openedAddresses;
  std::vector<std::string> clipboard;
  struct Share {
    std::string subject, text, chooserTitle;
  };
  std::vector<Share> shares;
  static constexpr size_t kRecentKept = 16;

  // Local time. A fixed time can be set (tests, screenshots, recorded
  // sessions); it then runs on with the engine's real time, at a fixed
  // offset from UTC.
  LocalTime localTime() const;
  int64_t unixTime() const;  // whole seconds since 1970-01-01 UTC, on the same clock
  void fixLocalTime(LocalTime t, double atRealTime);
  // The clock set to `unixSeconds` (local time `utcOffset` seconds ahead of
  // UTC) at the engine's real time `atRealTime`.
  void setClock(int64_t unixSeconds, int32_t utcOffset, double atRealTime);
  // The system's clock now, fixed from here on.
  void fixClockAtSystemTime(double atRealTime);
  void useSystemTime() { fixed_ = false; }
  bool clockFixed() const { return fixed_; }
  int32_t utcOffset() const { return utcOffset_; }
  // What the clock read at `atRealTime` when it was last fixed.
  int64_t clockEpoch() const { return int64_t(fixedEpoch_); }
  double clockFixedAt() const { return fixedAt_; }
  // The system's own clock: Unix seconds and the local offset from UTC.
  static int64_t systemUnixTime();
  static int32_t systemUtcOffset(int64_t unixSeconds);
  std::function<double()> realClock;  // set by the engine

  void quit() { quitRequested = true; }
  void vibrate() { ++vibrations; }
  // Opens an address in the system browser (window runs) and records it.
  // False when it could not be opened (no browser); `cannotOpen` is told.
  bool openAddress(const std::string& url);
  // Stands in for the system browser (a test's that fails); unset: the
  // system's in a window, none headless.
  std::function<bool(const std::string&)> browser;
  std::function<void(const std::string&)> cannotOpen;
  void setClipboard(const std::string& text);
  // Hands a text to the phone's share sheet; the stand-in records it and
  // shows it on `shareSheet` when one is set.
  void share(const std::string& subject, const std::string& text, const std::string& chooserTitle);
  std::function<void(const Share&)> shareSheet;
  bool windowed = false;
  std::string remoteConfigAddress;  // where the remote settings come from
  std::string dataDir;              // empty: nothing is written

 private:
  bool fixed_ = false;
  std::time_t fixedEpoch_ = 0;
  int32_t utcOffset_ = 0;
  double fixedAt_ = 0;
};

}  // namespace bank
