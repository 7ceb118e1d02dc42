/*
 * Sends the invitation text with the store link, while isProcessing bars a second share until the
 * game has the focus. In the editor nothing is sent or copied, but the flag goes through the same
 * wait.
 */
#include "flow/Sharing.h"

namespace bank {

std::string Sharing::storeLink() {
  return "https://play.google.com/store/apps/details?id=" + engine().device().appId;
}

void Sharing::start() {
  if (shareButton) shareButton->onClick.addListener([this] { ShareText(); });
}

void Sharing::ShareText() {
  if (isProcessing) return;
  startSequence(share());
}

Task Sharing::share() {
  isProcessing = true;
  Device& d = engine().device();
  std::string text = std::string(kText) + storeLink();
  // The share sheet exists on Android only; the editor never sends it.
  if (!d.editor && d.platform == Platform::Android) {
    d.share(kSubject, text, kChooserTitle);
  } else if (!d.editor && d.platform == Platform::Desktop) {
    d.setClipboard(text);
    if (copiedNotice) {
      // An earlier notice still counting down would hide the new one too soon: with shares at 0 s
      // and 1.5 s, the notice closes at 3.5 s and not at 2 s.
      stopSequences(kNotice);
      startSequence(showCopied(), kNotice);
    }
  }
  co_await until([this] { return isFocus; });
  isProcessing = false;
}

Task Sharing::showCopied() {
  copiedNotice->setActive(true);
  co_await waitReal(2);
  copiedNotice->setActive(false);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Sharing) {
  t.field("shareButton", &Sharing::shareButton)
      .field("copiedNotice", &Sharing::copiedNotice, Optional)
      .op("ShareText", &Sharing::ShareText);
}
