// The scenes' data rules, checked when a scene file loads: damaged copies of
// the shipped scenes are refused with the file, the JSON path and the rule,
// and the scene does not start, while the shipped data pass.
#include <functional>

#include "cash/CashRules.h"
#include "support/DamagedAssets.h"
#include "support/Play.h"

namespace bank::test {
namespace {

using json = nlohmann::json;

class SceneDataRules : public PlayTest {};

TEST_F(SceneDataRules, ADamagedSceneIsRefusedWithItsFilePathAndRuleAndDoesNotStart) {
  struct Case {
    const char* scene;
    const char* type;   // the component whose rule breaks
    const char* field;  // its field, with the entry for a list
    std::function<void(json& doc, json& component)> damage;
    const char* rule;
  };
  auto set = [](const char* field, json v) { return [field, v](json&, json& c) { c[field] = v; }; };
  const Case cases[] = {
      {"MainCounter", "BalanceInquiryManager", "customerNames", set("customerNames", {"MAYA PATEL\n", "OMAR HASSAN\n"}),
       "needs at least 4 entries"},
      {"MainCounter", "BalanceInquiryManager", "loading",
       [](json& doc, json&) {
         json& clip = findObject(doc, "Loading")->at("components")[1]["clips"]["Verify"];
         clip["events"] = json::array({clip["events"][0]});
       },
       "must raise the event ShowUserBalance"},
      {"AccountStatement", "StatementManager", "Date", set("Date", {"12 MAR 2026"}), "needs at least 4 entries"},
      {"BillPayment", "BillPaymentManager", "billAmountString/0", set("billAmountString", {"0625"}),
       "must be a plain whole number"},
      {"BillPayment", "BillPaymentManager", "billAmountString/0",
       [](json& doc, json&) {  // no slot takes fives or ones
         json& machine = (*findObject(doc, "CashMachine"))["set"];
         machine["View/Body/Slot5"] = {{"MoneyCounting", {{"TargetedNum", ""}}}};
         machine["View/Body/Slot1"] = {{"MoneyCounting", {{"TargetedNum", ""}}}};
       },
       "625 cannot be made up from the notes"},
      {"CashDeposite", "DepositManager", "slipAmountSubTotalString", set("slipAmountSubTotalString", json::array()),
       "needs at least 1 entry"},
      {"CashDeposite", "DepositManager", "cashMachine",
       [](json& doc, json&) {  // no zone to hand notes back into
         (*findObject(doc, "CashMachine"))["set"]["View/Remaining"] = {{"MoneyCounting", {{"isremaining", false}}}};
       },
       "cannot hand back the change of 265"},
      {"LoanApplication", "CustomerDetails", "companyLoanAmt", set("companyLoanAmt", json::array()),
       "needs at least 1 entry"},
      {"ATMApplication", "ATMManager", "inputFeild",
       [](json&, json& c) { c["inputFeild"] = json::array({c["inputFeild"][0]}); }, "needs exactly 2 entries"},
      {"LockerRoom", "LockerRoomManager", "objectInBreifcase",
       [](json&, json& c) {
         json& valuables = c["objectInBreifcase"];
         valuables.erase(valuables.begin() + 3, valuables.end());
       },
       "needs exactly 8 entries"},
      {"LockerRoom", "LockerRoomManager", "Lockers",
       [](json&, json& c) { c["Lockers"].erase(c["Lockers"].size() - 1); }, "needs exactly 12 entries"},
      {"LockerRoom", "LockerRoomManager", "objectToOpen", set("objectToOpen", 3), "must be 4"},
      {"LockerRoom", "LockerRoomManager", "conversation/1",
       [](json&, json& c) { c["conversation"][1]["who"] = "clerk"; }, "a line is said by \"visitor\" or \"guard\""},
      {"BillPayment", "BillPaymentManager", "detailPrompts", set("detailPrompts", {"Please enter bill amount"}),
       "needs exactly 2 entries"},
      {"TokenGenerationScene", "tokenGeneratorManager", "taskText/1",
       [](json&, json& c) { c["taskText"][1] = "Locker Visit"; }, "the label of exactly one service button; 0 have it"},
      {"TokenGenerationScene", "tokenGeneratorManager", "tokenNumber",
       [](json&, json& c) { c["tokenNumber"].erase(7); }, "needs exactly 8 entries"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.field);
    json doc = shippedScene(c.scene);
    auto [path, component] = findComponent(doc, c.type);
    ASSERT_TRUE(component);
    c.damage(doc, *component);
    DamagedAssets assets(c.scene, doc);
    DriverOptions o;
    o.assetsDir = assets.dir();
    o.scene = "MainMenu";
    o.strict = false;  // as the game runs: other scene faults are only logged
    start(o);
    std::string err;
    EXPECT_FALSE(game->engine().loadSceneNow(c.scene, &err));
    EXPECT_EQ(game->scene(), "MainMenu") << "the scene does not start";
    std::string where = std::string("scenes/") + c.scene + ".json: " + path + "/" + c.field + ": ";
    EXPECT_NE(err.find(where), std::string::npos) << where << "\n" << err;
    EXPECT_NE(err.find(c.rule), std::string::npos) << err;
    game.reset();
  }
}

TEST_F(SceneDataRules, EveryShippedSceneMeetsItsRules) {
  start();
  for (const std::string& scene : game->engine().assets().project().build) {
    std::string err;
    EXPECT_TRUE(game->engine().loadSceneNow(scene, &err)) << scene << ": " << err;
  }
}

TEST(CashAmount, OnlyAPlainWholeNumberAboveNoughtIsAnAmount) {
  struct Case {
    const char* text;
    int amount;
  };
  for (auto c : {Case{"625", 625}, Case{"1", 1}, Case{"2147483647", 2147483647}, Case{"0625", -1}, Case{"0", -1},
                 Case{" 625", -1}, Case{"625 ", -1}, Case{"6,25", -1}, Case{"-5", -1}, Case{"", -1},
                 Case{"2147483648", -1}})
    EXPECT_EQ(plainAmount(c.text), c.amount) << '"' << c.text << '"';
}

}  // namespace
}  // namespace bank::test
