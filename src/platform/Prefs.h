#pragma once
// The persistent typed key-value store: 32-bit integers, 32-bit floats and
// texts. A read with another type than the stored one gives the default.
// save() writes a temporary file and renames it over the old one.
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
  bool save();
  const std::string& file() const { return file_; }
  size_t size() const { return values_.size(); }
  bool dirty() const { return dirty_; }

 private:
  void load();
  using Value = std::variant<int32_t, float, std::string>;
  std::string file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
};

}  // namespace bank
