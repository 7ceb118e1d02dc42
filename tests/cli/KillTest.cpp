// The real binary playing days on its own, killed (SIGKILL) at random
// moments: after every kill the progress file parses and holds every
// customer served before it, the logs hold whole records only, and the next
// run plays on from there. SIGTERM and SIGINT end a run cleanly with all of
// it saved. BANK_KILLS sets the number of kills (tools/kill_test.sh N),
// BANK_KILL_SEED the random moments.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <regex>
#include <thread>

#include "session/Replay.h"

extern char** environ;

namespace bank::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game in the background, its output in `out` (its errors in `err`).
pid_t launch(const std::vector<std::string>& args, const std::string& out, const std::string& err = "/dev/null") {
  std::vector<std::string> all{BANK_GAME_BIN};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, BANK_GAME_BIN, &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  return rc == 0 ? pid : -1;
}

// Its exit status, or -1 when it has not ended within `limit`.
int ended(pid_t pid, std::chrono::milliseconds limit = 20s) {
  auto until = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(2ms);
  }
  return status;
}

std::vector<std::string> lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The customers an autoplay run reported served, with their tasks.
std::vector<int> servedTasks(const std::string& out) {
  static const std::regex line("autoplay: customer [0-9]+ task ([0-7])");
  std::vector<int> tasks;
  std::smatch m;
  for (auto& l : lines(out))
    if (std::regex_match(l, m, line)) tasks.push_back(std::stoi(m[1]));
  return tasks;
}

class KillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "bank-kill-XXXXXX").string();
    root_ = mkdtemp(tmpl.data()) ? tmpl : "";
    ASSERT_FALSE(root_.empty());
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string folder(int n) const { return root_ + "/day" + std::to_string(n); }
  std::string out() const { return root_ + "/out.txt"; }

  // The cycle position in the progress file; fails the test when the file
  // does not parse or was set aside.
  int storedPosition(const std::string& dir) {
    if (!fs::exists(dir)) return 0;  // killed before it made its folder
    for (auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    if (!fs::exists(dir + "/progress.json")) return 0;
    std::ifstream in(dir + "/progress.json");
    auto doc = nlohmann::json::parse(in, nullptr, false);
    bool parses = doc.is_object() && doc.contains("values") && doc["values"].is_object();
    EXPECT_TRUE(parses) << "progress.json parses";
    return parses ? doc["values"].value("/CurrentScene/int"_json_pointer, 0) : -1;
  }
  // Continue presses in the analytics log; every record in it is whole.
  int continues(const std::string& dir) {
    int n = 0;
    for (auto& l : lines(dir + "/analytics.jsonl")) {
      auto e = nlohmann::json::parse(l, nullptr, false);
      EXPECT_FALSE(e.is_discarded()) << "a torn record: " << l;
      if (!e.is_discarded()) n += e.value("name", "") == "LevelCompletedScene";
    }
    return n;
  }
  std::vector<std::string> autoplay(const std::string& dir, uint64_t seed, int customers = 100000) {
    return {"--headless", "--autoplay", std::to_string(customers), "--seed", std::to_string(seed), "--data-dir", dir};
  }
  std::string root_;
};

TEST_F(KillTest, AKillAtAnyMomentKeepsEveryCustomerServedAndTheNextRunPlaysOn) {
  const char* n = std::getenv("BANK_KILLS");
  const int kills = n ? std::atoi(n) : 30;
  const char* s = std::getenv("BANK_KILL_SEED");
  const uint64_t seed = s ? std::strtoull(s, nullptr, 10) : std::random_device{}();
  SCOPED_TRACE("BANK_KILL_SEED=" + std::to_string(seed));
  std::mt19937_64 rng(seed);
  // How long a day of fourteen customers takes here, from the launch.
  auto t0 = std::chrono::steady_clock::now();
  pid_t first = launch(autoplay(root_ + "/whole-day", 1, 14), out());
  ASSERT_GT(first, 0);
  ASSERT_EQ(ended(first, 300s), 0);
  auto dayMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  std::uniform_int_distribution<long> moment(0, dayMs);
  int served = 0, day = 0, position = 0, pressed = 0;
  for (int k = 0; k < kills && !HasFailure(); ++k) {
    if (k % 10 == 0) {  // now and then a fresh install
      ++day;
      position = pressed = 0;
    }
    const std::string dir = folder(day);
    pid_t pid = launch(autoplay(dir, rng()), out());
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(moment(rng)));
    kill(pid, SIGKILL);
    ASSERT_NE(ended(pid), -1);
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    std::vector<int> tasks = servedTasks(out());
    if (!tasks.empty()) EXPECT_EQ(tasks.front(), position) << "the run played on from the stored customer";
    int stored = storedPosition(dir);
    int now = continues(dir);
    int reported = int(tasks.size()), pressedHere = now - pressed;
    // Every customer reported served is stored; the one whose Continue
    // came in the very step of the kill may be too.
    EXPECT_LE(reported, pressedHere);
    EXPECT_LE(pressedHere, reported + 1);
    bool matches = false;
    for (int m = reported; m <= pressedHere; ++m) matches |= (position + m) % 8 == stored;
    EXPECT_TRUE(matches) << "stored " << stored << " after " << position << " with " << reported << " served and "
                         << pressedHere << " continues";
    position = stored;
    pressed = now;
    served += reported;
  }
  std::printf("kill test: kills=%d customers_served=%d seed=%llu\n", kills, served, (unsigned long long)seed);
  EXPECT_GE(served, kills) << "the kills came across played days, not only at start-up";
}

// A recorded day killed at random moments: each recording replays up to the
// last step it holds whole, every digest matching.
TEST_F(KillTest, ARecordingCutOffByAKillReplaysUpToItsLastWholeStep) {
  const char* s = std::getenv("BANK_KILL_SEED");
  const uint64_t seed = s ? std::strtoull(s, nullptr, 10) : std::random_device{}();
  SCOPED_TRACE("BANK_KILL_SEED=" + std::to_string(seed));
  std::mt19937_64 rng(seed);
  std::uniform_int_distribution<uintmax_t> size(2000, 60000);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k + 1));
    const std::string dir = folder(k), file = root_ + "/killed.rec";
    auto args = autoplay(dir, rng(), 14);
    args.insert(args.end(), {"--record", file});
    pid_t pid = launch(args, out());
    ASSERT_GT(pid, 0);
    // Killed once the recording has grown to a random size.
    uintmax_t at = size(rng);
    auto until = std::chrono::steady_clock::now() + 20s;
    std::error_code ec;
    while ((!fs::exists(file) || fs::file_size(file, ec) < at) && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(200us);
    kill(pid, SIGKILL);
    ASSERT_NE(ended(pid), -1);
    ReplayOptions o;
    o.file = file;
    ReplayResult r = replaySession(o);
    EXPECT_EQ(r.outcome, ReplayResult::Outcome::Matched) << r.line();
    EXPECT_GT(r.steps, 0u);
    EXPECT_NE(r.note.find("the recording stops after step " + std::to_string(r.steps)), std::string::npos) << r.note;
  }
}

TEST_F(KillTest, SigtermAndSigintSaveEverythingAndEndWithCodeZero) {
  struct Case {
    int sig;
    const char* name;
    bool autoplay;
  } cases[] = {{SIGTERM, "SIGTERM", true}, {SIGINT, "SIGINT", true}, {SIGTERM, "SIGTERM", false}};
  int day = 0;
  for (auto& c : cases) {
    const std::string dir = folder(++day);
    std::vector<std::string> args = c.autoplay ? autoplay(dir, 7)
                                               : std::vector<std::string>{"--headless", "--quit-after", "100000",
                                                                          "--data-dir", dir};
    pid_t pid = launch(args, out());
    ASSERT_GT(pid, 0);
    auto until = std::chrono::steady_clock::now() + 20s;
    // Two customers served, or for the plain run its data folder made (the
    // handler is in place before the engine starts).
    auto going = [&] { return c.autoplay ? servedTasks(out()).size() >= 2 : fs::exists(dir); };
    while (!going() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
    kill(pid, c.sig);
    int status = ended(pid);
    ASSERT_TRUE(WIFEXITED(status)) << c.name;
    EXPECT_EQ(WEXITSTATUS(status), 0) << c.name;
    if (!c.autoplay) continue;
    auto all = lines(out());
    EXPECT_NE(std::find(all.begin(), all.end(), std::string("autoplay: stopped: asked to quit (") + c.name + ")"),
              all.end())
        << c.name;
    int pressed = continues(dir);
    EXPECT_GE(pressed, 2);
    EXPECT_EQ(storedPosition(dir), pressed % 8) << c.name << ": every Continue pressed is stored";
  }
}

// Two games started on one data folder: the second, headless or in a
// window, says the folder is another running game's and ends with its own
// code; the first serves its whole day into it, and the progress file is
// never seen empty or torn while it does.
TEST_F(KillTest, ASecondGameOnTheSameFolderIsToldWhyAndTheFirstLosesNothing) {
  const std::string dir = folder(1), err = root_ + "/err.txt";
  pid_t first = launch(autoplay(dir, 5, 14), out());
  ASSERT_GT(first, 0);
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, torn{0};
  std::thread poller([&] {
    while (!done) {
      std::ifstream in(dir + "/progress.json");
      if (!in) continue;
      std::string text(std::istreambuf_iterator<char>(in), {});
      ++reads;
      torn += nlohmann::json::parse(text, nullptr, false).is_discarded();
    }
  });
  // Once the first holds the folder (its process number is in the lock file).
  auto until = std::chrono::steady_clock::now() + 20s;
  while (lines(dir + "/game.lock").empty() && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(1ms);
  const std::vector<std::vector<std::string>> seconds = {
      autoplay(dir, 6, 3),
      {"--headless", "--quit-after", "5", "--data-dir", dir},
      {"--quit-after", "5", "--data-dir", dir}};
  for (auto& args : seconds) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    pid_t second = launch(args, root_ + "/out2.txt", err);
    ASSERT_GT(second, 0);
    int status = ended(second);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 4);
    auto said = lines(err);
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), "error: the data folder " + dir + " is in use by another running game (process " +
                               std::to_string(first) + "); close that game first, or give this one another folder with "
                               "--data-dir DIR");
  }
  EXPECT_EQ(ended(first, 300s), 0);
  done = true;
  poller.join();
  EXPECT_EQ(servedTasks(out()).size(), 14u);
  EXPECT_EQ(storedPosition(dir), 14 % 8) << "every customer served is stored";
  EXPECT_EQ(continues(dir), 14);
  EXPECT_GT(reads, 0);
  EXPECT_EQ(torn, 0) << "the progress file was seen empty or torn in " << torn << " of " << reads << " reads";
  for (auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

}  // namespace
}  // namespace bank::test
