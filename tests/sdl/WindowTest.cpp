// The desktop window: F11 and Alt+Enter toggle borderless fullscreen, which
// is remembered in the progress store; --size wins over the remembered mode.
#include <SDL.h>
#include <gtest/gtest.h>

#include "sdl/SdlVideo.h"
#include "support/Play.h"

namespace bank::test {
namespace {

// Key events are pushed into SDL's queue, pumped through the window and followed by one game step,
// so a test can tell what the window kept for itself from what reached the game. SetUp() opens the
// window and starts the game before dressWindow() brings the two together. Results are read from
// three places: the window's mode, the game's input and the settings file.
class WindowTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    video = SdlVideo::openWindow("test", 320, 200);
    ASSERT_TRUE(video) << "a window on SDL's dummy video driver";
    start(DriverOptions{});
    dressWindow(*video, game->engine(), false);
  }
  void key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, bool repeat = false) {
    SDL_Event ev{};
    ev.type = SDL_KEYDOWN;
    ev.key.state = SDL_PRESSED;
    ev.key.repeat = repeat;
    ev.key.keysym.sym = sym;
    ev.key.keysym.mod = mod;
    SDL_PushEvent(&ev);
    video->pumpEvents(game->engine());
    game->step();
  }
  bool gameSawReturn() { return game->engine().input().keyPressed(Key::Return); }
  // A new Prefs is built from the file, so a value held in the game's memory alone does not count;
  // -1 tells a missing key from a stored 0.
  int storedOnDisk() { return Prefs(game->dataDir() + "/progress.json").getInt(kFullscreenSetting, -1); }
  std::unique_ptr<SdlVideo> video;
};

TEST_F(WindowTest, F11AndAltEnterToggleFullscreenAndKeepItAsADesktopSetting) {
  for (auto [sym, mod] : {std::pair<SDL_Keycode, Uint16>{SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT},
                          {SDLK_KP_ENTER, KMOD_RALT}}) {
    SCOPED_TRACE(SDL_GetKeyName(sym));
    game->store().setInt("Sound", 1);
    size_t keys = game->store().size();
    key(sym, mod);
    EXPECT_TRUE(video->fullscreen());
    EXPECT_FALSE(gameSawReturn()) << "the toggle is the window's, not the game's";
    EXPECT_EQ(storedOnDisk(), 1) << "saved at once";
    EXPECT_EQ(game->store().getInt("Sound"), 1);
    // The first toggle may add the fullscreen key itself, hence one more than the count taken
    // before it.
    EXPECT_LE(game->store().size(), keys + 1) << "no key of the game's is touched";
    key(sym, mod, /*repeat=*/true);
    EXPECT_TRUE(video->fullscreen()) << "a held key toggles once";
    key(sym, mod);
    EXPECT_FALSE(video->fullscreen());
    EXPECT_EQ(storedOnDisk(), 0);
  }
  key(SDLK_RETURN);
  EXPECT_TRUE(gameSawReturn()) << "Enter alone is the game's";
  EXPECT_FALSE(video->fullscreen());
}

TEST_F(WindowTest, TheRememberedModeOpensTheWindowUnlessASizeWasAsked) {
  for (auto& l : logTail()) EXPECT_EQ(l.find("window icon"), std::string::npos) << l;
  game->store().setInt(kFullscreenSetting, 1);
  // With 1 stored, the flag decides: true leaves the window at its size, false applies the
  // remembered mode.
  dressWindow(*video, game->engine(), /*sizeGiven=*/true);
  EXPECT_FALSE(video->fullscreen());
  dressWindow(*video, game->engine(), false);
  EXPECT_TRUE(video->fullscreen());
}

}  // namespace
}  // namespace bank::test
