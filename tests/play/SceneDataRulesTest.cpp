// The scenes' data rules, checked when a scene file loads: damaged copies of
// the shipped scenes are refused with the file, the JSON path and the rule,
// and the scene does not start, while the shipped data pass.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "cash/CashRules.h"
#include "support/Play.h"

namespace fs = std::filesystem;

namespace bank::test {
namespace {

using json = nlohmann::json;

// The JSON path of the first component of `type` in a scene document, and
// the component itself.
std::pair<std::string, json*> findComponent(json& doc, const std::string& type) {
  std::function<std::pair<std::string, json*>(json&, const std::string&)> walk = [&](json& o, const std::string& p) {
    if (o.contains("components"))
      for (size_t k = 0; k < o["components"].size(); ++k)
        if (o["components"][k].value("type", "") == type)
          return std::make_pair(p + "/components/" + std::to_string(k), &o["components"][k]);
    if (o.contains("children"))
      for (size_t k = 0; k < o["children"].size(); ++k)
        if (auto found = walk(o["children"][k], p + "/children/" + std::to_string(k)); found.second) return found;
    return std::make_pair(std::string(), static_cast<json*>(nullptr));
  };
  for (size_t k = 0; k < doc["objects"].size(); ++k)
    if (auto found = walk(doc["objects"][k], "/objects/" + std::to_string(k)); found.second) return found;
  return {"", nullptr};
}

// The object named `name` anywhere in a scene document.
json* findObject(json& doc, const std::string& name) {
  std::function<json*(json&)> walk = [&](json& o) -> json* {
    if (o.value("name", "") == name) return &o;
    if (o.contains("children"))
      for (auto& c : o["children"])
        if (json* f = walk(c)) return f;
    return nullptr;
  };
  for (auto& o : doc["objects"])
    if (json* f = walk(o)) return f;
  return nullptr;
}

// An asset folder that is the game's own but for one scene file.
class DamagedAssets {
 public:
  DamagedAssets(const std::string& scene, const json& doc) {
    std::string tmpl = (fs::temp_directory_path() / "bank-assets-XXXXXX").string();
    dir_ = mkdtemp(tmpl.data());
    fs::path shipped = BANK_ASSETS_DIR;
    for (auto& e : fs::directory_iterator(shipped))
      if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), dir_ / e.path().filename());
    fs::create_directory(dir_ / "scenes");
    for (auto& e : fs::directory_iterator(shipped / "scenes"))
      if (e.path().stem() != scene) fs::create_symlink(e.path(), dir_ / "scenes" / e.path().filename());
    std::ofstream(dir_ / "scenes" / (scene + ".json")) << doc.dump(1);
  }
  ~DamagedAssets() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string dir() const { return dir_.string(); }

 private:
  fs::path dir_;
};

json shippedScene(const std::string& scene) {
  std::ifstream in(std::string(BANK_ASSETS_DIR) + "/scenes/" + scene + ".json");
  return json::parse(in);
}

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
      {"ATMApplication", "Drawable", "pixelsPerUnit", set("pixelsPerUnit", 8),
       "would be 8320x2960 pixels (its sprite's size times pixelsPerUnit), more than 4096 on a side"},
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
