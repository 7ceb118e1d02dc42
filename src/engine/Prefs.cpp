/*
 * Holds typed values in a map, filled from a JSON file at construction and written back whole.
 * set() marks the store dirty when a value really changes, and saveChanges() writes only then. A
 * failed write sets held_, which stops saveChanges() until the next change, while a direct save()
 * still tries. Loading keeps the good entries and puts a copy or the file itself aside when
 * something in it is bad.
 */
#include "engine/Prefs.h"

#include <chrono>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "platform/DurableFile.h"
#include "platform/JsonDoc.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace bank {

namespace {

// One stored entry, {"int": n}, {"float": x} or {"text": "..."}; empty with
// the reason when it is none of them.
template <class Value>
std::optional<Value> readEntry(const json& v, std::string& why) {
  // Exactly one member is required, which also makes begin() below valid to read.
  if (!v.is_object() || v.size() != 1) {
    why = "not one typed value";
    return std::nullopt;
  }
  auto entry = v.begin();
  const std::string& type = entry.key();
  const json& x = entry.value();
  if (type == "int" && x.is_number_integer()) {
    // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64_t would turn
    // into -1 and seem to fit. 2147483648 is refused, 2147483647 is kept.
    bool fits = x.is_number_unsigned() ? x.get<uint64_t>() <= uint64_t(std::numeric_limits<int32_t>::max())
                                       : x.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                             x.get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (fits) return Value(int32_t(x.get<int64_t>()));
    why = "an integer beyond 32 bits";
    return std::nullopt;
  }
  // Whole numbers pass here too, so {"float": 2} is good, while {"int": 2.0} is not an integer and
  // falls through to the last reason.
  if (float f = 0; type == "float" && x.is_number()) {
    if (asFloat(x, f)) return Value(f);
    why = "a number beyond a 32-bit float";
    return std::nullopt;
  }
  if (type == "text" && x.is_string()) return Value(x.get<std::string>());
  why = "not an int, float or text";
  return std::nullopt;
}

// A key as the log shows it: quoted, escaped, not too long.
std::string shown(const std::string& key) {
  std::string k = key.size() > 60 ? key.substr(0, 60) + "..." : key;
  // The cut at 60 bytes can split a UTF-8 character; `replace` keeps dump() from throwing on it.
  return json(k).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

Prefs::Prefs(std::string file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

std::string Prefs::asideName() const {
  auto stamp = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count();
  std::string base = file_ + ".damaged-" + std::to_string(stamp);
  std::string aside = base;
  std::error_code ec;
  // Counts up until the name is free, so two files set aside in the same second get different
  // names, the second ending in "-1".
  for (int n = 1; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
  return aside;
}

// Keeps the damaged file for inspection and starts from defaults.
void Prefs::setAside(const std::string& why) {
  std::string aside = asideName();
  std::error_code ec;
  fs::rename(file_, aside, ec);
  logError("the progress file was damaged (" + why + "); set aside as " + aside + ", starting from defaults",
           LogCategory::Store);
  // dirty_ is left alone, so saveChanges() writes no new file until a value is set.
  values_.clear();
}

void Prefs::load() {
  std::error_code ec;
  // No file yet is the normal first start: the store stays empty and nothing is logged.
  if (!fs::exists(file_, ec)) return;
  json j;
  std::string error;
  if (!readJsonFile(file_, limits::kProgress, j, error)) return setAside(error);
  if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) return setAside("no values");
  std::vector<std::string> bad;
  for (auto& [key, v] : j["values"].items()) {
    std::string why;
    if (auto value = readEntry<Value>(v, why)) values_[key] = std::move(*value);
    else bad.push_back(shown(key) + " (" + why + ")");
  }
  if (bad.empty()) return;
  // The good entries stay; the file as it was is kept beside the clean one.
  std::string aside = asideName();
  // Copied before any save can replace the file; `ec` decides below whether the log names the
  // copy.
  fs::copy_file(file_, aside, ec);
  std::string list;
  constexpr size_t kNamed = 50;
  for (size_t k = 0; k < bad.size() && k < kNamed; ++k) list += (k ? ", " : "") + bad[k];
  // Keeps the log line bounded: 53 bad entries give 50 names and "and 3 more".
  if (bad.size() > kNamed) list += " and " + std::to_string(bad.size() - kNamed) + " more";
  logError("the progress file had bad entries, dropped: " + list + "; kept the " + std::to_string(values_.size()) +
           " good ones" + (ec ? std::string() : "; the file as it was is kept as " + aside),
           LogCategory::Store);
  // Makes the next saveChanges() write the cleaned store over the file, so the same entries are
  // not reported at every start.
  dirty_ = true;
}

int Prefs::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
  return def;
}

float Prefs::getFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return def;
}

std::string Prefs::getString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return def;
}

void Prefs::set(const std::string& key, Value v) {
  auto it = values_.find(key);
  // The comparison covers the type as well: a float 1 over an integer 1 is a change and gets
  // written.
  if (it != values_.end() && it->second == v) return;  // nothing to write
  values_[key] = std::move(v);
  dirty_ = true;
  // A new change lifts the wait after a failed write, so saveChanges() tries again.
  held_ = false;
}

void Prefs::setInt(const std::string& key, int v) { set(key, int32_t(v)); }
void Prefs::setFloat(const std::string& key, float v) { set(key, v); }
void Prefs::setString(const std::string& key, const std::string& v) { set(key, v); }

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

// Writes whether or not anything changed. On failure dirty_ is not cleared, so the change still
// counts as unsaved.
bool Prefs::save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  json vals = json::object();
  for (auto& [k, v] : values_) {
    // Each value is stored under its type's name, the form readEntry() expects; without it 1 and
    // 1.0 could not be told apart safely on load.
    if (auto* i = std::get_if<int32_t>(&v)) vals[k] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) vals[k] = {{"float", *f}};
    else vals[k] = {{"text", std::get<std::string>(v)}};
  }
  json doc = {{"version", 1}, {"values", vals}};
  std::string error;
  // `replace` is needed for texts that are not valid UTF-8, on which dump() would otherwise throw.
  if (!writeFileDurably(file_, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n", &error)) {
    held_ = true;
    // Logged once per run of failures; a successful save clears failing_ and so allows the next
    // message.
    if (!failing_)
      logError("cannot save the progress (" + error + "); it is kept in memory and saved again later", LogCategory::Store);
    failing_ = true;
    return false;
  }
  dirty_ = held_ = failing_ = false;
  return true;
}

void Prefs::saveChanges() {
  if (dirty_ && !held_) save();
}

}  // namespace bank
