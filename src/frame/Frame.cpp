/*
 * Finds what differs between two frames and draws only those parts again through a RenderBackend.
 * Commands are matched across frames by source and sub. markChanges fills in the changing flags
 * and the reach that sameLook and bounds read, so it has to run before compareFrames; snapToPixels
 * moves the quads both of them use, so it belongs before either. The parts from compareFrames then
 * go to drawFrame, and FrameCheck can compare the result with the same frame drawn whole.
 */
#include "frame/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "platform/Log.h"

namespace bank {

void PixelRect::unite(const PixelRect& o) {
  // An empty rectangle adds nothing, so its corners cannot stretch the union, and a union can
  // start from an empty one.
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

// A rectangle outside the area comes out inverted: x from 110 to 120 clipped to a width of 100
// gives 110 to 100. joinParts drops what counts as empty.
PixelRect PixelRect::clippedTo(int w, int h) const {
  return {std::max(x0, 0), std::max(y0, 0), std::min(x1, w), std::min(y1, h)};
}

// Leaves out source and sub, which callers match themselves. The changing flags count as part of
// the look, so a picture whose size has just settled differs once more and is drawn again without
// the flag.
bool DrawCommand::sameLook(const DrawCommand& o) const {
  if (kind != o.kind || changing != o.changing || !(color == o.color)) return false;
  for (int k = 0; k < 4; ++k)
    if (!(quad.p[k] == o.quad.p[k])) return false;
  switch (kind) {
    case Kind::Rect: return true;
    case Kind::Picture: return file == o.file && uv0 == o.uv0 && uv1 == o.uv1;
    case Kind::Silhouette: return file == o.file;
    case Kind::Texture: return texture == o.texture && textureVersion == o.textureVersion;
    case Kind::Text:
      return textHash == o.textHash && style.pixelSize == o.style.pixelSize && style.bold == o.style.bold &&
             style.wrap == o.style.wrap && style.align == o.style.align && style.valign == o.style.valign;
    case Kind::Polyline: return width == o.width && points == o.points;
  }
  return false;
}

PixelRect DrawCommand::bounds() const {
  // Starts inverted, so a polyline without points keeps x1 below x0 and yields an empty rectangle.
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  auto add = [&](Vec2 p, float r) {
    x0 = std::min(x0, p.x - r);
    y0 = std::min(y0, p.y - r);
    x1 = std::max(x1, p.x + r);
    y1 = std::max(y1, p.y + r);
  };
  if (kind == Kind::Polyline) {
    // Half the width plus one pixel around each point: width 4 at x = 10 spans 7 to 13, and 5 to
    // 15 with the margin below.
    for (auto& p : points) add(p, width / 2 + 1);
  } else {
    for (auto& p : quad.p) add(p, 0);
  }
  if (x1 < x0) return {};
  // Filtering reaches a pixel beyond the edges.
  PixelRect r{int(std::floor(x0)) - 2, int(std::floor(y0)) - 2, int(std::ceil(x1)) + 2, int(std::ceil(y1)) + 2};
  r.unite(reach);
  return r;
}

void Frame::snapToPixels() {
  for (auto& d : commands) {
    if (d.kind == DrawCommand::Kind::Polyline) continue;
    Vec2* p = d.quad.p;
    // Only quads with edges along the axes are snapped; rounding the corners of a turned one would
    // bend it.
    bool upright = std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f &&
                   std::fabs(p[2].y - p[3].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f;
    if (!upright) continue;
    // The place to the nearest pixel, the size too (so it does not flicker
    // by a pixel as the place rounds).
    float x = std::round(p[0].x), y = std::round(p[0].y);
    // With left 10.4 and width 20.3 the edges become 10 and 30, and at left 10.6 they become 11
    // and 31. Rounding the right edge by itself would give 31 both times, so the width would jump
    // from 21 to 20.
    float w = std::round(p[1].x - p[0].x), h = std::round(p[3].y - p[0].y);
    p[0] = {x, y};
    p[1] = {x + w, y};
    p[2] = {x + w, y + h};
    p[3] = {x, y + h};
  }
}

namespace {

// The size of the whole picture a command draws a part of (its edges over
// the part's extent): what a backend makes it at.
void pictureEdges(const DrawCommand& d, Vec2& e1, Vec2& e3) {
  e1 = d.quad.p[1] - d.quad.p[0];
  e3 = d.quad.p[3] - d.quad.p[0];
  // A quad 50 wide that shows u from 0.25 to 0.75 stands for a picture 100 wide. A part with no
  // extent keeps its edge as it is, which avoids a division by zero.
  float du = std::fabs(d.uv1.x - d.uv0.x), dv = std::fabs(d.uv1.y - d.uv0.y);
  if (du > 0) e1 = e1 * (1 / du);
  if (dv > 0) e3 = e3 * (1 / dv);
}

uint8_t changesFrom(const DrawCommand& was, const DrawCommand& d) {
  if (was.kind != d.kind) return 0;
  if (d.kind != DrawCommand::Kind::Picture && d.kind != DrawCommand::Kind::Silhouette) return 0;
  uint8_t c = 0;
  Vec2 a1, a3, b1, b3;
  pictureEdges(was, a1, a3);
  pictureEdges(d, b1, b3);
  // Edges are differences of corners, so a plain move is no change of shape. The extents above are
  // absolute values and hide a mirrored picture, hence the separate test of the uv direction.
  if (!(a1 == b1) || !(a3 == b3) || (was.uv1.x < was.uv0.x) != (d.uv1.x < d.uv0.x) ||
      (was.uv1.y < was.uv0.y) != (d.uv1.y < d.uv0.y))
    c |= DrawCommand::kShapeChanging;
  if (!(was.color == d.color)) c |= DrawCommand::kColourChanging;
  return c;
}

struct SourceKey {
  size_t operator()(const std::pair<const void*, int>& k) const {
    return std::hash<const void*>()(k.first) * 31 + size_t(k.second);
  }
};

}  // namespace


void Frame::markChanges(const Frame& before) {
  const auto& a = before.commands;
  auto mark = [](const DrawCommand& was, DrawCommand& d) {
    // Set before sameLook is asked, because sameLook compares the flags too.
    d.changing = changesFrom(was, d);
    // A text as it was covers what it covered.
    if (d.kind == DrawCommand::Kind::Text && d.sameLook(was)) d.reach = was.reach;
  };
  // When both frames list the same sources in the same order, commands pair up by index and no map
  // is built.
  bool sameOrder = a.size() == commands.size();
  for (size_t k = 0; sameOrder && k < a.size(); ++k)
    sameOrder = a[k].source == commands[k].source && a[k].sub == commands[k].sub;
  if (sameOrder) {
    for (size_t k = 0; k < a.size(); ++k) mark(a[k], commands[k]);
    return;
  }
  std::unordered_map<std::pair<const void*, int>, size_t, SourceKey> at;
  at.reserve(a.size());
  // emplace keeps the first entry of a repeated source and sub, so later repeats are compared with
  // that one.
  for (size_t k = 0; k < a.size(); ++k) at.emplace(std::make_pair(a[k].source, a[k].sub), k);
  for (auto& d : commands) {
    auto it = at.find({d.source, d.sub});
    if (it != at.end()) mark(a[it->second], d);
  }
}

// The pointer that belongs to the kind (file, texture or text) must be set; it is dereferenced
// without a test.
void drawCommand(const DrawCommand& d, RenderBackend& be) {
  switch (d.kind) {
    case DrawCommand::Kind::Rect: be.drawRect(d.quad, d.color); break;
    case DrawCommand::Kind::Picture: be.drawPicture(*d.file, d.quad, d.uv0, d.uv1, d.color, d.changing); break;
    case DrawCommand::Kind::Silhouette: be.drawSilhouette(*d.file, d.quad, d.color, d.changing); break;
    case DrawCommand::Kind::Texture: be.drawTexture(*d.texture, d.quad, d.color); break;
    case DrawCommand::Kind::Text: be.drawText(*d.text, d.style, d.quad, d.color); break;
    case DrawCommand::Kind::Polyline: be.drawPolyline(d.points, d.width, d.color); break;
  }
}

// Without parts every command is drawn and layered has no effect. With parts, drawLayer stands in
// for the first layered commands: with 4 layered of 10, commands 4 to 9 are drawn over it. Within
// a part the order of the list is kept, so overlaps come out as in a whole frame.
void drawFrame(const Frame& f, RenderBackend& be, const std::vector<PixelRect>* parts, size_t layered) {
  Color clear{0, 0, 0, 1};
  be.beginFrame(clear, parts);
  auto draw = [&](const DrawCommand& d) { drawCommand(d, be); };
  if (!parts) {
    for (auto& d : f.commands) draw(d);
  } else {
    for (auto& r : *parts) {
      be.beginPart(r, !layered);
      if (layered) be.drawLayer(r);
      for (size_t k = layered; k < f.commands.size(); ++k)
        if (f.commands[k].bounds().intersects(r)) draw(f.commands[k]);
    }
  }
  be.endFrame();
}

long FrameChange::area() const {
  long n = 0;
  for (auto& r : parts) n += r.area();
  return n;
}

namespace {

// Joins changed rectangles that lie close, so that few parts are drawn and
// no pixel is drawn twice: two join when their union is not much larger
// than they are.
std::vector<PixelRect> joinParts(std::vector<PixelRect> rs) {
  std::erase_if(rs, [](const PixelRect& r) { return r.empty(); });
  bool joined = true;
  // Searches from the start after each join, since the grown rectangle may now meet one already
  // passed over. Each join removes a rectangle, so the loop ends.
  while (joined) {
    joined = false;
    for (size_t i = 0; i < rs.size() && !joined; ++i)
      for (size_t j = i + 1; j < rs.size() && !joined; ++j) {
        PixelRect u = rs[i];
        u.unite(rs[j]);
        // Two squares of 100 by 100 allow a union of up to 20000 * 5 / 4 + 4096 = 29096. With a
        // gap of 20 it is 22000 and they join; with a gap of 300 it is 50000 and they stay apart.
        if (rs[i].intersects(rs[j]) || u.area() <= (rs[i].area() + rs[j].area()) * 5 / 4 + 4096) {
          rs[i] = u;
          rs.erase(rs.begin() + long(j));
          joined = true;
        }
      }
  }
  if (rs.size() > 12) {  // many small changes: one part around them all
    PixelRect u;
    for (auto& r : rs) u.unite(r);
    rs = {u};
  }
  return rs;
}

}  // namespace

FrameChange compareFrames(const Frame& shown, const Frame& next) {
  // Returned as constructed when the sizes differ or the order of kept commands changed.
  FrameChange all;
  if (shown.width != next.width || shown.height != next.height) return all;
  const auto& a = shown.commands;
  const auto& b = next.commands;
  std::vector<PixelRect> changed;
  // Both places count: the old one has to be uncovered, the new one painted.
  auto both = [&](const DrawCommand& x, const DrawCommand& y) {
    changed.push_back(x.bounds());
    changed.push_back(y.bounds());
  };
  // Counts the leading commands that are the same in both frames. The result is handed on as
  // samePrefix.
  size_t prefix = 0;
  while (prefix < a.size() && prefix < b.size() && a[prefix].source == b[prefix].source &&
         a[prefix].sub == b[prefix].sub && a[prefix].sameLook(b[prefix]))
    ++prefix;
  bool sameOrder = a.size() == b.size();
  for (size_t k = prefix; sameOrder && k < a.size(); ++k)
    sameOrder = a[k].source == b[k].source && a[k].sub == b[k].sub;
  if (sameOrder) {
    for (size_t k = prefix; k < a.size(); ++k)
      if (!a[k].sameLook(b[k])) both(a[k], b[k]);
  } else {
    // Things came, went or moved in the order: what is in both frames must
    // keep its order, else everything is drawn again.
    std::unordered_map<std::pair<const void*, int>, size_t, SourceKey> before;
    before.reserve(a.size());
    for (size_t k = 0; k < a.size(); ++k) before.emplace(std::make_pair(a[k].source, a[k].sub), k);
    std::vector<bool> kept(a.size(), false);
    size_t last = 0;
    bool first = true;
    for (auto& d : b) {
      auto it = before.find({d.source, d.sub});
      if (it == before.end()) {
        changed.push_back(d.bounds());
        continue;
      }
      size_t k = it->second;
      // From A, B, C to A, C, B the old indices run 0, 2, 1, and the step back ends the
      // comparison. Swapped neighbours may overlap differently although each looks the same.
      if (!first && k < last) return all;
      first = false;
      last = k;
      kept[k] = true;
      if (!a[k].sameLook(d)) both(a[k], d);
    }
    // Commands that are gone leave their old area to be drawn again.
    for (size_t k = 0; k < a.size(); ++k)
      if (!kept[k]) changed.push_back(a[k].bounds());
  }
  // Rounded up, so a fractional size keeps its last pixel. Changes wholly off the screen vanish in
  // the clipping and can leave the kind at None.
  int W = int(std::ceil(next.width)), H = int(std::ceil(next.height));
  for (auto& r : changed) r = r.clippedTo(W, H);
  FrameChange ch;
  ch.parts = joinParts(std::move(changed));
  ch.kind = ch.parts.empty() ? FrameChange::None : FrameChange::Parts;
  ch.samePrefix = prefix;
  return ch;
}

void FrameCheck::compare(const Frame& shown, RenderBackend& screen) {
  Vec2 size = screen.outputSize();
  // Opened anew when the output size changes, and tried again on the next call if no reference was
  // obtained.
  if (!reference_ || size.x != size_.x || size.y != size_.y) {
    reference_ = open_(size);
    size_ = size;
  }
  ++checked_;
  long wrong = long(size.x) * long(size.y);  // a frame that cannot be compared counts as wrong
  PixelRect where{0, 0, int(size.x), int(size.y)};
  if (reference_) drawFrame(shown, *reference_);
  uint32_t ca = 0, cb = 0;
  if (reference_ && screen.readFrame(a_, ca) && reference_->readFrame(b_, cb) && ca == cb && a_.size() == b_.size()) {
    wrong = 0;
    // The quick test covers whole pixels; the loop then counts only differences in the bits of ca,
    // so wrong can still end at 0.
    if (std::memcmp(a_.data(), b_.data(), a_.size() * 4) != 0) {
      // What a player sees: the colours (a window may keep no alpha).
      int w = std::max(1, int(size.x));
      where = {};
      for (size_t k = 0; k < a_.size(); ++k)
        if ((a_[k] ^ b_[k]) & ca) {
          ++wrong;
          int x = int(k) % w, y = int(k) / w;
          where.unite({x, y, x + 1, y + 1});
        }
    }
  }
  if (wrong == 0) return;
  ++differing_;
  maxPixels_ = std::max(maxPixels_, wrong);
  // Only the first five differing frames are logged; the counters go on for line().
  if (differing_ <= 5)
    logWarn("frame " + std::to_string(checked_) + " differs from the same frame drawn whole: " + std::to_string(wrong) +
                " pixels in " + std::to_string(where.x0) + "," + std::to_string(where.y0) + " to " +
                std::to_string(where.x1) + "," + std::to_string(where.y1),
            LogCategory::Video);
}

std::string FrameCheck::line() const {
  return "frames: checked=" + std::to_string(checked_) + " differing=" + std::to_string(differing_) +
         " max_pixels=" + std::to_string(maxPixels_);
}
}  // namespace bank
