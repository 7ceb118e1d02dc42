/*
 * Turns the publisher JSON into a lookup table from code to pages. The loader fetches the document
 * and hands it to the reader, which checks it row by row and collects problems instead of
 * stopping, so one bad row does not cost the others.
 */
#include "ads/Publishers.h"

#include "platform/Log.h"

namespace bank {

namespace {
bool webAddress(const std::string& a) { return a.rfind("https://", 0) == 0 || a.rfind("http://", 0) == 0; }
}  // namespace

PublisherTable readPublishers(const json& doc, JsonProblems& pr) {
  PublisherTable table;
  if (!doc.is_object() || !doc.contains("publishers") || !doc["publishers"].is_array()) {
    pr.error("", "expected {\"publishers\": [{\"code\": ..., \"moreGames\": ..., \"privacy\": ...}]}");
    return table;
  }
  const json& rows = doc["publishers"];
  for (size_t k = 0; k < rows.size(); ++k) {
    const json& r = rows[k];
    // The row's place in the document, used in messages: a bad privacy page in the second row is
    // told as "/publishers/1/privacy".
    std::string p = "/publishers/" + std::to_string(k);
    if (!r.is_object() || !r.contains("code")) {
      pr.error(p, "expected {\"code\": ..., \"moreGames\": ..., \"privacy\": ...}");
      continue;
    }
    std::string code;
    PublisherPages row;
    readMember(pr, r, p, "code", code, 200);
    readMember(pr, r, p, "moreGames", row.moreGames, 2048);
    readMember(pr, r, p, "privacy", row.privacy, 2048);
    if (!row.moreGames.empty() && !webAddress(row.moreGames)) {
      pr.error(p + "/moreGames", "expected an http:// or https:// address");
      row.moreGames.clear();
    }
    if (!row.privacy.empty() && !webAddress(row.privacy)) {
      pr.error(p + "/privacy", "expected an http:// or https:// address");
      row.privacy.clear();
    }
    // A row whose page was refused is still kept, with that page empty. When a code occurs twice,
    // the later row replaces the whole earlier one.
    if (!code.empty()) table[code] = row;
  }
  return table;
}

PublisherTable loadPublishers(Assets& assets) {
  std::string error;
  const json* doc = assets.data("data/publishers.json", limits::kPublishers, &error);
  if (!doc) {
    logError("cannot read the publisher table: " + error);
    return {};
  }
  JsonProblems pr(assets.path("data/publishers.json"));
  PublisherTable table = readPublishers(*doc, pr);
  if (!pr.ok()) logError("the publisher table has errors:\n" + pr.joined());
  return table;
}

}  // namespace bank
