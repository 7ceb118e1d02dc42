#pragma once
// The menu's share button: hands the game's invitation to the phone's share
// sheet (on the desktop, to the clipboard) and waits until the game has the
// focus again.
#include "engine/Engine.h"
#include "engine/UI.h"

namespace bank {

class Sharing : public Component {
 public:
  Ref<Button> shareButton;
  bool isFocus = true;
  bool isProcessing = false;
  Obj copiedNotice;  // desktop only: tells the player the text is on the clipboard

  void ShareText();

  void start() override;
  void onFocus(bool focused) override { isFocus = focused; }

  static constexpr const char* kSubject =
      "Build your banking empire and master finances in this strategic bank manager games";
  static constexpr const char* kText =
      "Become the ultimate bank manager in this strategic simulation game, where you'll build your empire, manage "
      "finances, and navigate challenges to achieve successDownload Now : ";
  static constexpr const char* kChooserTitle = "Share your high score";
  static std::string storeLink();

 private:
  Task share();
  Task showCopied();
  static constexpr const char* kNotice = "copied-notice";  // the tag of the notice's sequence
};

}  // namespace bank
