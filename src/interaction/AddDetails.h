#pragma once
// The drop zone of the task scenes. When a dragged object enters the zone's
// trigger, its tag is looked up in one fixed list; the first equal tag runs
// its branch and every other tag does nothing. Each scene folder registers
// the branches of its own tags with DropTagBranch.
#include <array>
#include <functional>
#include <string>

#include "engine/Effects.h"
#include "engine/Engine.h"

namespace bank {

class AddDetails : public Component {
 public:
  // The tags in the order the dispatch compares them.
  static constexpr std::array<const char*, 25> kTags = {
      "Monitor",      "Stamp",         "Stampstatement", "Reciept",    "Statement",   "ApproveBill", "Monitor-1",
      "Monitor-2",    "Monitor-3",     "Form-1",         "Form-3",     "Money",       "DepositMoney", "BillStamp",
      "PictureFrame", "PictureFrameAtm", "DepositSlip",  "DeliverMoney", "Gluetube",  "GluetubeAtm", "BlackChair",
      "Form-2",       "Lockerkey",     "LockerOpenKey",  "VisitToken"};
  static int tagIndex(const std::string& tag);

  Obj storegameObject;  // the last item a storing branch accepted
  Ref<ParticleSystem> collisionParticle;

  // Words the branches use.
  void store(SceneObject& item) { storegameObject = item.shared_from_this(); }
  void playEffect();
  void playEffectAt(SceneObject* target);
  // The zone stops drawing its own marker; the zone object stays.
  void hideMarker();

  void onTriggerEnter(SceneObject& other) override;
};

// A scene's branch for one drop tag, registered once at start-up.
struct DropTagBranch {
  using Fn = std::function<void(AddDetails& zone, SceneObject& item)>;
  DropTagBranch(const char* tag, Fn branch);
};

}  // namespace bank
