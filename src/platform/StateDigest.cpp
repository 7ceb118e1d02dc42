/*
 * Walks the active scene objects and the stored prefs and hashes them at two levels: one 64-bit
 * value over everything, and a 32-bit number per object path and per stored key. changeBetween
 * turns two such digests into a list of differences, and applyChange plays that list back onto the
 * earlier one, so a chain of changes starting from an empty digest rebuilds each state in turn.
 * describeDifference uses the same comparison to put into words where two digests part. The maps
 * are sorted by key, which the comparison relies on.
 */
#include "platform/StateDigest.h"

#include <array>
#include <cstdio>
#include <variant>

#include "platform/Engine.h"
#include "platform/Hash.h"
#include "platform/UI.h"

namespace bank {

namespace {

// Mixes the high bits down before keeping the low byte, so the whole hash bears on it. Two
// different hashes can still share a byte; the full 64-bit values go into the overall digest,
// which tells them apart.
uint8_t fold(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return uint8_t(h);
}

void addColor(Fnv64& h, const Color& c) {
  h.f32(c.r);
  h.f32(c.g);
  h.f32(c.b);
  h.f32(c.a);
}

using Parts = std::array<Fnv64, 4>;

// Feeds one object into its four part hashes. Values go in by order, so adding, dropping or
// swapping a call here changes the digest and parts it from those in existing recordings.
void describe(const SceneObject& o, int sibling, Parts& p) {
  Fnv64& place = p[size_t(ObjectPart::Place)];
  Vec3 pos = o.localPosition();
  place.f32(pos.x);
  place.f32(pos.y);
  place.f32(pos.z);
  place.u32(uint32_t(sibling));
  Fnv64& turn = p[size_t(ObjectPart::TurnAndSize)];
  Vec3 e = o.localEuler(), s = o.localScale();
  for (float f : {e.x, e.y, e.z, s.x, s.y, s.z}) turn.f32(f);
  Fnv64& look = p[size_t(ObjectPart::Look)];
  Fnv64& text = p[size_t(ObjectPart::Text)];
  for (auto& c : o.components()) {
    // A component that is no longer alive but still in the list must not count.
    if (!c->alive()) continue;
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
      look.byte(c->enabled());
      look.text(r->sprite.picture);
      // Only the presence of a run-time texture counts, not its pixels.
      look.byte(r->texture != nullptr);
      addColor(look, r->color);
      look.f32(r->size.x);
      look.f32(r->size.y);
      // Both flips share a byte: flipX is bit 0 and flipY bit 1, so an object flipped both ways
      // gives 3.
      look.byte(uint8_t(r->flipX | r->flipY << 1));
      look.u32(uint32_t(r->order));
      // An Image is also a SpriteRenderer, so it is tested inside this branch and adds its fill to
      // what the sprite gave.
      if (auto* im = dynamic_cast<const Image*>(r)) {
        look.byte(uint8_t(im->fill));
        look.f32(im->fillAmount);
      }
    } else if (auto* l = dynamic_cast<const LineRenderer*>(c.get())) {
      look.byte(c->enabled());
      look.u32(uint32_t(l->points.size()));
      addColor(look, l->color);
    } else if (auto* t = dynamic_cast<const Text*>(c.get())) {
      text.byte(c->enabled());
      text.text(t->text);
      addColor(text, t->color);
      text.f32(t->fontSize);
    }
  }
}

// The children's names, each with its count among same-named siblings
// before it ("Note", "Note[1]", ...).
std::vector<std::string> childNames(const SceneObject& o) {
  std::vector<std::string> names;
  const auto& kids = o.children();
  names.reserve(kids.size());
  std::map<std::string_view, int> seen;
  for (auto& k : kids) {
    // A lone child can't clash with a sibling, so the map is left alone. The views in it point
    // into the children's own names, which don't change during the loop.
    int n = kids.size() > 1 ? seen[k->name]++ : 0;
    names.push_back(n ? k->name + "[" + std::to_string(n) + "]" : k->name);
  }
  return names;
}

// Goes depth first. An inactive object ends the walk for its whole subtree. Inactive siblings
// still count in names and in the sibling index, so switching one off doesn't rename or move those
// after it.
void visit(const SceneObject& o, const std::string& path, int sibling, Fnv64& all, StateDigest& d) {
  if (!o.activeInHierarchy()) return;
  Parts p;
  describe(o, sibling, p);
  uint32_t packed = 0;
  all.text(path);
  for (size_t k = 0; k < p.size(); ++k) {
    all.u64(p[k].value);
    // Part k takes bits 8k to 8k+7: place is the low byte, text the top one. describeDifference
    // unpacks in the same order.
    packed |= uint32_t(fold(p[k].value)) << (8 * k);
  }
  d.objects[path] = packed;
  auto names = childNames(o);
  const auto& kids = o.children();
  for (size_t k = 0; k < kids.size(); ++k) visit(*kids[k], path + "/" + names[k], int(k), all, d);
}

void addStoreValue(Fnv64& h, const Prefs::Value& v) {
  // The type goes in first, so an int 0 and a float 0 give different hashes.
  h.byte(uint8_t(v.index()));
  if (auto* i = std::get_if<int32_t>(&v)) h.u32(uint32_t(*i));
  else if (auto* f = std::get_if<float>(&v)) h.f32(*f);
  else h.text(std::get<std::string>(v));
}

}  // namespace

StateDigest digestState(Engine& e) {
  StateDigest d;
  d.scene = e.sceneName();
  d.timeScale = e.timeScale();
  Fnv64 all;
  all.text(d.scene);
  all.f32(d.timeScale);
  std::map<std::string, int> seen;
  for (auto& r : e.roots()) {
    // Roots are numbered as children are, but they pass sibling 0, so their order shows in the
    // overall value and not in their own place part.
    int n = seen[r->name]++;
    visit(*r, n ? r->name + "[" + std::to_string(n) + "]" : r->name, 0, all, d);
  }
  for (auto& [key, v] : e.prefs().entries()) {
    Fnv64 h;
    addStoreValue(h, v);
    all.text(key);
    all.u64(h.value);
    // Folds the upper half into the lower, so all 64 bits bear on the stored 32.
    d.store[key] = uint32_t(h.value ^ (h.value >> 32));
  }
  d.value = all.value;
  return d;
}

namespace {

using Entries = std::vector<std::pair<std::string, std::optional<uint32_t>>>;

// Walks both sorted maps side by side. From {A:1, B:2} to {B:3, C:4} it gives A without a value
// (gone), B with 3 and C with 4; equal entries are left out.
Entries changes(const std::map<std::string, uint32_t>& a, const std::map<std::string, uint32_t>& b) {
  Entries out;
  auto i = a.begin();
  auto j = b.begin();
  while (i != a.end() || j != b.end()) {
    if (j == b.end() || (i != a.end() && i->first < j->first)) {
      out.emplace_back(i->first, std::nullopt);
      ++i;
    } else if (i == a.end() || j->first < i->first) {
      out.emplace_back(j->first, j->second);
      ++j;
    } else {
      if (i->second != j->second) out.emplace_back(j->first, j->second);
      ++i;
      ++j;
    }
  }
  return out;
}

// The reverse of changes: applied to the map it started from, the list yields the map it led to.
void apply(std::map<std::string, uint32_t>& m, const Entries& c) {
  for (auto& [k, v] : c) {
    if (v) m[k] = *v;
    else m.erase(k);
  }
}

// The order must match ObjectPart, and k must be 0 to 3.
const char* partName(int k) {
  static const char* names[] = {"place", "turn and size", "look", "text"};
  return names[k];
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The first entry that differs, and how many others do.
template <class Say>
std::string firstDifference(const std::map<std::string, uint32_t>& recorded, const std::map<std::string, uint32_t>& now,
                            const char* what, Say say) {
  std::string first;
  int more = 0;
  for (auto& [k, v] : changes(recorded, now)) {
    std::string line;
    auto was = recorded.find(k);
    // An entry without a value is in the recording only. say is called just when both sides have
    // the key; first is the lowest key in sort order, so three differences end in "(and 2 more)".
    if (!v) line = what + std::string(" ") + inQuotes(k) + ": not there now";
    else if (was == recorded.end()) line = what + std::string(" ") + inQuotes(k) + ": not in the recording";
    else line = what + std::string(" ") + inQuotes(k) + ": " + say(was->second, *v);
    if (first.empty()) first = line;
    else ++more;
  }
  if (more) first += " (and " + std::to_string(more) + " more)";
  return first;
}

}  // namespace

DigestChange changeBetween(const StateDigest& before, const StateDigest& after) {
  DigestChange c;
  // Carried whole in each change, since it can't be worked out from the small per-object numbers.
  c.value = after.value;
  if (after.scene != before.scene) c.scene = after.scene;
  if (after.timeScale != before.timeScale) c.timeScale = after.timeScale;
  c.objects = changes(before.objects, after.objects);
  c.store = changes(before.store, after.store);
  return c;
}

// s must be the digest the change was taken from; on another one, entries the change doesn't
// mention would stay wrong.
void applyChange(StateDigest& s, const DigestChange& c) {
  s.value = c.value;
  if (c.scene) s.scene = *c.scene;
  if (c.timeScale) s.timeScale = *c.timeScale;
  apply(s.objects, c.objects);
  apply(s.store, c.store);
}

std::string describeDifference(const StateDigest& recorded, const StateDigest& now) {
  std::vector<std::string> parts;
  if (recorded.scene != now.scene) parts.push_back("the scene is " + inQuotes(now.scene) + ", recorded " + inQuotes(recorded.scene));
  if (recorded.timeScale != now.timeScale) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "the time scale is %g, recorded %g", now.timeScale, recorded.timeScale);
    parts.push_back(buf);
  }
  std::string objects = firstDifference(recorded.objects, now.objects, "object", [](uint32_t was, uint32_t is) {
    std::string which;
    // Compares byte by byte: 0x0102 against 0x0502 differs only in byte 1, which reads "turn and
    // size differs".
    for (int k = 0; k < 4; ++k)
      if (((was >> (8 * k)) & 0xff) != ((is >> (8 * k)) & 0xff)) which += (which.empty() ? "" : ", ") + std::string(partName(k));
    return (which.empty() ? std::string("its state") : which) + " differs";
  });
  if (!objects.empty()) parts.push_back(objects);
  std::string keys = firstDifference(recorded.store, now.store, "stored key",
                                     [](uint32_t, uint32_t) { return std::string("its value differs"); });
  if (!keys.empty()) parts.push_back(keys);
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace bank
