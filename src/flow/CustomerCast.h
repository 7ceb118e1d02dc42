#pragma once
// Who comes to the bank: for each task scene, the people it serves, in the
// order of the names its papers and forms print. The customer on the road
// is a place in that list, drawn when the customer before them leaves and
// kept in the progress store, so the person who rings at the door is the
// one served at the counter.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Record.h"

namespace bank {

class DataCheck;

struct SceneCast {
  std::string scene;
  std::vector<std::string> people;  // ids: a person's pictures are in <folder>/<id>/
  static void describe(RecordBuilder<SceneCast>& r) {
    r.member("scene", &SceneCast::scene, Required).member("people", &SceneCast::people, Required);
  }
};

class CustomerCast : public Component {
 public:
  static constexpr int kPlaces = 4;  // the places a counter draws a name from

  std::string folder;  // under the art folder
  std::vector<SceneCast> visitors;

  // The customer's place: the stored one, else one drawn now and stored.
  static int place();
  // A new customer comes next: a new place.
  static void nextCustomer();

  // The person who comes to `scene` at the customer's place; empty when the
  // scene serves nobody of the cast.
  std::string personFor(const std::string& scene) const;
  // The person of the running scene, else (on the road) of the task at the
  // cycle position.
  std::string personHere() const;

  static void checkData(const CustomerCast& c, DataCheck& d);
};

}  // namespace bank
