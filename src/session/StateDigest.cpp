/*
 * Sums up the engine's state so that two runs can be compared, and names what differs in words.
 * digestState() builds a frame, hashes each drawn thing, stored key and data file, and keeps a
 * short hash of each by name beside one 64-bit value over everything. changeBetween() reduces two
 * digests to the entries that changed, and applyChange() puts such a change back onto the earlier
 * digest. describeDifference() reads the short hashes back to say which thing, and which part of
 * it, is not as recorded. The key texts and the byte order of the packed hashes are shared by the
 * writing and the describing side, so they must change together.
 */
#include "session/StateDigest.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <variant>

#include "engine/Effects.h"
#include "engine/Engine.h"
#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Hash.h"
#include "session/Session.h"

namespace bank {

namespace {

// Mixes the high bits down before it keeps the low byte, so all 64 bits count. Two different
// hashes still share a byte about once in 256 times; a difference can then go unnamed here, while
// the digest's full value has the whole hash.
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

void addPoint(Fnv64& h, Vec2 p) {
  h.f32(p.x);
  h.f32(p.y);
}

using Parts = std::array<Fnv64, 4>;

// The children's names, each with its count among same-named siblings
// before it ("Note", "Note[1]", ...).
std::vector<std::string> childNames(const SceneObject& o) {
  // Three children Note, Door, Note become Note, Door, Note[1]. Paths stay distinct this way, but
  // they depend on the order of same-named siblings.
  std::vector<std::string> names;
  const auto& kids = o.children();
  names.reserve(kids.size());
  std::map<std::string_view, int> seen;
  for (auto& k : kids) {
    // An only child needs no count, so the map is left alone.
    int n = kids.size() > 1 ? seen[k->name]++ : 0;
    names.push_back(n ? k->name + "[" + std::to_string(n) + "]" : k->name);
  }
  return names;
}

// Both pointers are borrowed: the path from the list that visit() fills, the component from the
// scene. A Drawers map is good only while both live and the scene is unchanged.
struct Drawer {
  const std::string* path;
  const Component* component;
};
using Drawers = std::unordered_map<const void*, Drawer>;

// Every active object's path, and which of its components draws what.
void visit(const SceneObject& o, const std::string& path, std::vector<std::unique_ptr<std::string>>& paths, Drawers& d) {
  // Ends the walk for the whole subtree, not just this object.
  if (!o.activeInHierarchy()) return;
  // Each string has its own allocation, so the pointers kept in the drawers stay good as the
  // vector grows.
  paths.push_back(std::make_unique<std::string>(path));
  const std::string* at = paths.back().get();
  // The cast to void gives the address of the whole object, whichever base class the pointer is
  // of; digestState() looks up a command's source by it.
  for (auto& c : o.components()) d[dynamic_cast<const void*>(c.get())] = Drawer{at, c.get()};
  auto names = childNames(o);
  const auto& kids = o.children();
  for (size_t k = 0; k < kids.size(); ++k) visit(*kids[k], path + "/" + names[k], paths, d);
}

// The word becomes the end of the key after the bar, and partName() tests for some of these
// endings. Changing one changes the keys, so digests recorded before no longer match. Without a
// component the frame itself drew the thing.
const char* kindOf(const DrawCommand& c, const Component* from) {
  switch (c.kind) {
    case DrawCommand::Kind::Rect:
      if (!from) return c.sub == 0 ? "background" : "bar";
      return dynamic_cast<const TransitionEffect*>(from) ? "cover" : "box";
    case DrawCommand::Kind::Picture: return dynamic_cast<const ParticleSystem*>(from) ? "particles" : "picture";
    case DrawCommand::Kind::Silhouette: return "glow";
    case DrawCommand::Kind::Texture: return "run-time picture";
    case DrawCommand::Kind::Text: return "text";
    case DrawCommand::Kind::Polyline: return "line";
  }
  return "drawing";
}

// A picture by its name under the asset folder, so that a recording replays
// from another copy of the same assets.
std::string_view pictureName(const std::string& file, const std::string& root) {
  // With the root "data/assets", "data/assets/ui/door.png" gives "ui/door.png", while
  // "data/assets2/door.png" stays whole because no slash follows the root. The result is a view
  // into `file` and lives no longer than it.
  std::string_view f = file;
  if (!root.empty() && f.size() > root.size() && f.compare(0, root.size(), root) == 0 && f[root.size()] == '/')
    f.remove_prefix(root.size() + 1);
  return f;
}

// Adds to the four hashes rather than setting them, so several commands under one key, such as
// particles, run together in drawing order.
void describeCommand(const DrawCommand& c, const std::string& root, Parts& p) {
  Fnv64& place = p[size_t(DrawnPart::Place)];
  Fnv64& size = p[size_t(DrawnPart::TurnAndSize)];
  Fnv64& content = p[size_t(DrawnPart::Content)];
  addColor(p[size_t(DrawnPart::Colour)], c.color);
  // A line has no use for the quad: its points count as place, its width as size and the number of
  // points as content.
  if (c.kind == DrawCommand::Kind::Polyline) {
    for (auto& pt : c.points) addPoint(place, pt);
    size.f32(c.width);
    content.u32(uint32_t(c.points.size()));
    return;
  }
  // A box with corners (0,0), (10,0), (10,4), (0,4) has its middle at (5,2) and edges (10,0) and
  // (0,4). Turned a quarter about the middle, only the edges change, so the difference is reported
  // as a turn and not as a move.
  addPoint(place, (c.quad.p[0] + c.quad.p[2]) * 0.5f);  // its middle: it turns and grows about it
  addPoint(size, c.quad.p[1] - c.quad.p[0]);
  addPoint(size, c.quad.p[3] - c.quad.p[0]);
  switch (c.kind) {
    case DrawCommand::Kind::Picture:
    case DrawCommand::Kind::Silhouette:
      if (c.file) content.text(pictureName(*c.file, root));
      addPoint(content, c.uv0);
      addPoint(content, c.uv1);
      break;
    case DrawCommand::Kind::Texture:
      content.u64(c.texture ? c.texture->contentHash() : 0);
      // Width in the upper 16 bits, height in the lower: 640 by 480 gives 41943520. A missing
      // texture counts as zeros.
      content.u32(c.texture ? uint32_t(c.texture->width()) << 16 | uint32_t(c.texture->height()) : 0);
      break;
    case DrawCommand::Kind::Text:
      content.u64(c.textHash);
      content.f32(c.style.pixelSize);
      content.byte(uint8_t(c.style.bold | c.style.wrap << 1));
      content.byte(uint8_t(c.style.align + 1));
      content.byte(uint8_t(c.style.valign + 1));
      break;
    default: break;
  }
}

// The crash log without the black box's notes, which name the recording.
std::string crashLogAsPlayed(const std::string& text) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The line break stays with its line, and a last line without one ends at the text's end, so
    // the lines kept are copied byte for byte.
    end = end == std::string::npos ? text.size() : end + 1;
    std::string_view line(text.data() + at, end - at);
    if (line.find(session::kRecordingNote) == std::string_view::npos) out.append(line);
    at = end;
  }
  return out;
}

void addStoreValue(Fnv64& h, const Prefs::Value& v) {
  // The type goes in first, so an integer 0 and a float 0, whose bits are the same, hash
  // differently. A new type of value needs a branch of its own: the last one takes a string and
  // would throw.
  h.byte(uint8_t(v.index()));
  if (auto* i = std::get_if<int32_t>(&v)) h.u32(uint32_t(*i));
  else if (auto* f = std::get_if<float>(&v)) h.f32(*f);
  else h.text(std::get<std::string>(v));
}

// Folds the upper half onto the lower, so both count: 0x0000000100000002 gives 3.
uint32_t small(uint64_t h) { return uint32_t(h ^ (h >> 32)); }

}  // namespace

StateDigest digestState(Engine& e) {
  StateDigest d;
  d.scene = e.sceneName();
  d.timeScale = e.timeScale();
  Fnv64 all;
  all.text(d.scene);
  all.f32(d.timeScale);

  // What the frame draws at the game's screen size, the view kept.
  std::vector<std::unique_ptr<std::string>> paths;
  Drawers drawers;
  std::map<std::string, int> seen;
  for (auto& r : e.roots()) {
    // Roots are numbered as childNames() numbers siblings, so two roots of one name do not share
    // paths.
    int n = seen[r->name]++;
    visit(*r, n ? r->name + "[" + std::to_string(n) + "]" : r->name, paths, drawers);
  }
  Frame frame;
  // Turned off only for this build and put back after it, since the engine goes on playing with
  // it.
  bool setsScreen = e.framesSetScreen;
  e.framesSetScreen = false;
  e.buildFrame({e.device().screenWidth, e.device().screenHeight}, frame);
  e.framesSetScreen = setsScreen;
  // Sorted by key, so the loop below hashes in the same order in each run. Its entries also stay
  // in place as others are added, which lets lastKey point at one.
  std::map<std::string, Parts> drawn;
  Fnv64 order;
  const std::string* lastKey = nullptr;
  for (auto& c : frame.commands) {
    auto it = drawers.find(c.source);
    const Drawer* who = it == drawers.end() ? nullptr : &it->second;
    std::string key = (who ? *who->path : std::string("the frame")) + "|" + kindOf(c, who ? who->component : nullptr);
    // Finds the entry if the key was seen before, and its hashes then go on from where they were.
    auto [entry, fresh] = drawn.try_emplace(std::move(key));
    describeCommand(c, e.assets().root(), entry->second);
    // Commands of keys A, A, B, A add A, B, A to the order.
    if (lastKey != &entry->first) order.text(entry->first);  // a particle system's particles come together
    lastKey = &entry->first;
    (void)fresh;
  }
  for (auto& [key, p] : drawn) {
    uint32_t packed = 0;
    all.text(key);
    for (size_t k = 0; k < p.size(); ++k) {
      all.u64(p[k].value);
      // Part 0 takes the lowest byte, part 3 the highest. describeDifference() takes them apart in
      // the same order.
      packed |= uint32_t(fold(p[k].value)) << (8 * k);
    }
    d.drawn[key] = packed;
  }
  // Kept among the drawn things under a key of its own, which describeDifference() has to take out
  // before it names them.
  d.drawn[kDrawingOrder] = small(order.value);
  all.u64(order.value);

  for (auto& [key, v] : e.prefs().entries()) {
    Fnv64 h;
    addStoreValue(h, v);
    all.text(key);
    all.u64(h.value);
    d.store[key] = small(h.value);
  }

  // The files the game writes in its data folder (recordings apart).
  const std::string& dir = e.options().dataDir;
  // With an error code the listing of a folder that cannot be opened is empty instead of throwing,
  // and the digest has no files.
  std::error_code ec;
  if (!dir.empty())
    for (auto& f : std::filesystem::directory_iterator(dir, ec)) {
      std::string name = f.path().filename().string(), bytes;
      if (!f.is_regular_file(ec) || name == DataFolderLock::kFile) continue;  // the running game's, not its state
      // A file that cannot be read is left out, so it counts as not there.
      if (!readFile(f.path().string(), bytes)) continue;
      if (name == "crash.log") bytes = crashLogAsPlayed(bytes);
      uint64_t h = contentHash(bytes);
      d.files[name] = small(h);
    }
  // A loop of its own, over the sorted map, because the folder lists its files in no fixed order.
  for (auto& [name, h] : d.files) {
    all.text(name);
    all.u32(h);
  }
  d.value = all.value;
  return d;
}

namespace {

using Entries = std::vector<std::pair<std::string, std::optional<uint32_t>>>;

// Walks both sorted maps side by side; an entry without a value means the key is gone. From {A:1,
// B:2, C:3} to {B:5, C:3, D:4} it gives A gone, B 5, D 4, and nothing for C.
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

// The other half of changes(): applied to the map the changes were counted from, it gives the
// later map.
void apply(std::map<std::string, uint32_t>& m, const Entries& c) {
  for (auto& [k, v] : c) {
    if (v) m[k] = *v;
    else m.erase(k);
  }
}

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// "the glow of "Hall/Door"", "the background of the frame".
std::string drawnName(const std::string& key) {
  // The last bar, because an object's name may hold one too, while the kinds have none.
  size_t bar = key.rfind('|');
  std::string path = key.substr(0, bar), kind = bar == std::string::npos ? "drawing" : key.substr(bar + 1);
  return "the " + kind + " of " + (path == "the frame" ? path : inQuotes(path));
}

// Takes a part's number as packed by digestState(). For a line, the content is only the number of
// points, as moved points count as place. Boxes, covers, bars and backgrounds put nothing into
// their content, so it does not differ between two of them.
const char* partName(const std::string& key, int k) {
  if (k == int(DrawnPart::Place)) return "place";
  if (k == int(DrawnPart::TurnAndSize)) return key.ends_with("|text") ? "box" : key.ends_with("|line") ? "width" : "turn and size";
  if (k == int(DrawnPart::Colour)) return "colour";
  if (key.ends_with("|run-time picture")) return "pixels";
  if (key.ends_with("|text")) return "text or layout";
  if (key.ends_with("|line")) return "points";
  if (key.ends_with("|particles")) return "particles";
  return "picture or its part";
}

// The first entry that differs, and how many others do.
template <class Say>
std::string firstDifference(const std::map<std::string, uint32_t>& recorded, const std::map<std::string, uint32_t>& now,
                            Say say) {
  // First means first by name, not first drawn or most important.
  std::string first;
  int more = 0;
  for (auto& [k, v] : changes(recorded, now)) {
    // A change carries only the new value, so the recorded one is looked up. An empty `was` means
    // the entry is new, an empty `v` that it is gone; both are never empty at once.
    auto was = recorded.find(k);
    std::string line = say(k, was == recorded.end() ? std::nullopt : std::optional<uint32_t>(was->second), v);
    if (first.empty()) first = line;
    else ++more;
  }
  if (more) first += " (and " + std::to_string(more) + " more)";
  return first;
}

}  // namespace

// The full value is always carried, the rest only where it differs, so an unchanged state costs
// little to store.
DigestChange changeBetween(const StateDigest& before, const StateDigest& after) {
  DigestChange c;
  c.value = after.value;
  if (after.scene != before.scene) c.scene = after.scene;
  if (after.timeScale != before.timeScale) c.timeScale = after.timeScale;
  c.drawn = changes(before.drawn, after.drawn);
  c.store = changes(before.store, after.store);
  c.files = changes(before.files, after.files);
  return c;
}

void applyChange(StateDigest& s, const DigestChange& c) {
  // Copied from the change, not computed again from the entries.
  s.value = c.value;
  if (c.scene) s.scene = *c.scene;
  if (c.timeScale) s.timeScale = *c.timeScale;
  apply(s.drawn, c.drawn);
  apply(s.store, c.store);
  apply(s.files, c.files);
}

// Goes by the named entries and does not compare the full values, so the text can be empty
// although those differ, for instance when two hashes fold to the same bytes.
std::string describeDifference(const StateDigest& recorded, const StateDigest& now) {
  std::vector<std::string> parts;
  if (recorded.scene != now.scene) parts.push_back("the scene is " + inQuotes(now.scene) + ", recorded " + inQuotes(recorded.scene));
  if (recorded.timeScale != now.timeScale) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "the time scale is %g, recorded %g", now.timeScale, recorded.timeScale);
    parts.push_back(buf);
  }
  // The order alone, when nothing drawn differs otherwise.
  auto drawnNow = now.drawn, drawnThen = recorded.drawn;
  // Works on copies, since the lookup adds a missing key and the order's entry is then erased,
  // lest it be named as a drawn thing.
  bool order = drawnNow[kDrawingOrder] != drawnThen[kDrawingOrder];
  drawnNow.erase(kDrawingOrder);
  drawnThen.erase(kDrawingOrder);
  std::string drawn = firstDifference(drawnThen, drawnNow, [](const std::string& k, auto was, auto is) {
    if (!is) return drawnName(k) + " is not drawn now";
    if (!was) return drawnName(k) + " is drawn, not in the recording";
    std::string which;
    // Recorded 0x04030201 and now 0x04990201 differ only in part 2, 0x03 against 0x99, so that
    // part alone is named.
    for (int p = 0; p < 4; ++p)
      if (((*was >> (8 * p)) & 0xff) != ((*is >> (8 * p)) & 0xff)) which += (which.empty() ? "" : ", ") + std::string(partName(k, p));
    return drawnName(k) + " differs (" + (which.empty() ? std::string("its look") : which) + ")";
  });
  if (!drawn.empty()) parts.push_back(drawn);
  else if (order) parts.push_back("the order things are drawn in differs");
  std::string keys = firstDifference(recorded.store, now.store, [](const std::string& k, auto was, auto is) {
    return "stored key " + inQuotes(k) + (!is ? ": not there now" : !was ? ": not in the recording" : ": its value differs");
  });
  if (!keys.empty()) parts.push_back(keys);
  std::string files = firstDifference(recorded.files, now.files, [](const std::string& k, auto was, auto is) {
    return "the file " + inQuotes(k) + (!is ? " is not there now" : !was ? " is not in the recording" : " differs");
  });
  if (!files.empty()) parts.push_back(files);
  std::string out;
  for (auto& p : parts) out += (out.empty() ? "" : "; ") + p;
  return out;
}

}  // namespace bank
