/*
 * Writes files so that a crash or a full disk does not cost the old content. A whole file goes to
 * a temporary neighbour, is synced and then renamed over the target, so a reader finds the old
 * text or the new. AppendLog adds one line per record instead, and remembers a half-written one so
 * that the next record starts on a line of its own.
 */
#include "platform/DurableFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/Log.h"

namespace bank {

namespace {

// False when a byte could not be written; `sent` says how many went out.
bool writeAll(int fd, const char* p, size_t n, size_t* sent = nullptr) {
  size_t done = 0;
  while (done < n) {
    ssize_t w = ::write(fd, p + done, n - done);
    // A signal can interrupt a write before any byte went out; that is no failure, so it is tried
    // again.
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) break;
    done += size_t(w);
  }
  if (sent) *sent = done;
  return done == n;
}

std::string folderOf(const std::string& file) {
  std::string dir = std::filesystem::path(file).parent_path().string();
  return dir.empty() ? "." : dir;
}

bool failed(std::string* error, const std::string& what, int err) {
  if (error) *error = what + ": " + std::strerror(err);
  return false;
}

}  // namespace

std::string temporaryFileOf(const std::string& file) { return file + ".tmp-" + std::to_string(::getpid()); }

// Removes temporary files whatever process id they carry, so the caller must be the folder's sole
// user, as DataFolderLock::take is once it has the lock.
void clearTemporaryFiles(const std::string& dir) {
  std::error_code ec;
  for (auto& e : std::filesystem::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    size_t at = name.rfind(".tmp-");
    // Something must follow the five characters of ".tmp-", and digits only: "save.tmp-812" is
    // removed, "save.tmp-" and "save.tmp-8a" stay.
    bool ours = at != std::string::npos && at + 5 < name.size() &&
                name.find_first_not_of("0123456789", at + 5) == std::string::npos;
    if (ours && e.is_regular_file(ec)) std::filesystem::remove(e.path(), ec);
  }
}

bool writeFileDurably(const std::string& file, const std::string& text, std::string* error) {
  std::string tmp = temporaryFileOf(file);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed(error, "cannot create " + tmp, errno);
  bool ok = writeAll(fd, text.data(), text.size()) && ::fsync(fd) == 0;
  // Kept before close and unlink can change errno. A write that returns 0 may leave errno at 0,
  // hence EIO.
  int err = ok ? 0 : (errno ? errno : EIO);
  // A delayed write error can surface only at the close.
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return failed(error, "cannot write " + tmp, err);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    err = errno;
    ::unlink(tmp.c_str());
    return failed(error, "cannot replace " + file, err);
  }
  // The rename itself lasts only once the folder is on disk.
  int dir = ::open(folderOf(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on the new content is already in place, so false means it may not outlast a power
  // cut.
  if (dir < 0) return failed(error, "cannot open the folder of " + file, errno);
  bool synced = ::fsync(dir) == 0 || errno == EINVAL || errno == ENOTSUP;  // folders that cannot be synced
  err = errno;
  ::close(dir);
  if (!synced) return failed(error, "cannot sync the folder of " + file, err);
  return true;
}

AppendLog::AppendLog(std::string file) : file_(std::move(file)) {
  if (file_.empty()) return;
  // Without O_CREAT a missing log stays missing until the first append.
  int fd = ::open(file_.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
  if (fd < 0) return;  // nothing written yet
  off_t end = ::lseek(fd, 0, SEEK_END);
  char last = '\n';
  if (end > 0 && ::pread(fd, &last, 1, end - 1) == 1 && last != '\n') {
    if (writeAll(fd, "\n", 1)) logWarn(file_ + " ended inside a record; closed it off", LogCategory::Store);
    else torn_ = true;
  }
  ::close(fd);
}

bool AppendLog::append(const std::string& line) {
  if (file_.empty()) return true;
  // After a torn record the newline comes first, so the fragment ends there and the new record
  // stays whole.
  std::string record = torn_ ? "\n" : "";
  record += line;
  record += '\n';
  int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  int err = errno;
  size_t sent = 0;
  bool ok = fd >= 0 && writeAll(fd, record.data(), record.size(), &sent);
  if (fd >= 0) {
    err = errno;
    if (::close(fd) != 0 && ok) {
      ok = false;
      err = errno;
    }
  }
  if (ok) {
    torn_ = false;
    reported_ = false;
    return true;
  }
  // With nothing sent the file is unchanged, and torn_ keeps its earlier value.
  if (sent > 0) torn_ = true;
  // One warning per run of failures; a success arms it again.
  if (!reported_) {
    reported_ = true;
    logWarn("cannot append to " + file_ + ": " + std::strerror(err ? err : EIO) + " (records are lost until it works again)",
            LogCategory::Store);
  }
  return false;
}

}  // namespace bank
