// The sound service's play modes, the second effects player's volume, and
// the services that live across scenes.
#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/PopUpManager.h"
#include "flow/GameSoundManager.h"
#include "flow/MusicManager.h"
#include "flow/SoundManager.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Runs the sound services in the MainMenu scene and judges them by the log of plays and by the
// state of their audio sources. A play is logged even when it is muted or replaced, so the tests
// ask separately whether it was heard. Tests of the main service take the time first, trigger
// sounds, let frames pass and then read the plays since that time. The services outlive a scene
// load, which is why one test compares them before and after.
class SoundServicesTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    DriverOptions o;
    o.scene = "MainMenu";
    start(o);
    // The service is looked up only after the scene has run for half a second. Both pointers are
    // borrowed from it and must not be deleted here.
    game->advance(0.5);
    sm = SoundManager::instance.get();
    src = sm->audiosource.get();
  }
  // The plays of the sound service's source since `t`.
  std::vector<SoundRecord> served(double t) const {
    std::vector<SoundRecord> out;
    // The log holds the plays of all sources, so the object path picks out those of this service.
    for (auto& r : game->soundsSince(t))
      if (r.source == sm->gameObject()->path()) out.push_back(r);
    return out;
  }
  SoundManager* sm = nullptr;
  AudioSource* src = nullptr;
};

TEST_F(SoundServicesTest, TwoReplacesInOneFrameLetOnlyTheSecondBeHeard) {
  double t = game->now();
  sm->ButtonSoundClip();
  sm->PlayDropSound();
  game->advance(0.2);
  auto plays = served(t);
  // Both calls leave a record, in call order, but the second replaces the first before a frame has
  // passed, so the first stays unheard.
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_FALSE(plays[0].heard()) << plays[0].clip;
  EXPECT_EQ(plays[1].clip, "effects/drop");
  EXPECT_TRUE(plays[1].heard());
}

TEST_F(SoundServicesTest, TheLockerSuccessOneShotSoundsOverAnEffectWithoutCuttingIt) {
  double t = game->now();
  sm->PlayLiftFloorSound();
  sm->LockerSuccessClip();
  game->step();
  auto plays = served(t);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_TRUE(plays[0].heard());
  EXPECT_TRUE(plays[1].heard());
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_EQ(src->clip->name, "effects/lift_floor") << "the one-shot leaves the source's clip";
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(SoundServicesTest, TheSlidingDoorLoopsAfterTheBellUntilLoopingIsSwitchedOffThenEndsAfterItsPass) {
  sm->DoorBellRing();
  EXPECT_TRUE(src->loop);
  game->advance(0.3);
  // The bell switched looping on and the door sound leaves it on, which is what keeps the door
  // going.
  sm->SlidingDoorSound();
  double pass = src->clip->seconds;
  // This stops 0.1 s into the fourth pass. Once looping is off, less than one pass remains, so a
  // further pass plus 0.05 s is sure to run beyond the end.
  game->advance(pass * 3 + 0.1);
  EXPECT_TRUE(src->isPlaying()) << "the door sound goes on after three passes";
  src->setLoop(false);
  game->step();
  EXPECT_TRUE(src->isPlaying()) << "the current pass still ends";
  game->advance(pass + 0.05);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SoundServicesTest, TheBellRingsOnceWhenTheDoorIsAlreadyOpen) {
  // The flag has to be set before the ring, since the bell chooses between looping and a single
  // ring when it is called.
  sm->DoorOpened = true;
  sm->DoorBellRing();
  EXPECT_FALSE(src->loop);
}

TEST_F(SoundServicesTest, MutedPlaysSetTheClipSilentlyAndUnmutingReplaysNothing) {
  sm->SoundOff();
  double t = game->now();
  sm->PlayStampSound();
  game->step();
  auto plays = served(t);
  ASSERT_EQ(plays.size(), 1u);
  EXPECT_FALSE(plays[0].heard());
  EXPECT_EQ(src->clip->name, "effects/stamp");
  sm->SoundOn();
  game->step();
  // The count is still 1 after unmuting, so the muted stamp sound was not started a second time.
  EXPECT_EQ(served(t).size(), 1u);
}

TEST_F(SoundServicesTest, TheSecondPlayerIsSilentUntilAVolumeIsStoredThenHeardFromTheNextFrame) {
  auto* gs = GameSoundManager::instance.get();
  ASSERT_NE(gs, nullptr);
  EXPECT_FALSE(gs->GameAudioManager->mute) << "\"Svolume\" read as an integer gives 0: unmuted";
  // Reads the newest record of any source, so it must be called straight after the play it is
  // meant to check.
  auto last = [&] { return game->sounds().back(); };
  gs->PlayTapMachineSound();
  EXPECT_EQ(last().volumeAtStart, 0.0f);
  // Storing the volume does not touch the player at once: the play right after it still starts at
  // 0, and the one after a frame starts at 0.8.
  gs->SVolume(0.8f);
  gs->PlayTapMachineSound();
  EXPECT_EQ(last().volumeAtStart, 0.0f) << "the stored volume is taken on the next frame";
  game->step();
  gs->PlayTapMachineSound();
  EXPECT_FLOAT_EQ(last().volumeAtStart, 0.8f);
  EXPECT_TRUE(last().heard());
  EXPECT_FLOAT_EQ(game->store().getFloat("Svolume"), 0.8f);
}

TEST_F(SoundServicesTest, ASecondCopyOfEachServiceRemovesItselfWhenTheSceneLoadsAgain) {
  Component* before[] = {SoundManager::instance.get(), GameSoundManager::instance.get(), AdsManager::instance.get(),
                         PopUpManager::instance.get(), MusicManager::instance.get()};
  auto musicPlays = [&] {
    int n = 0;
    // The prefix test is true only when the clip name begins with "music/", and adds 1 for each
    // such play.
    for (auto& r : game->sounds()) n += r.clip.rfind("music/", 0) == 0;
    return n;
  };
  int music = musicPlays();
  game->engine().loadScene("MainMenu");
  game->step(2);
  ASSERT_EQ(game->scene(), "MainMenu");
  Component* after[] = {SoundManager::instance.get(), GameSoundManager::instance.get(), AdsManager::instance.get(),
                        PopUpManager::instance.get(), MusicManager::instance.get()};
  // Comparing instances alone would miss a leftover copy beside the kept one, so the live
  // components of each type are counted too.
  size_t live[] = {game->engine().findComponents<SoundManager>(true).size(),
                   game->engine().findComponents<GameSoundManager>(true).size(),
                   game->engine().findComponents<AdsManager>(true).size(),
                   game->engine().findComponents<PopUpManager>(true).size(),
                   game->engine().findComponents<MusicManager>(true).size()};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(after[k], before[k]) << k;
    EXPECT_TRUE(after[k]->alive()) << k;
    EXPECT_EQ(live[k], 1u) << k;
  }
  EXPECT_EQ(musicPlays(), music) << "the kept music player goes on; the copy never plays";
}

TEST_F(SoundServicesTest, TheMusicLoopsTheFirstSongAndChangeMusicCyclesThroughTheSongs) {
  auto* mm = MusicManager::instance.get();
  AudioSource* music = mm->source();
  EXPECT_EQ(music->clip->name, "music/lobby");
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(music->isPlaying());
  // The lobby song is index 0, so the four changes give indices 1, 2, 0 and 1, taking the cycle
  // once past its end.
  const char* want[] = {"music/stopwatch", "music/upbeat", "music/lobby", "music/stopwatch"};
  for (int k = 0; k < 4; ++k) {
    mm->changeMusic();
    EXPECT_EQ(mm->currentSong, (k + 1) % 3);
    EXPECT_EQ(music->clip->name, want[k]);
    EXPECT_TRUE(music->isPlaying());
  }
}

TEST_F(SoundServicesTest, PausingTheMusicMutesItWithoutStoppingOrRewinding) {
  auto* mm = MusicManager::instance.get();
  size_t plays = game->sounds().size();
  mm->pauseMusic();
  game->advance(1);
  EXPECT_TRUE(mm->source()->mute);
  EXPECT_TRUE(mm->source()->isPlaying());
  mm->resumeMusic();
  game->step();
  EXPECT_FALSE(mm->source()->mute);
  // A restart would add a record to the log, so an unchanged size shows that the same play went on
  // under the mute.
  EXPECT_EQ(game->sounds().size(), plays) << "nothing starts again";
}

}  // namespace
}  // namespace bank::test
