#pragma once
// bank-game --check-data: every data file of an asset folder loaded as the
// game loads it, with every rule applied, and every problem printed.
#include <string>
#include <vector>

namespace bank {

struct DataCheckResult {
  int files = 0;
  std::vector<std::string> problems;  // "file: /json/path: rule"
  size_t count = 0;                   // all of them, those left out of a file's list too
};

// The scenes, prefabs, project table, sound manifest, shipped remote
// settings, ad network profile, publisher table and simulated players of
// `assetsDir`.
DataCheckResult checkData(const std::string& assetsDir);

// Prints each problem on a line, then "check-data: files=N problems=P";
// 1 when there is a problem.
int runCheckData(const std::string& assetsDir);

}  // namespace bank
