/*
 * A press refreshes the text at once and leaves sliding, waiting and closing to a sequence that
 * reports through the caller's flag, so the flag must outlive it.
 */
#include "flow/HintPanel.h"

#include "engine/Tween.h"
#include "engine/UI.h"
#include "flow/SoundManager.h"

namespace bank {

namespace {

Task showFor(bool& open, Obj panel) {
  open = true;
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(panel.get(), "Open");
  co_await wait(2.5);
  if (auto* s = sound()) s->PlayItemOpenSound();
  tweenRestart(panel.get(), "Close");
  // Cleared as the closing slide starts, so a press during it opens the panel again.
  open = false;
}

}  // namespace

void pressHint(Component& host, bool& open, const Obj& panel, Text* text, const std::string& shown) {
  if (engine().input().touchesThisStep() > 1) return;  // a second finger is down
  if (auto* s = sound()) s->ButtonSoundClip();
  if (text) text->text = shown;
  if (!open) host.startSequence(showFor(open, panel));
}

}  // namespace bank
