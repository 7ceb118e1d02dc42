#pragma once
// The game's state as a player sees it and as it is kept, reduced to
// numbers: what the frame draws (its draw list as drawn), what is stored
// and every file the game writes in its data folder; one digest of the
// whole, and per drawn thing, stored key and file a small hash that says,
// when two runs of a session part, where they part.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bank {

class Engine;

// What a frame draws, one entry per object and kind of drawing ("picture",
// "glow", "text", "run-time picture", "line", "particles", "box", "cover";
// the frame's own background and bars under "the frame"), keyed
// "<path>|<kind>" (a name met again among siblings gets its count:
// "Notes/Note[2]"), with one byte per part, from the low byte up:
enum class DrawnPart {
  Place,        // where its middle is drawn (a line's points, each particle's place)
  TurnAndSize,  // its turn and size on the screen (a text's box, a line's width)
  Content,      // the picture and the part of it, a run-time picture's pixels,
                // the text and its layout, how many particles
  Colour,       // its colour and alpha
};
// The entry that holds the order things are drawn in.
constexpr const char* kDrawingOrder = "|order";

struct StateDigest {
  uint64_t value = 0;
  std::string scene;
  float timeScale = 1;
  std::map<std::string, uint32_t> drawn;
  std::map<std::string, uint32_t> store;  // each stored key: its type and value
  std::map<std::string, uint32_t> files;  // each file of the data folder: its bytes
};

// The frame is built at the game's screen size. A black box's own notes in
// the crash log, which name the recording (a replay cannot), are left out.
StateDigest digestState(Engine& e);

// From one digest to the next; an entry without a value is gone.
struct DigestChange {
  uint64_t value = 0;
  std::optional<std::string> scene;
  std::optional<float> timeScale;
  std::vector<std::pair<std::string, std::optional<uint32_t>>> drawn, store, files;
};
DigestChange changeBetween(const StateDigest& before, const StateDigest& after);
void applyChange(StateDigest& s, const DigestChange& c);

// What differs, for a person: the scene, the time scale, the first thing
// drawn that differs (and in which parts), the first stored key, the first
// file; empty when nothing the entries show does.
std::string describeDifference(const StateDigest& recorded, const StateDigest& now);

}  // namespace bank
