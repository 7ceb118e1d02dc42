#include "app/BlackBox.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/Device.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace bank {

std::string blackBoxFile(const std::string& dataDir) {
  if (dataDir.empty()) return "";
  fs::path dir = fs::path(dataDir) / "recordings";
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    logWarn("no black box for this session: cannot make " + dir.string() + ": " + ec.message());
    return "";
  }
  // The kept ones, oldest first; room for the new one.
  struct Kept {
    fs::file_time_type at;
    fs::path path;
  };
  std::vector<Kept> kept;
  for (auto& entry : fs::directory_iterator(dir, ec)) {
    std::string name = entry.path().filename().string();
    if (entry.is_regular_file(ec) && name.rfind("session-", 0) == 0 && entry.path().extension() == ".rec")
      kept.push_back({entry.last_write_time(ec), entry.path()});
  }
  std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) {
    return a.at != b.at ? a.at < b.at : a.path.filename() < b.path.filename();
  });
  for (size_t k = 0; k + kBlackBoxSessions <= kept.size(); ++k) fs::remove(kept[k].path, ec);
  // Named by the time it starts (UTC), in the order they sort.
  std::time_t now = std::time_t(Device::systemUnixTime());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  // Made here, and only if no other session has it (two started in the
  // same second): the name is this session's alone.
  for (int n = 1; n < 1000; ++n) {
    fs::path file = dir / ("session-" + std::string(stamp) + (n > 1 ? "-" + std::to_string(n) : "") + ".rec");
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      ::close(fd);
      return file.string();
    }
    if (errno != EEXIST) {
      logWarn("no black box for this session: cannot make " + file.string() + ": " + std::strerror(errno));
      return "";
    }
  }
  return "";
}

}  // namespace bank
