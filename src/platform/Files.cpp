/*
 * Reads whole files into memory and finds the folder the assets lie in. A read asks the file
 * system first and turns to SDL, which also reaches packed files, only when the system knows no
 * such path. What goes wrong travels as a ReadFailure, which describe() puts into words. The asset
 * lookup tests an ordered list of folders for project.json, and defaultAssetRoot() keeps the
 * answer for the rest of the run.
 */
#include "platform/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace bank {

std::string joinPath(const std::string& root, const std::string& rel) {
  if (root.empty()) return rel;
  return root.back() == '/' ? root + rel : root + "/" + rel;
}

SDL_RWops* openFile(const std::string& path) { return path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb"); }

namespace {

// A file packed in the app (Android's APK), which only SDL reaches.
bool readPacked(const std::string& path, std::string& out, ReadFailure& why, size_t maxBytes, int openError) {
  SDL_RWops* rw = openFile(path);
  if (!rw) {
    why = {ReadFailure::CannotOpen, openError};
    return false;
  }
  Sint64 size = SDL_RWsize(rw);
  // A negative size means SDL cannot tell; such a file still goes through the loop, which holds it
  // to maxBytes by what has been read.
  bool ok = !(size > 0 && Uint64(size) > maxBytes);
  if (ok && size > 0) out.reserve(size_t(size));
  char buf[64 * 1024];
  // The size is a hint only: a packed file is read to its end.
  for (size_t n; ok && (n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0;) {
    ok = out.size() + n <= maxBytes;
    if (ok) out.append(buf, n);
  }
  SDL_RWclose(rw);
  if (!ok) why = ReadFailure::TooLarge;
  return ok;
}

}  // namespace

bool fileExists(const std::string& path) {
  struct stat st {};
  // Once stat() succeeds its answer is final: a folder gives false without SDL being asked.
  if (!path.empty() && ::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
  SDL_RWops* rw = openFile(path);
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

std::string describe(const ReadFailure& f) {
  switch (f.kind) {
    case ReadFailure::None: break;
    case ReadFailure::CannotOpen:
      return f.error ? std::string("cannot be read: ") + std::strerror(f.error) : "cannot be read";
    case ReadFailure::TooLarge: return "is too large";
    case ReadFailure::IsFolder: return "is a folder";
    case ReadFailure::NotAFile: return "is not a regular file";
  }
  return "";
}

bool readFile(const std::string& path, std::string& out, ReadFailure* why, size_t maxBytes) {
  ReadFailure failure;
  out.clear();
  // Opened without waiting (an open or a read of a FIFO would wait for a
  // writer) and read only once it shows itself a regular file.
  int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  bool ok = false;
  if (fd < 0) {
    // Taken before another call can change errno; an empty path counts as a missing file.
    int err = path.empty() ? ENOENT : errno;
    // Only a path the system does not know may be a packed file; one that is there but may not be
    // opened (EACCES) is reported as such.
    ok = err == ENOENT && readPacked(path, out, failure, maxBytes, err);
    if (!ok && failure == ReadFailure::None) failure = {ReadFailure::CannotOpen, err};
  } else {
    // Asked of the open descriptor, not of the path, so that the check and the reads concern the
    // same file even if the path is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) failure = {ReadFailure::CannotOpen, errno};
    else if (S_ISDIR(st.st_mode)) failure = ReadFailure::IsFolder;
    else if (!S_ISREG(st.st_mode)) failure = ReadFailure::NotAFile;
    else if (uint64_t(st.st_size) > maxBytes) failure = ReadFailure::TooLarge;
    else {
      out.reserve(size_t(st.st_size));
      char buf[64 * 1024];
      // The size is a hint only: a growing file is read to its end.
      for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
          failure = {ReadFailure::CannotOpen, errno};
          break;
        }
        if (n == 0) {
          ok = true;
          break;
        }
        // Checked before the append: with a limit of 100000, a first read of 65536 passes and a
        // second of 34465 is refused, as it would make 100001.
        if (out.size() + size_t(n) > maxBytes) {
          failure = ReadFailure::TooLarge;
          break;
        }
        out.append(buf, size_t(n));
      }
    }
    ::close(fd);
  }
  // A read that fails halfway leaves no partial text behind.
  if (!ok) out.clear();
  if (why) *why = ok ? ReadFailure{} : failure;
  return ok;
}

bool readFile(const std::string& path, std::string& out, std::string* error, size_t maxBytes) {
  ReadFailure why;
  if (readFile(path, out, &why, maxBytes)) return true;
  if (error) *error = path + ": " + describe(why);
  return false;
}

std::string executableFolder() {
  char* base = SDL_GetBasePath();
  std::string s = base ? base : "";
  SDL_free(base);
  return s;
}

std::vector<std::string> assetRootCandidates(const std::string& basePath) {
  std::vector<std::string> out;
#if defined(__ANDROID__)
  out.push_back("");  // the APK's assets folder: SDL reads relative paths from it
#endif
  if (!basePath.empty()) {
    out.push_back(joinPath(basePath, "assets"));
#ifdef BANK_DATA_FROM_BIN
    // Normalised as text, without asking the disk: "/usr/bin/" with "../share/app" gives
    // "/usr/share/app".
    out.push_back(std::filesystem::path(joinPath(basePath, BANK_DATA_FROM_BIN)).lexically_normal().string());
#endif
  }
#ifdef BANK_SOURCE_ASSETS
  out.push_back(BANK_SOURCE_ASSETS);  // a development build run from its build folder
#endif
  return out;
}

std::optional<std::string> findAssetRoot(const std::string& basePath, std::vector<std::string>* tried) {
  for (auto& c : assetRootCandidates(basePath)) {
    if (tried) tried->push_back(c.empty() ? "the app package" : c);
    // The root found may be the empty string (Android), so a caller must test the optional itself,
    // not its text.
    if (fileExists(joinPath(c, "project.json"))) return c;
  }
  return std::nullopt;
}

const std::optional<std::string>& defaultAssetRoot() {
  // Worked out at the first call; a failed lookup is kept too, so assets that appear later go
  // unnoticed.
  static const std::optional<std::string> root = findAssetRoot(executableFolder());
  return root;
}

}  // namespace bank
