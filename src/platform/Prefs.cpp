/*
 * Keeps typed settings in a map and carries them to and from a JSON file. The constructor reads
 * the file once; after that the getters and setters touch only the map, so a change reaches the
 * disk only through save(). Setters raise dirty_ and a successful save lowers it. If the file
 * cannot be read in full, load() moves it aside and the store starts empty.
 */
#include "platform/Prefs.h"

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "platform/JsonDoc.h"
#include "platform/Log.h"

namespace fs = std::filesystem;

namespace bank {

Prefs::Prefs(std::string file) : file_(std::move(file)) {
  if (!file_.empty()) load();
}

void Prefs::load() {
  std::error_code ec;
  // A missing file is not damage: the map stays empty and nothing is logged.
  if (!fs::exists(file_, ec)) return;
  try {
    json j;
    std::string error;
    if (!readJsonFile(file_, limits::kProgress, j, error)) throw std::runtime_error(error);
    if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) throw std::runtime_error("no values");
    // Entries gather in a local map, so one bad entry rejects the whole file and values_ never
    // holds half of it.
    std::map<std::string, Value> vals;
    for (auto& [k, v] : j["values"].items()) {
      if (!v.is_object() || v.size() != 1) throw std::runtime_error("bad entry " + k);
      if (v.contains("int") && v["int"].is_number_integer()) vals[k] = int32_t(v["int"].get<int64_t>());
      else if (float f = 0; v.contains("float") && asFloat(v["float"], f)) vals[k] = f;
      else if (v.contains("text") && v["text"].is_string()) vals[k] = v["text"].get<std::string>();
      else throw std::runtime_error("bad entry " + k);
    }
    values_ = std::move(vals);
  } catch (const std::exception& e) {
    // Keep the damaged file for inspection and start from defaults.
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch())
                     .count();
    std::string aside = file_ + ".damaged-" + std::to_string(stamp);
    // A second damaged file within the same second gets a counter, as in .damaged-1700000000-1, so
    // the earlier copy is not overwritten.
    for (int n = 1; fs::exists(aside, ec); ++n) aside = file_ + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(file_, aside, ec);
    logError("the progress file was damaged (" + std::string(e.what()) + "); set aside as " + aside +
             ", starting from defaults");
    values_.clear();
  }
}

int Prefs::getInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // A mismatch leaves the entry alone, so hasKey() can be true while this returns def.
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

void Prefs::setInt(const std::string& key, int v) {
  values_[key] = int32_t(v);
  dirty_ = true;
}
void Prefs::setFloat(const std::string& key, float v) {
  values_[key] = v;
  dirty_ = true;
}
void Prefs::setString(const std::string& key, const std::string& v) {
  values_[key] = v;
  dirty_ = true;
}

bool Prefs::hasKey(const std::string& key) const { return values_.count(key) > 0; }

bool Prefs::save() {
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  json vals = json::object();
  for (auto& [k, v] : values_) {
    // The type is written as the name of the entry's single member, such as {"int": 3}; load()
    // needs it to tell an integer from a float.
    if (auto* i = std::get_if<int32_t>(&v)) vals[k] = {{"int", *i}};
    else if (auto* f = std::get_if<float>(&v)) vals[k] = {{"float", *f}};
    else vals[k] = {{"text", std::get<std::string>(v)}};
  }
  json doc = {{"version", 1}, {"values", vals}};
  std::string tmp = file_ + ".tmp";
  {
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      logError("cannot write the progress file " + tmp);
      return false;
    }
    std::string text = doc.dump(2) + "\n";
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // &= does not short-circuit, so fclose runs even after a failed write and the handle is
    // released.
    ok &= std::fflush(f) == 0;
    ok &= std::fclose(f) == 0;
    if (!ok) {
      logError("cannot write the progress file " + tmp);
      return false;
    }
  }
  std::error_code ec;
  // Reached only after a full write and close, so an earlier failure leaves the old file untouched
  // and dirty_ unchanged.
  fs::rename(tmp, file_, ec);
  if (ec) {
    logError("cannot replace the progress file: " + ec.message());
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace bank
