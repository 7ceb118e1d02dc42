// The scenes' data rules, checked when a scene file loads: damaged copies of
// the shipped scenes are refused with the file, the JSON path and the rule,
// and the scene does not start, while the shipped data pass.
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "cash/CashRules.h"
#include "support/DamagedAssets.h"
#include "support/Play.h"

namespace bank::test {
namespace {

using json = nlohmann::json;

// Proves that broken scene data is refused before a scene starts. Two tables of cases take a
// shipped scene as JSON, break one thing in it, write the copy through DamagedAssets and start a
// game on that folder in the MainMenu scene; loadSceneNow must then fail and its error must hold
// the expected path and rule. The path is worked out before the damage is done, and the game is
// reset before the damaged folder goes out of scope. A third test loads the shipped scenes through
// the type registry, and the last one checks plainAmount without a game.
class SceneDataRules : public PlayTest {};

TEST_F(SceneDataRules, ADamagedSceneIsRefusedWithItsFilePathAndRuleAndDoesNotStart) {
  // A case finds its component in one of two ways. With `at` left empty, `type` is looked up and
  // the damage gets that component; with `at` given, `type` is null, `at` supplies the path and
  // the damage gets the whole document as its second argument.
  struct Case {
    const char* scene;
    const char* type;   // the component whose rule breaks (none: `at` says where)
    const char* field;  // its field, with the entry for a list
    std::function<void(json& doc, json& component)> damage;
    const char* rule;
    std::function<std::string(json& doc)> at = {};  // where the field is written, when not in the component
  };
  // Replaces a whole field. The value is captured by copy because the damage runs later, in the
  // loop. A braced list of strings arrives as a JSON array, so {"0625"} leaves a list of one entry
  // and the error names billAmountString/0.
  auto set = [](const char* field, json v) { return [field, v](json&, json& c) { c[field] = v; }; };
  const Case cases[] = {
      {"MainCounter", "BalanceInquiryManager", "customerNames", set("customerNames", {"MAYA PATEL\n", "OMAR HASSAN\n"}),
       "needs at least 4 entries"},
      {"MainCounter", "BalanceInquiryManager", "loading",
       [](json& doc, json&) {
         // The clips are reached by position: the Loading object's second component must be the
         // one that holds them. The reference matters, since a copy would leave the document
         // undamaged.
         json& clip = findObject(doc, "Loading")->at("components")[1]["clips"]["Verify"];
         // Only the first event is kept, which loses ShowUserBalance. json::array is spelt out
         // because bare braces round a single json value can, depending on the compiler, copy the
         // value instead of making a list of one.
         clip["events"] = json::array({clip["events"][0]});
       },
       "must raise the event ShowUserBalance"},
      {"AccountStatement", "StatementManager", "Date", set("Date", {"12 MAR 2026"}), "needs at least 4 entries"},
      {"BillPayment", "BillPaymentManager", "billAmountString/0", set("billAmountString", {"0625"}),
       "must be a plain whole number"},
      {"BillPayment", "BillPaymentManager", "billAmountString/0",
       [](json& doc, json&) {  // no slot takes fives or ones
         // Both slots have to lose their note, since either alone could still make the amount: 625
         // is 125 fives or 625 ones. Assigning to the slot's key replaces whatever the scene had
         // set on that part before.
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
         // Taken by reference so that the erase reaches the document. Three entries stay where the
         // rule wants eight.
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
      // Set by the scene on a prefab's part: the rule names the set.
      {"ATMApplication", nullptr, "pixelsPerUnit",
       [](json& doc, json&) {
         (*findObject(doc, "MSignaturePanel"))["set"]["Card/Pad"]["Drawable"]["pixelsPerUnit"] = 8;
       },
       "would be 8320x2960 pixels (its sprite's size times pixelsPerUnit), more than 4096 on a side",
       [](json& doc) { return objectPath(doc, "MSignaturePanel") + "/set/Card/Pad/Drawable"; }},
      {"LoanApplication", nullptr, "Drawing_Layers",
       [](json& doc, json&) {
         (*findObject(doc, "CSignaturePanel"))["set"]["Card/Pad"]["mDrawable"]["Drawing_Layers"] = {"Default"};
       },
       "a finger draws only on a pad of these layers",
       [](json& doc) { return objectPath(doc, "CSignaturePanel") + "/set/Card/Pad/mDrawable"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " " + c.field);
    json doc = shippedScene(c.scene);
    // Both branches give a path and a pointer into `doc`. A type that is not in the scene shows up
    // as a null pointer at the next line; with `at` the pointer is the document itself and cannot
    // be null.
    auto [path, component] = c.at ? std::make_pair(c.at(doc), &doc) : findComponent(doc, c.type);
    ASSERT_TRUE(component);
    c.damage(doc, *component);
    DamagedAssets assets(c.scene, doc);
    DriverOptions o;
    o.assetsDir = assets.dir();
    // None of the cases damages the menu, so the game starts normally and there is a running scene
    // to stay in when the load below is refused.
    o.scene = "MainMenu";
    o.strict = false;  // as the game runs: other scene faults are only logged
    start(o);
    std::string err;
    EXPECT_FALSE(game->engine().loadSceneNow(c.scene, &err));
    EXPECT_EQ(game->scene(), "MainMenu") << "the scene does not start";
    // The closing colon pins the field exactly: an error at customerNames/2 would not satisfy a
    // case that expects customerNames.
    std::string where = std::string("scenes/") + c.scene + ".json: " + path + "/" + c.field + ": ";
    EXPECT_NE(err.find(where), std::string::npos) << where << "\n" << err;
    EXPECT_NE(err.find(c.rule), std::string::npos) << err;
    // The game was started on the folder of `assets`, which ends with this pass of the loop, so
    // the game has to go first.
    game.reset();
  }
}

// What the play waits on: a clip event, a tag, a role flag, a button's call,
// a value to type, a dial mark, a counter's number, a reference, a switch.
// Each of these broke a scene that loaded and then stranded the player.
TEST_F(SceneDataRules, WhatThePlayWaitsOnIsThereOrTheSceneIsRefused) {
  using Where = std::function<std::string(json&)>;
  // Here the place is a function instead of a field name, because the reported path often belongs
  // to another object than the damaged one.
  struct Case {
    const char* scene;
    Where where;  // the JSON path of the problem
    std::function<void(json&)> damage;
    const char* rule;
  };
  // Field `field` of the first component of `type`.
  auto at = [](const char* type, std::string field) -> Where {
    // An empty field gives the path of the component itself, with no slash at its end, for rules
    // about the component as a whole.
    return [type, field](json& doc) { return findComponent(doc, type).first + (field.empty() ? "" : "/" + field); };
  };
  // The component has to be in the shipped scene, as the pointer is followed without a check.
  auto set = [](const char* type, const char* field, json v) {
    return [type, field, v](json& doc) { (*findComponent(doc, type).second)[field] = v; };
  };
  // The component of `type` on the object named `name`, and its JSON path.
  auto componentAt = [](json& doc, const char* name, const char* type) -> std::pair<std::string, json*> {
    // A reference into `doc`, so the pointer handed back below can be used to change the document.
    // It holds only as long as the list of components is not rebuilt.
    json& comps = (*findObject(doc, name))["components"];
    for (size_t k = 0; k < comps.size(); ++k)
      if (comps[k]["type"] == type) return {objectPath(doc, name) + "/components/" + std::to_string(k), &comps[k]};
    // No component of that type: the path is empty and the pointer null.
    return {"", nullptr};
  };
  // The field is appended as it stands, so unlike with `at` it brings its own leading slash:
  // "/method" gives the component's path followed by /method.
  auto of = [&](const char* name, const char* type, std::string field) -> Where {
    return [=](json& doc) { return componentAt(doc, name, type).first + field; };
  };
  // Gives a function that finds the component once a document is passed in. The return type json&
  // is needed: left to deduction the lambda would return a copy, and the damage would be lost.
  auto component = [&](const char* name, const char* type) {
    return [=](json& doc) -> json& { return *componentAt(doc, name, type).second; };
  };
  auto untag = [](const char* name) { return [name](json& doc) { (*findObject(doc, name))["tag"] = "Untagged"; }; };
  // These accessors are not tied to a document yet. The damage lambdas below hold them by
  // reference, so they have to be declared before the table and outlive its use.
  auto door = component("Door", "Animation");
  auto loading = component("Loading", "Animation");
  auto walker = component("character", "Animator");
  auto cue = component("WaitingCue", "Animation");
  auto doorZone = component("doorcollider", "spriteClickManager");
  auto button = component("tokenGeneratorBtn", "OnMouseD");
  // The expected path is mostly that of the component that waits, not of the part that was broken.
  // Giving counter_2 the matchId 3 is reported at the TaskManager's counter_2 field, which needs
  // 2, and removing the tag of rCharacter at the FormManager's field. The rule "types '''" is the
  // apostrophe of MAYA O'NEIL between single quotes.
  const Case cases[] = {
      {"LoanApplication", at("FormManager", "Door"),
       [&](json& doc) { door(doc)["clips"]["DoorOpening"]["events"] = json::array(); },
       "the clip \"DoorOpening\" of 'managerRoom/Door' must raise the event TurnRight"},
      {"LoanApplication", at("FormManager", "rCharacter"), untag("rCharacter"), "must carry the tag \"BlackChair\""},
      {"BillPayment",
       [](json& doc) { return objectPath(doc, "CashLocker") + "/prefab:CashLocker/components/0/lockerNumber"; },
       [](json& doc) { (*findObject(doc, "CashLocker"))["set"]["Combination/Counter/N30"] = {{"active", false}}; },
       "carries the tag \"30\": a combination with 30 could never be dialled"},
      {"LockerRoom", at("LockerRoomManager", "visitingToken"), set("LockerRoomManager", "visitingToken", "4173A"),
       "\"4173A\" cannot be typed: no key of"},
      {"MainCounter", at("BalanceInquiryManager", "customerNames/2"),
       [](json& doc) { (*findComponent(doc, "BalanceInquiryManager").second)["customerNames"][2] = "MAYA O'NEIL"; },
       "types '''"},
      {"AccountStatement", at("StatementManager", "Date/1"),
       [](json& doc) { (*findComponent(doc, "StatementManager").second)["Date"][1] = " \n"; },
       "is empty: the keypad enters nothing"},
      {"MainCounter", at("BalanceInquiryManager", "loading"), [&](json& doc) { loading(doc)["autoplay"] = ""; },
       "plays as it shows must raise the event ShowUserBalance"},
      {"LockerRoom", at("LockerRoomManager", "character"),
       [&](json& doc) { walker(doc)["states"][0]["when"] = {{"isEnter", true}}; },
       "must play a clip that raises the event EnterInLockerRoom"},
      {"MainGame", of("WaitingCue", "Animation", "/clips/WaitingTime/events/1/handler"),
       [&](json& doc) { cue(doc)["clips"]["WaitingTime"]["events"][1]["handler"] = "GoToNextScene"; },
       "has the operation GoToNextScene"},
      {"MainGame", at("GameManager", "doorcollider"), [&](json& doc) { doorZone(doc)["isDoorClose"] = false; },
       "needs a PressDragHandler with isDoorClose on"},
      {"TokenGenerationScene", at("tokenReciever", ""), untag("token"),
       "an object of the scene must carry the tag \"Token\""},
      {"TokenGenerationScene", of("tokenGeneratorBtn", "OnMouseD", "/method"),
       [&](json& doc) { button(doc)["method"] = json::array(); }, "must call something"},
      {"CustomerService", at("TaskManager", "counter_2"),
       [](json& doc) { (*findObject(doc, "counter_2"))["set"]["."]["ObjectMatchForm"]["matchId"] = 3; },
       "needs an ObjectMatchForm with matchId 2"},
      {"AccountStatement", at("StatementManager", "signatureDone"),
       [](json& doc) { (*findObject(doc, "SignaturePad"))["set"]["Done"]["Button"]["onClick"] = json::array(); },
       "must call CloseSignaturePanel"},
      {"MainCounter", at("BalanceInquiryManager", "customerName"),
       set("BalanceInquiryManager", "customerName", "Recipt/Nme"), "no object 'Recipt/Nme'"},
      {"MainCounter", at("BalanceInquiryManager", "enabled"), set("BalanceInquiryManager", "enabled", false),
       "nothing switches a BalanceInquiryManager on"},
      {"LoanApplication", [](json& doc) { return objectPath(doc, "picPanel") + "/set/Camera/Screen/CustomerLook/cast"; },
       [](json& doc) { (*findObject(doc, "picPanel"))["set"]["Camera/Screen"]["CustomerLook"]["cast"] = "NoCast"; },
       "no object 'NoCast'"},
  };
  for (const Case& c : cases) {
    json doc = shippedScene(c.scene);
    // Looked up on the shipped data, so that the expected path cannot depend on what the damage
    // does to the document.
    std::string path = c.where(doc);
    SCOPED_TRACE(std::string(c.scene) + " " + path);
    c.damage(doc);
    DamagedAssets assets(c.scene, doc);
    DriverOptions o;
    o.assetsDir = assets.dir();
    o.scene = "MainMenu";
    o.strict = false;
    start(o);
    std::string err;
    EXPECT_FALSE(game->engine().loadSceneNow(c.scene, &err));
    std::string line = std::string("scenes/") + c.scene + ".json: " + path + ": ";
    size_t from = err.find(line);
    // Has to stop the test here, because the next check cuts the error at `from` and substr throws
    // when given npos.
    ASSERT_NE(from, std::string::npos) << line << "\n" << err;
    // The rule must stand on the same line as the path, so a message about another place does not
    // count. If that line is the last and has no newline, the length comes out huge and substr
    // simply takes the rest.
    EXPECT_NE(err.substr(from, err.find('\n', from) - from).find(c.rule), std::string::npos) << err;
    game.reset();
  }
}

// The shipped files keep the components' old type names; each loads as the
// class that now carries a clearer name.
TEST_F(SceneDataRules, EveryShippedSceneMeetsItsRulesUnderTheOldTypeNamesItsFileUses) {
  // Old spelling in the files to the class name in the registry. Two spellings, Drawable and
  // mDrawable, lead to the same class.
  const std::map<std::string, std::string> renamed = {
      {"OnMouseD", "PressRelay"},
      {"openSceneTwo", "TokenMachineZone"},
      {"BacktoSceneOne", "ChairZone"},
      {"Character_Animation", "LobbyWalkEvents"},
      {"tokenGeneratorManager", "TokenMachineManager"},
      {"tokenReciever", "TokenTray"},
      {"spriteClickManager", "PressDragHandler"},
      {"Lockermanager", "CashLockerView"},
      {"LockerCombinationDetecter", "DialPointer"},
      {"RotateObj", "DialTurner"},
      {"Drawable", "DrawingSurface"},
      {"mDrawable", "DrawingSurface"},
      {"mDrawingSettings", "DrawingSettings"},
  };
  // Gathered over the whole build list before anything is compared, since one scene need not hold
  // all of these types.
  std::set<std::string> loadedAs;
  start();
  for (const std::string& scene : game->engine().assets().project().build) {
    std::string err;
    ASSERT_TRUE(game->engine().loadSceneNow(scene, &err)) << scene << ": " << err;
    game->engine().forEachObject([&](SceneObject& o) {
      for (auto& c : o.components()) loadedAs.insert(c->type()->name);
    });
  }
  // Every old name is still spelt in a shipped scene or prefab file.
  std::string files;
  for (const char* folder : {"scenes", "prefabs"})
    for (auto& entry : std::filesystem::directory_iterator(game->engine().assets().path(folder))) {
      std::string text;
      ASSERT_TRUE(readFile(entry.path().string(), text));
      files += text;
    }
  for (auto& [oldName, className] : renamed) {
    // Matches the exact text, with one space after the colon, so files saved in a more compact
    // layout would fail here. The quotes on both sides keep Drawable from being found inside
    // mDrawable.
    EXPECT_NE(files.find("\"type\": \"" + oldName + "\""), std::string::npos) << oldName << " is no longer in the shipped data";
    // The lookup goes by the old name, yet the type it returns carries the new one; that is how
    // the old files go on loading.
    const TypeInfo* t = Registry::get().find(oldName);
    ASSERT_TRUE(t) << oldName;
    EXPECT_EQ(t->name, className);
    EXPECT_TRUE(loadedAs.count(className)) << oldName << " did not load as " << className;
  }
}

// The expected result for a text that is no amount is -1, and nought is refused too, so a caller
// can take a positive result as valid.
TEST(CashAmount, OnlyAPlainWholeNumberAboveNoughtIsAnAmount) {
  struct Case {
    const char* text;
    int amount;
  };
  // The table goes up to the edge of a 32-bit int: 2147483647 is accepted, and one more gives -1
  // instead of wrapping round. A leading zero, spaces, a comma and a sign are refused, not
  // skipped, so "0625" does not become 625.
  for (auto c : {Case{"625", 625}, Case{"1", 1}, Case{"2147483647", 2147483647}, Case{"0625", -1}, Case{"0", -1},
                 Case{" 625", -1}, Case{"625 ", -1}, Case{"6,25", -1}, Case{"-5", -1}, Case{"", -1},
                 Case{"2147483648", -1}})
    EXPECT_EQ(plainAmount(c.text), c.amount) << '"' << c.text << '"';
}

}  // namespace
}  // namespace bank::test
