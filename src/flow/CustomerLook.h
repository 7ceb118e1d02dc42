#pragma once
// Dresses a figure as the customer of the visit: each of its parts gets that
// person's picture of it. On the figure's root (or on a picture of the
// customer); it dresses as it wakes, so it is never seen as anyone else.
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Record.h"
#include "flow/CustomerCast.h"

namespace bank {

struct LookPart {
  Obj target;           // none: the look's own object (a photograph of the customer)
  std::string picture;  // the file in the person's folder
  static void describe(RecordBuilder<LookPart>& r) {
    r.member("target", &LookPart::target, Optional).member("picture", &LookPart::picture, Required);
  }
};

class CustomerLook : public Component {
 public:
  Ref<CustomerCast> cast;
  std::vector<LookPart> parts;

  void awake() override { dress(); }
  // Who it shows now; empty while it keeps its own pictures.
  const std::string& person() const { return person_; }
  void dress();

  static void checkData(const CustomerLook& c, DataCheck& d);

 private:
  std::string person_;
};

}  // namespace bank
