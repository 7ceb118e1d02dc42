#pragma once
// The game's state as a player could see it, and what it has stored,
// reduced to numbers: one digest of the whole, and per object and per
// stored key a small hash that says, when two runs of a session part, where
// they part.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bank {

class Engine;

// An object's parts, one byte each, from the low byte up: its place
// (position, place among its siblings), its turn and size (rotation,
// scale), its look (pictures, colours, fill, what draws) and its texts.
enum class ObjectPart { Place, TurnAndSize, Look, Text };

struct StateDigest {
  uint64_t value = 0;
  std::string scene;
  float timeScale = 1;
  // Every active object by its path (a name met again among siblings gets
  // its count: "Notes/Note[2]").
  std::map<std::string, uint32_t> objects;
  std::map<std::string, uint32_t> store;  // each stored key: its type and value
};

StateDigest digestState(Engine& e);

// From one digest to the next; a part or key without a value is gone.
struct DigestChange {
  uint64_t value = 0;
  std::optional<std::string> scene;
  std::optional<float> timeScale;
  std::vector<std::pair<std::string, std::optional<uint32_t>>> objects, store;
};
DigestChange changeBetween(const StateDigest& before, const StateDigest& after);
void applyChange(StateDigest& s, const DigestChange& c);

// What differs, for a person: the scene, the time scale, the first object
// that differs (and in which parts), the first stored key; empty when
// nothing the parts show does.
std::string describeDifference(const StateDigest& recorded, const StateDigest& now);

}  // namespace bank
