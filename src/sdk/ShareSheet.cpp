/*
 * Builds the share sheet from the engine's picture, label and button helpers. open() draws it and
 * tells the engine that the focus is lost; close(), reached from its button, removes it and gives
 * the focus back. Whether it is open is read from the view itself, so a view destroyed elsewhere
 * counts as closed.
 */
#include "sdk/ShareSheet.h"

#include "engine/Engine.h"
#include "engine/PhoneViews.h"
#include "engine/UI.h"

namespace bank::sdk {

bool ShareSheet::isOpen() const { return view_ && view_->alive(); }

void ShareSheet::open(const Device::Share& share) {
  // An older sheet is replaced without giving the focus back, since the new one takes it again
  // below.
  if (isOpen()) engine().destroyNow(view_.get());
  // Above the ads: the phone's own sheet comes over everything.
  Obj view = phoneChild(phoneCanvas(canvas_, "ShareSheet", 1100), "Sheet", {0, 0, 0});
  phonePicture(*view, "", {kCanvasMaxWidth + 40, kCanvasMaxHeight + 40}, Color{0, 0, 0, 0.55f})->raycastTarget = true;
  Obj card = phoneChild(view.get(), "Card", {0, -250, 0});
  phonePicture(*card, "ads/popup_card.svg", {1400, 560}, kPhoneCream)->raycastTarget = true;
  // The chooser's title in the card's band, then what is shared.
  phoneLabel(*phoneChild(card.get(), "Title", {0, 242, 0}), share.chooserTitle, 40, {1240, 66}, kPhoneInk);
  phoneLabel(*phoneChild(card.get(), "Subject", {0, 140, 0}), share.subject, 32, {1240, 90}, kPhoneInk);
  Text* text = phoneLabel(*phoneChild(card.get(), "Text", {0, 10, 0}), share.text, 28, {1240, 150}, kPhoneInk);
  text->bold = false;
  Obj close = phoneChild(card.get(), "Close", {0, -190, 0});
  phonePicture(*close, "ads/continue.svg", {380, 100}, Color::fromHex("#1F5F6B"));
  phoneLabel(*phoneChild(close.get(), "Label", {0, 0, 0}), "Close", 44, {360, 90}, kPhoneCream);
  auto* button = close->add<Button>();
  button->back = true;  // the phone's Back closes its sheet too
  button->onClick.addListener([this] { this->close(); });
  view_ = view;
  engine().notifyFocus(false);
}

void ShareSheet::close() {
  // A second close does nothing, so the focus is not given back twice for one sheet.
  if (!isOpen()) return;
  engine().destroy(view_.get());
  view_.reset();
  engine().notifyFocus(true);
}

}  // namespace bank::sdk
