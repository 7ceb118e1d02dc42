/*
 * Registers the customer and company lists as scene fields, checks that they are filled, and hands
 * out their entry 0. The check runs through the registration at the end and asks for entries only
 * where the scene has a FormManager, so other scenes may leave the lists empty. first() does not
 * rely on that check and copes with an empty list by itself.
 */
#include "forms/CustomerDetails.h"

#include "engine/DataCheck.h"
#include "forms/FormManager.h"

namespace bank {

// Returns a reference, not a copy. For a filled list it points into the list and lasts until that
// list is changed.
const std::string& CustomerDetails::first(const std::vector<std::string>& list) {
  // Static, since the reference returned for an empty list must outlive the call.
  static const std::string none;
  return list.empty() ? none : list.front();
}

// The loan form prints entry 0 of every list.
void CustomerDetails::checkData(const CustomerDetails& c, DataCheck& d) {
  if (!d.inScene<FormManager>()) return;
  // Pairs each name with a pointer into c, so no list is copied. The names repeat those of the
  // registration below, which lets a report point at the field; a further printed list needs a row
  // here as well as a field there.
  const std::pair<const char*, const std::vector<std::string>*> lists[] = {
      {"customerNames", &c.customerNames},     {"customerAddress", &c.customerAddress},
      {"customerCity", &c.customerCity},       {"customerNumber", &c.customerNumber},
      {"customerState", &c.customerState},     {"customerZcode", &c.customerZcode},
      {"customerEmail", &c.customerEmail},     {"customerDOB", &c.customerDOB},
      {"companyName", &c.companyName},         {"companyAddress", &c.companyAddress},
      {"companyNumber", &c.companyNumber},     {"companyEmail", &c.companyEmail},
      {"companyAccBalance", &c.companyAccBalance}, {"companyTotalAmount", &c.companyTotalAmount},
      {"companyLoanAmt", &c.companyLoanAmt}};
  for (auto& [field, list] : lists) d.atLeast(field, *list, 1, "the loan form prints entry 0");
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(CustomerDetails) {
  // The fifteen lists carry no Optional flag, the nine objects after them do.
  t.check(&CustomerDetails::checkData)
      .field("customerNames", &CustomerDetails::customerNames)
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
