#pragma once
// The data folder of one running game. A game takes an exclusive lock on
// its lock file as it starts (an advisory lock that the system lets go when
// the process ends, however it ends, so a kill never leaves a stale one): a
// second game on the same folder would save over the first one's progress.
#include <string>

namespace bank {

class DataFolderLock {
 public:
  static constexpr const char* kFile = "game.lock";
  enum class Result {
    Taken,   // this game's alone
    InUse,   // another running game holds it
    NoLock,  // the folder cannot be made, or no lock file made in it
  };
  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  // Makes the folder if need be and locks it. `why`: InUse, which process
  // holds it; NoLock, the system's reason. Once taken, what an earlier run
  // killed while writing left behind (temporary files) is cleared away.
  Result take(const std::string& dir, std::string& why);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Empty when files can be made and written in `dir`; else why not.
std::string notWritable(const std::string& dir);

}  // namespace bank
