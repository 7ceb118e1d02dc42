// Remote settings from a real HTTP server on 127.0.0.1: the first run on a
// new device, sets that are accepted and sets that are not, real-time
// updates, the platform's key names, and a fetch that never holds a frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsSupport.h"
#include "ads/LocalServer.h"
#include "platform/DurableFile.h"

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
    reliableAds();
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
  EXPECT_FALSE(ads().settingsAccepted()) << "the defaults alone are no valid set";
  bool readDefaults = false;
  for (auto& l : logTail()) readDefaults |= l.rfind("remote settings not accepted: ", 0) == 0;
  EXPECT_TRUE(readDefaults);
  game->advance(5);
  EXPECT_EQ(server.hits("/settings.json"), 1);
  EXPECT_TRUE(ads().settingsAccepted());
  EXPECT_EQ(callsOf("initialize"), 1);
  EXPECT_TRUE(ads().state(sdk::AdFormat::Interstitial).loaded());
  EXPECT_TRUE(warnings().empty());
}

TEST_F(RemoteConfigTest, ASetWithoutTheMediumRectangleIdIsAcceptedAndNoMediumRectangleIsAskedFor) {
  auto doc = shippedSettings();
  doc.erase("applovin_mrec_id");
  serve(doc);
  startAt(server.url("/settings.json"));
  game->advance(5);
  ASSERT_TRUE(ads().settingsAccepted());
  EXPECT_TRUE(ads().state(sdk::AdFormat::MRec).started());
  ads().ShowMREC();
  game->advance(3);
  EXPECT_EQ(callsOf("create MREC") + callsOf("load MREC") + callsOf("show MREC"), 0);
  EXPECT_TRUE(ads().state(sdk::AdFormat::Banner).loaded()) << "the other formats go on";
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
  } cases[] = {
      {"malformed JSON", "/x", {200, "{\"show_banner_ad\": \"true\","}, "is not JSON"},
      {"not an object", "/x", {200, "[\"true\"]"}, "is not one JSON object"},
      {"a wrong type", "/x", {200, with("show_mrec_ad", {{"on", true}})}, "is not a text, number or boolean"},
      {"a missing key", "/x", {200, without("store_name")}, "\"store_name\" is missing"},
      {"a -1 number", "/x", {200, with("rewardedRetryDelay", -1)}, "\"rewardedRetryDelay\" is -1"},
      {"a huge text", "/x", {200, with("adLocations", std::string(20000, '1'))}, "is too long"},
      {"a huge document", "/x", {200, with("padding", std::string(1 << 20, ' '))}, "too large"},
      {"a deep document", "/x", {200, std::string(30000, '[') + std::string(30000, ']')}, "nested deeper than"},
      {"a server error", "/x", {500, "{}"}, "answered 500"},
      {"a redirect loop", "/loop", {}, "redirect"},
      {"a dead server", "dead", {}, "not taken"},
      {"a slow server", "/x", {200, "{}", "", 3}, "not taken"},
      {"another scheme", "ftp://127.0.0.1/settings.json", {}, "only http, https and file"},
      {"a missing file", "file:///nonexistent/settings.json", {}, "no such file"},
  };
  for (auto& c : cases) {
    clearLogTail();
    if (c.address == "/x") server.set("/x", c.route);
    std::string address = c.address == "dead"  ? LocalServer::deadUrl("/x")
                          : c.address[0] == '/' ? server.url(c.address)
                                                : c.address;
    startAt(address);
    phoneSdk(game->engine()).remoteConfig().settings.limits.totalSeconds = 1;
    game->advance(3);
    EXPECT_FALSE(ads().settingsAccepted()) << c.what;
    EXPECT_FALSE(ads().sdkStarted()) << c.what;
    auto w = warnings();
    ASSERT_EQ(w.size(), 1u) << c.what << ": one clear line";
    EXPECT_NE(w[0].find(c.logged), std::string::npos) << c.what << ": " << w[0];
    EXPECT_TRUE(ads().IsFirebaseInitialize) << c.what << ": analytics goes on";
    EXPECT_TRUE(ads().CheckNetworkAvailablity()) << c.what << ": a settings server is not the network";
    double t0 = game->now();
    ads().LoadAndShowInterstitial(false, 7, 4, cont(), 0.1f);
    game->advance(0.2);
    ASSERT_EQ(caller->calls.size(), 1u) << c.what;
    EXPECT_NEAR(caller->calls[0] - t0, 0.1, 1e-6) << c.what << ": the no-ad path";
  }
}

// A number that is not finite reads as the key's default (-1), and no retry
// delay is shorter than a second: a banner that never fills is not asked
// for every frame.
TEST_F(RemoteConfigTest, NumbersFromOutsideAreFiniteAndRetriesNeverComeEveryFrame) {
  struct Case {
    const char* delay;
    const char* attempts;
    float delayRead, attemptsRead;
    int minLoads, maxLoads;  // banner loads in a minute, each failing after 1 s
  } cases[] = {
      {"0", "inf", 0, -1, 1, 1},          // no retries at all
      {"0", "1e309", 0, -1, 1, 1},        // an overflow is no number either
      {"nan", "1000", -1, 1000, 25, 31},  // retried once a second after each failure
      {"-inf", "1000", -1, 1000, 25, 31},
      {"0", "1000", 0, 1000, 25, 31},
      {"-5", "1000", -5, 1000, 25, 31},
  };
  for (auto& c : cases) {
    auto doc = shippedSettings();
    doc["banner_ad_retry_delay"] = c.delay;
    doc["banner_retry_delay_attempt_times"] = c.attempts;
    serve(doc);
    clearLogTail();
    startAt(server.url("/settings.json"));
    format(sdk::AdFormat::Banner).fillRate = 0;
    untilAccepted();
    EXPECT_EQ(ads().banner_ad_retry_delay, c.delayRead) << c.delay;
    EXPECT_EQ(ads().banner_retry_delay_attempt_times, c.attemptsRead) << c.attempts;
    bool told = false;
    for (auto& l : logTail()) told |= l.find("not a number") != std::string::npos;
    EXPECT_EQ(told, c.delayRead == -1 || c.attemptsRead == -1) << c.delay << " " << c.attempts;
    game->advance(60);
    EXPECT_GE(callsOf("load BANNER"), c.minLoads) << c.delay << " " << c.attempts;
    EXPECT_LE(callsOf("load BANNER"), c.maxLoads) << c.delay << " " << c.attempts;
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
  phoneSdk(game->engine()).remoteConfig().settings.pollSeconds = 10;
  game->advance(5);
  ASSERT_EQ(ads().store_name, "tellerday");
  auto changed = shippedSettings();
  changed["store_name"] = "brightcoin";
  serve(changed);
  game->advance(10);
  EXPECT_EQ(server.hits("/settings.json"), 2) << "read again after 10 s";
  EXPECT_EQ(phoneSdk(game->engine()).remoteConfig().active().at("store_name"), "brightcoin");
  EXPECT_NE(fileText("remote_config.json").find("brightcoin"), std::string::npos) << "kept for the next run";
  EXPECT_EQ(ads().store_name, "tellerday") << "this run keeps the set it accepted first";

  server.set("/settings.json", {503, ""});  // the next run starts from what it kept
  relaunchWithAds(0);
  game->step(3);
  EXPECT_TRUE(ads().settingsAccepted());
  EXPECT_EQ(ads().store_name, "brightcoin");
}

TEST_F(RemoteConfigTest, AKeptCopyTheDiskRefusesToReplaceLeavesTheLastGoodOne) {
  serve(shippedSettings());
  startAt(server.url("/settings.json"));
  phoneSdk(game->engine()).remoteConfig().settings.pollSeconds = 10;
  game->advance(5);
  const std::string kept = fileText("remote_config.json");
  ASSERT_NE(kept.find("tellerday"), std::string::npos);
  // A full disk.
  std::filesystem::create_symlink("/dev/full", temporaryFileOf(game->dataDir() + "/remote_config.json"));
  auto changed = shippedSettings();
  changed["store_name"] = "brightcoin";
  serve(changed);
  clearLogTail();
  game->advance(10);
  ASSERT_EQ(phoneSdk(game->engine()).remoteConfig().active().at("store_name"), "brightcoin");
  EXPECT_EQ(fileText("remote_config.json"), kept) << "never an empty or half-written copy";
  int said = 0;
  for (auto& l : logTail()) said += l.find("cannot keep the remote settings") != std::string::npos;
  EXPECT_EQ(said, 1);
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
    EXPECT_EQ(ads().settingsAccepted(), c.accepted) << platformName(c.platform);
    EXPECT_EQ(ads().store_name, c.accepted ? "mintlane" : "") << platformName(c.platform);
  }
}

TEST_F(RemoteConfigTest, AFetchNeverHoldsAFrame) {
  server.set("/slow", {200, shippedSettings().dump(), "", 1.5});
  DriverOptions o;
  o.waitForBackground = false;  // as in the game: the fetch runs alongside the frames
  startAt(server.url("/slow"), o);
  auto& rc = phoneSdk(game->engine()).remoteConfig();
  game->step(30);
  EXPECT_NEAR(game->now(), 0.5, 1e-6);
  EXPECT_EQ(rc.lastFetchStatus(), sdk::LastFetch::Pending) << "half a second of frames while the server waits";
  EXPECT_FALSE(ads().settingsAccepted());
  ASSERT_TRUE(phoneSdk(game->engine()).mainThread().waitIdle(10));
  game->step(3);
  EXPECT_TRUE(ads().settingsAccepted());
}

}  // namespace
}  // namespace bank::test
