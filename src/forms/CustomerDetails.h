#pragma once
// The customer and company details that the loan form prints, and the tick
// marks of the forms. One per scene; the controller reads entry 0 of each
// list when the scene starts.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace bank {

class DataCheck;

class CustomerDetails : public Component {
 public:
  static inline ClassRef<CustomerDetails> instance;
  // The rules on its scene data, checked when the scene file loads.
  static void checkData(const CustomerDetails& c, DataCheck& d);

  std::vector<std::string> customerNames, customerAddress, customerCity, customerNumber, customerState,
      customerZcode, customerEmail, customerDOB;
  std::vector<std::string> companyName, companyAddress, companyNumber, companyEmail, companyAccBalance,
      companyTotalAmount, companyLoanAmt;
  Obj maleT, femaleT, shortT, longT, debitT, creditT, interT, masterT, visaT;

  // Entry 0 of a list; empty when the scene data has none.
  static const std::string& first(const std::vector<std::string>& list);

  // On creation, so that it is there before any component of the scene starts.
  void awake() override { instance = this; }
};

}  // namespace bank
