// Registration of the engine's own components, with the codecs of their
// structured fields (tweens, clips, animator states).
#include "platform/Animation.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Physics.h"
#include "platform/Props.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "platform/UI.h"

namespace bank {

namespace {
// Exact match against the eases a tween may name. "inCubic" passes, while "inOutCubic" is refused
// because the table lacks it; a new ease has to be added here or its tweens are reported at load.
bool knownEase(const std::string& e) {
  static const char* names[] = {"linear", "inQuad", "outQuad", "inOutQuad", "inCubic", "outCubic",
                                "inOutSine", "outSine", "inBack", "outBack", "inOutBack", "outBounce",
                                "outElastic"};
  for (auto* n : names)
    if (e == n) return true;
  return false;
}

// Reads the value of a tween end or a clip key into a flat list, whatever its form: a number or
// boolean gives one entry, a colour string four, an array one for each element. The old content
// goes first, so after an error v holds nothing or the numbers read before the bad one.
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
  // A string that is no colour is not reported here; it falls through to the array check below and
  // gets that error.
  if (j.is_string()) {
    bool ok = false;
    Color col = Color::fromHex(j.get<std::string>(), &ok);
    if (ok) {
      // The order r, g, b, a is what a list written out by hand has to follow to mean the same
      // colour.
      v = {col.r, col.g, col.b, col.a};
      return;
    }
  }
  if (!j.is_array()) return c.error(p, "expected a number or a list of numbers");
  // An empty array passes without an error and leaves v empty. The tween codec catches that for
  // "to" with its own check, but "from" may stay empty.
  for (auto& e : j) {
    if (!asFloat(e, f)) return c.error(p, "expected numbers");
    v.push_back(f);
  }
}
}  // namespace

// The codecs stand above the registrations at the end because C++ wants a specialization declared
// before the first use that would instantiate it.
template <>
struct Codec<Image::Fill> {
  static constexpr const char* kind = "fill: none, horizontal, vertical or radial";
  // An unknown name leaves v as it was and reports the choices, so a new fill needs a branch here
  // as well as a place in both messages.
  static void load(Image::Fill& v, const json& j, LoadContext& c, const std::string& p) {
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
  // Walks the keys that are present, so an absent one leaves its field at the value d came with.
  // Each key extends the path: with p "/tweens/0", a bad ease is reported at "/tweens/0/ease".
  // Keys outside the chain are errors, which catches misspelt ones.
  static void load(TweenDef& d, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a tween {id, property, to, duration, ...}");
    for (auto& [k, v] : j.items()) {
      std::string kp = p + "/" + k;
      if (k == "id") Codec<std::string>::load(d.id, v, c, kp);
      else if (k == "property") {
        Codec<std::string>::load(d.property, v, c, kp);
        // A size of 0 from propSize marks an unknown property. "active" is refused by name
        // whatever its size; clip tracks below have no such exception.
        if (propSize(d.property) == 0 || d.property == "active")
          c.error(kp, "unknown tween property '" + d.property + "'");
      } else if (k == "from") loadNumbers(d.from, v, c, kp);
      else if (k == "to") loadNumbers(d.to, v, c, kp);
      else if (k == "relative") Codec<bool>::load(d.relative, v, c, kp);
      else if (k == "duration") Codec<float>::load(d.duration, v, c, kp);
      else if (k == "delay") Codec<float>::load(d.delay, v, c, kp);
      else if (k == "ease") {
        Codec<std::string>::load(d.ease, v, c, kp);
        if (!knownEase(d.ease)) c.error(kp, "unknown ease '" + d.ease + "'");
      } else if (k == "loops") Codec<int>::load(d.loops, v, c, kp);
      else if (k == "loopType") {
        Codec<std::string>::load(d.loopType, v, c, kp);
        if (d.loopType != "restart" && d.loopType != "yoyo") c.error(kp, "expected \"restart\" or \"yoyo\"");
      } else if (k == "autoplay") Codec<bool>::load(d.autoplay, v, c, kp);
      else if (k == "unscaled") Codec<bool>::load(d.unscaled, v, c, kp);
      else if (k == "target") Codec<std::string>::load(d.target, v, c, kp);
      else c.error(kp, "unknown key of a tween");
    }
    // These checks wait for the end of the loop, when it is known which keys were there. They look
    // at the loaded values rather than the keys, so "to": [] is reported just like a missing "to".
    if (d.id.empty()) c.error(p, "a tween needs an \"id\"");
    if (d.property.empty()) c.error(p, "a tween needs a \"property\"");
    if (d.to.empty()) c.error(p, "a tween needs \"to\"");
  }
};

template <>
struct Codec<AnimationClip> {
  static constexpr const char* kind = "animation clip";
  // Reads a clip in one walk over its keys. Tracks and events are appended to what a already
  // holds, so the caller has to pass a fresh clip. A bad track, key or event is reported and left
  // out with continue, and the walk goes on to the rest, so one load can report several mistakes.
  static void load(AnimationClip& a, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a clip {length, loop, tracks, events}");
    for (auto& [k, v] : j.items()) {
      std::string kp = p + "/" + k;
      if (k == "length") Codec<float>::load(a.length, v, c, kp);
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
          // Takes the simple fields first and passes over "keys", because how a key's value is
          // read depends on tr.property, which has to be known by then.
          for (auto& [tk, tv] : tj.items()) {
            if (tk == "target") Codec<std::string>::load(tr.target, tv, c, tp + "/target");
            else if (tk == "property") Codec<std::string>::load(tr.property, tv, c, tp + "/property");
            else if (tk == "relative") Codec<bool>::load(tr.relative, tv, c, tp + "/relative");
            else if (tk != "keys") c.error(tp + "/" + tk, "unknown key of a track");
          }
          // "sprite" is let through by name, since its keys hold a picture name and not numbers
          // that propSize could count.
          if (tr.property != "sprite" && propSize(tr.property) == 0)
            c.error(tp + "/property", "unknown clip property '" + tr.property + "'");
          // Stands in for a missing "keys", as the const operator[] must not be asked for a key
          // that is absent. Being static, it outlives the reference bound to it. The loop then
          // finds nothing and the track is reported as having no keys.
          static const json kNoKeys = json::array();
          const json& keys = tj.contains("keys") ? tj["keys"] : kNoKeys;
          if (!keys.is_array()) c.error(tp + "/keys", "expected a list of keys [time, value]");
          // The array test is repeated because the error above does not leave the track. A "keys"
          // that is no list therefore gives two reports: the wrong kind, and a track without keys.
          for (size_t n = 0; keys.is_array() && n < keys.size(); ++n) {
            std::string np = tp + "/keys/" + std::to_string(n);
            ClipKey key;
            // The order of the tests matters: the entry must be known to be a pair before its
            // first element is read as the time. The last test also fills key.time.
            if (!keys[n].is_array() || keys[n].size() != 2 || !asFloat(keys[n][0], key.time)) {
              c.error(np, "expected a key [time, value]");
              continue;
            }
            // For a "sprite" track [0.5, "door"] puts "door" in key.picture; for other properties
            // [0.5, 2] puts {2} in key.value.
            if (tr.property == "sprite") Codec<std::string>::load(key.picture, keys[n][1], c, np);
            else loadNumbers(key.value, keys[n][1], c, np);
            // Compares with the last key kept, so skipped entries do not count. Equal times pass,
            // which allows a jump: times 0, 0.5, 0.5 are accepted, while 0, 0.5, 0.3 is reported
            // at the third key.
            if (!tr.keys.empty() && key.time < tr.keys.back().time) c.error(np, "keys must be in time order");
            tr.keys.push_back(std::move(key));
          }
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
          // Both keys are checked before the const lookups below, which need them to exist. "arg"
          // may be missing, and ev.arg then stays as constructed.
          if (!ej.is_object() || !ej.contains("time") || !ej.contains("handler")) {
            c.error(ep, "expected an event {time, handler}");
            continue;
          }
          Codec<float>::load(ev.time, ej["time"], c, ep + "/time");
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

// Serves a table of whatever T has a codec, such as the "when" flags of an animator state. It has
// to stay above that use.
template <class T>
struct Codec<std::map<std::string, T>> {
  static constexpr const char* kind = "table by name";
  static void load(std::map<std::string, T>& m, const json& j, LoadContext& c, const std::string& p) {
    if (!j.is_object()) return c.error(p, "expected a table by name");
    // Clearing makes m[k] build a new T for each name. Without it, names gone from the data would
    // linger, and a loader that appends, as the clip codec does, would add to old entries.
    m.clear();
    for (auto& [k, v] : j.items()) Codec<T>::load(m[k], v, c, p + "/" + k);
  }
};

template <>
struct Codec<Animator::State> {
  static constexpr const char* kind = "animator state";
  static void load(Animator::State& s, const json& j, LoadContext& c, const std::string& p) {
    // "clip" is required and looked up right below, so a state without it is given up here, with
    // its other keys unread.
    if (!j.is_object() || !j.contains("clip")) return c.error(p, "expected a state {clip, when}");
    Codec<std::string>::load(s.clip, j["clip"], c, p + "/clip");
    // Without "when" the conditions already in s.when stay untouched; with it the table is
    // replaced, not merged.
    if (j.contains("when")) Codec<std::map<std::string, bool>>::load(s.when, j["when"], c, p + "/when");
    for (auto& [k, v] : j.items())
      if (k != "clip" && k != "when") c.error(p + "/" + k, "unknown key of a state");
  }
};

// The fields the three collider components share. Each passes this function to base() and then
// adds its own shape, so a field added here reaches the box, circle and edge colliders together.
static void describeCollider(TypeBuilder<Collider2D>& t) {
  t.field("offset", &Collider2D::offset).field("isTrigger", &Collider2D::isTrigger).field("body", &Collider2D::body);
}

// Shared by SpriteRenderer and Image, so a field added here turns up in both.
static void describeSprite(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("size", &SpriteRenderer::size)
      .field("pivot", &SpriteRenderer::pivot)
      .field("color", &SpriteRenderer::color)
      .field("order", &SpriteRenderer::order)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY);
}

}  // namespace bank

using namespace bank;

// The body fills in the builder t. The quoted name is given apart from the member, so renaming a
// member in C++ does not change the name it is registered under.
BANK_COMPONENT(Camera) {
  t.field("size", &Camera::size).field("background", &Camera::background).field("cullingMask", &Camera::cullingMask);
}
BANK_COMPONENT(SpriteRenderer) { t.base<SpriteRenderer>(&describeSprite); }
// Image takes the sprite fields through its base and adds its own. Its "fill" is of the enum type
// read by the Fill codec above.
BANK_COMPONENT(Image) {
  t.base<SpriteRenderer>(&describeSprite)
      .field("fill", &Image::fill)
      .field("fillAmount", &Image::fillAmount)
      .field("fillOrigin", &Image::fillOrigin)
      .field("raycastTarget", &Image::raycastTarget);
}
BANK_COMPONENT(Text) {
  t.field("text", &Text::text)
      .field("fontSize", &Text::fontSize)
      .field("color", &Text::color)
      .field("size", &Text::size)
      .field("align", &Text::align)
      .field("valign", &Text::valign)
      .field("bold", &Text::bold)
      .field("wrap", &Text::wrap)
      .field("order", &Text::order);
}
BANK_COMPONENT(Canvas) { t.field("order", &Canvas::order).field("overlay", &Canvas::overlay); }
BANK_COMPONENT(SortingGroup) { t.field("order", &SortingGroup::order); }
BANK_COMPONENT(LineRenderer) {
  t.field("points", &LineRenderer::points)
      .field("width", &LineRenderer::width)
      .field("color", &LineRenderer::color)
      .field("useWorldSpace", &LineRenderer::useWorldSpace)
      .field("order", &LineRenderer::order);
}
BANK_COMPONENT(BoxCollider2D) { t.base<Collider2D>(&describeCollider).field("size", &BoxCollider2D::size); }
BANK_COMPONENT(CircleCollider2D) { t.base<Collider2D>(&describeCollider).field("radius", &CircleCollider2D::radius); }
BANK_COMPONENT(EdgeCollider2D) {
  t.base<Collider2D>(&describeCollider)
      .field("points", &EdgeCollider2D::points)
      .field("edgeRadius", &EdgeCollider2D::edgeRadius);
}
BANK_COMPONENT(Tweens) { t.field("tweens", &Tweens::tweens); }
BANK_COMPONENT(Animation) {
  t.field("clips", &Animation::clips).field("autoplay", &Animation::autoplay).field("unscaled", &Animation::unscaled);
}
BANK_COMPONENT(Animator) { t.field("states", &Animator::states).field("flags", &Animator::flags); }
// "burst" and "rate" carry a Range of 0 to 10000; the other fields are registered without one.
BANK_COMPONENT(ParticleSystem) {
  t.field("burst", &ParticleSystem::burst, Range(0, 10000))
      .field("rate", &ParticleSystem::rate, Range(0, 10000))
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("lifetime", &ParticleSystem::lifetime)
      .field("speed", &ParticleSystem::speed)
      .field("sizeRange", &ParticleSystem::sizeRange)
      .field("gravity", &ParticleSystem::gravity)
      .field("radius", &ParticleSystem::radius)
      .field("color", &ParticleSystem::color)
      .field("endColor", &ParticleSystem::endColor)
      .field("picture", &ParticleSystem::picture)
      .field("order", &ParticleSystem::order)
      .field("playOnAwake", &ParticleSystem::playOnAwake);
}
BANK_COMPONENT(Outline) {
  t.field("color", &Outline::color).field("width", &Outline::width).field("pulse", &Outline::pulse);
}
BANK_COMPONENT(TransitionEffect) { t.field("profile", &TransitionEffect::profile); }
BANK_COMPONENT(AudioSource) {
  t.field("clip", &AudioSource::clip)
      .field("loop", &AudioSource::loop)
      .field("mute", &AudioSource::mute)
      .field("volume", &AudioSource::volume)
      .field("playOnAwake", &AudioSource::playOnAwake);
}
// Besides its fields Button registers an operation, "click", bound to a method instead of a data
// member.
BANK_COMPONENT(Button) {
  t.field("onClick", &Button::onClick)
      .field("interactable", &Button::interactable)
      .field("size", &Button::size)
      .field("back", &Button::back)
      .op("click", &Button::click);
}
BANK_COMPONENT(Anchor) { t.field("edges", &Anchor::edges); }
// "textObject" alone is marked Optional here.
BANK_COMPONENT(InputField) {
  t.field("text", &InputField::text)
      .field("placeholder", &InputField::placeholder)
      .field("textObject", &InputField::textObject, Optional)
      .field("onEndEdit", &InputField::onEndEdit)
      .field("onValueChanged", &InputField::onValueChanged)
      .field("interactable", &InputField::interactable)
      .field("size", &InputField::size);
}
