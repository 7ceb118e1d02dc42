// What a type tells the registry beyond its plain fields: records of named
// entries, value fields the scene data must give, and operations that code
// elsewhere adds to a type whatever the order of the static registrations.
#include <gtest/gtest.h>

#include "engine/Record.h"
#include "engine/SceneLoader.h"
#include "engine/UI.h"
#include "support/Play.h"

namespace bank::test {

// Neither entry is marked Required, yet both must be given: leaving out an object entry is an
// error, as the faulty cases below show for 'back'.
struct Marks {
  Obj paper, back;
  static void describe(RecordBuilder<Marks>& r) { r.member("paper", &Marks::paper).member("back", &Marks::back); }
};
// Here the entries are plain values, which may be left out unless marked Required. A line without
// text loads with an empty one, and a line without wait is an error.
struct Line {
  std::string who, text;
  float wait = 0;
  static void describe(RecordBuilder<Line>& r) {
    r.member("who", &Line::who, Required).member("text", &Line::text).member("wait", &Line::wait, Required);
  }
};

// The operations added in this file each raise calls by a different amount, so its total tells
// which of them ran.
class RecordProbe : public Component {
 public:
  Marks marks;
  std::vector<Line> lines;
  std::string greeting;
  int calls = 0;
};

// Added before the type registers (the file's statics run in order).
const bool addedEarly = (extendType<RecordProbe>([](TypeBuilder<RecordProbe>& t) {
                           // Adds 1, where the later attempt to register the same name would add
                           // 100.
                           t.op("early", [](RecordProbe& p) { p.calls += 1; });
                         }),
                         true);

// Old names as stored data keeps them: one that stands for a field value,
// and a plain rename of a built-in type.
const TypeAliasRegistration greeter("GreetingProbe", "RecordProbe", {{"greeting", "Hello"}});
// Carries no preset values, so every field of Text may still be given under the old name.
const TypeAliasRegistration label("Label", "Text");

}  // namespace bank::test

using namespace bank::test;

// The Required on greeting can be met in two ways: by the component's own data or by the value
// that the name GreetingProbe stands for.
BANK_COMPONENT(RecordProbe) {
  t.field("marks", &RecordProbe::marks)
      .field("lines", &RecordProbe::lines)
      .field("greeting", &RecordProbe::greeting, bank::Required);
}

namespace bank::test {
namespace {

// probe points into the tree held by roots, so it may be used only until the caller releases them.
// It stays null when the build did not give all three roots.
struct Loaded {
  std::vector<std::string> errors;
  std::vector<Obj> roots;
  RecordProbe* probe = nullptr;
};

// Puts the given text inside the component list of Desk, the third object, so a caller may pass
// several components separated by commas. Errors of the first one are then at
// /objects/2/components/0. Paper and Back are there as targets for references.
Loaded load(Driver& d, const std::string& component) {
  Loaded out;
  LoadContext ctx("scenes/Records.json");
  ctx.strict = true;
  ctx.assets = &d.engine().assets();
  std::string doc = R"({"objects": [{"name": "Paper"}, {"name": "Back"},
                        {"name": "Desk", "components": [)" + component + "]}]}";
  buildScene(json::parse(doc), ctx, out.roots);
  // Copied out because the context ends with this function.
  out.errors = ctx.errors();
  if (out.roots.size() == 3) out.probe = out.roots[2]->get<RecordProbe>();
  return out;
}

TEST(Records, NamedEntriesLoadIntoTheirMembersWithTheirObjectsBound) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  Loaded l = load(d, R"({"type": "RecordProbe", "greeting": "Hello", "marks": {"paper": "Paper", "back": "Back"},
                         "lines": [{"who": "guard", "text": "Hi", "wait": 1.5}, {"who": "visitor", "wait": 0.5}]})");
  ASSERT_TRUE(l.errors.empty()) << l.errors.front();
  ASSERT_TRUE(l.probe);
  EXPECT_EQ(l.probe->marks.paper.get(), l.roots[0].get());
  EXPECT_EQ(l.probe->marks.back.get(), l.roots[1].get());
  ASSERT_EQ(l.probe->lines.size(), 2u);
  EXPECT_EQ(l.probe->lines[0].who, "guard");
  EXPECT_FLOAT_EQ(l.probe->lines[0].wait, 1.5f);
  // The second line gives no text, while who and wait, which are Required, are both there.
  EXPECT_EQ(l.probe->lines[1].text, "") << "a value entry not marked Required may be left out";
  for (auto& r : l.roots) releaseTree(*r);
}

TEST(Records, AFaultyEntryIsAnErrorAtItsPath) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  struct Case {
    const char* fields;
    const char* path;
    const char* problem;
  };
  // A missing entry is reported at the record that lacks it, such as /lines/0, and a wrong or
  // unknown one at the entry's own path, such as /lines/0/who.
  const Case cases[] = {
      {R"("marks": {"paper": "Paper"})", "/marks", "missing entry 'back'"},
      {R"("marks": {"paper": "Paper", "back": "Back", "front": "Back"})", "/marks/front", "unknown entry 'front'"},
      {R"("marks": {"paper": "Paper", "back": "Nowhere"})", "/marks/back", "no object 'Nowhere'"},
      {R"("marks": ["Paper", "Back"])", "/marks", "expected an object of named entries"},
      {R"("marks": {"paper": "Paper", "back": "Back"}, "lines": [{"who": "guard"}])", "/lines/0",
       "missing entry 'wait'"},
      {R"("marks": {"paper": "Paper", "back": "Back"}, "lines": [{"who": 3, "wait": 1}])", "/lines/0/who",
       "expected a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // The greeting is given in each case, so that its absence cannot be the first error in place
    // of the one under test.
    Loaded l = load(d, std::string(R"({"type": "RecordProbe", "greeting": "Hello", )") + c.fields + "}");
    ASSERT_FALSE(l.errors.empty());
    const std::string& e = l.errors.front();
    // The closing colon ends the path, so an error at /marks/back does not pass for one at /marks.
    EXPECT_NE(e.find(std::string("/objects/2/components/0") + c.path + ": "), std::string::npos) << e;
    EXPECT_NE(e.find(c.problem), std::string::npos) << e;
    for (auto& r : l.roots) releaseTree(*r);
  }
}

TEST(Records, ARequiredValueFieldMustBeGiven) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  // Both marks are given, which leaves the greeting as the only thing missing.
  Loaded l = load(d, R"({"type": "RecordProbe", "marks": {"paper": "Paper", "back": "Back"}})");
  ASSERT_FALSE(l.errors.empty());
  EXPECT_NE(l.errors.front().find("missing field 'greeting' of RecordProbe"), std::string::npos) << l.errors.front();
  for (auto& r : l.roots) releaseTree(*r);
}

// An old type name loads its type with the values it stands for, in a
// component, in a call's component and in a prefab instance's "set"; the
// file may not give those values again.
TEST(TypeAliases, AnOldNameLoadsItsTypeWithTheValuesItStandsFor) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  // The button's call also names the old type, so the name has to be resolved a second time, for
  // the call's component.
  Loaded l = load(d, R"({"type": "GreetingProbe", "marks": {"paper": "Paper", "back": "Back"}},
                        {"type": "Button", "onClick": [{"target": "Desk", "component": "GreetingProbe", "op": "early"}]})");
  ASSERT_TRUE(l.errors.empty()) << l.errors.front();
  ASSERT_TRUE(l.probe) << "the old name makes the type itself";
  EXPECT_EQ(l.probe->typeName(), "RecordProbe");
  EXPECT_EQ(l.probe->greeting, "Hello") << "and gives the field it stood for, which is Required";
  // Runs "early" on the Desk's probe through the loaded call, which raises calls from 0 to 1.
  l.roots[2]->get<Button>()->onClick.invoke();
  EXPECT_EQ(l.probe->calls, 1) << "a call naming the old type reaches it";
  for (auto& r : l.roots) releaseTree(*r);

  // The old trees are released by now, so l can be used again. Giving the preset field is an error
  // at that field's path.
  l = load(d, R"({"type": "GreetingProbe", "greeting": "Hi", "marks": {"paper": "Paper", "back": "Back"}})");
  ASSERT_FALSE(l.errors.empty());
  EXPECT_NE(l.errors.front().find("/objects/2/components/0/greeting: 'greeting' is given by the type name GreetingProbe"),
            std::string::npos)
      << l.errors.front();
  for (auto& r : l.roots) releaseTree(*r);

  // Built without load(), since this document needs a prefab instance with a "set" and not a
  // component on the Desk.
  LoadContext ctx("scenes/Sets.json");
  ctx.strict = true;
  ctx.assets = &d.engine().assets();
  std::vector<Obj> roots;
  buildScene(json::parse(R"({"objects": [{"name": "M", "prefab": "marker", "set": {"Face": {"Label": {"text": "set"}}}}]})"),
             ctx, roots);
  ASSERT_TRUE(ctx.errors().empty()) << ctx.errors().front();
  // Reading it as Text shows that the entry under Label reached the component the prefab already
  // has on its Face.
  EXPECT_EQ(roots[0]->findChild("Face")->get<Text>()->text, "set");
  for (auto& r : roots) releaseTree(*r);
}

// Every old name the game keeps leads to a registered type, and the values
// it stands for are fields of that type.
TEST(TypeAliases, EveryOldNameLeadsToARegisteredTypeAndItsFields) {
  // Without this check an empty list would pass, as the loop would have nothing to test.
  ASSERT_FALSE(Registry::get().aliases().empty());
  for (const TypeAlias* a : Registry::get().aliases()) {
    SCOPED_TRACE(a->name);
    const TypeInfo* t = Registry::get().find(a->type);
    ASSERT_TRUE(t) << "no type " << a->type;
    // Rules out chains: an alias must name the type directly and not another alias.
    EXPECT_FALSE(Registry::get().aliasOf(a->type)) << "an alias leads to a type's own name";
    // Looking up the old name has to give the very same type record as looking up the real one.
    EXPECT_EQ(Registry::get().find(a->name), t);
    // Checks that each preset names a field the type has; a renamed field would otherwise leave
    // its alias pointing at nothing.
    for (auto& [field, value] : a->preset.items()) EXPECT_TRUE(t->field(field)) << field;
  }
}

TEST(ExtendType, OperationsAddedBeforeAndAfterTheTypeRegistersAreBothCallable) {
  setLogQuiet(true);
  Driver d(engineData("Alpha"));
  // Runs after the type has registered, while addedEarly ran before it, so the two calls cover
  // both orders.
  extendType<RecordProbe>([](TypeBuilder<RecordProbe>& t) {
    t.op("late", [](RecordProbe& p) { p.calls += 10; });
    t.op("early", [](RecordProbe& p) { p.calls += 100; });  // the name is taken: not added again
  });
  Obj o = d.engine().createObject("Desk");
  auto* p = o->add<RecordProbe>();
  EXPECT_TRUE(callOp(*o, "early"));
  EXPECT_TRUE(callOp(*o, "late"));
  // 1 from the first "early" and 10 from "late". If the second "early" had replaced the first,
  // this would be 110, and if both had run, 111.
  EXPECT_EQ(p->calls, 11);
}

}  // namespace
}  // namespace bank::test
