/*
 * Shows and hides two pop-up objects on request and publishes one shared instance. The
 * registration at the end exposes both objects and the three calls by name; an unset object is
 * skipped.
 */
#include "ads/PopUpManager.h"

namespace bank {

void PopUpManager::awake() {
  keepFirstCopy(instance, this);
}

void PopUpManager::onDestroy() {
  // Only the registered copy clears the reference, so destroying another copy leaves it intact.
  if (instance.get() == this) instance.reset();
}

void PopUpManager::OpenPopUp_AutoFill() {
  if (PopUp_AutoFill) PopUp_AutoFill->setActive(true);
}

void PopUpManager::OpenPopUp_Skip() {
  if (PopUp_Skip) PopUp_Skip->setActive(true);
}

void PopUpManager::ClosePopup() {
  if (PopUp_AutoFill) PopUp_AutoFill->setActive(false);
  if (PopUp_Skip) PopUp_Skip->setActive(false);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(PopUpManager) {
  t.field("PopUp_AutoFill", &PopUpManager::PopUp_AutoFill)
      .field("PopUp_Skip", &PopUpManager::PopUp_Skip)
      .op("OpenPopUp_AutoFill", &PopUpManager::OpenPopUp_AutoFill)
      .op("OpenPopUp_Skip", &PopUpManager::OpenPopUp_Skip)
      .op("ClosePopup", &PopUpManager::ClosePopup);
}
