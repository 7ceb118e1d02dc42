#pragma once
// Tells the player, with its address, that a page (the privacy policy, more
// games, the store) could not be opened: a desktop without a browser, say.
// One per scene that has links; the device tells the one of the running
// scene.
#include <string>

#include "engine/Engine.h"
#include "engine/UI.h"

namespace bank {

class LinkNotice : public Component {
 public:
  static inline ClassRef<LinkNotice> instance;
  Obj panel;          // shown for `seconds` of real time
  Ref<Text> address;  // gets the address
  float seconds = 6;

  void awake() override;
  void tell(const std::string& url);

 private:
  Task show();
  static constexpr const char* kShow = "link-notice";
};

}  // namespace bank
