// The locker room visit played through input, with the timings, texts and
// sounds the player meets on the way.
#include <set>

#include "app/Autoplay.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "lockerroom/LockerRoomPlay.h"

namespace bank::test {
namespace {

// A whole visit is played in stages: the talk with the guard, the token, the key, the lift, the
// keypad and thumb scanner, the locker, the valuables and the key that ends it. The class adds
// nothing of its own; the base fixture holds helpers that play a stage through, and a test chains
// them in the visit's order (guardDesk, then liftAndEntrance, then openTheBriefcase) to reach the
// stage it looks at. From there it taps and drags, and compares times on the game's clock.
class LockerRoomPlayTest : public LockerRoomPlay {};

TEST_F(LockerRoomPlayTest, TheVisitorAndTheGuardTalkThenThePrinterWakes) {
  startLockerRoom();
  EXPECT_TRUE(game->loggedEvent("LockerRoomSceneStart"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("ShellUI/Clock")) << "the locker room has no clock";
  EXPECT_TRUE(game->visible("SkipButton"));
  // The locker is drawn at the start, so the visitor's second line has to be built from the room's
  // own number.
  const std::string index = std::to_string(room().index);
  // The times are held against now() itself, so they count from a clock that starts at 0 with the
  // scene.
  struct Line {
    double at;  // when the bubble shows, from the scene's start
    const char* who;
    std::string text;
    const char* voice;
  } lines[] = {
      {5.2, "cilentRqt", "Hi there, I?m here to visit the locker room", "voice/visitor_0"},
      {8.7, "managerResponse", "Hello Sir! Can you tell me your ID and the locker number?", "voice/guard_0"},
      {11.9, "cilentRqt", "Of course. Here?s my ID and My locker number is" + index, "voice/visitor_1"},
      {14.9, "managerResponse", "Thanks for that Let me just check our records", "voice/guard_1"},
      {17.4, "managerResponse", "Ok Sir your locker is register with this ID let me generate your visiting token",
       "voice/guard_2"},
      {22.9, "cilentRqt", "Thanks for your help", "voice/visitor_2"},
      {25.4, "managerResponse", "Hmm ! first collect your token then your locker key", "voice/guard_3"},
      {28.4, "cilentRqt", "Sure Sir ...!", "voice/visitor_3"},
      {30.9, "managerResponse", "You?re welcome. Have a good day!", "voice/guard_4"},
  };
  for (auto& l : lines) {
    SCOPED_TRACE(l.text);
    // Both the bubble and its text are waited for, since the guard speaks twice running at 14.9
    // and 17.4 s and visibility alone could be met by the earlier line. The widest gap, 17.4 to
    // 22.9 s, is 5.5 s and fits the 6 s limit.
    ASSERT_TRUE(game->runUntil([&] { return game->visible(l.who) && bubble(l.who) == l.text; }, 6));
    EXPECT_NEAR(game->now(), l.at, 0.02);
    EXPECT_EQ(game->timesHeard(l.voice, game->now() - 0.01), 1);
    const char* other = std::string(l.who) == "cilentRqt" ? "managerResponse" : "cilentRqt";
    EXPECT_FALSE(game->visible(other)) << "one bubble at a time";
  }
  EXPECT_FALSE(pressable("TokenMachine"));
  // The printer wakes 2.3 s after the last line at 30.9 s, which gives the 33.2 s that the
  // rewarded skip test uses as the end of the talk.
  ASSERT_TRUE(game->runUntil([&] { return pressable("TokenMachine"); }, 3));
  EXPECT_NEAR(game->now(), 33.2, 0.02);
  EXPECT_FALSE(game->visible("managerResponse"));
  EXPECT_FALSE(game->visible("SkipButton"));
  EXPECT_TRUE(game->visible("Hint2"));
  EXPECT_TRUE(game->find("TokenMachine/Glow")->get<Outline>()->enabled());
  game->advance(0.21);
  EXPECT_EQ(game->timesHeard("effects/tap_machine"), 1);
  shot("locker_talk_done");
}

TEST_F(LockerRoomPlayTest, TheTalkStandsStillWhileTheGameIsPaused) {
  startLockerRoom();
  // Three seconds in, the first line at 5.2 s is still to come, so a pause here must hold back a
  // part of that wait.
  game->advance(3);
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  EXPECT_TRUE(game->visible("ShellUI/PausePanel")) << "the locker room shows its panel before the ad";
  ASSERT_TRUE(game->runUntil([&] { return game->engine().timeScale() == 0; }, 3));
  double frozen = game->now();
  auto talking = [&] { return room().cilentRqt->activeInHierarchy(); };
  // Twenty seconds are far more than the roughly 2 s left before the first line, so a talk that
  // ran on through the pause would have shown its bubble.
  game->advance(20);
  EXPECT_FALSE(talking());
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
  double resumed = game->now();
  ASSERT_TRUE(game->runUntil(talking, 5));
  // The visitor speaks 5.2 s into the talk; what was left of that when the
  // game froze is what remains after the resume.
  EXPECT_NEAR(game->now() - resumed, 5.2 - frozen, 0.05);
}

// The locker room shows its pause panel before the pause ad's answer (0.1 s
// without ads, seconds while one loads): a Resume pressed in that time
// counts, and the late answer does not freeze the game behind it.
TEST_F(LockerRoomPlayTest, TheFirstResumeCountsEvenBeforeThePauseAdsAnswer) {
  for (bool withAds : {false, true}) {
    SCOPED_TRACE(withAds ? "with ads" : "without ads");
    if (withAds) startWithAds();
    else startLockerRoom();
    game->advance(6);
    ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
    ASSERT_TRUE(game->visible("ShellUI/PausePanel/Card/Resume"));
    // The press comes without waiting for the time scale to reach 0, which puts it ahead of the
    // ad's answer; the other pause tests wait for 0 first.
    ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Resume"));
    EXPECT_TRUE(game->runUntil([&] { return !game->visible("ShellUI/PausePanel"); }, 1.6)) << "one press";
    PlaySteps play(*game);
    play.playThroughAds();
    ASSERT_TRUE(play.waitOutAds());  // an interstitial already on its way may still show
    game->advance(3);
    EXPECT_FALSE(game->visible("ShellUI/PausePanel"));
    EXPECT_TRUE(game->visible("ShellUI/PauseButton"));
    EXPECT_EQ(game->engine().timeScale(), 1);
  }
}

TEST_F(LockerRoomPlayTest, TheTokenAndThenTheRightKeyGoToTheGuard) {
  startLockerRoom();
  ASSERT_TRUE(game->runUntil([&] { return pressable("TokenMachine"); }, 40));
  // The token.
  ASSERT_TRUE(game->tap("TokenMachine"));
  double pressed = game->now();
  EXPECT_FALSE(game->visible("Hint2"));
  EXPECT_FALSE(pressable("TokenMachine")) << "one token";
  ASSERT_TRUE(game->runUntil([&] { return pressable("TokenSlip"); }, 2));
  EXPECT_NEAR(game->now() - pressed, 1.2, 0.05);
  EXPECT_GE(game->timesHeard("effects/receipt_out", pressed), 1);
  EXPECT_TRUE(game->visible("Hint11"));
  EXPECT_TRUE(game->visible("tokenKeyCollector"));
  EXPECT_EQ(game->text("TokenSlip/Code"), room().visitingToken);
  EXPECT_FALSE(pressable("keycupboard"));
  ASSERT_TRUE(game->drag("TokenSlip", "tokenKeyCollector"));
  EXPECT_FALSE(game->visible("TokenSlip"));
  EXPECT_FALSE(game->visible("Hint11"));
  EXPECT_TRUE(game->visible("Hint0"));
  EXPECT_TRUE(pressable("keycupboard"));

  // The cabinet asks for the visitor's locker and marks its tag.
  ASSERT_TRUE(game->tap("keycupboard"));
  double opened = game->now();
  EXPECT_FALSE(ads().bannerWanted());
  ASSERT_TRUE(game->runUntil([&] { return game->visible("keycodePanel"); }, 2));
  EXPECT_NEAR(game->now() - opened, 1.0, 0.05);
  const std::string label = room().lockerLabel();
  // The three digit boxes are joined and compared as one string, so a label such as 105 also needs
  // its digits in the right order.
  EXPECT_EQ(game->text("Digit1/Text") + game->text("Digit2/Text") + game->text("Digit3/Text"), label);
  EXPECT_EQ(game->text("lockerPanel/NumberPlate/Label"), label);
  // The wrong hook must exist and differ from the right one: 112 serves for every label but 112
  // itself, and then 111 does.
  const std::string hook = "Hook" + label, wrongHook = label == "112" ? "Hook111" : "Hook112";
  EXPECT_EQ(game->find(hook + "/Tag/Text")->get<Text>()->color, (Color{0, 1, 0, 1}));

  // A wrong key: red digits and the wrong sound; then the right one: green.
  auto digitColour = [&] { return game->find("Digit2/Text")->get<Text>()->color; };
  ASSERT_TRUE(game->tap(wrongHook));
  EXPECT_EQ(digitColour(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(game->timesHeard("effects/wrong_answer"), 1);
  EXPECT_TRUE(game->visible("keycodePanel"));
  ASSERT_TRUE(game->tap(hook));
  double right = game->now();
  EXPECT_EQ(digitColour(), (Color{0, 1, 0, 1}));
  EXPECT_EQ(game->timesHeard("effects/right_answer"), 1);
  // A second press while the cabinet closes hands out nothing more.
  game->advance(0.3);
  // The presses still reach the hooks 0.3 s into the 1.2 s close, so it is the cabinet's own state
  // that has to ignore them; the counts of both sounds stay at 1.
  ASSERT_TRUE(game->tap(hook));
  ASSERT_TRUE(game->tap(wrongHook));
  EXPECT_EQ(game->timesHeard("effects/right_answer"), 1);
  EXPECT_EQ(game->timesHeard("effects/wrong_answer"), 1);
  EXPECT_EQ(digitColour(), (Color{0, 1, 0, 1}));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("key"); }, 2));
  EXPECT_NEAR(game->now() - right, 1.2, 0.05);
  EXPECT_FALSE(game->visible("keycodePanel"));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_TRUE(game->visible("Hint1"));

  // The key: the guard sends the visitor to the lift.
  double handed = PlaySteps(*game).dragNoting("key", "tokenKeyCollector", [&] { return !game->visible("key"); });
  // handed is a clock time noted when the key disappeared; a negative value means it did not, and
  // the times below would mean nothing.
  ASSERT_GE(handed, 0);
  EXPECT_FALSE(game->visible("Hint1"));
  game->advance(1.5);
  EXPECT_FALSE(game->visible("key")) << "the key was handed over once";
  ASSERT_TRUE(game->runUntil([&] { return game->visible("managerResponse"); }, 2));
  EXPECT_EQ(bubble("managerResponse"), "locker Room is on third floor");
  EXPECT_GE(game->timesHeard("voice/guard_5", handed), 1);
  ASSERT_TRUE(game->runUntil([&] { return pressable("Lift/Entrance"); }, 6));
  // 0.1 s for the ad service, then 0.5 + 2 + 2 + 0.5 s of the guard's instruction.
  EXPECT_NEAR(game->now() - handed, 5.1, 0.1);
  Vec3 at = room().character->position();
  EXPECT_NEAR(at.x, -9.29f, 1e-3);
  EXPECT_NEAR(at.y, -11.0f, 1e-3);
  EXPECT_TRUE(game->visible("character"));
  EXPECT_TRUE(game->visible("Hint12"));
  EXPECT_FALSE(game->visible("tokenKeyCollector"));
}

TEST_F(LockerRoomPlayTest, TheLiftCountsDownToTheGroundAndUpToTheThirdFloor) {
  startLockerRoom();
  guardDesk();
  ASSERT_TRUE(game->tap("Lift/Entrance"));
  EXPECT_FALSE(game->visible("Hint12"));
  EXPECT_FALSE(pressable("Lift/Entrance"));
  ASSERT_TRUE(game->runUntil([&] { return pressable("LiftBtn"); }, 5)) << "the walk to the lift calls the button";
  EXPECT_TRUE(game->visible("Hint3"));
  ASSERT_TRUE(game->tap("LiftBtn"));
  EXPECT_FALSE(pressable("LiftBtn"));
  EXPECT_FALSE(game->visible("Hint3"));
  // What the indicator shows each time the lift chimes or passes a floor.
  std::vector<std::string> seen;
  // Sounds from before the ride are left out by starting at the present end of the log.
  size_t heard = game->sounds().size();
  ASSERT_TRUE(game->runUntil(
      [&] {
        // The condition is asked again as the game steps, so the indicator is read in the step in
        // which its sound is logged. Moving heard forward keeps a sound from being noted twice.
        auto all = game->sounds();
        for (; heard < all.size(); ++heard)
          if (all[heard].clip == "effects/lift_floor" || all[heard].clip == "effects/lift_bell")
            seen.push_back((all[heard].clip == "effects/lift_bell" ? "bell " : "") + game->text("LiftScreen/Floor"));
        return game->visible("keypadUI");
      },
      20));
  // Down from 3 to G with a bell on arrival, then up again: passing a floor adds the bare number,
  // a stop adds the bell, and the order of all eight must match.
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "bell G", "G", "1", "2", "bell 3"}));
  EXPECT_FALSE(game->visible("lockerReception"));
  EXPECT_TRUE(game->visible("lockerRoomOutsideUI"));
  EXPECT_FALSE(ads().bannerWanted());
  EXPECT_EQ(room().background->sprite.picture, "lockerroom/outside_bg.svg");
  Vec3 at = room().character->position();
  EXPECT_NEAR(at.y, -11.5f, 1e-3);
  EXPECT_NEAR(room().character->localScale().x, 2.3f, 1e-3);
  EXPECT_EQ(game->text("hintPanel/Code"), "41735");
  shot("locker_third_floor");
}

TEST_F(LockerRoomPlayTest, TheHintCardOpensOnceAtATime) {
  startLockerRoom();
  guardDesk();
  untilTheThirdFloor();
  // The card opens and closes by its scale, so 0.99 and 0.01 stand for fully open and fully shut
  // without asking a float for an exact end value.
  auto cardOpen = [&] { return game->find("hintPanel")->localScale().x > 0.99f; };
  // The hint button has not been pressed yet: the card opens by itself on the third floor.
  ASSERT_TRUE(game->runUntil(cardOpen, 1));
  double t = game->now();
  ASSERT_TRUE(game->tap("HintButton"));
  EXPECT_GE(game->timesHeard("effects/button_click", t), 1);
  EXPECT_EQ(game->timesHeard("effects/item_open", t), 0) << "a press while it is open only clicks";
  // Nothing is pressed here either; the card folds up by itself within 3 s, and after that a press
  // opens it again.
  ASSERT_TRUE(game->runUntil([&] { return game->find("hintPanel")->localScale().x < 0.01f; }, 3));
  ASSERT_TRUE(game->tap("HintButton"));
  EXPECT_GE(game->timesHeard("effects/item_open", t), 1);
  ASSERT_TRUE(game->runUntil(cardOpen, 1));
}

TEST_F(LockerRoomPlayTest, OnlyTheVisitingTokenOpensTheThumbScanner) {
  startLockerRoom();
  guardDesk();
  untilTheThirdFloor();
  // A wrong code: nothing happens, the entry stays to be mended.
  typeOnKeys("41736");
  ASSERT_TRUE(game->tap("Keypad/Enter"));
  game->advance(0.5);
  EXPECT_FALSE(game->visible("Keypad/Incorrect"));
  EXPECT_EQ(game->timesHeard("effects/wrong_answer"), 0);
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), "41736");
  EXPECT_FALSE(game->visible("Scanner"));
  // Backspace takes off the last digit, so 41736 becomes 4173 and the 5 completes 41735.
  ASSERT_TRUE(game->tap("Keypad/Keys/Backspace"));
  typeOnKeys("5");
  ASSERT_TRUE(game->tap("Keypad/Enter"));
  EXPECT_EQ(game->text("Keypad/EntryBox/Text"), "");
  EXPECT_TRUE(game->visible("Scanner"));
  EXPECT_TRUE(game->visible("fingerTutorial"));
  EXPECT_TRUE(game->visible("InstructionText"));
  // With the code accepted the keys go dead, so nothing can be typed while the scan runs.
  for (auto& k : room().keypadBtn) EXPECT_FALSE(k->get<Button>()->interactable) << k->name;

  // The thumb: a buzz, the scan, then the door.
  int buzzes = game->engine().device().vibrations;
  ASSERT_TRUE(game->tap("Scanner"));
  // The three times below count from this one press: the scanning text at 0.5 s, the result 2 s
  // later at 2.5 s, and the keypad gone at 3.5 s.
  double scan = game->now();
  EXPECT_EQ(game->engine().device().vibrations, buzzes + 1);
  EXPECT_FALSE(game->visible("Scanner"));
  ASSERT_TRUE(game->runUntil([&] { return game->text("InstructionText") == "Scaning"; }, 1));
  EXPECT_NEAR(game->now() - scan, 0.5, 0.05);
  EXPECT_GE(game->timesHeard("effects/scanning", scan), 1);
  ASSERT_TRUE(game->runUntil([&] { return game->text("InstructionText") == "Your scan has been successfully processed"; },
                             3));
  EXPECT_NEAR(game->now() - scan, 2.5, 0.05);
  EXPECT_FALSE(game->visible("fingerTutorial"));
  ASSERT_TRUE(game->runUntil([&] { return !game->visible("keypadUI"); }, 2));
  EXPECT_NEAR(game->now() - scan, 3.5, 0.05);
  EXPECT_TRUE(pressable("Door"));
  EXPECT_TRUE(game->visible("Hint4"));
  EXPECT_TRUE(game->find("Door/Frame")->get<Outline>()->enabled());
}

TEST_F(LockerRoomPlayTest, TheFourthValuableSendsTheBriefcaseBackAndTheKeyEndsTheVisit) {
  startLockerRoom();
  guardDesk();
  liftAndEntrance();
  EXPECT_FALSE(game->visible("character"));
  EXPECT_TRUE(game->visible("Hint5"));
  EXPECT_TRUE(pressable("Locker" + label));
  EXPECT_EQ(label, room().lockerLabel());

  // The locker, its key and the open door.
  ASSERT_TRUE(game->tap("Locker" + label));
  EXPECT_TRUE(ads().bannerWanted());
  EXPECT_FALSE(game->visible("lockerRoomInsideUI"));
  EXPECT_TRUE(game->visible("lockerOpenKey"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("Hint9"); }, 2));
  ASSERT_TRUE(game->drag("lockerOpenKey", "lockerPanel/Knob"));
  double keyIn = game->now();
  EXPECT_FALSE(game->visible("lockerOpenKey"));
  EXPECT_FALSE(game->visible("Hint9"));
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/Inside"); }, 3));
  EXPECT_GE(game->timesHeard("effects/key_rotation", keyIn), 1);
  ASSERT_TRUE(game->tap("lockerPanel/Inside"));
  EXPECT_FALSE(game->visible("lockerPanel"));
  EXPECT_TRUE(game->visible("lockerInsideUI"));
  EXPECT_TRUE(game->visible("Hint8"));
  game->advance(0.5);
  ASSERT_TRUE(game->tap("ClosedBriefcase/Clasp"));
  EXPECT_GE(game->timesHeard("effects/briefcase"), 1);
  EXPECT_TRUE(game->visible("Hint6"));

  // Four valuables in the case, each with its outline on the shelves.
  auto inCase = valuablesInTheCase();
  ASSERT_EQ(inCase.size(), 4u);
  for (auto& t : inCase) EXPECT_TRUE(game->visible("Places/" + t)) << t;
  // One let go outside the locker goes back into the case.
  SceneObject* first = game->find("Valuable_" + inCase[0]);
  // The position is copied before the press, since the drag moves the object itself.
  Vec3 home = first->position();
  ASSERT_TRUE(game->press("Valuable_" + inCase[0]));
  EXPECT_TRUE(game->visible("Hint7"));
  EXPECT_NEAR(game->find("Hint7")->position().x, game->find("Places/" + inCase[0])->position().x, 1e-3);
  game->fingerMoveTo(game->screenPointOf(game->find("ClosedBriefcase")));
  game->step();
  game->release();
  EXPECT_NEAR(first->position().x, home.x, 1e-4);
  // On letting go the hint disappears, except with the Watch, where it stays; the first valuable
  // in the case may be either kind, so both outcomes are allowed for.
  EXPECT_EQ(game->visible("Hint7"), inCase[0] == "Watch");
  for (size_t k = 0; k < 3; ++k) placeValuable(inCase[k]);
  // The panel returns 3 s after a fourth valuable, so after the same wait with three it must still
  // be away.
  game->advance(3);
  EXPECT_FALSE(game->visible("lockerPanel")) << "three are not enough";
  EXPECT_TRUE(game->visible("Items/" + inCase[0])) << "a placed valuable shows on its shelf";
  double fourth =
      PlaySteps(*game).dragNoting("Valuable_" + inCase[3], "Places/" + inCase[3], [&] {
        return !game->visible("Valuable_" + inCase[3]);
      });
  ASSERT_GE(fourth, 0);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("lockerPanel"); }, 4));
  EXPECT_NEAR(game->now() - fourth, 3.0, 0.05);
  // The door can be pressed 1.5 s after the panel is back, which makes 4.5 s from the fourth
  // valuable.
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/OpenDoor"); }, 3));
  EXPECT_NEAR(game->now() - fourth, 4.5, 0.05);
  EXPECT_TRUE(game->visible("Hint10"));

  // The door, then the key; the level-complete scene follows.
  ASSERT_TRUE(game->tap("lockerPanel/OpenDoor"));
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/KeyTurn"); }, 2));
  EXPECT_TRUE(game->visible("Hint13"));
  EXPECT_FALSE(game->visible("Hint10"));
  ASSERT_TRUE(game->tap("lockerPanel/KeyTurn"));
  double turned = game->now();
  EXPECT_FALSE(game->find("Hint13")->get<SpriteRenderer>()->enabled());
  ASSERT_TRUE(game->waitForScene("LevelComplete", 4));
  EXPECT_NEAR(game->now() - turned, 3.0, 0.05);
  EXPECT_EQ(game->timesHeard("effects/level_complete", turned), 1);
}

// The key's hint comes 1 s after the locker is pressed, and only while the
// key is still to go into the knob.
TEST_F(LockerRoomPlayTest, AKeyInTheKnobBeforeItsHintLeavesNoHint) {
  startLockerRoom();
  guardDesk();
  liftAndEntrance();
  ASSERT_TRUE(game->tap("Locker" + label));
  // The rule is tested provided that the key is in before the 1 s hint is due, so the drag follows
  // the tap with no wait.
  ASSERT_TRUE(game->drag("lockerOpenKey", "lockerPanel/Knob"));
  ASSERT_FALSE(game->visible("lockerOpenKey"));
  game->advance(1.5);
  EXPECT_FALSE(game->visible("Hint9"));
  ASSERT_TRUE(game->runUntil([&] { return pressable("lockerPanel/Inside"); }, 3));
  EXPECT_FALSE(game->visible("Hint9"));
}

TEST_F(LockerRoomPlayTest, AReplayedVisitCountsItsValuablesFromNought) {
  startLockerRoom();
  guardDesk();
  liftAndEntrance();
  openTheBriefcase();
  auto inCase = valuablesInTheCase();
  placeValuable(inCase[0]);
  placeValuable(inCase[1]);
  ASSERT_TRUE(game->tap("ShellUI/PauseButton"));
  ASSERT_TRUE(game->runUntil([&] { return game->engine().timeScale() == 0; }, 3));
  ASSERT_TRUE(game->tap("ShellUI/PausePanel/Card/Replay"));
  // The skip button is hidden once the talk is over, so seeing it again means that the new visit
  // has begun.
  ASSERT_TRUE(game->runUntil([&] { return game->visible("SkipButton") && game->now() > 0; }, 3));
  guardDesk();
  liftAndEntrance();
  openTheBriefcase();
  // The valuables are read again, because the first visit's list need not fit the new visit.
  inCase = valuablesInTheCase();
  for (size_t k = 0; k < 3; ++k) placeValuable(inCase[k]);
  // Had the first visit's two been kept, the second valuable here would have made four; 4 s is
  // longer than the 3 s the panel needs to return.
  game->advance(4);
  EXPECT_FALSE(game->visible("lockerPanel")) << "the first visit's two do not count";
  placeValuable(inCase[3]);
  ASSERT_TRUE(game->runUntil([&] { return game->visible("lockerPanel"); }, 4));
}

TEST_F(LockerRoomPlayTest, TheVisitorsLockerIsNeverTheEditorsOne) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    startLockerRoom(seed);
    drawn.insert(room().index);
    EXPECT_EQ(room().i, room().index);
    EXPECT_EQ(room().skip, room().index);
  }
  // Comparing whole sets asks for two things: 0 is not drawn, and each number from 1 to 11 turns
  // up at least once in the 60 starts.
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})) << "102..112, never 101";
}

TEST_F(LockerRoomPlayTest, ARewardedSkipEndsTheTalkAndWakesThePrinter) {
  // The cases differ in when the ad is opened and closed against the talk's end at 33.2 s: a press
  // at 8 s and a close after 3 s leave it running, while a press at 31 s and 5.2 s of ad carry the
  // clock to 36.2 s or later, past the end.
  struct Case {
    const char* what;
    double pressAt;  // into the talk
    bool watchToTheEnd;
    int taps;  // the printer's call while the ad ran: the reward's, and the talk's own end
  } cases[] = {
      {"watched during the talk", 8, true, 1},
      {"closed before the reward", 8, false, 0},
      {"rewarded after the talk has ended by itself", 31, true, 2},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    startWithAds();
    game->advance(c.pressAt);
    ASSERT_TRUE(game->tap("SkipButton"));
    bool logged = false;
    for (auto& e : game->events())
      if (e.value("name", "") == "LockerRoom") {
        logged = true;
        EXPECT_EQ(e["params"], (nlohmann::json{{"ButtonClick", "Skip"}}));
      }
    EXPECT_TRUE(logged);
    ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Rewarded"); }, 1));
    // 5.2 s are enough for the reward to be given, 3 s are not; the talk's clock goes on under the
    // ad.
    game->advance(c.watchToTheEnd ? 5.2 : 3);
    double closed = game->now();
    EXPECT_EQ(game->timesHeard("effects/tap_machine"), c.taps);
    ASSERT_TRUE(game->tap("AdNetwork/Rewarded/Card/Close"));
    game->step();
    EXPECT_EQ(game->visible("PopUp_Skip"), c.watchToTheEnd);
    // Without the reward the printer wakes by the talk's own end alone, so the closing time
    // decides what to expect.
    const bool talkOver = closed > 33.2;
    EXPECT_EQ(pressable("TokenMachine"), c.watchToTheEnd || talkOver);
    if (c.watchToTheEnd) {
      EXPECT_FALSE(game->visible("cilentRqt"));
      EXPECT_FALSE(game->visible("managerResponse"));
      EXPECT_FALSE(game->visible("SkipButton"));
    }
    if (game->visible("PopUp_Skip")) ASSERT_TRUE(game->tap("PopUp_Skip/Card/Close"));
    // The talk does not come back; without the reward it carries on to its end.
    game->advance(1);
    // Closed early at about 11 s, the talk still has some 21 s to go, which the 30 s limit covers.
    ASSERT_TRUE(game->runUntil([&] { return pressable("TokenMachine"); }, 30));
    double since = game->now();
    game->advance(2);
    // The guard's closing line comes at 30.9 s and the printer at 33.2 s, so a window from 32.2 s
    // leaves out the line of a talk that ended by itself and would catch one that had come back.
    EXPECT_EQ(game->timesHeard("voice/guard_4", since - 1), 0);
    // One press prints one token.
    ASSERT_TRUE(game->tap("TokenMachine"));
    ASSERT_TRUE(game->runUntil([&] { return pressable("TokenSlip"); }, 2));
    EXPECT_FALSE(pressable("TokenMachine"));
  }
}

TEST_F(LockerRoomPlayTest, TheGuardSendsTheVisitorToTheLiftOnlyOnceTheAdIsClosed) {
  startWithAds();
  untilTheKey();
  ASSERT_TRUE(game->drag("key", "tokenKeyCollector"));
  ASSERT_TRUE(game->runUntil([&] { return game->visible("AdNetwork/Interstitial"); }, 2));
  // Ten seconds are nearly twice the 5.1 s that the guard's instruction takes without ads, so one
  // that did not wait for the close would be seen here.
  game->advance(10);
  EXPECT_FALSE(room().managerResponse->activeInHierarchy());
  EXPECT_FALSE(pressable("Lift/Entrance"));
  ASSERT_TRUE(game->tap("AdNetwork/Interstitial/Card/Close"));
  double closed = game->now();
  ASSERT_TRUE(game->runUntil([&] { return game->visible("managerResponse"); }, 2));
  EXPECT_NEAR(game->now() - closed, 0.5, 0.05);
  ASSERT_TRUE(game->runUntil([&] { return pressable("Lift/Entrance"); }, 6));
}

TEST_F(LockerRoomPlayTest, TheAutoplayServesTheLockerRoomAndPassesTheBankClose) {
  DriverOptions o;
  // The seed is set so that the run can be repeated.
  o.seed = 3;
  AutoplayResult r = autoplay(start(o), 2);
  EXPECT_EQ(r.stopped, "");
  EXPECT_EQ(r.tasks, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.closes, 1) << "the bank closes after the second customer";
}

}  // namespace
}  // namespace bank::test
