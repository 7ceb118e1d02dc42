#pragma once
// The persistent typed key-value store: 32-bit integers, 32-bit floats and
// texts. A read with another type than the stored one gives the default.
// Writes reach the disk through writeFileDurably: the engine saves the
// changes at the end of every step in which a value changed, on the
// background and focus-loss notices and on quit; save() writes at once.
// A damaged file keeps what it can: bad entries are dropped (and named on
// the log), a file that cannot be read at all is set aside.
#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace bank {

class Prefs {
 public:
  // `file` empty: memory only.
  explicit Prefs(std::string file = {});
  int getInt(const std::string& key, int def = 0) const;
  float getFloat(const std::string& key, float def = 0.0f) const;
  std::string getString(const std::string& key, const std::string& def = {}) const;
  void setInt(const std::string& key, int v);
  void setFloat(const std::string& key, float v);
  void setString(const std::string& key, const std::string& v);
  bool hasKey(const std::string& key) const;
  // Writes the whole store now; false when the disk refused it.
  bool save();
  // Writes when a value changed since the last write. After a failed write
  // it waits for the next change (or a save()), so a full disk is not
  // retried every step.
  void saveChanges();
  const std::string& file() const { return file_; }
  size_t size() const { return values_.size(); }
  bool dirty() const { return dirty_; }
  using Value = std::variant<int32_t, float, std::string>;
  const std::map<std::string, Value>& entries() const { return values_; }

 private:
  void load();
  void set(const std::string& key, Value v);
  std::string asideName() const;
  void setAside(const std::string& why);
  std::string file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool held_ = false;     // the last write failed: wait for a change
  bool failing_ = false;  // that failure is on the log
};

}  // namespace bank
