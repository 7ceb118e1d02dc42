// The publisher table: rows of the wrong shape are told and left out, and
// only web addresses are ever kept (a remote code picks a row, it never
// supplies an address).
#include <gtest/gtest.h>

#include "ads/Publishers.h"

namespace bank::test {
namespace {

TEST(PublishersTest, RowsOfTheWrongShapeAreToldAndOnlyWebAddressesAreKept) {
  JsonProblems pr("data/publishers.json");
  PublisherTable t = readPublishers(json::parse(R"J({"publishers": [
      5,
      {"code": 7, "privacy": "https://seven.example.com"},
      {"code": "fox", "privacy": "javascript:alert(1)", "moreGames": "https://fox.example.com/games"},
      {"code": "owl", "privacy": "https://owl.example.com/privacy", "moreGames": ["https://x"]}
    ]})J"), pr);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t.at("fox").privacy, "");
  EXPECT_EQ(t.at("fox").moreGames, "https://fox.example.com/games");
  EXPECT_EQ(t.at("owl").privacy, "https://owl.example.com/privacy");
  EXPECT_EQ(t.at("owl").moreGames, "");
  std::string all = pr.joined();
  for (const char* path : {"/publishers/0: ", "/publishers/1/code: ", "/publishers/2/privacy: ",
                           "/publishers/3/moreGames: "})
    EXPECT_NE(all.find(std::string("data/publishers.json: ") + path), std::string::npos) << path << "\n" << all;
  JsonProblems none("data/publishers.json");
  EXPECT_TRUE(readPublishers(json::parse(R"({"publishers": 3})"), none).empty());
  EXPECT_FALSE(none.ok());
}

}  // namespace
}  // namespace bank::test
