/*
 * Runs a keypad that gathers keystrokes into one entry and checks it against a chain of expected
 * texts, one field at a time. Registration objects put the chains and their named operations into
 * a shared table, which has to be filled before start() looks up the chain for the flag set on the
 * component. Each accepted field rewires the enter and auto-fill keys to the next field's
 * operations, so the wiring itself holds the place in the chain. A physical keyboard clicks the
 * same on-screen buttons, and the data checks read those buttons' wires to tell whether a text can
 * be typed at all.
 */
#include "interaction/KeyName.h"

#include <cctype>
#include <map>

#include "ads/AdsManager.h"
#include "engine/DataCheck.h"
#include "engine/Switches.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "flow/SoundManager.h"
#include "platform/Log.h"

namespace bank {

namespace {

struct Table {
  std::map<std::string, KeypadChain> chains;  // by mode flag
  std::map<std::string, std::function<void(KeyName&)>> ops;
};
// Built on first use, so a registration that runs during static initialisation finds the table
// ready whatever order the source files are initialised in.
Table& table() {
  static Table t;
  return t;
}

// A keypad operation of a scene: run by its keys, and an operation of the
// type that wiring can name.
void addOp(const std::string& name, std::function<void(KeyName&)> fn) {
  // A clash is logged and the later function takes the name. Chain steps, reward requests and
  // KeypadOp names all share this one set of names.
  if (table().ops.count(name)) logError("keypad operation " + name + " registered twice");
  table().ops[name] = std::move(fn);
  // The type's operation keeps only the name and goes through runOp, so wiring and keys reach the
  // same table entry.
  extendType<KeyName>([name](TypeBuilder<KeyName>& t) { t.op(name, [name](KeyName& k) { k.runOp(name); }); });
}



// The key types `ch`: its button calls alphabetFunction with it.
bool types(const Obj& key, char ch) {
  auto* b = key ? key->get<Button>() : nullptr;
  if (!b) return false;
  // Only a one-character argument counts, so a button wired to send a longer string is not taken
  // for the key of its first letter.
  for (auto& w : b->onClick.wires)
    if (w.op == "alphabetFunction" && w.arg.s.size() == 1 && w.arg.s[0] == ch) return true;
  return false;
}

void clickIfShown(SceneObject* o) {
  if (!o || !o->activeInHierarchy()) return;
  if (auto* b = o->get<Button>()) b->click();
}

}  // namespace

KeypadModeRegistration::KeypadModeRegistration(KeypadChain chain) {
  // Copied before the chain is moved into the table below; the operations also keep this copy to
  // find the chain again.
  const std::string flag = chain.modeFlag;
  Table& t = table();
  if (t.chains.count(flag)) logError("keypad mode " + flag + " registered twice");
  t.chains[flag] = std::move(chain);
  const KeypadChain& c = t.chains[flag];
  for (size_t k = 0; k < c.fields.size(); ++k) {
    // The steps hold the flag and the index, and look the chain up when they run. For the balance
    // inquiry, index 0 registers EnterName and AutoFillName, index 1 EnterNumber and
    // AutoFillAccNum.
    addOp(c.fields[k].enter, [flag, k](KeyName& kn) { kn.enterStep(table().chains.at(flag), k); });
    addOp(c.fields[k].autoFill, [flag, k](KeyName& kn) { kn.autoFillStep(table().chains.at(flag), k); });
  }
  const std::string id = c.rewardRequest;
  // This operation only asks for the ad. The filling happens later, when the reward arrives at
  // rewardedAutoFill; without an ads manager the press does nothing.
  addOp(id, [id](KeyName&) {
    if (auto* a = ads()) a->FetchAndCheckRewardedAd(id);
  });
  reward_ = std::make_unique<RewardRegistration>(id, KeyName::instance, &KeyName::rewardedAutoFill);
}

// The chain and its operations stay in the table when the registration goes; only its own members,
// such as the reward registration, are released.
KeypadModeRegistration::~KeypadModeRegistration() = default;

void KeyName::rewardedAutoFill() {
  auto it = table().chains.find(mode_);
  if (it == table().chains.end() || it->second.fields.empty()) return;
  // Only the reward this keypad asked for fills it.
  if (auto* a = ads(); !a || a->rewardRequested() != it->second.rewardRequest) return;
  // Index 0 is enough, because start() puts the ad request on the auto-fill key for the first
  // field only.
  autoFillStep(it->second, 0);
}

KeypadOp::KeypadOp(const char* name, std::function<void(KeyName&)> fn) { addOp(name, std::move(fn)); }

bool KeyName::runOp(const std::string& name) {
  auto it = table().ops.find(name);
  // An unknown name is reported to the caller alone. The keys set up by wire() ignore the result,
  // so a misspelt operation shows up as a key that does nothing.
  if (it == table().ops.end()) return false;
  it->second(*this);
  return true;
}

// Trims blanks at both ends and drops line breaks and tabs inside, but keeps inner spaces: " Ann\n
// Lee " becomes "Ann Lee", while two spaces between the names stay two and must be typed as two.
std::string KeyName::normalise(const std::string& s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  size_t a = 0, b = s.size();
  while (a < b && blank(s[a])) ++a;
  while (b > a && blank(s[b - 1])) --b;
  std::string out;
  out.reserve(b - a);
  for (size_t k = a; k < b; ++k)
    if (s[k] != '\n' && s[k] != '\r' && s[k] != '\t') out += s[k];
  return out;
}

// ---- lifecycle ----

void KeyName::awake() { instance = this; }

void KeyName::wire(SceneObject* key, std::string op) {
  if (!key) return;
  if (auto* b = key->get<Button>())
    b->onClick.set([this, op] {
      // The button holds a plain pointer to the keypad, so whether the keypad still lives is asked
      // at the click, not at the wiring.
      if (alive()) runOp(op);
    });
}

void KeyName::start() {
  // The first of these flags that is set picks the chain; without one the
  // scene wires its keys itself.
  const std::pair<bool, const char*> modes[] = {
      {isDeposit, "isDeposit"}, {isStatement, "isStatement"}, {isBalance, "isBalance"}, {isBill, "isBill"}};
  for (auto& [set, flag] : modes) {
    if (!set) continue;
    auto it = table().chains.find(flag);
    // A flag whose chain is unregistered or has no fields leaves the keys as the scene wired them.
    // The loop still ends there, so a second flag that is set is not tried: with isDeposit and
    // isBill both on, only the deposit chain is considered.
    if (it != table().chains.end() && !it->second.fields.empty()) {
      mode_ = flag;
      wire(enterNameBtn.get(), it->second.fields[0].enter);
      wire(autoFillNameBtn.get(), it->second.rewardRequest);
    }
    break;
  }
}

// The keyboard reaches the keypad only where a finger would: not behind the
// pause mask, a pop-up, an ad or its loading cover.
bool KeyName::keypadOnScreen() const {
  // The enter key stands for the whole keypad: the topmost element at its position must be the key
  // itself, so anything that takes the hit there shuts the keyboard out.
  SceneObject* enter = enterNameBtn.get();
  if (!gameObject()->activeInHierarchy() || !enter || !enter->activeInHierarchy()) return false;
  Vec3 p = enter->position();
  Component* top = engine().uiAt({p.x, p.y});
  return top && top->gameObject() == enter;
}

void KeyName::update() {
  Input& in = engine().input();
  // Leaves before the hit test on frames without a relevant key.
  if (in.textTyped().empty() && !in.keyPressed(Key::Backspace) && !in.keyPressed(Key::Return)) return;
  if (!keypadOnScreen()) return;
  // A physical keyboard presses the same keys; the on-screen keys' state
  // decides whether they type.
  for (char c : in.textTyped()) clickIfShown(c == ' ' ? spaceBtn.get() : keyFor(c));
  // Typed characters go in first, so a "5" and Return arriving in the same frame check an entry
  // that already ends in 5.
  if (in.keyPressed(Key::Backspace)) clickIfShown(backspaceBtn.get());
  if (in.keyPressed(Key::Return)) clickIfShown(enterNameBtn.get());
}

// The key that types `c`; for a letter without one, the key of the letter
// in the other case (the keys show capitals). Null when no key types it.
SceneObject* KeyName::keyFor(char c) const {
  auto find = [&](char ch) -> SceneObject* {
    for (auto* keys : {&alphabetkeys, &numberkeys})
      for (auto& k : *keys)
        if (types(k, ch)) return k.get();
    return nullptr;
  };
  if (SceneObject* k = find(c)) return k;
  // The character functions are undefined for negative values, which a plain char can hold for
  // non-ASCII input.
  unsigned char u = static_cast<unsigned char>(c);
  // The exact character was tried first; a typed 'a' on a keypad of capitals is looked up again as
  // 'A' and enters 'A'.
  if (std::isalpha(u)) return find(char(std::isupper(u) ? std::tolower(u) : std::toupper(u)));
  return nullptr;
}

// The entry is compared as it is typed: a key types its own character only,
// and only a key the keypad shows (nothing shows a hidden one).
bool KeyName::shows(const Obj& key) const {
  // The climb stops below the keypad's own object, so a keypad that is itself switched off still
  // counts its keys as shown.
  for (const SceneObject* o = key.get(); o && o != gameObject(); o = o->parent())
    if (!o->activeSelf()) return false;
  return key != nullptr;
}

char KeyName::untypable(const std::string& text) const {
  for (char c : normalise(text)) {
    // Case is exact here, unlike in keyFor: a text with 'a' needs a shown key that types 'a',
    // because enterStep compares case as well.
    bool typed = c == ' ' && shows(spaceBtn);
    for (auto* keys : {&alphabetkeys, &numberkeys})
      for (auto& k : *keys) typed = typed || (types(k, c) && shows(k));
    if (!typed) return c;
  }
  // Zero means every character has a key. An empty text gives zero too, which is why checkTypable
  // tests for emptiness first.
  return 0;
}

void KeyName::checkData(const KeyName& k, DataCheck& d) {
  struct Key {
    const SceneObject* object;
    Vec2 lo, hi;
  };
  std::vector<Key> keys;
  std::vector<const Obj*> all = {&k.enterNameBtn, &k.spaceBtn, &k.backspaceBtn};
  for (auto* list : {&k.alphabetkeys, &k.numberkeys})
    for (auto& o : *list) all.push_back(&o);
  for (const Obj* o : all) {
    auto* b = *o && k.shows(*o) ? (*o)->get<Button>() : nullptr;
    if (!b) continue;
    Vec2 q[4];
    // The bounds start inside out, so the first corner sets both ends.
    Key key{o->get(), {1e30f, 1e30f}, {-1e30f, -1e30f}};
    bool area = b->hitRect(q);
    for (auto& p : q) {
      key.lo = {std::min(key.lo.x, p.x), std::min(key.lo.y, p.y)};
      key.hi = {std::max(key.hi.x, p.x), std::max(key.hi.y, p.y)};
    }
    if (!area || key.hi.x - key.lo.x < 1e-3f || key.hi.y - key.lo.y < 1e-3f) {
      d.fail("", "the key '" + key.object->path() + "' has nothing to press");
      continue;
    }
    keys.push_back(key);
  }
  // Tests whether the centre of `b` lies inside the box of `a`, so a slight overlap passes. Along
  // one axis, keys at 0 to 10 and 8 to 18 have centres 5 and 13, both clear of the other; keys at
  // 0 to 10 and 4 to 14 clash, since 9 lies inside the first.
  auto covers = [](const Key& a, const Key& b) {
    Vec2 m = (b.lo + b.hi) * 0.5f;
    return m.x > a.lo.x && m.x < a.hi.x && m.y > a.lo.y && m.y < a.hi.y;
  };
  // Each pair is tested in both directions, since a large key can cover a small one's centre while
  // its own centre lies outside the small one. An object listed twice is not compared with itself.
  for (size_t i = 0; i < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[i].object != keys[j].object && (covers(keys[i], keys[j]) || covers(keys[j], keys[i])))
        d.fail("", "the keys '" + keys[i].object->path() + "' and '" + keys[j].object->path() +
                       "' lie on each other: a finger cannot press both");
}

// Covers all seven flags, while start() picks a chain from four of them; an unknown name counts as
// not set.
bool KeyName::modeSet(std::string_view flag) const {
  const std::pair<bool, const char*> modes[] = {{isDeposit, "isDeposit"}, {isStatement, "isStatement"},
                                                {isLoan, "isLoan"},       {isBalance, "isBalance"},
                                                {isBill, "isBill"},       {isATM, "isATM"},
                                                {isLocker, "isLocker"}};
  for (auto& [set, name] : modes)
    if (flag == name) return set;
  return false;
}

bool checkTypable(DataCheck& d, const std::string& field, const std::string& text, std::string_view why) {
  const KeyName* keys = d.inScene<KeyName>();
  if (KeyName::normalise(text).empty()) {
    d.fail(field, "is empty: the keypad enters nothing (" + std::string(why) + ")");
    return false;
  }
  // Without a keypad in the scene there is nothing to test against, and a text that is not empty
  // passes. A character found here therefore implies that `keys` is set for the message below.
  char c = keys ? keys->untypable(text) : 0;
  if (!c) return true;
  d.fail(field, "\"" + text + "\" cannot be typed: no key of '" + keys->gameObject()->path() + "' types '" +
                    std::string(1, c) + "' (" + std::string(why) + ")");
  return false;
}

bool checkTypable(DataCheck& d, const std::string& field, size_t entry, const std::string& text, std::string_view why) {
  // Names one list entry in the report, as in "customerNames/2" for the third name.
  return checkTypable(d, field + "/" + std::to_string(entry), text, why);
}

// ---- typing ----

void KeyName::showEntry(const std::string& text, bool alsoDisplay) {
  if (writtenText) writtenText->text = text;
  if (alsoDisplay && displayText) displayText->text = text;
}

void KeyName::alphabetFunction(const std::string& letter) {
  if (auto* s = sound()) s->keyboardSoundClip();
  word += letter;
  showEntry(word, false);
}

void KeyName::space() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
  word += " ";
  showEntry(word, true);
}

void KeyName::backSpace() {
  if (auto* s = sound()) s->PlayEnterBtnSound();
  // The key still clicks on an empty entry, but pop_back on an empty string is undefined.
  if (word.empty()) return;
  word.pop_back();
  showEntry(word, false);
}

void KeyName::Alt_Ctrl() {
  if (auto* s = sound()) s->keyboardSoundClip();
}

// ---- keys on and off ----

void KeyName::setKeys(bool on) {
  if (isLoan && isATM) return;
  for (auto& k : alphabetkeys) setButton(k.get(), on);
  for (auto& k : numberkeys) setButton(k.get(), on);
  setButton(backspaceBtn.get(), on);
  setButton(spaceBtn.get(), on);
  keysOn_ = on;
}

void KeyName::ActivateAutoFillBtn() {
  if (autoFillNameBtn) autoFillNameBtn->setActive(true);
  setKeys(true);
}

void KeyName::DeactivateAutoFillBtn() {
  // Called after an auto-fill, so that the filled entry waits for the enter key; enterStep brings
  // the keys back through ActivateAutoFillBtn when another field follows.
  show(autoFillNameBtn, false);
  show(autoFillBadge, false);
  setKeys(false);
}

Task KeyName::IncorrectAns() {
  if (inCorrectText) inCorrectText->setActive(true);
  if (auto* s = sound()) s->wrongAnsSoundClip();
  co_await wait(1.5);
  if (inCorrectText) inCorrectText->setActive(false);
}

// ---- the chain ----

void KeyName::enterStep(const KeypadChain& chain, size_t k) {
  const KeypadField& f = chain.fields[k];
  // The enter key's tween is started by autoFillStep; any press stops it, even one that is then
  // rejected.
  tweenPause(enterNameBtn.get(), "EnterBtn");
  if (auto* s = sound()) s->PlayEnterBtnSound();
  std::string expected = f.expected ? f.expected() : std::string();
  // An empty entry is passed over without the wrong-answer message.
  if (word.empty()) return;
  if (normalise(word) != normalise(expected)) {
    // The entry is left as typed, so it can be corrected with backspace instead of being typed
    // again.
    startSequence(IncorrectAns());
    return;
  }
  // All fields share this one entry, so it has to be emptied before the next field begins.
  word.clear();
  if (writtenText) writtenText->text.clear();
  if (displayText) displayText->text.clear();
  SceneObject* here = chain.highlight ? chain.highlight(k) : nullptr;
  SceneObject* tweens = f.tweenObject ? f.tweenObject() : nullptr;
  // The last field ends the chain: with two fields, index 0 carries on below and index 1 stops
  // here, before `next` would read past the end.
  if (k + 1 >= chain.fields.size()) {
    if (here) here->setActive(false);
    tweenPause(tweens, f.tweenId);
    showFilled(tweens);
    if (chain.finalRemovesEnter && enterNameBtn)
      if (auto* b = enterNameBtn->get<Button>()) b->onClick.removeAllListeners();
    if (chain.finalAutoFillOn) setButton(autoFillNameBtn.get(), true);
    // In a counter-paper scene this is the controller's detailsEntered sequence, or an empty task
    // if the controller is gone.
    if (chain.closing) startSequence(chain.closing(*this));
    return;
  }
  const KeypadField& next = chain.fields[k + 1];
  setButton(autoFillNameBtn.get(), true);
  if (chain.prompt && chain.promptAfter)
    if (Text* p = chain.prompt()) p->text = chain.promptAfter(k);
  if (here) here->setActive(false);
  tweenPause(tweens, f.tweenId);
  showFilled(tweens);
  ActivateAutoFillBtn();
  if (SceneObject* h = chain.highlight ? chain.highlight(k + 1) : nullptr) h->setActive(true);
  tweenPlay(next.tweenObject ? next.tweenObject() : nullptr, next.tweenId);
  if (k == 0) show(autoFillBadge, false);
  // From the second field on, the key runs autoFillStep directly, with no ad request in between.
  wire(autoFillNameBtn.get(), next.autoFill);
  // This moves the chain on: in the balance inquiry, once EnterName has accepted the name, the
  // next press runs EnterNumber.
  wire(enterNameBtn.get(), next.enter);
}

// Its blink stopped where it stood; the text shows it filled in, whatever
// strength the blink had reached.
void KeyName::showFilled(SceneObject* field) const {
  Text* t = field ? field->get<Text>() : nullptr;
  if (!t) return;
  t->color = filledColor;
  t->bold = true;
}

void KeyName::autoFillStep(const KeypadChain& chain, size_t k) {
  const KeypadField& f = chain.fields[k];
  if (auto* s = sound()) s->ButtonSoundClip();
  // A field's own auto-fill text comes first; paperChain leaves it unset when the entry names no
  // source, and the expected text is used.
  std::string text = f.autoFillText ? f.autoFillText() : f.expected ? f.expected() : std::string();
  // Auto-fill only replaces the entry. The chain moves on when enter is pressed, through the same
  // comparison as typed text.
  word = text;
  showEntry(text, true);
  tweenPlay(enterNameBtn.get(), "EnterBtn");
  DeactivateAutoFillBtn();
}

}  // namespace bank

using namespace bank;

// The name "alphabetFunction" is also what types() looks for in the button wires, so the two must
// change together. The chain operations are not listed here; addOp adds them to the type as the
// scenes register.
BANK_COMPONENT(KeyName) {
  t.check(&KeyName::checkData)
      .field("word", &KeyName::word)
      .field("writtenText", &KeyName::writtenText)
      .field("displayText", &KeyName::displayText)
      .field("enterNameBtn", &KeyName::enterNameBtn)
      .field("autoFillNameBtn", &KeyName::autoFillNameBtn)
      .field("autoFillBadge", &KeyName::autoFillBadge)
      .field("inCorrectText", &KeyName::inCorrectText)
      .field("spaceBtn", &KeyName::spaceBtn, Optional)
      .field("backspaceBtn", &KeyName::backspaceBtn, Optional)
      .field("alphabetkeys", &KeyName::alphabetkeys)
      .field("numberkeys", &KeyName::numberkeys)
      .field("onClickParticle", &KeyName::onClickParticle, Optional)
      .field("isDeposit", &KeyName::isDeposit)
      .field("isStatement", &KeyName::isStatement)
      .field("isLoan", &KeyName::isLoan)
      .field("isBalance", &KeyName::isBalance)
      .field("isBill", &KeyName::isBill)
      .field("isATM", &KeyName::isATM)
      .field("isLocker", &KeyName::isLocker)
      .field("filledColor", &KeyName::filledColor)
      .op("alphabetFunction", &KeyName::alphabetFunction)
      .op("space", &KeyName::space)
      .op("backSpace", &KeyName::backSpace)
      .op("Alt_Ctrl", &KeyName::Alt_Ctrl)
      .op("ActivateAutoFillBtn", &KeyName::ActivateAutoFillBtn)
      .op("DeactivateAutoFillBtn", &KeyName::DeactivateAutoFillBtn);
}
