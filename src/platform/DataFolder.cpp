#include "platform/DataFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/DurableFile.h"

namespace fs = std::filesystem;

namespace bank {

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // and with it the lock
}

DataFolderLock::Result DataFolderLock::take(const std::string& dir, std::string& why) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    why = ec.message();
    return Result::NoLock;
  }
  std::string file = (fs::path(dir) / kFile).string();
  // A folder the game may only read still takes a lock on a lock file there.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = std::strerror(errno);
    return Result::NoLock;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    char pid[24] = {};
    ssize_t n = ::pread(fd, pid, sizeof pid - 1, 0);
    ::close(fd);
    if (err != EWOULDBLOCK) {
      why = std::strerror(err);
      return Result::NoLock;
    }
    why = n > 0 ? "process " + std::string(pid, size_t(n)) : "another process";
    return Result::InUse;
  }
  fd_ = fd;
  // Who holds it, for the message a second game gives.
  std::string me = std::to_string(::getpid());
  bool told = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, me.data(), me.size(), 0) == ssize_t(me.size());
  (void)told;  // a folder the game may only read keeps no name
  clearTemporaryFiles(dir);
  return Result::Taken;
}

std::string notWritable(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return ec.message();
  std::string probe = temporaryFileOf((fs::path(dir) / "write-probe").string());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  bool wrote = ::write(fd, "ok", 2) == 2;
  int err = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  return wrote ? "" : std::strerror(err ? err : EIO);
}

}  // namespace bank
