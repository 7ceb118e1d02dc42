#pragma once
// The black box for bug reports: the data folder's recordings/ folder keeps
// the recordings of the last three sessions, each at most 8 MB (a working
// day of play takes well under 1 MB); the oldest goes first.
#include <cstddef>
#include <string>

namespace bank {

constexpr int kBlackBoxSessions = 3;
constexpr size_t kBlackBoxBytes = size_t(8) << 20;

// The file for a new session's recording, with room made for it among the
// kept ones, made empty; empty when the folder cannot be made.
std::string blackBoxFile(const std::string& dataDir);

}  // namespace bank
