// Registration of the engine's own components, with the codecs of their
// structured fields (tweens, clips, animator states).
#include "engine/Animation.h"
#include "engine/Audio.h"
#include "engine/DataCheck.h"
#include "engine/Effects.h"
#include "engine/Physics.h"
#include "engine/Props.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace bank {

namespace {
// Sizes in local units (a picture, a text box, a hit area: the canvas is
// 1920 wide) and times in seconds (tweens, clips, effects).
constexpr double kMaxSize = 10000, kMaxSeconds = 3600;

// The names must match the list in easeSchema below: a name added to one list alone would load but
// fail the schema, or the reverse. The comparison is exact, so "inquad" is unknown.
bool knownEase(const std::string& e) {
  static const char* names[] = {"linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic",
                                "inOutSine", "outSine", "inBack", "outBack", "inOutBack", "outBounce",
                                "outElastic"};
  for (auto* n : names)
    if (e == n) return true;
  return false;
}

// Brings the accepted forms down to one list: 2.5 becomes {2.5}, true becomes {1}, and a colour
// its r, g, b and a. The old content is cleared first, so after an error v is empty or holds the
// numbers read before the bad one. An empty list is no error here; the tween codec catches it for
// "to".
void loadNumbers(std::vector<float>& v, const json& j, LoadContext& c, const std::string& p) {
  v.clear();
  float f = 0;
  if (j.is_number()) {
    if (!asFloat(j, f)) return c.error(p, "the number is too large");
    v.push_back(f);
    return;
  }
  if (j.is_boolean()) {
    v.push_back(j.get<bool>() ? 1.0f : 0.0f);
    return;
  }
  if (j.is_string()) {
    bool ok = false;
    Color col = Color::fromHex(j.get<std::string>(), &ok);
    // A string that is no colour falls through to the array test below and is reported there.
    if (ok) {
      v = {col.r, col.g, col.b, col.a};
      return;
    }
  }
  if (!j.is_array()) return c.error(p, "expected a number or a list of numbers");
  for (auto& e : j) {
    if (!asFloat(e, f)) return c.error(p, "expected numbers");
    v.push_back(f);
  }
}

// What loadNumbers takes: a number, true or false, a colour, or a list of numbers.
json numbersSchema() {
  // Keep this in step with loadNumbers. The pattern takes six or eight hex digits after the #.
  return json::parse(R"({"anyOf": [{"type": ["number", "boolean"]},
                                   {"type": "string", "pattern": "^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$"},
                                   {"type": "array", "items": {"type": "number"}}]})");
}

json easeSchema() {
  return json::parse(R"({"enum": ["linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic", "inOutSine",
                                  "outSine", "inBack", "outBack", "inOutBack", "outBounce", "outElastic"]})");
}
}  // namespace

// A specialization has to be declared before the first code that would use the codec, so this one
// and those below stand above the registrations at the end.
template <>
struct Codec<Image::Fill> {
  static constexpr const char* kind = "fill: none, horizontal, vertical or radial";
  static json schema() { return json::parse(R"({"enum": ["none", "horizontal", "vertical", "radial"]})"); }
  static void load(Image::Fill& v, const json& j, LoadContext& c, const std::string& p) {
    // Anything but a string becomes "", which matches no name, so a wrong type and a wrong word
    // end in the same error and v keeps its value.
    std::string s = j.is_string() ? j.get<std::string>() : "";
    if (s == "none") v = Image::Fill::None;
    else if (s == "horizontal") v = Image::Fill::Horizontal;
    else if (s == "vertical") v = Image::Fill::Vertical;
    else if (s == "radial") v = Image::Fill::Radial;
    else c.error(p, "expected \"none\", \"horizontal\", \"vertical\" or \"radial\"");
  }
};

template <>
struct Codec<TweenDef> {
  static constexpr const char* kind = "tween";
  static json schema() {
    json s = json::parse(R"({
      "type": "object",
      "properties": {
        "id": {"type": "string"},
        "property": {"type": "string", "description": "position, scale, rotation, rotationZ, color, alpha or fill"},
        "relative": {"type": "boolean"},
        "duration": {"type": "number", "description": "seconds"},
        "delay": {"type": "number", "description": "seconds"},
        "loops": {"type": "integer", "description": "-1: for ever"},
        "loopType": {"enum": ["restart", "yoyo"]},
        "autoplay": {"type": "boolean"},
        "unscaled": {"type": "boolean"},
        "target": {"type": "string", "description": "a child path; empty: the object itself"}},
      "required": ["id", "property", "to"],
      "additionalProperties": false})");
    // Both ends of a tween take the forms loadNumbers reads, so they share one schema; "from" is
    // not among the required keys.
    s["properties"]["from"] = s["properties"]["to"] = numbersSchema();
    s["properties"]["ease"] = easeSchema();
    return s;
  }

  // Reads the keys in whatever order they come and reports each problem at the path of its key,
  // going on after an error, so one load can list several. An absent key leaves its member as it
  // was in d, which is why the tests for missing values wait until the loop is done.
  static void load(TweenDef& d, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a tween {id, property, to, duration, ...}");
    for (auto& [k, v] : j.items()) {
      std::string kp = p + "/" + k;
      if (k == "id") Codec<std::string>::load(d.id, v, c, kp);
      else if (k == "property") {
        Codec<std::string>::load(d.property, v, c, kp);
        // propSize gives 0 for a name it does not know. "active" has to be refused by name: clip
        // tracks may set it, a tween may not.
        if (propSize(d.property) == 0 || d.property == "active")
          c.error(kp, "unknown tween property '" + d.property + "'");
      } else if (k == "from") loadNumbers(d.from, v, c, kp);
      else if (k == "to") loadNumbers(d.to, v, c, kp);
      else if (k == "relative") Codec<bool>::load(d.relative, v, c, kp);
      else if (k == "duration") loadWithin(d.duration, v, c, kp, Range(0, kMaxSeconds));
      else if (k == "delay") loadWithin(d.delay, v, c, kp, Range(0, kMaxSeconds));
      else if (k == "ease") {
        Codec<std::string>::load(d.ease, v, c, kp);
        if (!knownEase(d.ease)) c.error(kp, "unknown ease '" + d.ease + "'");
      } else if (k == "loops") loadWithin(d.loops, v, c, kp, Range(-1, 1000000));  // -1: for ever
      else if (k == "loopType") {
        Codec<std::string>::load(d.loopType, v, c, kp);
        if (d.loopType != "restart" && d.loopType != "yoyo") c.error(kp, "expected \"restart\" or \"yoyo\"");
      } else if (k == "autoplay") Codec<bool>::load(d.autoplay, v, c, kp);
      else if (k == "unscaled") Codec<bool>::load(d.unscaled, v, c, kp);
      else if (k == "target") Codec<std::string>::load(d.target, v, c, kp);
      else c.error(kp, "unknown key of a tween");
    }
    // An empty value counts as missing. A "to" of {} is thus reported twice: by loadNumbers at its
    // own path, and here, since nothing was read.
    if (d.id.empty()) c.error(p, "a tween needs an \"id\"");
    if (d.property.empty()) c.error(p, "a tween needs a \"property\"");
    if (d.to.empty()) c.error(p, "a tween needs \"to\"");
  }
};

template <>
struct Codec<AnimationClip> {
  static constexpr const char* kind = "animation clip";
  static json schema() {
    json s = json::parse(R"({
      "type": "object",
      "properties": {
        "length": {"type": "number", "description": "seconds"},
        "loop": {"type": "boolean"},
        "tracks": {"type": "array", "items": {
          "type": "object",
          "properties": {
            "target": {"type": "string"},
            "property": {"type": "string", "description": "as a tween's, or sprite or active"},
            "relative": {"type": "boolean"},
            "keys": {"type": "array", "minItems": 1, "description": "[time, value] in time order",
                     "items": {"type": "array", "prefixItems": [{"type": "number"}, {}], "minItems": 2, "maxItems": 2}}},
          "required": ["property", "keys"],
          "additionalProperties": false}},
        "events": {"type": "array", "items": {
          "type": "object",
          "properties": {
            "time": {"type": "number"},
            "handler": {"type": "string", "description": "an operation of the object's components"}},
          "required": ["time", "handler"]}}},
      "additionalProperties": false})");
    s["properties"]["events"]["items"]["properties"]["arg"] = argSchema();
    return s;
  }

  // Tracks and events are appended to a, so a must come in empty; the table codec below sees to
  // that for clips in a table. A track, key or event whose shape is wrong is reported and left
  // out, while the rest of the clip is still read and checked.
  static void load(AnimationClip& a, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a clip {length, loop, tracks, events}");
    for (auto& [k, v] : j.items()) {
      std::string kp = p + "/" + k;
      if (k == "length") loadWithin(a.length, v, c, kp, Range(0, kMaxSeconds));
      else if (k == "loop") Codec<bool>::load(a.loop, v, c, kp);
      else if (k == "tracks") {
        if (!v.is_array()) {
          c.error(kp, "expected a list of tracks");
          continue;
        }
        for (size_t t = 0; t < v.size(); ++t) {
          const json& tj = v[t];
          std::string tp = kp + "/" + std::to_string(t);
          ClipTrack tr;
          if (!tj.is_object()) {
            c.error(tp, "expected a track {property, keys}");
            continue;
          }
          // "keys" waits for a second step, because how a key's value is read depends on
          // "property", which may come after it in the object.
          for (auto& [tk, tv] : tj.items()) {
            if (tk == "target") Codec<std::string>::load(tr.target, tv, c, tp + "/target");
            else if (tk == "property") Codec<std::string>::load(tr.property, tv, c, tp + "/property");
            else if (tk == "relative") Codec<bool>::load(tr.relative, tv, c, tp + "/relative");
            else if (tk != "keys") c.error(tp + "/" + tk, "unknown key of a track");
          }
          // A picture is not a list of numbers, so "sprite" is let through by name, while the
          // other properties must have a size.
          if (tr.property != "sprite" && propSize(tr.property) == 0)
            c.error(tp + "/property", "unknown clip property '" + tr.property + "'");
          // The const operator[] of the json library must not be called with an absent key, hence
          // the contains test. kNoKeys gives the reference something that outlives this line, and
          // an absent list then ends in the error for a track without keys.
          static const json kNoKeys = json::array();
          const json& keys = tj.contains("keys") ? tj["keys"] : kNoKeys;
          if (!keys.is_array()) c.error(tp + "/keys", "expected a list of keys [time, value]");
          for (size_t n = 0; keys.is_array() && n < keys.size(); ++n) {
            std::string np = tp + "/keys/" + std::to_string(n);
            ClipKey key;
            // The array and size tests come first, since only then are both elements there to be
            // read; asFloat then fills key.time.
            if (!keys[n].is_array() || keys[n].size() != 2 || !asFloat(keys[n][0], key.time)) {
              c.error(np, "expected a key [time, value]");
              continue;
            }
            // A time outside 0 to 3600 s drops the key, so the order test below compares only
            // times within the range.
            if (!withinRange<float>(keys[n][0], Range(0, kMaxSeconds), c, np + "/0")) continue;
            if (tr.property == "sprite") Codec<std::string>::load(key.picture, keys[n][1], c, np);
            else loadNumbers(key.value, keys[n][1], c, np);
            // Equal times pass. A key out of order is reported but still stored, and the next is
            // compared with it: for 0, 0.5, 0.2, 0.3 only the 0.2 is reported.
            if (!tr.keys.empty() && key.time < tr.keys.back().time) c.error(np, "keys must be in time order");
            tr.keys.push_back(std::move(key));
          }
          // Also reached when every key was refused, so such a track gets this error besides those
          // of its keys.
          if (tr.keys.empty()) c.error(tp, "a track needs keys");
          a.tracks.push_back(std::move(tr));
        }
      } else if (k == "events") {
        if (!v.is_array()) {
          c.error(kp, "expected a list of events");
          continue;
        }
        for (size_t e = 0; e < v.size(); ++e) {
          const json& ej = v[e];
          std::string ep = kp + "/" + std::to_string(e);
          ClipEvent ev;
          // Both keys must be there before the const lookups below; an event without one of them
          // is left out.
          if (!ej.is_object() || !ej.contains("time") || !ej.contains("handler")) {
            c.error(ep, "expected an event {time, handler}");
            continue;
          }
          // Only the general limit is tested here. The clip's own length may not have been read
          // yet, so checkAnimation compares the two later.
          loadWithin(ev.time, ej["time"], c, ep + "/time", Range(0, kMaxSeconds));
          Codec<std::string>::load(ev.handler, ej["handler"], c, ep + "/handler");
          if (ej.contains("arg")) loadArg(ev.arg, ej["arg"], c, ep + "/arg");
          a.events.push_back(std::move(ev));
        }
      } else {
        c.error(kp, "unknown key of a clip");
      }
    }
  }
};

template <class T>
struct Codec<std::map<std::string, T>> {
  static constexpr const char* kind = "table by name";
  static json schema() { return {{"type", "object"}, {"additionalProperties", Codec<T>::schema()}}; }
  static void load(std::map<std::string, T>& m, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a table by name");
    // Each m[k] below then starts as a new value. The clip codec relies on this: it appends tracks
    // and events, and old ones would stay in front of the new.
    m.clear();
    for (auto& [k, v] : j.items()) Codec<T>::load(m[k], v, c, p + "/" + k);
  }
};

template <>
struct Codec<Animator::State> {
  static constexpr const char* kind = "animator state";
  static json schema() {
    return json::parse(R"({"type": "object",
                           "properties": {"clip": {"type": "string", "description": "a clip of the object's Animation"},
                                          "when": {"type": "object", "additionalProperties": {"type": "boolean"}}},
                           "required": ["clip"], "additionalProperties": false})");
  }

  static void load(Animator::State& s, const json& j, LoadContext& c, const std::string& p) {
    // A state without "clip" is given up at once, before its other keys are looked at; a missing
    // "when" is no error and leaves s.when alone.
    if (!j.is_object() || !j.contains("clip")) return c.error(p, "expected a state {clip, when}");
    Codec<std::string>::load(s.clip, j["clip"], c, p + "/clip");
    if (j.contains("when")) Codec<std::map<std::string, bool>>::load(s.when, j["when"], c, p + "/when");
    for (auto& [k, v] : j.items())
      if (k != "clip" && k != "when") c.error(p + "/" + k, "unknown key of a state");
  }
};

// Every event a clip raises reaches a handler on the object, within the
// clip's length; the clip it plays as it shows is one of its clips.
static void checkAnimation(const Animation& a, DataCheck& d) {
  const SceneObject& o = *a.gameObject();
  for (auto& [name, c] : a.clips)
    for (size_t k = 0; k < c.events.size(); ++k) {
      const ClipEvent& e = c.events[k];
      std::string at = "clips/" + name + "/events/" + std::to_string(k);
      // The handler must be on the very object that has the Animation; its parents and children
      // are not searched.
      if (!DataCheck::handles(o, e.handler))
        d.fail(at + "/handler", "no component of '" + o.path() + "' has the operation " + e.handler +
                                    ": the event would reach nothing");
      // The 1e-4 makes up for rounding in the floats, so an event meant for the very end passes:
      // with a length of 0.5, a time of 0.50005 is accepted and 0.51 is not. clipRaises in
      // DataCheck.cpp has the same margin; change them together.
      if (e.time < 0 || e.time > c.length + 1e-4f)
        d.fail(at + "/time", "outside the clip's length of " + std::to_string(c.length) + " s: never raised");
    }
  // An empty autoplay names no clip and is not an error.
  if (!a.autoplay.empty() && !a.clips.count(a.autoplay)) d.fail("autoplay", "no clip \"" + a.autoplay + "\"");
}

// Every state plays a clip of the object's animation.
static void checkAnimator(const Animator& an, DataCheck& d) {
  // The Animation is sought on the animator's own object. Where there is none, each state fails,
  // reported with its index.
  const Animation* a = an.gameObject()->get<Animation>();
  for (size_t k = 0; k < an.states.size(); ++k)
    if (!a || !a->clips.count(an.states[k].clip))
      d.fail("states", k, "'" + an.gameObject()->path() + "' has no clip \"" + an.states[k].clip + "\" to play");
}

// Fields common to the box, circle and edge colliders, whose registrations take them in through
// base, so a field added here appears in all three.
static void describeCollider(TypeBuilder<Collider2D>& t) {
  t.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger).field("body", &Collider2D::body);
}

// Shared by SpriteRenderer and Image through base, so a field or a limit changed here changes for
// both.
static void describeSprite(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("size", &SpriteRenderer::size, Range(0, kMaxSize))
      .field("pivot", &SpriteRenderer::pivot)
      .field("color", &SpriteRenderer::color)
      .field("order", &SpriteRenderer::order)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace bank

using namespace bank;

BANK_COMPONENT(Camera) {
  // Half the world height it shows: the game's scenes show 20 units.
  t.field("size", &Camera::size, Range(1, 100))
      .field("background", &Camera::background)
      .field("cullingMask", &Camera::cullingMask);
}
BANK_COMPONENT(SpriteRenderer) { t.switchable().base<SpriteRenderer>(&describeSprite); }
// Takes the sprite fields and adds its own; "fill" goes through the codec above, which accepts
// just its four words.
BANK_COMPONENT(Image) {
  t.switchable().base<SpriteRenderer>(&describeSprite)
      .field("fill", &Image::fill)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("raycastTarget", &Image::raycastTarget);
}
// The lower limit of 0.01 keeps a font size of zero out, while the text box itself may have size
// 0.
BANK_COMPONENT(Text) {
  t.switchable().field("text", &Text::text)
      .field("fontSize", &Text::fontSize, Range(0.01, 1000))
      .field("color", &Text::color)
      .field("size", &Text::size, Range(0, kMaxSize))
      .field("align", &Text::align)
      .field("valign", &Text::valign)
      .field("bold", &Text::bold)
      .field("wrap", &Text::wrap)
      .field("order", &Text::order);
}
BANK_COMPONENT(Canvas) { t.field("order", &Canvas::order).field("overlay", &Canvas::overlay); }
BANK_COMPONENT(SortingGroup) { t.switchable().field("order", &SortingGroup::order); }
BANK_COMPONENT(LineRenderer) {
  t.switchable().field("points", &LineRenderer::points)
      .field("width", &LineRenderer::width, Range(0, kMaxSize))
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("order", &LineRenderer::order);
}
BANK_COMPONENT(BoxCollider2D) {
  t.switchable().base<Collider2D>(&describeCollider).field("size", &BoxCollider2D::size);
}
BANK_COMPONENT(CircleCollider2D) {
  t.switchable().base<Collider2D>(&describeCollider).field("radius", &CircleCollider2D::radius);
}
BANK_COMPONENT(EdgeCollider2D) {
  t.switchable().base<Collider2D>(&describeCollider)
      .field("points", &EdgeCollider2D::points)
      .field("edgeRadius", &EdgeCollider2D::edgeRadius);
}
BANK_COMPONENT(Tweens) { t.switchable().field("tweens", &Tweens::tweens); }
// Events can be judged only against the whole component, its clip lengths and its object, so that
// is left to the check and not to the codec of "clips".
BANK_COMPONENT(Animation) {
  t.check(&checkAnimation).field("clips", &Animation::clips).field("autoplay", &Animation::autoplay).field("unscaled", &Animation::unscaled);
}
BANK_COMPONENT(Animator) {
  t.switchable().check(&checkAnimator).field("states", &Animator::states).field("flags", &Animator::flags);
}
// The ranges bound counts, times and sizes; speed and gravity carry none.
BANK_COMPONENT(ParticleSystem) {
  t.switchable().field("burst", &ParticleSystem::burst, Range(0, 10000))
      .field("rate", &ParticleSystem::rate, Range(0, 10000))
      .field("duration", &ParticleSystem::duration, Range(0, kMaxSeconds))
      .field("loop", &ParticleSystem::loop)
      .field("lifetime", &ParticleSystem::lifetime, Range(0, kMaxSeconds))
      .field("speed", &ParticleSystem::speed)
      .field("sizeRange", &ParticleSystem::sizeRange, Range(0, kMaxSize))
      .field("gravity", &ParticleSystem::gravity)
      .field("radius", &ParticleSystem::radius, Range(0, kMaxSize))
      .field("color", &ParticleSystem::color)
      .field("endColor", &ParticleSystem::endColor)
      .field("picture", &ParticleSystem::picture)
      .field("order", &ParticleSystem::order)
      .field("playOnAwake", &ParticleSystem::playOnAwake);
}
BANK_COMPONENT(Outline) {
  t.switchable().field("color", &Outline::color).field("width", &Outline::width, Range(0, 100)).field("pulse", &Outline::pulse);
}
BANK_COMPONENT(TransitionEffect) { t.switchable().field("profile", &TransitionEffect::profile); }
// The members are bound directly, not through setLoop or setVolume, so setting them from data
// touches no voice; AudioSource::start later plays the clip if playOnAwake is set.
BANK_COMPONENT(AudioSource) {
  t.switchable().field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake);
}
// op makes click known by name: DataCheck::handles finds it through the component's type, so an
// animation event on the same object may have "click" as its handler.
BANK_COMPONENT(Button) {
  t.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("size", &Button::size, Range(0, kMaxSize))
      .field("back", &Button::back)
      .op("click", &Button::click);
}
BANK_COMPONENT(Anchor) { t.field("edges", &Anchor::edges); }
BANK_COMPONENT(InputField) {
  t.field("text", &InputField::text)
      .field("placeholder", &InputField::placeholder)
      .field("textObject", &InputField::textObject, Optional)
      .field("onEndEdit", &InputField::onEndEdit)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("interactable", &InputField::interactable)
      .field("size", &InputField::size, Range(0, kMaxSize));
}
