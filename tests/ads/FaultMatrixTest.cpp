// A whole day of fourteen customers played by the autoplay player on ad
// networks that fail in every way they can, and with the network and the
// settings server going away in the middle of the day. Every profile serves
// everyone, runs each interstitial continuation once, clicks no ad and
// leaves nothing of the ads on the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "ads/AdsManager.h"
#include "ads/LocalServer.h"
#include "app/Autoplay.h"
#include "app/PlaySteps.h"
#include "app/Run.h"
#include "platform/Log.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

enum class MidDay { Nothing, NetworkLost, SettingsServerFails };

// One row of the matrix: how the ad formats misbehave, and what goes wrong part of the way through
// the day. A null formats leaves the shipped network settings as they are, and a row that omits
// midDay gets an undisturbed day.
struct Profile {
  const char* name;
  // Sets every format of the shipped network settings.
  std::function<void(nlohmann::json& format)> formats;
  MidDay midDay = MidDay::Nothing;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Profile. Without it a failing case would be shown as raw bytes.
void PrintTo(const Profile& p, std::ostream* os) { *os << p.name; }

// Each formats function is applied to every format in turn. fill0 and loadsFail both bring
// fillRate to 0; they differ in that loadsFail also sets errorCode to 500, while fill0 keeps the
// shipped code.
const Profile kProfiles[] = {
    {"shipped", nullptr},
    {"fill0", [](nlohmann::json& f) { f["fillRate"] = 0; }},
    {"loadsFail", [](nlohmann::json& f) { f["fillRate"] = 0, f["errorCode"] = 500; }},
    {"displaysFail", [](nlohmann::json& f) { f["displayFailureRate"] = 1; }},
    {"slowerThanEveryTimeout", [](nlohmann::json& f) { f["latencySeconds"] = 12; }},
    {"revenue0", [](nlohmann::json& f) { f["revenue"] = 0; }},
    {"networkLostAndBack", nullptr, MidDay::NetworkLost},
    {"settingsServer503", nullptr, MidDay::SettingsServerFails},
};

class FaultMatrixTest : public ::testing::TestWithParam<Profile> {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    clearLogTail();
    // mkdtemp overwrites the six X characters in place, so it needs a writable string, and dir_
    // may be taken from it only after the call.
    std::string tmpl = (fs::temp_directory_path() / "bank-matrix-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(tmpl.data()));
    dir_ = tmpl;
  }
  void TearDown() override {
    // The driver works in dir_, so it is destroyed before the folder is removed.
    game_.reset();
    fs::remove_all(dir_);
  }
  // The shipped network, changed by the profile, as the data folder's copy.
  void writeNetwork(const Profile& p) {
    std::ifstream in(std::string(BANK_ASSETS_DIR) + "/data/adnetwork.json");
    nlohmann::json j = nlohmann::json::parse(in);
    // Calling an empty std::function throws, so the rows with nullptr must skip the loop.
    if (p.formats)
      for (auto& [name, f] : j["formats"].items()) p.formats(f);
    // A short poll interval makes the game ask for its settings many times in one day; the check
    // for at least three hits depends on it.
    if (p.midDay == MidDay::SettingsServerFails) j["remoteConfig"]["pollSeconds"] = 30;
    std::ofstream(dir_ + "/adnetwork.json") << j.dump();
  }
  // Plays one part of the day on the running game. The result covers this call alone, while
  // served_ adds the parts up, so 5 + 4 + 5 and 7 + 7 both have to reach 14.
  AutoplayResult play(int customers) {
    AutoplayResult r = autoplay(*game_, customers);
    EXPECT_EQ(r.stopped, "") << GetParam().name;
    EXPECT_EQ(r.served, customers) << GetParam().name;
    served_ += r.served;
    return r;
  }
  std::string dir_;
  std::unique_ptr<Driver> game_;
  int served_ = 0;
};

TEST_P(FaultMatrixTest, AWholeDayIsServedAndNothingOfTheAdsIsLeftBehind) {
  const Profile& p = GetParam();
  writeNetwork(p);
  LocalServer server;
  std::ifstream settings(std::string(BANK_ASSETS_DIR) + "/data/remote_settings.json");
  server.set("/settings.json", {200, std::string(std::istreambuf_iterator<char>(settings), {})});
  DriverOptions o;
  o.dataDir = dir_;
  o.seed = 11;
  o.remoteConfig = p.midDay == MidDay::SettingsServerFails ? server.url("/settings.json") : shippedRemoteConfig();
  game_ = std::make_unique<Driver>(o);

  switch (p.midDay) {
    case MidDay::Nothing: play(14); break;
    case MidDay::NetworkLost: {
      play(5);
      game_->engine().device().reachability = Reachability::None;
      AutoplayResult offline = play(4);
      EXPECT_EQ(offline.interstitials + offline.rewarded + offline.appOpens, 0) << "no ads without a network";
      game_->engine().device().reachability = Reachability::LocalNetwork;
      AutoplayResult back = play(5);
      EXPECT_GT(back.rewarded, 0) << "the rewards come back with the network";
      break;
    }
    case MidDay::SettingsServerFails: {
      play(7);
      server.set("/settings.json", {503, ""});
      AutoplayResult after = play(7);
      EXPECT_GE(server.hits("/settings.json"), 3) << "polled while it fails";
      EXPECT_GT(after.rewarded, 0) << "a failing settings server is no lost network";
      EXPECT_TRUE(AdsManager::instance->CheckNetworkAvailablity());
      break;
    }
  }
  EXPECT_EQ(served_, 14);

  // The player sees off whatever is still up, then nothing may stay.
  PlaySteps look(*game_);
  look.playThroughAds();
  EXPECT_TRUE(look.waitOutAds()) << look.error();
  game_->advance(10);
  EXPECT_TRUE(look.waitOutAds()) << look.error();
  auto& net = phoneSdk(game_->engine()).simulatedNetwork();
  EXPECT_FALSE(net.fullScreenShowing());
  EXPECT_FALSE(game_->visible("LoadingAdPanel"));
  EXPECT_FALSE(game_->visible("NoAdAvailablePanel"));
  EXPECT_FALSE(game_->visible("PopUp_AutoFill"));
  EXPECT_FALSE(game_->visible("PopUp_Skip"));
  ASSERT_TRUE(AdsManager::instance);
  AdsManager* ads = AdsManager::instance.get();
  EXPECT_FALSE(ads->interstitialRequestRunning());
  EXPECT_GT(ads->continuationsAsked(), 14);
  EXPECT_EQ(ads->continuationsRun(), ads->continuationsAsked()) << "each continuation ran once";
  for (auto& l : logTail()) EXPECT_EQ(l.find("second time"), std::string::npos) << l;
  for (auto& e : game_->eventNames())
    EXPECT_EQ(e.find("clicked"), std::string::npos) << "the player never presses an ad: " << e;
}

// The profile name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Profiles, FaultMatrixTest, ::testing::ValuesIn(kProfiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace bank::test
