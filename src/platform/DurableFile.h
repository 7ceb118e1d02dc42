#pragma once
// Files that survive a kill or a power cut at any instant.
#include <string>

namespace bank {

// Replaces `file` with `text`: a temporary file beside it, written and
// synced, renamed over the old one, then the folder synced. Whatever
// happens, the file holds either the old text or the new. False (with the
// reason in `error`) when any step fails; the old file then stays.
bool writeFileDurably(const std::string& file, const std::string& text, std::string* error = nullptr);
// The temporary file a write of `file` goes through: beside it, named for
// this process ("progress.json.tmp-4242"), so that two processes writing
// the same file never write into one another's.
std::string temporaryFileOf(const std::string& file);
// Removes the temporary files in `dir` (not below it) that writes cut off
// by a kill left behind; only for a folder this process holds alone.
void clearTemporaryFiles(const std::string& dir);

// A log of whole lines (analytics events, crash-log messages). Each record
// goes out in one write, so a kill never leaves half of one; a line torn by
// a power cut or a full disk is closed off with a newline before the next
// record, and at start. Write errors are reported once on the log until a
// write succeeds again. An empty file name writes nothing.
class AppendLog {
 public:
  explicit AppendLog(std::string file);
  bool append(const std::string& line);  // `line` without its newline
  const std::string& file() const { return file_; }

 private:
  std::string file_;
  bool torn_ = false;      // the file may end inside a record
  bool reported_ = false;  // the current run of failures is on the log
};

}  // namespace bank
