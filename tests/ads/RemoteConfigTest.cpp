// Remote settings from a real HTTP server on 127.0.0.1: the first run on a
// new device, sets that are accepted and sets that are not, real-time
// updates, the platform's key names, and a fetch that never holds a frame.
#include <gtest/gtest.h>

#include <fstream>

#include "ads/AdsSupport.h"
#include "ads/LocalServer.h"

namespace bank::test {
namespace {

nlohmann::ordered_json shippedSettings() {
  std::ifstream in(std::string(BANK_ASSETS_DIR) + "/data/remote_settings.json");
  return nlohmann::ordered_json::parse(in);
}

class RemoteConfigTest : public AdsTest {
 protected:
  Driver& startAt(const std::string& address, DriverOptions o = {}) {
    o.remoteConfig = address;
    startAds(std::move(o));
    reliableNetwork();
    return *game;
  }
  void serve(const nlohmann::ordered_json& doc) { server.set("/settings.json", {200, doc.dump()}); }
  std::vector<std::string> warnings() const {
    std::vector<std::string> out;
    for (auto& l : logTail())
      if (l.rfind("warning: remote settings", 0) == 0) out.push_back(l);
    return out;
  }
  LocalServer server;
};

TEST_F(RemoteConfigTest, TheFirstRunOnANewDeviceStartsTheAdsFromTheFetchOnce) {
  serve(shippedSettings());
  startAt(server.url("/settings.json"));
  game->step(2);  // analytics ready, then the defaults are in place and read
  EXPECT_FALSE(ads().haveFetchedValues) << "the defaults alone are no valid set";
  bool readDefaults = false;
  for (auto& l : logTail()) readDefaults |= l.rfind("remote settings not accepted: ", 0) == 0;
  EXPECT_TRUE(readDefaults);
  game->advance(5);
  EXPECT_EQ(server.hits("/settings.json"), 1);
  EXPECT_TRUE(ads().haveFetchedValues);
  EXPECT_EQ(callsOf("initialize"), 1);
  EXPECT_TRUE(ads().isInterstitialLoaded);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(RemoteConfigTest, ASetWithoutTheMediumRectangleIdIsAcceptedAndNoMediumRectangleIsAskedFor) {
  auto doc = shippedSettings();
  doc.erase("applovin_mrec_id");
  serve(doc);
  startAt(server.url("/settings.json"));
  game->advance(5);
  ASSERT_TRUE(ads().haveFetchedValues);
  EXPECT_TRUE(ads().isMrecInitialize);
  ads().ShowMREC();
  game->advance(3);
  EXPECT_EQ(callsOf("create MREC") + callsOf("load MREC") + callsOf("show MREC"), 0);
  EXPECT_TRUE(ads().isBannerLoaded) << "the other formats go on";
}

TEST_F(RemoteConfigTest, BadSetsAreNotAcceptedAndTheGamePlaysOnWithoutAds) {
  auto with = [](const char* key, nlohmann::ordered_json v) {
    auto d = shippedSettings();
    d[key] = std::move(v);
    return d.dump();
  };
  auto without = [](const char* key) {
    auto d = shippedSettings();
    d.erase(key);
    return d.dump();
  };
  server.set("/loop", {302, "", "/loop"});
  struct Case {
    const char* what;
    std::string address;
    LocalServer::Route route;
    const char* logged;  // part of the one warning
    bool unreachable;     // the network then counts as gone
  } cases[] = {
      {"malformed JSON", "/x", {200, "{\"show_banner_ad\": \"true\","}, "is not JSON", false},
      {"not an object", "/x", {200, "[\"true\"]"}, "is not one JSON object", false},
      {"a wrong type", "/x", {200, with("show_mrec_ad", {{"on", true}})}, "is not a text, number or boolean", false},
      {"a missing key", "/x", {200, without("store_name")}, "\"store_name\" is missing", false},
      {"a -1 number", "/x", {200, with("rewardedRetryDelay", -1)}, "\"rewardedRetryDelay\" is -1", false},
      {"a huge text", "/x", {200, with("adLocations", std::string(20000, '1'))}, "is too long", false},
      {"a huge document", "/x", {200, with("padding", std::string(1 << 20, ' '))}, "too large", false},
      {"a deep document", "/x", {200, std::string(30000, '[') + std::string(30000, ']')}, "nested deeper than", false},
      {"a server error", "/x", {500, "{}"}, "answered 500", true},
      {"a redirect loop", "/loop", {}, "redirect", true},
      {"a dead server", "dead", {}, "not taken", true},
      {"a slow server", "/x", {200, "{}", "", 3}, "not taken", true},
      {"another scheme", "ftp://127.0.0.1/settings.json", {}, "only http, https and file", false},
      {"a missing file", "file:///nonexistent/settings.json", {}, "no such file", false},
  };
  for (auto& c : cases) {
    clearLogTail();
    if (c.address == "/x") server.set("/x", c.route);
    std::string address = c.address == "dead"  ? LocalServer::deadUrl("/x")
                          : c.address[0] == '/' ? server.url(c.address)
                                                : c.address;
    startAt(address);
    game->engine().sdk().remoteConfig().settings.limits.totalSeconds = 1;
    game->advance(3);
    EXPECT_FALSE(ads().haveFetchedValues) << c.what;
    EXPECT_FALSE(ads().isAdsInitialized) << c.what;
    auto w = warnings();
    ASSERT_EQ(w.size(), 1u) << c.what << ": one clear line";
    EXPECT_NE(w[0].find(c.logged), std::string::npos) << c.what << ": " << w[0];
    EXPECT_TRUE(ads().IsFirebaseInitialize) << c.what << ": analytics goes on";
    EXPECT_EQ(ads().CheckNetworkAvailablity(), !c.unreachable) << c.what;
    double t0 = game->now();
    ads().LoadAndShowInterstitial(false, 7, 4, cont(), 0.1f);
    game->advance(0.2);
    ASSERT_EQ(caller->calls.size(), 1u) << c.what;
    EXPECT_NEAR(caller->calls[0] - t0, 0.1, 1e-6) << c.what << ": the no-ad path";
  }
}

TEST_F(RemoteConfigTest, CredentialsInTheAddressAreNeverLogged) {
  startAt("http://player:s3cret@127.0.0.1:1/settings.json?token=t0ken");
  game->advance(3);
  ASSERT_FALSE(warnings().empty());
  for (auto& l : logTail()) {
    EXPECT_EQ(l.find("s3cret"), std::string::npos) << l;
    EXPECT_EQ(l.find("t0ken"), std::string::npos) << l;
  }
}

TEST_F(RemoteConfigTest, ARealTimeUpdateIsActivatedButAppliedOnlyInTheNextRun) {
  serve(shippedSettings());
  startAt(server.url("/settings.json"));
  game->engine().sdk().remoteConfig().settings.pollSeconds = 10;
  game->advance(5);
  ASSERT_EQ(ads().store_name, "tellerday");
  auto changed = shippedSettings();
  changed["store_name"] = "brightcoin";
  serve(changed);
  game->advance(10);
  EXPECT_EQ(server.hits("/settings.json"), 2) << "read again after 10 s";
  EXPECT_EQ(game->engine().sdk().remoteConfig().active().at("store_name"), "brightcoin");
  EXPECT_NE(fileText("remote_config.json").find("brightcoin"), std::string::npos) << "kept for the next run";
  EXPECT_EQ(ads().store_name, "tellerday") << "this run keeps the set it accepted first";

  server.set("/settings.json", {503, ""});  // the next run starts from what it kept
  relaunchWithAds(0);
  game->step(3);
  EXPECT_TRUE(ads().haveFetchedValues);
  EXPECT_EQ(ads().store_name, "brightcoin");
}

TEST_F(RemoteConfigTest, EachPlatformReadsItsOwnKeys) {
  auto iphoneOnly = shippedSettings();
  for (auto it = iphoneOnly.begin(); it != iphoneOnly.end();) {
    if (it.key().rfind("ios_", 0) != 0) it = iphoneOnly.erase(it);
    else ++it;
  }
  iphoneOnly["ios_store_name"] = "mintlane";
  serve(iphoneOnly);
  struct Case {
    Platform platform;
    bool accepted;
  } cases[] = {{Platform::IPhone, true}, {Platform::Android, false}, {Platform::Desktop, false}};
  for (auto& c : cases) {
    DriverOptions o;
    o.platform = c.platform;
    startAt(server.url("/settings.json"), o);
    game->advance(5);
    EXPECT_EQ(ads().haveFetchedValues, c.accepted) << platformName(c.platform);
    EXPECT_EQ(ads().store_name, c.accepted ? "mintlane" : "") << platformName(c.platform);
  }
}

TEST_F(RemoteConfigTest, AFetchNeverHoldsAFrame) {
  server.set("/slow", {200, shippedSettings().dump(), "", 1.5});
  DriverOptions o;
  o.waitForBackground = false;  // as in the game: the fetch runs alongside the frames
  startAt(server.url("/slow"), o);
  auto& rc = game->engine().sdk().remoteConfig();
  game->step(30);
  EXPECT_NEAR(game->now(), 0.5, 1e-6);
  EXPECT_EQ(rc.lastFetchStatus(), sdk::LastFetch::Pending) << "half a second of frames while the server waits";
  EXPECT_FALSE(ads().haveFetchedValues);
  ASSERT_TRUE(game->engine().sdk().mainThread().waitIdle(10));
  game->step(3);
  EXPECT_TRUE(ads().haveFetchedValues);
}

}  // namespace
}  // namespace bank::test
