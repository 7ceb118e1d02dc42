/*
 * Runs the token machine from the press on its start button to the printed slip. start() asks for
 * an ad where there is an ads manager and then lights the button's hint. The press starts
 * showRequest(), which reads the cycle position from the prefs into `i`, writes that task's
 * request in the bubble and opens the service screen. userSelectTask() compares the bubble's text
 * with the picked button's label, and a match starts blink() and printToken() side by side.
 * printToken() has tokenNumberGenerater() label the token and store its number before the slip
 * comes out.
 */
#include "lobby/TokenMachineManager.h"

#include "engine/DataCheck.h"
#include "engine/Tween.h"
#include "flow/HintPanel.h"
#include "flow/TaskCycle.h"
#include "game/GameKeys.h"
#include "lobby/LobbyBits.h"

namespace bank {

using namespace lobby;

namespace {
// The level complete advances the cycle where this run keeps it.
const bool kKeepsTheRunPosition = [] {
  // The hook is set once, at static initialisation, but it looks the machine up at each call. It
  // gives null while no machine is the instance, so whoever calls it must test the pointer.
  TaskCycle::runPosition = []() -> int* {
    auto& machine = TokenMachineManager::instance;
    return machine.isSet() ? &machine->i : nullptr;
  };
  return true;
}();
}  // namespace

void TokenMachineManager::start() {
  instance = this;
  AdsManager* a = ads();
  if (!a) {
    ActivatePinkBtn();  // nothing to wait for
    return;
  }
  a->ShowBanner();
  // A stored 0 counts as the first visit. The answer is kept in `first` because both the ad
  // location and the later write depend on it.
  bool first = prefs().getInt(keys::FirstTimead_2) == 0;
  showInterstitial(first ? adLocations::TokenMachineFirstTime : adLocations::TokenMachine,
                   continuation(this, &TokenMachineManager::ActivatePinkBtn));
  if (first) prefs().setInt(keys::FirstTimead_2, keys::kDone);
}

void TokenMachineManager::ActivatePinkBtn() {
  // Pressed already (within the ad request's wait): no hand over a button
  // that has gone.
  if (!tokenGeneratorBtn->activeSelf()) return;
  show(Tutorial.startButton, true);
  if (auto* s = sound()) s->PlayPressPinkBtnSound();
}

// Reads the request back from the bubble, not from taskText[i], so that the hint and the check in
// userSelectTask() follow what the player sees, also when showRequest() fell back to the first
// request.
std::string TokenMachineManager::requestText() const {
  Text* t = textOf(task);
  return t ? t->text : std::string();
}

// Needs a k inside taskButton; userSelectTask() tests the range before it comes here.
std::string TokenMachineManager::label(int k) const {
  Text* t = textOf(taskButton[size_t(k)]->gameObject());
  return t ? t->text : std::string();
}

void TokenMachineManager::setPicture(int k, const Sprite& s) {
  if (auto* im = taskButton[size_t(k)]->gameObject()->get<Image>()) im->sprite = s;
}

// ---- the start button and the request ----

void TokenMachineManager::tokenGenerationBtnPress() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
  if (playOnClick) playOnClick->play();
  // The two flags change as a pair: true and false here, false and true after a right pick.
  setFlag(character, "handDown", true);
  setFlag(character, "buttonPress", false);
  startSequence(showRequest());
}

Task TokenMachineManager::showRequest() {
  show(tokenGeneratorBtn, false);
  show(Tutorial.startButton, false);
  co_await wait(1);
  // `i` keeps the stored position as it is and only the index for the text falls back. With 8
  // requests a stored 3 shows taskText[3], while 9 or -1 shows taskText[0] and stays in `i`, where
  // tokenNumberGenerater() tests it again.
  i = prefs().getInt(keys::CurrentScene, 0);
  // A position the game never stores still asks for something on the list.
  size_t shown = i >= 0 && size_t(i) < taskText.size() ? size_t(i) : 0;
  if (!taskText.empty()) setText(task.get(), taskText[shown]);
  show(task, true);
  playClip(task.get(), "Task");
  co_await wait(2);
  show(screenPanel, true);
  tweenPlay(screenContent.get(), "Popup");
  co_await wait(0.5);
  playClip(screenContent.get(), "ButtonAnimation");
  if (auto* s = sound()) s->PlayChooseServiceSound();
  OpenHint();
}

// ---- the hint panel ----

void TokenMachineManager::OpenHint() { pressHint(*this, PanelOpen, hintPanel, textOf(hintPanel), requestText()); }

// ---- picking the service ----

void TokenMachineManager::userSelectTask(int k) {
  // The sign is tested before the cast, since a negative k would become a huge size_t.
  if (k < 0 || size_t(k) >= taskButton.size()) return;
  if (size_t(k) < SideImages.size() && SideImages[size_t(k)]) SideImages[size_t(k)]->sprite = sideBtn;
  // Nothing is trimmed or case-folded, so a label must equal its request to the letter.
  if (requestText() == label(k)) {
    if (auto* s = sound()) s->RightAnsSoundClip();
    if (playOnClick) playOnClick->play();
    setPicture(k, rightAnswer);
    // Both sequences run at once: the blinking takes 6 x 0.2 = 1.2 s, and printToken() hides the
    // screen only after 2.5 s.
    startSequence(blink(k));
    setFlag(character, "handDown", false);
    setFlag(character, "buttonPress", true);
    startSequence(printToken());
  } else {
    // The buttons stay pressable after a wrong pick, so the player can try again.
    setPicture(k, wrongAnswer);
    if (auto* s = sound()) s->wrongAnsSoundClip();
  }
}

Task TokenMachineManager::blink(int k) {
  // The buttons go dead before the first wait, so that a second right pick can't print another
  // token.
  for (auto& b : taskButton)
    if (b) b->interactable = false;
  for (int n = 0; n < 6; ++n) {
    co_await wait(0.2);
    // Even n shows the plain picture and odd n the right one. n runs from 0 to 5, so the button
    // ends on the right answer's picture.
    setPicture(k, n % 2 == 0 ? defaultBtn : rightAnswer);
  }
}

Task TokenMachineManager::printToken() {
  co_await wait(1);
  tweenRestart(screenContent.get(), "PopupClose");
  co_await wait(1.5);
  show(screenPanel, false);
  // The token gets its label 2 s before the "Generate" tween brings it out.
  tokenNumberGenerater();
  co_await wait(2);
  if (auto* s = sound()) s->ReceiptOutSound();
  tweenPlay(token.get(), "Generate");
  show(Tutorial.token, true);
  co_await wait(0.5);
  tweenPlay(token.get(), "SlipScale");
  co_await wait(0.5);
  if (auto* s = sound()) s->PlayCollectTokenSound();
}

// An `i` from 0 to 7 with a label of its own sets text, member and stored number together: 5 shows
// tokenNumber[5] and stores 5. Any other `i` leaves the text alone and stores the last
// generatorToken again, which is 0 if none was made.
void TokenMachineManager::tokenNumberGenerater() {
  if (i >= 0 && i <= 7 && size_t(i) < tokenNumber.size()) {
    if (tokenText) tokenText->setText(tokenNumber[size_t(i)]);
    generatorToken = i;
    prefs().setInt(keys::GeneratedToken, i);
  } else {
    prefs().setInt(keys::GeneratedToken, generatorToken);
  }
}

// A request and a token label for each task index, each request the label of
// exactly one service button: the right pick compares the two as text.
void TokenMachineManager::checkData(const TokenMachineManager& m, DataCheck& d) {
  d.startsShown("", m.gameObject(), "the machine's steps start with it");
  d.exactly("tokenNumber", m.tokenNumber, 8, "one for each task index");
  // The loop below needs the full list of requests, so a wrong length ends the check here.
  if (!d.exactly("taskText", m.taskText, 8, "one for each task index")) return;
  for (size_t k = 0; k < m.taskText.size(); ++k) {
    // Counts the buttons that carry request k: with 0 it can't be answered, with 2 or more several
    // buttons would be right.
    int matching = 0;
    for (auto& b : m.taskButton) {
      const Text* t = b.get() ? textOf(b->gameObject()) : nullptr;
      matching += t && t->text == m.taskText[k];
    }
    if (matching != 1)
      d.fail("taskText", k, "\"" + m.taskText[k] + "\" must be the label of exactly one service button; " +
                                std::to_string(matching) + " have it");
  }
  for (size_t k = 0; k < m.taskButton.size(); ++k)
    if (m.taskButton[k])
      d.calls("taskButton/" + std::to_string(k), m.taskButton[k]->gameObject(), "userSelectTask",
              "the service picked prints its token");
}

}  // namespace bank

using namespace bank;

// Scene files name it by its old name.
const TypeAliasRegistration oldName("tokenGeneratorManager", "TokenMachineManager");

BANK_COMPONENT(TokenMachineManager) {
  t.check(&TokenMachineManager::checkData)
      .field("taskText", &TokenMachineManager::taskText)
      .field("tokenNumber", &TokenMachineManager::tokenNumber)
      .field("taskButton", &TokenMachineManager::taskButton)
      .field("SideImages", &TokenMachineManager::SideImages)
      .field("wrongAnswer", &TokenMachineManager::wrongAnswer)
      .field("rightAnswer", &TokenMachineManager::rightAnswer)
      .field("sideBtn", &TokenMachineManager::sideBtn)
      .field("defaultBtn", &TokenMachineManager::defaultBtn)
      .field("task", &TokenMachineManager::task)
      .field("character", &TokenMachineManager::character)
      .field("screenPanel", &TokenMachineManager::screenPanel)
      .field("screenContent", &TokenMachineManager::screenContent)
      .field("token", &TokenMachineManager::token)
      .field("tokenText", &TokenMachineManager::tokenText)
      .field("tokenGeneratorBtn", &TokenMachineManager::tokenGeneratorBtn)
      .field("hintPanel", &TokenMachineManager::hintPanel)
      .field("Tutorial", &TokenMachineManager::Tutorial)
      .field("playOnClick", &TokenMachineManager::playOnClick)
      .op("tokenGenerationBtnPress", &TokenMachineManager::tokenGenerationBtnPress)
      .op("userSelectTask", &TokenMachineManager::userSelectTask)
      .op("OpenHint", &TokenMachineManager::OpenHint)
      .op("ActivatePinkBtn", &TokenMachineManager::ActivatePinkBtn)
      .op("tokenNumberGenerater", &TokenMachineManager::tokenNumberGenerater);
}
