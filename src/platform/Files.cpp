/*
 * Reads whole files through SDL's stream layer and finds the folder that holds the game's assets.
 * Both forms of readFile and fileExists open through openFile, and the text-error form wraps the
 * one that reports a ReadFailure. The root lookup runs from executableFolder through
 * assetRootCandidates to findAssetRoot, which takes the first root whose project.json opens.
 * defaultAssetRoot keeps that answer, found or not, until the process ends.
 */
#include "platform/Files.h"

#include <SDL.h>

#include <filesystem>

namespace bank {

std::string joinPath(const std::string& root, const std::string& rel) {
  if (root.empty()) return rel;
  // The empty case has returned by now, so back() is valid; "data/" and "a.json" give
  // "data/a.json", with no doubled slash.
  return root.back() == '/' ? root + rel : root + "/" + rel;
}

SDL_RWops* openFile(const std::string& path) { return path.empty() ? nullptr : SDL_RWFromFile(path.c_str(), "rb"); }

bool fileExists(const std::string& path) {
  SDL_RWops* rw = openFile(path);
  if (!rw) return false;
  SDL_RWclose(rw);
  return true;
}

const char* describe(ReadFailure f) {
  switch (f) {
    case ReadFailure::None: break;
    case ReadFailure::CannotOpen: return "cannot open the file";
    case ReadFailure::TooLarge: return "the file is too large";
  }
  return "";
}

bool readFile(const std::string& path, std::string& out, ReadFailure* why, size_t maxBytes) {
  auto fail = [&](ReadFailure f) {
    out.clear();
    if (why) *why = f;
    return false;
  };
  if (why) *why = ReadFailure::None;
  SDL_RWops* rw = openFile(path);
  if (!rw) return fail(ReadFailure::CannotOpen);
  Sint64 size = SDL_RWsize(rw);
  // SDL reports an unknown size as a negative number, so the sign is tested before the cast; -1 as
  // unsigned would exceed any sensible limit.
  if (size > 0 && Uint64(size) > maxBytes) {
    SDL_RWclose(rw);
    return fail(ReadFailure::TooLarge);
  }
  out.clear();
  if (size > 0) out.reserve(size_t(size));
  char buf[64 * 1024];
  // The size is a hint only: a packed or growing file is read to its end.
  for (size_t n; (n = SDL_RWread(rw, buf, 1, sizeof buf)) > 0;) {
    // Tested before the append, so `out` never grows past the limit even when the reported size
    // was too low. With a limit of 10 and 8 bytes held, 2 more pass, while 3 more fail and empty
    // `out`.
    if (out.size() + n > maxBytes) {
      SDL_RWclose(rw);
      return fail(ReadFailure::TooLarge);
    }
    out.append(buf, n);
  }
  SDL_RWclose(rw);
  return true;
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
  // The caller owns SDL's string; SDL_free accepts null.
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
    if (fileExists(joinPath(c, "project.json"))) return c;
  }
  return std::nullopt;
}

const std::optional<std::string>& defaultAssetRoot() {
  static const std::optional<std::string> root = findAssetRoot(executableFolder());
  return root;
}

}  // namespace bank
