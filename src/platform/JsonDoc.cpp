/*
 * Turns JSON text into checked values. A document passes the size limit, then a nesting scan, and
 * only then the parser, which builds the whole tree. The readMember() functions take single values
 * out of that tree through the range checks and write to the caller's variable only when a value
 * passes, so defaults set beforehand survive bad input. Their complaints gather in one
 * JsonProblems, so a single load can report many mistakes at once.
 */
#include "platform/JsonDoc.h"

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "platform/Files.h"

namespace bank {

namespace {

// Uses a larger unit only when it divides evenly, so the limit shown is exact: 65536 gives "64
// KB", 1536 stays "1536 bytes".
std::string sizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MB";
  if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KB";
  return std::to_string(bytes) + " bytes";
}

std::string shown(const json& j) {
  std::string s = j.is_structured() ? (j.is_array() ? "a list" : "an object") : j.dump();
  return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// Fifteen significant digits hide binary rounding: 0.1 prints as "0.1".
std::string numberText(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.15g", v);
  return buf;
}

}  // namespace

// A plain loop without recursion, so hostile nesting costs it no stack. It does not validate: a
// stray closing bracket is ignored at depth 0 and left for the parser to refuse. The text
// {"a":[1]} gives 2.
int jsonDepth(std::string_view text, int stopAt) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char ch : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string and brackets behind it stay uncounted.
      if (escaped) escaped = false;
      else if (ch == '\\') escaped = true;
      else if (ch == '"') inString = false;
      continue;
    }
    if (ch == '"') inString = true;
    else if (ch == '[' || ch == '{') {
      if (++depth > stopAt) return -1;
      deepest = std::max(deepest, depth);
    } else if ((ch == ']' || ch == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool parseJson(std::string_view text, const JsonLimits& limits, json& out, std::string& error) {
  if (text.size() > limits.maxBytes) {
    error = "larger than " + sizeText(limits.maxBytes);
    return false;
  }
  if (jsonDepth(text, limits.maxDepth) < 0) {
    error = "nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return false;
  }
  try {
    // Assigned only once the parse has succeeded; when it throws, `out` keeps its former value.
    out = json::parse(text);
  } catch (const json::exception& e) {
    error = std::string("not JSON: ") + e.what();
    return false;
  }
  return true;
}

bool readJsonFile(const std::string& file, const JsonLimits& limits, json& out, std::string& error) {
  std::string text;
  ReadFailure why = ReadFailure::None;
  if (!readFile(file, text, &why, limits.maxBytes)) {
    error = file + ": " + (why == ReadFailure::TooLarge ? "the file is larger than " + sizeText(limits.maxBytes)
                                                        : describe(why));
    return false;
  }
  if (text.empty()) {
    error = file + ": is empty";
    return false;
  }
  if (!parseJson(text, limits, out, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

// ---- problems ----

void JsonProblems::error(const std::string& jsonPath, const std::string& what) {
  // `dropped_` grows only once `errors_` is full, so ok() may look at `errors_` alone. With 103
  // problems, joined() gives 100 lines and "and 3 more".
  if (errors_.size() >= 100) {
    ++dropped_;
    return;
  }
  errors_.push_back(file_ + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + what);
}

std::string JsonProblems::joined() const {
  std::string all;
  for (auto& e : errors_) all += e + "\n";
  if (dropped_) all += file_ + ": and " + std::to_string(dropped_) + " more\n";
  return all;
}

// ---- values ----

bool wholeIn(const json& j, long long lo, long long hi, long long& out) {
  // Must come before the signed case: is_number_integer() is true for unsigned values too, and one
  // above the signed range would not survive that conversion. A negative `hi` is ruled out first,
  // since as unsigned it would become a huge bound.
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (hi < 0 || u > (unsigned long long)hi) return false;
    out = (long long)u;
    return out >= lo;
  }
  if (j.is_number_integer()) {
    out = j.get<long long>();
    return out >= lo && out <= hi;
  }
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Compared as doubles before any conversion: outside the range a cast
    // to an integer is undefined.
    if (!(d >= double(lo) && d <= double(hi)) || d != std::floor(d)) return false;
    // The largest long long rounds up to 2^63 as a double, which no longer fits, so a range
    // reaching that far could let through a value whose cast is undefined.
    if (std::fabs(d) >= 9.2e18) return false;
    out = (long long)d;
    // Checked again as integers, because large bounds may have been rounded when compared as
    // doubles.
    return out >= lo && out <= hi;
  }
  return false;
}

bool numberIn(const json& j, double lo, double hi, double& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!(d >= lo && d <= hi)) return false;
  out = d;
  return true;
}

bool asFloat(const json& j, float& out) {
  double d = 0;
  // The range is checked before narrowing: a double beyond what a float holds must not reach the
  // cast.
  if (!numberIn(j, -double(FLT_MAX), double(FLT_MAX), d)) return false;
  out = float(d);
  return true;
}

std::string rangeProblem(double lo, double hi, bool whole) {
  return std::string(whole ? "expected a whole number" : "expected a number") + " from " + numberText(lo) + " to " +
         numberText(hi);
}

void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, double& v, double lo,
                double hi) {
  // contains() has to come first: on a const object, operator[] with a missing key is undefined. A
  // null member counts as present and is reported as a wrong kind.
  if (!obj.is_object() || !obj.contains(key)) return;
  double d = 0;
  if (numberIn(obj[key], lo, hi, d)) v = d;
  else pr.error(path + "/" + key, rangeProblem(lo, hi, false) + ", not " + shown(obj[key]));
}

void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, int& v, int lo, int hi) {
  if (!obj.is_object() || !obj.contains(key)) return;
  long long n = 0;
  // The bounds are ints, so the narrowing loses nothing; 3.0 is taken as 3 and 2.5 is a problem.
  if (wholeIn(obj[key], lo, hi, n)) v = int(n);
  else pr.error(path + "/" + key, rangeProblem(lo, hi, true) + ", not " + shown(obj[key]));
}

void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, std::string& v,
                size_t maxChars) {
  if (!obj.is_object() || !obj.contains(key)) return;
  const json& j = obj[key];
  // The kind is settled first, as get_ref() throws on anything but a string; it then gives the
  // length without a copy.
  if (!j.is_string()) pr.error(path + "/" + key, "expected a text, not " + shown(j));
  else if (j.get_ref<const std::string&>().size() > maxChars)
    pr.error(path + "/" + key, "longer than " + std::to_string(maxChars) + " characters");
  else v = j.get<std::string>();
}

void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, bool& v) {
  if (!obj.is_object() || !obj.contains(key)) return;
  // No conversion is made: 0, 1 and "true" are problems.
  if (obj[key].is_boolean()) v = obj[key].get<bool>();
  else pr.error(path + "/" + key, "expected true or false, not " + shown(obj[key]));
}

}  // namespace bank
