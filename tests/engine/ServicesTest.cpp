// Timed sequences, the progress store and audio sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Probes.h"
#include "platform/DurableFile.h"
#include "support/Play.h"

namespace bank::test {
namespace {

namespace fs = std::filesystem;

// Records real time after each of three one-second waits, whichever clock the waits use, so that
// the two kinds can be compared. The vector is held by reference and must outlive the sequence.
Task stamps(std::vector<double>& out, bool real) {
  for (int k = 0; k < 3; ++k) {
    if (real) co_await waitReal(1.0);
    else co_await wait(1.0);
    out.push_back(engine().realTime());
  }
}

Task nested(std::vector<std::string>& out) {
  // Takes its output as a parameter and captures nothing, because a coroutine does not keep its
  // lambda's captures alive while it is suspended.
  auto inner = [](std::vector<std::string>& o) -> Task {
    o.push_back("inner begins");
    co_await wait(0.5);
    o.push_back("inner ends");
  };
  out.push_back("outer begins");
  // The outer sequence goes on only when the inner one has ended, half a second later.
  co_await inner(out);
  out.push_back("outer ends");
}

class SequenceTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start(engineData("Alpha"));
  }
  // The component that owns the sequences a test starts. They end when its object is destroyed.
  Component& host() { return *game->find("Controller")->get<Probe>(); }
};

// At 1.5 s both lists have one stamp. During the two frozen seconds the real-time list gets its
// stamps at 2 and 3 s, while the game-time one still has half a second to wait.
TEST_F(SequenceTest, GameTimeStandsStillAtTimeScaleZeroAndRealTimeRunsOn) {
  std::vector<double> g, r;
  host().startSequence(stamps(g, false));
  host().startSequence(stamps(r, true));
  game->advance(1.5);
  game->engine().setTimeScale(0);
  game->advance(2.0);
  EXPECT_EQ(g.size(), 1u) << "game-time waits stand still";
  EXPECT_EQ(r.size(), 3u) << "real-time waits go on";
  game->engine().setTimeScale(1);
  // Enough for the half second left of the second wait and the full third one, which end at 4.0
  // and 5.0 s of real time.
  game->advance(2.1);
  ASSERT_EQ(g.size(), 3u);
  // Frozen from 1.5 s to 3.5 s: the second stamp comes 2 s late, on the step.
  EXPECT_NEAR(g[1], 4.0, 1e-6);
  EXPECT_NEAR(r[0], 1.0, 1e-6);
}

TEST_F(SequenceTest, UntilAndSubSequencesRunInline) {
  bool flag = false;
  int woke = 0;
  auto waiter = [](bool& f, int& w) -> Task {
    co_await until([&f] { return f; });
    ++w;
  };
  // flag and woke are passed by reference and changed or read later by the test, so both must
  // outlive the sequence.
  host().startSequence(waiter(flag, woke));
  game->engine().setTimeScale(0);
  game->advance(0.2);
  EXPECT_EQ(woke, 0);
  flag = true;
  game->step();
  EXPECT_EQ(woke, 1) << "until is tested every step, also at time scale 0";
  game->engine().setTimeScale(1);
  std::vector<std::string> out;
  host().startSequence(nested(out));
  // Checked with no step since the start, so startSequence itself ran both the outer and the inner
  // part up to the first wait.
  EXPECT_EQ(out, (std::vector<std::string>{"outer begins", "inner begins"})) << "a sequence runs at once to its first wait";
  game->advance(0.6);
  EXPECT_EQ(out.back(), "outer ends");
}

TEST_F(SequenceTest, ASequenceEndsWithItsHostButNotWhenTheHostHides) {
  std::vector<double> g;
  Component& h = host();
  h.startSequence(stamps(g, false));
  h.gameObject()->setActive(false);
  game->advance(1.1);
  EXPECT_EQ(g.size(), 1u) << "hiding does not stop it";
  game->engine().destroy(h.gameObject());
  // Long enough for the two stamps still due, so a count that stays at 1 means that the sequence
  // ended with its host.
  game->advance(3);
  EXPECT_EQ(g.size(), 1u) << "destroying does";
  EXPECT_EQ(game->engine().sequences().count(), 0u);
}

// Four sequences run side by side and differ in tag or host, so that stopping one group shows at
// once if it takes another with it.
TEST_F(SequenceTest, ATagStopsItsOwnSequencesOnItsHostOnly) {
  std::vector<double> tagged, other, untagged, elsewhere;
  Component& h = host();
  Component& away = *game->find("Box")->get<Dragger>();
  h.startSequence(stamps(tagged, false), "talk");
  h.startSequence(stamps(other, false), "walk");
  h.startSequence(stamps(untagged, false));
  away.startSequence(stamps(elsewhere, false), "talk");
  game->advance(1.1);
  h.stopSequences("talk");
  // Must not be read as "the sequences without a tag": the untagged one below still gets all its
  // stamps.
  h.stopSequences("");  // an empty tag names no group
  // Brings the time to 4.1 s, past the third stamp at 3 s, so any sequence not stopped has all
  // three.
  game->advance(3);
  EXPECT_EQ(tagged.size(), 1u) << "stopped by its tag";
  EXPECT_EQ(other.size(), 3u) << "another tag runs on";
  EXPECT_EQ(untagged.size(), 3u);
  EXPECT_EQ(elsewhere.size(), 3u) << "the same tag on another host runs on";
}

// ---- progress store ----

TEST(PrefsTest, TypedReadsGiveTheDefaultForAnotherTypeOrAnAbsentKey) {
  // Made without a file, so this test works on values in memory alone.
  Prefs p;
  p.setInt("Sound", 1);
  p.setFloat("Svolume", 0.8f);
  p.setString("LastTime", "1700000000");
  EXPECT_EQ(p.getInt("Sound"), 1);
  EXPECT_EQ(p.getInt("Svolume"), 0) << "a float read as an integer gives the default";
  EXPECT_EQ(p.getInt("Svolume", 7), 7);
  EXPECT_FLOAT_EQ(p.getFloat("Svolume"), 0.8f);
  EXPECT_FLOAT_EQ(p.getFloat("Sound", 2.5f), 2.5f);
  EXPECT_EQ(p.getString("Sound"), "");
  EXPECT_EQ(p.getString("LastTime"), "1700000000");
  EXPECT_EQ(p.getInt("Absent"), 0);
  EXPECT_TRUE(p.hasKey("Sound"));
  EXPECT_FALSE(p.hasKey("Absent"));
  p.setString("Sound", "x");  // a write replaces value and type
  EXPECT_EQ(p.getInt("Sound", -1), -1);
}

TEST(PrefsTest, SavedValuesComeBackAfterARestartWithTheirTypes) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // directory.
  auto dir = fs::temp_directory_path() / ("prefs-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string file = (dir / "progress.json").string();
  {
    // Lives in a block of its own, so it is gone before q reads the file, as after a restart.
    Prefs p(file);
    p.setInt("CurrentScene", 7);
    p.setFloat("SoundVolume", 0.25f);
    // The quotes inside the name have to be escaped in the file and restored on reading.
    p.setString("name", "Ada \"A\" Lovelace");
    ASSERT_TRUE(p.save());
  }
  // A finished save leaves no temporary file beside the real one.
  EXPECT_FALSE(fs::exists(temporaryFileOf(file)));
  Prefs q(file);
  EXPECT_EQ(q.getInt("CurrentScene"), 7);
  EXPECT_FLOAT_EQ(q.getFloat("SoundVolume"), 0.25f);
  EXPECT_EQ(q.getString("name"), "Ada \"A\" Lovelace");
  EXPECT_EQ(q.getInt("SoundVolume"), 0);
  fs::remove_all(dir);
}

// ---- audio sources ----

class AudioTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    start(engineData("Alpha"));
    src = game->find("Controller")->add<AudioSource>();
    // The last value is the length in seconds. The tests count on 1.0 for the long clip and 0.4
    // for the short one.
    longClip = std::make_shared<AudioClipData>(AudioClipData{"long", "", 1.0});
    shortClip = std::make_shared<AudioClipData>(AudioClipData{"short", "", 0.4});
  }
  AudioSource* src = nullptr;
  Clip longClip, shortClip;
};

TEST_F(AudioTest, ReplaceCutsOffAndOneShotOverlays) {
  src->setClip(longClip);
  src->play();
  src->setClip(shortClip);
  src->play();  // same step: only the second is heard
  auto h = game->sounds();
  ASSERT_EQ(h.size(), 2u);
  EXPECT_FALSE(h[0].heard());
  EXPECT_TRUE(h[1].heard());
  game->advance(0.1);
  src->playOneShot(longClip);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(src->clip, shortClip) << "a one-shot leaves the clip alone";
  // Now 0.6 s in: the short clip ended at 0.4 s, but the one-shot of 1 s, begun at 0.1 s, has not
  // run out. isPlaying therefore answers for the source's clip and not for one-shots.
  game->advance(0.5);
  EXPECT_FALSE(src->isPlaying());
  // Fetched again, because h is a copy taken before the one-shot was played.
  h = game->sounds();
  EXPECT_TRUE(h[1].heard());
  EXPECT_TRUE(h[2].heard() && h[2].oneShot);
}

TEST_F(AudioTest, LoopSwitchedOffMidClipEndsAfterThePass) {
  src->setClip(longClip);
  src->play();
  src->setLoop(true);
  // The clip lasts 1 s, so this is inside the third pass, which runs from 2.0 to 3.0 s. At 2.9 s
  // the source still plays, and at 3.1 s it has stopped.
  game->advance(2.3);
  EXPECT_TRUE(src->isPlaying());
  src->setLoop(false);  // 0.3 s into the third pass
  game->advance(0.6);
  EXPECT_TRUE(src->isPlaying());
  game->advance(0.2);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioTest, MutedPlaysSetTheClipSilentlyAndUnmutingReplaysNothing) {
  src->setMute(true);
  src->setClip(shortClip);
  src->play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FALSE(game->sounds().back().heard());
  src->setMute(false);
  // Still the one play asked for while muted: unmuting starts no new sound.
  EXPECT_EQ(game->sounds().size(), 1u);
  src->setClip(nullptr);
  src->play();  // an empty slot plays nothing
  // No time has passed since the short clip began, so this comes from the emptied slot and not
  // from the clip's end.
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(game->sounds().size(), 1u);
}

// A sound device opened after the first frame: what was asked of it before
// happens on it then, as it stands.
TEST(LateAudioTest, PlaysAskedForBeforeTheDeviceOpensStartOnItAsTheyStand) {
  // Writes each call down as text, so that whole sequences can be compared. Ids count up from 101,
  // and volumes and times are written as tenths: 0.3 becomes 3 and 0.5 s becomes 5.
  struct Device : AudioBackend {
    std::vector<std::string> calls;
    int next = 100;
    int start(const AudioClipData& c, bool loop, float volume) override {
      calls.push_back("start " + c.name + (loop ? " loop " : " ") + std::to_string(int(volume * 10)) + " = " +
                      std::to_string(++next));
      return next;
    }
    void stop(int v) override { calls.push_back("stop " + std::to_string(v)); }
    void setVolume(int v, float volume) override {
      calls.push_back("volume " + std::to_string(v) + " " + std::to_string(int(volume * 10)));
    }
    void endAfter(int v, double s) override { calls.push_back("end " + std::to_string(v) + " " + std::to_string(int(s * 10))); }
    void pauseAll(bool p) override { calls.push_back(p ? "pause" : "resume"); }
  };
  AudioClipData music{"music", "", 10}, bell{"bell", "", 1}, click{"click", "", 0.2};
  LateAudio late;
  int m = late.start(music, true, 1), b = late.start(bell, false, 1), c = late.start(click, true, 1);
  EXPECT_TRUE(m && b && c && m != b && b != c) << "a kept play has an id of its own";
  late.setVolume(m, 0.3f);
  late.stop(b);
  late.endAfter(c, 0.5);
  late.pauseAll(true);
  auto device = std::make_unique<Device>();
  // Taken before the move, which hands over the ownership but leaves the object where it is.
  Device& d = *device;
  late.open(std::move(device));
  // The music starts at its changed volume and not at 1 with a change after it, and the bell,
  // stopped beforehand, does not start at all. The pause comes last, once the kept plays exist on
  // the device.
  EXPECT_EQ(d.calls, (std::vector<std::string>{"start music loop 3 = 101", "start click loop 10 = 102", "end 102 5", "pause"}));
  d.calls.clear();
  late.pauseAll(false);
  // The id given before opening still works: m now stands for the device's 101, and c below for
  // its 102.
  late.setVolume(m, 0.7f);
  late.stop(c);
  late.stop(b);  // stopped before: nothing to stop
  int later = late.start(bell, false, 1);
  EXPECT_EQ(later, 103) << "the device's own id once open";
  late.stop(later);
  EXPECT_EQ(d.calls, (std::vector<std::string>{"resume", "volume 101 7", "stop 102", "start bell 10 = 103", "stop 103"}));

  // No device: the kept plays end silently.
  LateAudio none;
  int kept = none.start(music, true, 1);
  none.open(nullptr);
  none.stop(kept);
  none.setVolume(kept, 0.5f);
  // 0 is the id of no play, which is why the kept ids above are checked to be other than zero.
  EXPECT_EQ(none.start(bell, false, 1), 0);
}

}  // namespace
}  // namespace bank::test
