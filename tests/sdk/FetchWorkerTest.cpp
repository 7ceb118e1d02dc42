// The remote settings are fetched on a worker thread and continued on the
// main thread; completions from many threads arrive whole and in order. The
// thread-sanitizer build runs these.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "ads/LocalServer.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "sdk/RemoteConfig.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

// Without an engine, a fetch's result goes back to the main thread's queue
// (the worker may still answer once this is gone: it keeps only `main`).
struct LoopedFetches {
  explicit LoopedFetches(sdk::MainThread& main)
      : fetches(main, [&main, this](InputEvent e) { main.post([this, e] { fetches.arrived(e); }); }) {}
  sdk::Fetches fetches;
};

// Runs what the workers hand back until `done`, for ten seconds at most.
template <class Pred>
bool drainUntil(sdk::MainThread& main, Pred done) {
  for (int k = 0; k < 500 && !done(); ++k) {
    main.waitIdle(0.02);
    main.drain();
  }
  return done();
}

TEST(FetchWorkerTest, PostsFromManyThreadsEachRunOnceOnTheMainThreadInTheirOrder) {
  sdk::MainThread main;
  constexpr int kThreads = 4, kPosts = 500;
  std::vector<std::vector<int>> seen(kThreads);
  std::thread::id mainId = std::this_thread::get_id();
  bool offMain = false;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kPosts; ++k)
        main.post([&, t, k] {
          offMain |= std::this_thread::get_id() != mainId;
          seen[size_t(t)].push_back(k);
        });
    });
  int total = 0;
  while (total < kThreads * kPosts) {
    main.drain();
    total = 0;
    for (auto& s : seen) total += int(s.size());
  }
  for (auto& t : threads) t.join();
  main.drain();
  EXPECT_FALSE(offMain);
  for (auto& s : seen) {
    ASSERT_EQ(s.size(), size_t(kPosts));
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
  }
}

// Fetch results come into the engine's input queue from worker threads
// while the main thread steps and presses; none is lost or reordered.
TEST(FetchWorkerTest, ResultsArriveInTheInputQueueFromManyThreadsWhileTheMainThreadSteps) {
  Input input;
  constexpr int kThreads = 4, kResults = 300;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int k = 0; k < kResults; ++k) {
        InputEvent e{InputKind::Fetch};
        e.number = t * kResults + k;
        e.text = std::string(size_t(k % 7), 'x');
        input.arrive(std::move(e));
      }
    });
  std::vector<std::vector<int64_t>> seen(kThreads);
  int total = 0, presses = 0;
  for (int step = 0; total < kThreads * kResults && step < 1000000; ++step) {
    input.fingerDown(0, {1, 1});
    input.fingerUp(0, {1, 1});
    std::vector<InputEvent> fetched;
    presses += int(input.beginStep(nullptr, fetched).size());
    for (auto& e : fetched) {
      seen[size_t(e.number / kResults)].push_back(e.number);
      ++total;
    }
  }
  for (auto& t : threads) t.join();
  EXPECT_GT(presses, 0);
  for (auto& s : seen) {
    ASSERT_EQ(s.size(), size_t(kResults));
    EXPECT_TRUE(std::is_sorted(s.begin(), s.end()));
  }
}

TEST(FetchWorkerTest, AFetchRunsBesideTheMainThreadAndItsValuesArriveOnIt) {
  setLogQuiet(true);
  LocalServer server;
  server.set("/settings.json", {200, R"({"store_name": "tellerday", "show_banner_ad": true})"});
  auto dir = fs::temp_directory_path() / ("fetch-worker-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  {
    sdk::MainThread main;
    LoopedFetches looped(main);
    Device device;
    device.remoteConfigAddress = server.url("/settings.json");
    sdk::RemoteConfig rc(main, looped.fetches, device, dir.string());
    std::thread::id mainId = std::this_thread::get_id(), doneOn;
    bool fetched = false, activated = false;
    rc.fetch(0, [&] {
      doneOn = std::this_thread::get_id();
      fetched = true;
    });
    ASSERT_TRUE(drainUntil(main, [&] { return fetched; }));
    EXPECT_EQ(doneOn, mainId);
    EXPECT_EQ(rc.lastFetchStatus(), sdk::LastFetch::Success);
    rc.activate([&](bool changed) { activated = changed; });
    ASSERT_TRUE(drainUntil(main, [&] { return activated; }));
    EXPECT_EQ(rc.value("store_name").stringValue(), "tellerday");
    EXPECT_TRUE(rc.value("show_banner_ad").booleanValue());

    // Real-time updates: the address is read again on a worker while the
    // main thread goes on.
    rc.settings.pollSeconds = 1;
    std::string updateError = "none yet";
    rc.subscribe([&](const std::string& e) { updateError = e; });
    server.set("/settings.json", {200, R"({"store_name": "brightcoin"})"});
    for (double t = 0; t < 3 && updateError == "none yet"; t += 0.05) {
      rc.tick(t);
      main.waitIdle(0.02);
      main.drain();
    }
    EXPECT_EQ(updateError, "");
  }
  fs::remove_all(dir);
}

TEST(FetchWorkerTest, ClosingWhileAFetchWaitsOnASlowServerStopsTheWorkerAndRunsNothingAfter) {
  setLogQuiet(true);
  LocalServer server;
  server.set("/slow", {200, "{}", "", 3});
  bool ran = false;
  {
    sdk::MainThread main;
    LoopedFetches looped(main);
    Device device;
    device.remoteConfigAddress = server.url("/slow");
    sdk::RemoteConfig rc(main, looped.fetches, device, "");
    rc.fetch(0, [&] { ran = true; });
    EXPECT_EQ(main.jobsInFlight(), 1);
  }  // the remote settings go first, then the queue, which stops and joins the worker
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace bank::test
