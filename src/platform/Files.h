#pragma once
// The files the game reads: one of the file system is read directly (so that
// what it is, a folder or a FIFO, is known before a byte is read); one the
// file system does not know goes through SDL_RWops: on a phone the assets
// sit inside the app package (Android's APK), where a path relative to the
// asset root names a packed file that no std::ifstream can reach.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct SDL_RWops;

namespace bank {

constexpr size_t kMaxFileBytes = 64u << 20;

// `root` + "/" + `rel`; an empty root leaves `rel` relative (the phone's packed assets).
std::string joinPath(const std::string& root, const std::string& rel);

// Null when the file cannot be opened; the caller closes it (or hands it to
// an SDL loader that does).
SDL_RWops* openFile(const std::string& path);
// A regular file (or a packed one) that can be opened.
bool fileExists(const std::string& path);
// Why a file could not be read; a file of the file system is read only when
// it is a regular file (a FIFO would block the game for ever).
struct ReadFailure {
  enum Kind { None, CannotOpen, TooLarge, IsFolder, NotAFile };
  Kind kind = None;
  int error = 0;  // CannotOpen: the system's reason (errno), 0 when not known
  ReadFailure(Kind k = None, int e = 0) : kind(k), error(e) {}
  bool operator==(Kind k) const { return kind == k; }
  bool operator==(const ReadFailure& o) const { return kind == o.kind; }
};
// "cannot be read: No such file or directory", "is too large", "is a
// folder", "is not a regular file"; empty for None.
std::string describe(const ReadFailure& f);
// The whole file, at most `maxBytes`; false with `why` when it cannot be read.
bool readFile(const std::string& path, std::string& out, ReadFailure* why = nullptr, size_t maxBytes = kMaxFileBytes);
// The same with the reason as a text ("<path>: is a folder").
bool readFile(const std::string& path, std::string& out, std::string* error, size_t maxBytes = kMaxFileBytes);

// Where the assets may be, first first: next to the binary
// (`basePath`/assets), the installed data folder (BANK_DATA_FROM_BIN, the
// build's path from the binary's folder to <prefix>/share/<app>), and in a
// development build the source tree. On Android, the app package itself.
std::vector<std::string> assetRootCandidates(const std::string& basePath);
// The first candidate holding a project table; none when none does, with the
// places looked at in `tried`.
std::optional<std::string> findAssetRoot(const std::string& basePath, std::vector<std::string>* tried = nullptr);
// findAssetRoot() from the running binary's folder, looked up once.
const std::optional<std::string>& defaultAssetRoot();
// The running binary's folder, ending in '/'; empty where SDL cannot tell.
std::string executableFolder();

}  // namespace bank
