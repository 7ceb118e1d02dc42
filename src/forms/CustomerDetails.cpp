#include "forms/CustomerDetails.h"

namespace bank {

const std::string& CustomerDetails::first(const std::vector<std::string>& list) {
  static const std::string none;
  return list.empty() ? none : list.front();
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(CustomerDetails) {
  t.field("customerNames", &CustomerDetails::customerNames)
      .field("customerAddress", &CustomerDetails::customerAddress)
      .field("customerCity", &CustomerDetails::customerCity)
      .field("customerNumber", &CustomerDetails::customerNumber)
      .field("customerState", &CustomerDetails::customerState)
      .field("customerZcode", &CustomerDetails::customerZcode)
      .field("customerEmail", &CustomerDetails::customerEmail)
      .field("customerDOB", &CustomerDetails::customerDOB)
      .field("companyName", &CustomerDetails::companyName)
      .field("companyAddress", &CustomerDetails::companyAddress)
      .field("companyNumber", &CustomerDetails::companyNumber)
      .field("companyEmail", &CustomerDetails::companyEmail)
      .field("companyAccBalance", &CustomerDetails::companyAccBalance)
      .field("companyTotalAmount", &CustomerDetails::companyTotalAmount)
      .field("companyLoanAmt", &CustomerDetails::companyLoanAmt)
      .field("maleT", &CustomerDetails::maleT, Optional)
      .field("femaleT", &CustomerDetails::femaleT, Optional)
      .field("shortT", &CustomerDetails::shortT, Optional)
      .field("longT", &CustomerDetails::longT, Optional)
      .field("debitT", &CustomerDetails::debitT, Optional)
      .field("creditT", &CustomerDetails::creditT, Optional)
      .field("interT", &CustomerDetails::interT, Optional)
      .field("masterT", &CustomerDetails::masterT, Optional)
      .field("visaT", &CustomerDetails::visaT, Optional);
}
