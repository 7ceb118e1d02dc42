#pragma once
// The one door every JSON document of the game comes in by: a size limit
// per kind of file and a nesting limit, both checked before the parser
// builds anything (whatever walks the document later, a loader or the
// serialiser, recurses and must never run out of stack). Then each value is
// checked where it enters, its type and its range, and every problem is one
// line naming the file, the JSON path and what is wrong.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace bank {

using json = nlohmann::json;

struct JsonLimits {
  size_t maxBytes;
  int maxDepth;  // arrays and objects inside each other
};

// Generous for every file the game ships, far from what would hurt.
namespace limits {
inline constexpr JsonLimits kScene{4u << 20, 64};
inline constexpr JsonLimits kPrefab{1u << 20, 64};
inline constexpr JsonLimits kProject{64u << 10, 8};
inline constexpr JsonLimits kSoundManifest{256u << 10, 8};
inline constexpr JsonLimits kProgress{1u << 20, 8};
inline constexpr JsonLimits kRemoteSettings{1u << 20, 8};
inline constexpr JsonLimits kKeptSettings{2u << 20, 8};
inline constexpr JsonLimits kAdNetwork{256u << 10, 8};
inline constexpr JsonLimits kPublishers{64u << 10, 8};
}  // namespace limits

// Parses `text`; false with `error` saying what is wrong (no file name).
bool parseJson(std::string_view text, const JsonLimits& limits, json& out, std::string& error);
// Reads and parses `file`; false with `error` as "file: problem". Reads no
// more than the limit allows.
bool readJsonFile(const std::string& file, const JsonLimits& limits, json& out, std::string& error);
// The deepest nesting of `text` (strings skipped), or -1 as soon as it goes
// beyond `stopAt`.
int jsonDepth(std::string_view text, int stopAt);

// The problems of one document, each "file: /json/path: problem". Bounded:
// past the first hundred only a count is kept.
class JsonProblems {
 public:
  explicit JsonProblems(std::string file) : file_(std::move(file)) {}
  void error(const std::string& jsonPath, const std::string& what);
  const std::string& file() const { return file_; }
  const std::vector<std::string>& errors() const { return errors_; }
  bool ok() const { return errors_.empty(); }
  size_t count() const { return errors_.size() + dropped_; }  // those left out too
  // Every problem as one text, a line each.
  std::string joined() const;

 private:
  std::string file_;
  std::vector<std::string> errors_;
  size_t dropped_ = 0;
};

// Value checks: true, with `out` set, when `j` is of the kind and in range.
bool wholeIn(const json& j, long long lo, long long hi, long long& out);  // 2.0 counts as whole
bool numberIn(const json& j, double lo, double hi, double& out);
// A float field: any finite number a float holds.
bool asFloat(const json& j, float& out);
// "expected a (whole) number from lo to hi"
std::string rangeProblem(double lo, double hi, bool whole);

// Members of an object, each checked as it enters: absent leaves `v` as it
// is, a wrong kind or range is a problem at `path`/`key` and leaves `v` too.
void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, double& v, double lo,
                double hi);
void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, int& v, int lo, int hi);
void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, std::string& v,
                size_t maxChars = 4096);
void readMember(JsonProblems& pr, const json& obj, const std::string& path, const char* key, bool& v);

}  // namespace bank
