// What reaches the disk and what comes back from it: the progress file that
// keeps what it can of a damaged copy and survives a refused write, the
// changes saved by the end of their step and on leaving the app, and logs of
// whole records.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/DurableFile.h"
#include "platform/JsonDoc.h"
#include "support/Play.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

// A temporary folder for one test or one case. It is removed with everything in it when the object
// goes out of scope, so stores and logs that use it should be done by then.
class Folder {
 public:
  Folder() {
    std::string tmpl = (fs::temp_directory_path() / "bank-durable-XXXXXX").string();
    // mkdtemp fills in the X's of the template in place, so the string holds the real name only
    // after the call.
    dir_ = mkdtemp(tmpl.data()) ? tmpl : "";
  }
  ~Folder() { fs::remove_all(dir_); }
  std::string operator/(const std::string& name) const { return dir_ + "/" + name; }
  const std::string& path() const { return dir_; }
  void write(const std::string& name, const std::string& text) const { std::ofstream(*this / name) << text; }
  std::string read(const std::string& name) const {
    // A file that does not exist reads as an empty string.
    std::ifstream in(*this / name);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  int count(const std::string& prefix) const {
    int n = 0;
    // Counts the names that begin with the prefix, as the ending of a set-aside copy's name is not
    // known to the tests.
    for (auto& e : fs::directory_iterator(dir_)) n += e.path().filename().string().rfind(prefix, 0) == 0;
    return n;
  }
  // The next write of `name` goes through a temporary file that the disk refuses.
  void refuseWritesOf(const std::string& name) const { fs::create_symlink("/dev/full", temporaryFileOf(*this / name)); }

 private:
  std::string dir_;
};

// The tail gathers lines from everything that ran before, so tests clear it first when they count
// the lines of one action.
std::vector<std::string> logLinesWith(const std::string& part) {
  std::vector<std::string> out;
  for (auto& l : logTail())
    if (l.find(part) != std::string::npos) out.push_back(l);
  return out;
}

class DurabilityTest : public PlayTest {};

// ---- the progress file read back ----

std::string progressWith(const std::string& entries) { return "{\"version\": 1, \"values\": {" + entries + "}}"; }

// Each case puts one bad entry after five good ones and loads the file twice. The first load drops
// the bad entry, names it in one log line, keeps a copy of the damaged file and leaves the store
// dirty. The second load, after the save, must find five values and log nothing.
TEST_F(DurabilityTest, BadEntriesAreDroppedAndNamedOnceWhileEveryGoodOneIsKept) {
  const std::string good =
      "\"Sound\": {\"int\": 1}, \"Top\": {\"int\": 2147483647}, \"Bottom\": {\"int\": -2147483648}, "
      "\"Svolume\": {\"float\": 0.5}, \"LastTime\": {\"text\": \"1700000000\"}";
  struct Case {
    const char* what;
    std::string bad;  // the entry
    const char* key;
  } cases[] = {
      {"an integer beyond 32 bits is never wrapped", "\"Big\": {\"int\": 99999999999}", "Big"},
      {"one below the 32-bit range", "\"Low\": {\"int\": -2147483649}", "Low"},
      {"beyond 64 bits", "\"Huge\": {\"int\": 123456789012345678901234567890}", "Huge"},
      {"a float beyond a float's range", "\"Loud\": {\"float\": 1e39}", "Loud"},
      {"a bare number", "\"A\": 3", "A"},
      {"two types at once", "\"Two\": {\"int\": 1, \"text\": \"x\"}", "Two"},
      {"a number stored as text under int", "\"Str\": {\"int\": \"7\"}", "Str"},
      {"a type the store does not have", "\"Flag\": {\"bool\": true}", "Flag"},
  };
  for (auto& c : cases) {
    Folder f;
    f.write("progress.json", progressWith(good + ", " + c.bad));
    clearLogTail();
    {
      Prefs p(f / "progress.json");
      EXPECT_EQ(p.size(), 5u) << c.what;
      EXPECT_EQ(p.getInt("Sound"), 1) << c.what;
      EXPECT_EQ(p.getInt("Top"), 2147483647) << c.what;
      // Written as a difference because 2147483648 does not fit an int, so a plain minus sign
      // before it would not give an int.
      EXPECT_EQ(p.getInt("Bottom"), -2147483647 - 1) << c.what;
      EXPECT_FLOAT_EQ(p.getFloat("Svolume"), 0.5f) << c.what;
      EXPECT_EQ(p.getString("LastTime"), "1700000000") << c.what;
      EXPECT_FALSE(p.hasKey(c.key)) << c.what;
      auto lines = logLinesWith("bad entries");
      ASSERT_EQ(lines.size(), 1u) << c.what;
      EXPECT_NE(lines[0].find(std::string("\"") + c.key + "\""), std::string::npos) << lines[0];
      EXPECT_EQ(lines[0].find("\"Sound\""), std::string::npos) << lines[0];
      EXPECT_EQ(f.count("progress.json.damaged-"), 1) << c.what << ": the file as it was is kept";
      EXPECT_TRUE(p.dirty()) << c.what << ": the clean copy is written at the next save";
      p.saveChanges();
    }
    clearLogTail();
    // Read from the disk by a new store, so this checks what saveChanges wrote and not what the
    // first store held in memory.
    Prefs again(f / "progress.json");
    EXPECT_EQ(again.size(), 5u) << c.what;
    EXPECT_TRUE(logTail().empty()) << c.what << ": " << (logTail().empty() ? "" : logTail()[0]);
  }
}

TEST_F(DurabilityTest, AFileThatCannotBeReadOrIsTooBigIsSetAsideAndTheGameStartsFromDefaults) {
  // Well-formed JSON that is too big only because its padding alone is as long as the limit.
  std::string big = progressWith("\"Sound\": {\"int\": 1}, \"Pad\": {\"text\": \"" +
                                 std::string(limits::kProgress.maxBytes, 'x') + "\"}");
  // Nesting this deep could use up the stack of a parser that calls itself for every level.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');  // parsed not at all
  // In order: cut off in the middle, no JSON, a list at the top, values that are not an object,
  // too big, too deep.
  for (const std::string& junk : {std::string("{\"values\": {\"Sound\": {\"int\": 1}"), std::string("not json at all"),
                                  std::string("[1, 2]"), std::string("{\"values\": 3}"), big, deep}) {
    Folder f;
    f.write("progress.json", junk);
    clearLogTail();
    Prefs p(f / "progress.json");
    EXPECT_EQ(p.size(), 0u) << junk.substr(0, 40);
    EXPECT_FALSE(fs::exists(f / "progress.json"));
    EXPECT_EQ(f.count("progress.json.damaged-"), 1);
    EXPECT_EQ(logLinesWith("progress file was damaged").size(), 1u);
    // The damaged file has been moved away, so the path is free and the store must work as for a
    // new player.
    p.setInt("Sound", 1);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(Prefs(f / "progress.json").getInt("Sound"), 1);
  }
  // What it is instead of a file is named (a FIFO is not waited on).
  struct Kind {
    std::function<void(const std::string&)> make;
    const char* cause;
  };
  const Kind kinds[] = {
      {[](const std::string& p) { fs::create_directory(p); }, "progress.json: is a folder"},
      {[](const std::string& p) { std::ofstream{p}; }, "progress.json: is empty"},
      {[](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, "progress.json: is not a regular file"},
  };
  for (auto& k : kinds) {
    Folder f;
    k.make(f / "progress.json");
    clearLogTail();
    Prefs p(f / "progress.json");
    EXPECT_EQ(f.count("progress.json.damaged-"), 1) << k.cause;
    EXPECT_EQ(logLinesWith(k.cause).size(), 1u) << k.cause;
  }
}

// Two processes writing one file (a cache two games share) each go through
// a temporary file of their own: neither's write fails, and the file is
// always one whole text or the other.
TEST_F(DurabilityTest, TwoProcessesWritingOneFileNeverMeetInATemporaryFile) {
  Folder f;
  const std::string file = f / "shared.json";
  auto text = [](char c) { return std::string(4000, c); };
  // Written once before the fork, so neither process can read a missing file and count it as torn.
  ASSERT_TRUE(writeFileDurably(file, text('a')));
  // Both processes run the loop below on the same path, the child writing b's and the parent a's.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  int failed = 0, torn = 0;
  for (int k = 0; k < 300; ++k) {
    failed += !writeFileDurably(file, text(child == 0 ? 'b' : 'a'));
    std::string now = f.read("shared.json");
    // Adds one when the text is neither whole version; a mixed, short or empty file all count.
    torn += now != text('a') && now != text('b');
  }
  // The child has its own copy of the counts, so it reports them through its exit status. It must
  // leave by _exit: a normal return would run Folder's destructor, deleting the folder the parent
  // still uses, and go on with the remaining tests.
  if (child == 0) ::_exit(failed + torn > 0 ? 1 : 0);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other process's writes all went through whole";
}

// ---- writing it ----

TEST_F(DurabilityTest, ARefusedWriteKeepsTheOldFileSaysSoOnceAndIsTriedAgainOnTheNextChange) {
  Folder f;
  Prefs p(f / "progress.json");
  p.setInt("CurrentScene", 3);
  ASSERT_TRUE(p.save());
  const std::string before = f.read("progress.json");

  // A full disk. A failed write removes its temporary file, so each try
  // that reaches the disk takes the refusing one away.
  auto tried = [&] { return !fs::is_symlink(temporaryFileOf(f / "progress.json")); };
  clearLogTail();
  f.refuseWritesOf("progress.json");
  p.setInt("CurrentScene", 4);
  EXPECT_FALSE(p.save());
  EXPECT_TRUE(tried());
  // The first try removed the link, so it is put back to catch the next one.
  f.refuseWritesOf("progress.json");
  p.saveChanges();  // the end of the next steps: not tried again until something changes
  p.saveChanges();
  EXPECT_FALSE(tried());
  // This try also takes the second link away, which leaves the path free for the write of 5 below.
  EXPECT_FALSE(p.save()) << "an explicit save tries";
  EXPECT_EQ(f.read("progress.json"), before) << "never an empty or partial file";
  // Two writes were refused, but the log has one line.
  EXPECT_EQ(logLinesWith("cannot save the progress").size(), 1u);
  // The value 4 has not reached the disk, so the store must still count as changed.
  EXPECT_TRUE(p.dirty());

  // Room again.
  p.setInt("CurrentScene", 5);
  p.saveChanges();
  EXPECT_FALSE(p.dirty());
  EXPECT_EQ(Prefs(f / "progress.json").getInt("CurrentScene"), 5);
  EXPECT_FALSE(fs::exists(temporaryFileOf(f / "progress.json")));
}

TEST_F(DurabilityTest, WhatAStepChangedIsOnDiskByItsEndAndUnchangedValuesWriteNothing) {
  auto& g = start();
  // Opens the file anew on each call, so it sees only what is on disk; -1 stands for a key that is
  // not there.
  auto stored = [&](const std::string& key) { return Prefs(g.dataDir() + "/progress.json").getInt(key, -1); };
  ASSERT_TRUE(g.tap("AcceptButton"));
  EXPECT_EQ(stored("PrivacyPopUP"), 12) << "no quit or explicit save needed";
  g.advance(11);
  EXPECT_EQ(stored("AppOpenIn"), 1);
  g.store().setInt("AppOpenIn", 1);  // the same value again
  EXPECT_FALSE(g.store().dirty());
}

TEST_F(DurabilityTest, LeavingTheAppOrLosingTheFocusSavesAtOnce) {
  auto& g = start();
  int value = 0;
  // The plus signs turn both lambdas into plain function pointers, giving the list a single type.
  // The value is 1 for the first notice and 2 for the second, so the second cannot pass on what
  // the first saved.
  for (auto notice : {+[](Engine& e) { e.notifyPause(true); }, +[](Engine& e) { e.notifyFocus(false); }}) {
    g.store().setInt("Probe", ++value);  // changed outside a step: the notice is the last chance
    notice(g.engine());
    EXPECT_EQ(Prefs(g.dataDir() + "/progress.json").getInt("Probe"), value);
  }
}

// ---- logs of whole records ----

TEST_F(DurabilityTest, ATornLastRecordIsClosedOffAtStartAndReadersSkipIt) {
  Folder f;
  // Both logs end without a newline, as after a write that was cut short.
  f.write("analytics.jsonl", "{\"t\":1,\"name\":\"ClickOnOpenDoor\",\"params\":{}}\n{\"t\":2,\"na");
  f.write("crash.log", "1.000 first\n2.000 half a mess");
  clearLogTail();
  {
    DriverOptions o = engineData("Alpha");
    o.dataDir = f.path();
    auto& g = start(o);
    // One line for each of the two files.
    EXPECT_EQ(logLinesWith("ended inside a record").size(), 2u);
    g.engine().analytics().logEvent(3, "TicketObtained");
    // The line break in the message is stored as a space, which keeps the record on one line.
    g.engine().crashLog().log(3, "second\nline");
    auto names = g.eventNames();
    EXPECT_EQ(names, (std::vector<std::string>{"ClickOnOpenDoor", "TicketObtained"}));
    // The game is closed before the files are compared.
    game.reset();
  }
  // The torn text stays as it was and only gets a newline, so the new record starts on a line of
  // its own instead of being joined to the broken one.
  EXPECT_EQ(f.read("analytics.jsonl"),
            "{\"t\":1,\"name\":\"ClickOnOpenDoor\",\"params\":{}}\n{\"t\":2,\"na\n"
            "{\"t\":3.0,\"name\":\"TicketObtained\",\"params\":{}}\n");
  EXPECT_EQ(f.read("crash.log"), "1.000 first\n2.000 half a mess\n3.000 second line\n");
}

TEST_F(DurabilityTest, ALogTheDiskRefusesIsReportedOnceAndGoesOnWhenThereIsRoomAgain) {
  Folder f;
  fs::create_symlink("/dev/full", f / "analytics.jsonl");
  AppendLog log(f / "analytics.jsonl");
  clearLogTail();
  EXPECT_FALSE(log.append("{\"n\":1}"));
  EXPECT_FALSE(log.append("{\"n\":2}"));
  EXPECT_EQ(logLinesWith("cannot append to").size(), 1u);
  // Removes the link and not the device. The same log object must then create a real file at the
  // path, holding record 3 alone, since the two refused records are not written later.
  fs::remove(f / "analytics.jsonl");
  EXPECT_TRUE(log.append("{\"n\":3}"));
  EXPECT_EQ(f.read("analytics.jsonl"), "{\"n\":3}\n");
}

}  // namespace
}  // namespace bank::test
