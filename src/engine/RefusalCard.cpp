#include "engine/RefusalCard.h"

#include "engine/Engine.h"
#include "engine/PhoneViews.h"
#include "engine/UI.h"

namespace bank {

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
  phoneLabel(*phoneChild(card.get(), "Scene", {0, 184, 0}), "\"" + refusal.scene + "\"", 40, {1300, 60}, kPhoneInk);
  // For the designer: where the data breaks which rule.
  // Three lines at most: a long one in a smaller hand.
  float size = refusal.why.size() > 250 ? 22 : 28;
  Text* why = phoneLabel(*phoneChild(card.get(), "Why", {0, 88, 0}), refusal.why, size, {1280, 120}, kPhoneInk);
  why->bold = false;
  if (refusal.problems.size() > 1) {
    size_t more = refusal.problems.size() - 1;
    Text* t = phoneLabel(*phoneChild(card.get(), "More", {0, -2, 0}),
                         "and " + std::to_string(more) + " more problem" + (more == 1 ? "" : "s") +
                             ": bank-game --check-data lists them all",
                         28, {1280, 44}, kPhoneInk);
    t->bold = false;
  }
  phoneLabel(*phoneChild(card.get(), "Kept", {0, -84, 0}), "Your progress is kept.", 34, {1280, 56}, kPhoneInk);
  Obj close = phoneChild(card.get(), "Back", {0, -210, 0});
  phonePicture(*close, "ads/continue.svg", {520, 110}, Color::fromHex("#1F5F6B"));
  phoneLabel(*phoneChild(close.get(), "Label", {0, 0, 0}), button, 44, {500, 90}, kPhoneCream);
  auto* b = close->add<Button>();
  b->back = true;  // the phone's Back goes the same way
  b->onClick.addListener(std::move(back));
  return canvas;
}

}  // namespace bank
