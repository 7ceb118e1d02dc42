#pragma once
// The publisher table (data/publishers.json): each publisher code with its
// more-games and privacy pages. Only web addresses are kept: a remote code
// picks a row, it never supplies an address.
#include <map>
#include <string>

#include "engine/Assets.h"
#include "platform/JsonDoc.h"

namespace bank {

struct PublisherPages {
  std::string moreGames, privacy;
};
using PublisherTable = std::map<std::string, PublisherPages>;

// The rows of a table document; what does not fit is left out and told in `pr`.
PublisherTable readPublishers(const json& doc, JsonProblems& pr);
// The table of the asset folder (data/publishers.json); problems go to the log.
PublisherTable loadPublishers(Assets& assets);

}  // namespace bank
