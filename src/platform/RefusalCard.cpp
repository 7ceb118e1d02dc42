/*
 * Builds a modal card that tells the player a scene could not be opened and why, with one button
 * to leave it. A dark veil and the card go on a canvas of their own, and both take presses so that
 * these do not fall through. The canvas is returned to the caller; nothing here removes it.
 */
#include "platform/RefusalCard.h"

#include "platform/Engine.h"
#include "platform/UI.h"
#include "platform/sdk/PhoneViews.h"

namespace bank {

using namespace sdk;

Obj showRefusalCard(const SceneRefusal& refusal, const std::string& button, std::function<void()> back) {
  Obj canvas;
  // Above the ads and the share sheet: nothing of the screen below can be pressed.
  phoneCanvas(canvas, "SceneRefused", 1200);
  Obj veil = phoneChild(canvas.get(), "Veil", {0, 0, 0});
  phonePicture(*veil, "", {2600, 1400}, Color{0, 0, 0, 0.6f})->raycastTarget = true;
  Obj card = phoneChild(canvas.get(), "Card", {0, 0, 0});
  phonePicture(*card, "ads/popup_card.svg", {1400, 640}, kPhoneCream)->raycastTarget = true;
  phoneLabel(*phoneChild(card.get(), "Title", {0, 276, 0}), "This scene could not be opened", 44, {1300, 70},
             kPhoneInk);
  phoneLabel(*phoneChild(card.get(), "Scene", {0, 170, 0}), "\"" + refusal.scene + "\"", 40, {1300, 60}, kPhoneInk);
  Text* why = phoneLabel(*phoneChild(card.get(), "Why", {0, 30, 0}), refusal.why, 28, {1280, 200}, kPhoneInk);
  why->bold = false;
  if (refusal.problems.size() > 1) {
    // One problem is taken off the count, so a single one adds no line: two give "and 1 more
    // problem", three give "and 2 more problems".
    size_t more = refusal.problems.size() - 1;
    Text* t = phoneLabel(*phoneChild(card.get(), "More", {0, -100, 0}),
                         "and " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s") +
                             ": bank-game --check-data lists them all",
                         28, {1280, 50}, kPhoneInk);
    t->bold = false;
  }
  Obj close = phoneChild(card.get(), "Back", {0, -220, 0});
  phonePicture(*close, "ads/continue.svg", {520, 110}, Color::fromHex("#1F5F6B"));
  phoneLabel(*phoneChild(close.get(), "Label", {0, 0, 0}), button, 44, {500, 90}, kPhoneCream);
  auto* b = close->add<Button>();
  b->back = true;  // the phone's Back goes the same way
  // A press only runs this callback, so closing the card is up to it or the caller.
  b->onClick.addListener(std::move(back));
  return canvas;
}

}  // namespace bank
