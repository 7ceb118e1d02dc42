// How frames reach the screen: an SVG's size from its header, the disk cache
// of rasterised pictures, and frames drawn only when they look different,
// only in the changed parts, over a kept layer, with the same pixels as a
// whole frame drawn afresh.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/Engine.h"
#include "platform/Log.h"
#include "sdl/PictureCache.h"
#include "sdl/SdlVideo.h"

namespace fs = std::filesystem;

namespace bank {
namespace {

TEST(SvgSizeTest, TheHeaderGivesTheSizeOrSaysItCannot) {
  struct Case {
    const char* svg;
    bool ok;
    float w, h;
  } cases[] = {
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width="600" height="500" viewBox="0 0 10 10">)", true, 600, 500},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1640 880"><rect/></svg>)", true, 1640, 880},
      {R"(<?xml version="1.0"?><!-- <svg width="1"> --><svg stroke-width="6" viewBox="0,0,20,10">)", true, 20, 10},
      {R"(<svg width="2in" height='72pt' viewBox="0 0 5 5">)", true, 192, 96},
      {R"(<svg width="120px" viewBox="0 0 40 30">)", true, 120, 30},
      {R"(<svg width="50%" height="50%">)", false, 0, 0},
      {R"(<svg viewBox="0 0 -4 10">)", false, 0, 0},
      {R"(<html><body>no picture</body></html>)", false, 0, 0},
  };
  for (auto& c : cases) {
    float w = 0, h = 0;
    EXPECT_EQ(svgDeclaredSize(c.svg, w, h), c.ok) << c.svg;
    if (!c.ok) continue;
    EXPECT_FLOAT_EQ(w, c.w) << c.svg;
    EXPECT_FLOAT_EQ(h, c.h) << c.svg;
  }
}

// A scratch folder, with the picture cache of the videos opened meanwhile.
class ScratchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setLogQuiet(true);
    std::string tmpl = (fs::temp_directory_path() / "bank-frames-XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    const char* old = std::getenv("XDG_CACHE_HOME");
    oldCache = old ? old : "";
    hadCache = old != nullptr;
    setenv("XDG_CACHE_HOME", (dir + "/cache").c_str(), 1);
  }
  void TearDown() override {
    if (hadCache) setenv("XDG_CACHE_HOME", oldCache.c_str(), 1);
    else unsetenv("XDG_CACHE_HOME");
    fs::remove_all(dir);
  }
  std::string dir, oldCache;
  bool hadCache = false;
};

void writeBox(const std::string& file, const char* fill) {
  std::ofstream(file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="40" viewBox="0 0 80 40">)"
                      << R"(<rect x="0" y="0" width="80" height="40" fill=")" << fill << R"("/></svg>)";
}

// The centre pixel of a 64 x 64 offscreen frame, as RGBA.
std::vector<uint8_t> framePixels(SdlVideo& v) {
  std::vector<uint8_t> px;
  EXPECT_TRUE(v.readPixels(px));
  return px;
}

// Draws the picture over the whole of a small offscreen frame.
std::vector<uint8_t> drawBox(SdlVideo& v, const std::string& file) {
  v.beginFrame(Color{0, 0, 0, 1});
  v.drawPicture(file, Quad{{{0, 0}, {64, 0}, {64, 32}, {0, 32}}}, {0, 0}, {1, 1}, Color{}, 0);
  v.endFrame();
  return framePixels(v);
}

TEST_F(ScratchTest, ARasterisedPictureIsKeptForTheNextLaunchAndMadeAgainWhenItsFileChanges) {
  std::string file = dir + "/box.svg";
  writeBox(file, "#FF0000");
  std::vector<uint8_t> first;
  {
    auto v = SdlVideo::openOffscreen(64, 64);
    ASSERT_TRUE(v);
    first = drawBox(*v, file);
    EXPECT_EQ(v->rasterisations(), 1u);
  }
  EXPECT_EQ(first[(16 * 64 + 32) * 4], 255) << "red at the centre";
  {
    auto v = SdlVideo::openOffscreen(64, 64);
    EXPECT_EQ(drawBox(*v, file), first);
    EXPECT_EQ(v->rasterisations(), 0u) << "a second launch takes it from the cache";
  }
  writeBox(file, "#0000FF");
  {
    auto v = SdlVideo::openOffscreen(64, 64);
    auto px = drawBox(*v, file);
    EXPECT_EQ(v->rasterisations(), 1u) << "an edited picture is rasterised anew";
    EXPECT_EQ(px[(16 * 64 + 32) * 4], 0);
    EXPECT_EQ(px[(16 * 64 + 32) * 4 + 2], 255) << "blue now";
  }
}

TEST_F(ScratchTest, ThePictureCacheStaysWithinItsBoundAndDropsTornEntries) {
  const uint64_t bound = 64 * 1024;
  PictureCache cache(dir + "/pictures", bound);
  auto surface = [](Uint8 shade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, kPictureFormat);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, shade, shade, shade, 255));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int k = 1; k < 64 * 64; ++k) px[k] = uint32_t(k) * 2654435761u;  // no runs to pack
    return s;
  };
  for (int k = 0; k < 10; ++k) {  // 16 kB each
    SDL_Surface* s = surface(Uint8(k * 20));
    cache.store(uint64_t(k + 1), 64, 64, s);
    SDL_FreeSurface(s);
    usleep(2000);  // each newer than the last
  }
  EXPECT_LE(cache.bytesOnDisk(), bound);
  EXPECT_EQ(cache.load(1, 64, 64), nullptr) << "the least recently used went first";
  SDL_Surface* last = cache.load(10, 64, 64);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(static_cast<Uint8*>(last->pixels)[0], 180);
  SDL_FreeSurface(last);
  EXPECT_EQ(cache.load(10, 32, 64), nullptr) << "another size is another picture";

  // A file cut short (a kill while it was written elsewhere) is not taken.
  for (auto& e : fs::directory_iterator(dir + "/pictures")) fs::resize_file(e.path(), 100);
  EXPECT_EQ(cache.load(10, 64, 64), nullptr);
}

TEST_F(ScratchTest, AKeptPictureComesBackInTheRenderersFormatWithItsOpacityAndAKeptTextWithItsSize) {
  PictureCache cache(dir + "/pictures", 1 << 20);
  struct Case {
    const char* what;
    Uint32 corner;  // the first pixel, the rest opaque grey
    bool opaque;
  } cases[] = {{"all opaque", 0xff102030u, true}, {"one pixel see-through", 0xfe102030u, false}};
  uint64_t hash = 1;
  for (auto& c : cases) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, kPictureFormat);
    SDL_FillRect(s, nullptr, 0xff808080u);
    static_cast<Uint32*>(s->pixels)[0] = c.corner;
    cache.store(hash, 8, 4, s);
    SDL_FreeSurface(s);
    bool opaque = !c.opaque;
    SDL_Surface* back = cache.load(hash, 8, 4, &opaque);
    ASSERT_NE(back, nullptr) << c.what;
    EXPECT_EQ(back->format->format, kPictureFormat) << c.what;
    EXPECT_EQ(static_cast<Uint32*>(back->pixels)[0], c.corner) << c.what;
    EXPECT_EQ(opaque, c.opaque) << c.what;
    SDL_FreeSurface(back);
    ++hash;
  }
  // A text's raster is kept under its key alone; its size is in the file.
  SDL_Surface* text = SDL_CreateRGBSurfaceWithFormat(0, 30, 7, 32, kPictureFormat);
  SDL_FillRect(text, nullptr, 0x80ffffffu);
  cache.storeKeyed(42, text);
  SDL_FreeSurface(text);
  SDL_Surface* back = cache.loadKeyed(42);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 30);
  EXPECT_EQ(back->h, 7);
  EXPECT_EQ(static_cast<Uint32*>(back->pixels)[29], 0x80ffffffu);
  SDL_FreeSurface(back);
  EXPECT_EQ(cache.loadKeyed(43), nullptr);
  // Its runs must make its size exactly: one that claims more is not taken.
  std::string kept = dir + "/pictures/000000000000002a.px";
  ASSERT_TRUE(fs::exists(kept));
  {
    std::fstream f(kept, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(20);  // the first run's count, past the header
    const uint32_t more = 0x80000000u | 1000;
    f.write(reinterpret_cast<const char*>(&more), 4);
  }
  EXPECT_EQ(cache.loadKeyed(42), nullptr);
  EXPECT_FALSE(fs::exists(kept));

  // A picture kept in the format before this one (its bytes in another
  // order) is made again, not shown with its colours swapped.
  std::string old = dir + "/pictures/0000000000000009-2x2.px";
  const uint32_t head[3] = {0x58504454, 2, 2};  // "TDPX"
  std::ofstream f(old, std::ios::binary);
  f.write(reinterpret_cast<const char*>(head), sizeof head);
  f << std::string(16, '\x7f');
  f.close();
  EXPECT_EQ(cache.load(9, 2, 2), nullptr);
  EXPECT_FALSE(fs::exists(old)) << "removed, to be made again";
}

// An opaque picture is copied, not blended, only where the two look alike.
TEST_F(ScratchTest, AnOpaquePictureSeenThroughIsStillBlended) {
  std::string file = dir + "/box.svg";
  writeBox(file, "#FF0000");
  auto v = SdlVideo::openOffscreen(64, 64);
  ASSERT_TRUE(v);
  Quad whole{{{0, 0}, {64, 0}, {64, 32}, {0, 32}}};
  for (float alpha : {1.0f, 0.5f}) {
    v->beginFrame(Color{0, 0, 1, 1});
    v->drawPicture(file, whole, {0, 0}, {1, 1}, Color{1, 1, 1, alpha}, 0);
    v->endFrame();
    auto px = framePixels(*v);
    const uint8_t* centre = &px[(16 * 64 + 32) * 4];
    if (alpha == 1) {
      EXPECT_EQ(centre[0], 255);
      EXPECT_EQ(centre[2], 0);
    } else {
      EXPECT_NEAR(centre[0], 128, 2) << "half the red";
      EXPECT_NEAR(centre[2], 128, 2) << "over half the blue";
    }
  }
}

// A text laid out once is drawn from the cache on the next launch, and laid
// out again when its font file changes.
TEST_F(ScratchTest, ALaidOutTextIsKeptForTheNextLaunchUntilItsFontChanges) {
  fs::create_directories(dir + "/assets/fonts");
  auto font = [&](const char* from) {
    for (const char* to : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
      fs::copy_file(std::string(BANK_ASSETS_DIR) + "/fonts/" + from, dir + "/assets/fonts/" + to,
                    fs::copy_options::overwrite_existing);
  };
  auto draw = [&] {
    auto v = SdlVideo::openOffscreen(160, 40);
    v->useFonts(dir + "/assets");
    v->beginFrame(Color{0, 0, 0, 1});
    TextStyle st;
    st.pixelSize = 24;
    v->drawText("Teller Day", st, Quad{{{0, 0}, {160, 0}, {160, 40}, {0, 40}}}, Color{});
    v->endFrame();
    return framePixels(*v);
  };
  auto keptTexts = [&] {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(dir + "/cache/TellerDay/pictures"))
      n += e.path().filename().string().find('-') == std::string::npos;  // a picture's name holds its size
    return n;
  };
  font("DejaVuSans.ttf");
  auto first = draw();
  EXPECT_EQ(keptTexts(), 1u);
  EXPECT_EQ(draw(), first) << "from the cache, the same pixels";
  EXPECT_EQ(keptTexts(), 1u);
  font("DejaVuSans-Bold.ttf");
  EXPECT_NE(draw(), first) << "another font file, the text laid out again";
  EXPECT_EQ(keptTexts(), 2u);
}

TEST_F(ScratchTest, ARunTimePictureShowsThePartUploadedAfterAStroke) {
  auto v = SdlVideo::openOffscreen(8, 4);
  auto tex = std::make_shared<Texture>(8, 4);
  tex->fill(Rgba8{0, 0, 255, 255});
  tex->apply();
  auto show = [&] {
    v->beginFrame(Color{0, 0, 0, 1});
    v->drawTexture(*tex, Quad{{{0, 0}, {8, 0}, {8, 4}, {0, 4}}}, Color{});
    v->endFrame();
    return framePixels(*v);
  };
  show();
  // Columns 5..6 of the bottom row (rows count from the bottom) turn red.
  std::vector<Rgba8> px = tex->getPixels();
  px[5] = px[6] = Rgba8{255, 0, 0, 255};
  px[8 * 3] = Rgba8{0, 255, 0, 255};  // outside the part: not uploaded yet
  tex->setPixels(px, TexRect{5, 0, 7, 1});
  tex->apply(TexRect{5, 0, 7, 1});
  auto at = [](const std::vector<uint8_t>& f, int x, int yFromTop) { return &f[size_t((yFromTop * 8 + x) * 4)]; };
  auto f = show();
  EXPECT_EQ(at(f, 5, 3)[0], 255) << "the bottom row is the screen's last";
  EXPECT_EQ(at(f, 6, 3)[0], 255);
  EXPECT_EQ(at(f, 4, 3)[2], 255) << "the rest as it was";
  EXPECT_EQ(at(f, 0, 0)[2], 255) << "a pixel outside the part is not copied in";
  EXPECT_EQ(tex->pixel(0, 3), (Rgba8{0, 0, 255, 255}));
}

// ---- frames ----

// A small scene built in code: a backdrop, a tinted and a turned picture,
// a text, and a box that is moved by hand.
// A picture that declares a size beyond the bound is never made at it: an
// SVG is taken at its shape, a PNG refused before it is decoded, and however
// long and thin a picture is, its raster stays within the bound.
TEST_F(ScratchTest, NoPictureIsMadeBeyondTheBoundWhateverSizeItDeclares) {
  auto svg = [&](const char* name, int w, int h) {
    std::string file = dir + "/" + name;
    std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
                        << "\" viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\" fill=\"#C9A24A\"/></svg>";
    return file;
  };
  clearLogTail();
  PictureSource big = readPicture(svg("big.svg", 12000, 12000));
  ASSERT_TRUE(big.ok);
  EXPECT_EQ(big.width, float(kMaxPictureSide));
  EXPECT_EQ(big.height, float(kMaxPictureSide));
  PictureSource tall = readPicture(svg("tall.svg", 3, 12000));
  ASSERT_TRUE(tall.ok);
  SDL_Surface* s = rasterise(tall, 100);
  ASSERT_NE(s, nullptr);
  EXPECT_LE(s->h, kMaxPictureSide) << "drawn 100 wide, it would be 400000 tall";
  SDL_FreeSurface(s);
  // Only a PNG's header: 12000 x 12000, never decoded.
  std::string png = dir + "/big.png";
  const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                0, 0, 0x2e, 0xe0, 0, 0, 0x2e, 0xe0, 8, 6, 0, 0, 0};
  std::ofstream(png, std::ios::binary).write(reinterpret_cast<const char*>(head), sizeof head);
  PictureSource refused = readPicture(png);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.problem, "declares 12000x12000 pixels, more than 4096 on a side");
  std::string all;
  for (auto& l : logTail()) all += l + "\n";
  EXPECT_NE(all.find("big.svg declares 12000x12000 pixels, more than 4096 on a side"), std::string::npos) << all;
}

// A picture too heavy to make in good time is refused before it is decoded,
// with its reason, as is one that is not a picture at all.
TEST_F(ScratchTest, AHeavyOrBrokenPictureIsRefusedWithItsReason) {
  auto file = [&](const char* name, const std::string& text) {
    std::string f = dir + "/" + name;
    std::ofstream(f, std::ios::binary) << text;
    return f;
  };
  auto circles = [](size_t n) {
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">";
    for (size_t k = 0; k < n; ++k) s += "<circle cx=\"50\" cy=\"50\" r=\"40\"/>";
    return s + "</svg>";
  };
  std::filesystem::create_directories(dir + "/folder.svg");
  struct Case {
    std::string file;
    const char* problem;  // empty: drawn
  };
  const Case cases[] = {
      {file("busy.svg", circles(kMaxSvgElements - 1)), ""},
      {file("crowded.svg", circles(kMaxSvgElements)), "has more than 2000 elements, the most a picture may have"},
      {file("long.svg", circles(10) + std::string(kMaxPictureBytes, ' ')),
       "is larger than 256 KB, the most a picture may take"},
      {file("empty.svg", ""), "is empty"},
      {dir + "/folder.svg", "is a folder"},
      {file("noise.png", "not a picture"), "does not decode: "},
  };
  for (auto& c : cases) {
    PictureSource p = readPicture(c.file);
    EXPECT_EQ(p.ok, !*c.problem) << c.file;
    EXPECT_EQ(p.problem.rfind(c.problem, 0), 0u) << c.file << ": " << p.problem;
  }
}

// A screen of that size that draws texts in the game's fonts.
std::unique_ptr<SdlVideo> screen(Vec2 s) {
  auto v = SdlVideo::openOffscreen(int(s.x), int(s.y));
  if (v) v->useFonts(BANK_ASSETS_DIR);
  return v;
}

class PresenterTest : public ScratchTest {
 protected:
  void SetUp() override {
    ScratchTest::SetUp();
    EngineOptions o;
    o.screenWidth = 320;
    o.screenHeight = 180;
    eng = std::make_unique<Engine>(o);
    eng->createObject("Camera")->add<Camera>();
    auto picture = [&](const char* name, const char* art, Vec3 at, Vec2 size) {
      Obj o = eng->createObject(name);
      auto* s = o->add<SpriteRenderer>();
      s->sprite.picture = art;
      s->size = size;
      o->setLocalPosition(at);
      return o;
    };
    picture("Backdrop", "menu/background.svg", {0, 0, 0}, {36, 20});
    picture("Tinted", "engine/coin.svg", {-6, 3, 0}, {4, 4})->get<SpriteRenderer>()->color = Color{0.3f, 0.7f, 0.3f, 1};
    picture("Turned", "engine/coin.svg", {6, 3, 0}, {4, 3})->setLocalEuler({0, 0, 35});
    Obj label = eng->createObject("Label");
    auto* t = label->add<Text>();
    t->text = "Still here";
    t->fontSize = 1.5f;
    t->size = {12, 3};
    label->setLocalPosition({0, -5, 0});
    // A line longer than its box, which it runs out of on both sides.
    Obj wide = eng->createObject("Wide");
    auto* w = wide->add<Text>();
    w->text = "A line far wider than the box it sits in";
    w->fontSize = 1.2f;
    w->size = {4, 2};
    w->wrap = false;
    wide->setLocalPosition({0, 7, 0});
    mover = picture("Mover", "engine/coin.svg", {-10, -3, 0}, {3, 3});
    eng->step();
  }
  // Steps and presents until nothing more is drawn.
  void settle(FramePresenter& p, RenderBackend& v) {
    for (int quiet = 0, k = 0; quiet < 3 && k < 50; ++k) {
      eng->step();
      quiet = p.present(*eng, v) ? 0 : quiet + 1;
    }
  }
  // One step in which the box moves on.
  bool moveOn(FramePresenter& p, RenderBackend& v) {
    mover->setLocalPosition(mover->localPosition() + Vec3{0.4f, 0.05f, 0});
    eng->step();
    return p.present(*eng, v);
  }
  // Pixels of the engine's frame drawn on a fresh screen by a fresh
  // presenter: every picture made at its size, none scaled from another.
  std::vector<uint8_t> drawnAfresh() {
    auto fresh = screen({320, 180});
    FramePresenter once;
    once.present(*eng, *fresh);
    std::vector<uint8_t> px;
    EXPECT_TRUE(fresh->readPixels(px));
    return px;
  }
  std::unique_ptr<Engine> eng;
  Obj mover;
};

FrameCheck::Open offscreen() {
  return [](Vec2 s) -> std::unique_ptr<RenderBackend> { return screen(s); };
}

TEST_F(PresenterTest, AFrameIsDrawnOnlyWhenItLooksDifferentAndThenOnlyWhereItChanged) {
  auto v = screen({320, 180});
  ASSERT_TRUE(v);
  FramePresenter p;
  FrameCheck check(offscreen());
  p.checkWith(&check);
  EXPECT_TRUE(p.present(*eng, *v));
  settle(p, *v);
  uint64_t drawn = p.presents();
  for (int k = 0; k < 30; ++k) {
    eng->step();
    EXPECT_FALSE(p.present(*eng, *v)) << "nothing changed";
  }
  EXPECT_EQ(p.presents(), drawn);

  // The box moves for a while over what stays: parts only, over the kept layer.
  for (int k = 0; k < 40; ++k) EXPECT_TRUE(moveOn(p, *v));
  EXPECT_GE(p.partialPresents(), 40u);
  EXPECT_GT(p.layered(), 0u) << "what lies below the box is kept";
  // It stops; the texts change; the tinted picture hides; the box is raised above the text.
  settle(p, *v);
  uint64_t parts = p.partialPresents();
  eng->find("Wide")->get<Text>()->text = "Another line, as far out of its box";
  eng->step();
  EXPECT_TRUE(p.present(*eng, *v));
  EXPECT_EQ(p.partialPresents(), parts + 1) << "the text drawn again in a part";
  eng->find("Label")->get<Text>()->text = "Changed";
  eng->find("Tinted")->setActive(false);
  mover->setLocalPosition({0, -5, -1});
  eng->step();
  EXPECT_TRUE(p.present(*eng, *v));
  settle(p, *v);

  // Every frame shown had the pixels of the same frame drawn whole.
  EXPECT_GT(check.checked(), 40u);
  EXPECT_EQ(check.differing(), 0u) << check.line();
  std::vector<uint8_t> shown;
  ASSERT_TRUE(v->readPixels(shown));
  EXPECT_TRUE(shown == drawnAfresh());
}

// While a picture grows or turns it may be drawn from one made at another
// size; on the first frame it stands still it is drawn as a fresh screen
// draws it, though the box goes on moving in every frame.
TEST_F(PresenterTest, APictureThatStopsGrowingOrTurningIsDrawnExactlyOnTheFirstStillFrame) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&, int)> change;
  } cases[] = {
      {"grows", [](SceneObject& o, int k) { o.setLocalScale({1 + 0.03f * float(k), 1 + 0.03f * float(k), 1}); }},
      {"turns", [](SceneObject& o, int k) { o.setLocalEuler({0, 0, 35 + 4.0f * float(k)}); }},
  };
  for (auto& c : cases) {
    SetUp();
    auto v = screen({320, 180});
    FramePresenter p;
    FrameCheck check(offscreen());
    p.checkWith(&check);
    settle(p, *v);
    SceneObject& o = *eng->find(c.what == std::string("grows") ? "Tinted" : "Turned");
    for (int k = 1; k <= 20; ++k) {
      c.change(o, k);
      moveOn(p, *v);
    }
    ASSERT_TRUE(moveOn(p, *v));  // it stands still; the box moves
    std::vector<uint8_t> shown;
    ASSERT_TRUE(v->readPixels(shown));
    EXPECT_TRUE(shown == drawnAfresh()) << c.what;
    EXPECT_EQ(check.differing(), 0u) << c.what << ": " << check.line();
  }
}

// A screen that loses what it draws into the changed parts, to show that
// the check sees it.
class LosingParts : public RenderBackend {
 public:
  explicit LosingParts(SdlVideo& v) : v_(v) {}
  Vec2 outputSize() override { return v_.outputSize(); }
  void beginFrame(Color c, const std::vector<PixelRect>* parts) override {
    partial_ = parts != nullptr;
    v_.beginFrame(c, parts);
  }
  void beginPart(const PixelRect& r, bool clear) override { v_.beginPart(r, clear); }
  void drawPicture(const std::string& f, const Quad& q, Vec2 a, Vec2 b, Color t, uint8_t c) override {
    if (!partial_) v_.drawPicture(f, q, a, b, t, c);
  }
  void drawSilhouette(const std::string& f, const Quad& q, Color t, uint8_t c) override { v_.drawSilhouette(f, q, t, c); }
  void drawTexture(Texture& t, const Quad& q, Color c) override { v_.drawTexture(t, q, c); }
  void drawText(const std::string& s, const TextStyle& st, const Quad& q, Color c) override { v_.drawText(s, st, q, c); }
  void drawRect(const Quad& q, Color c) override { v_.drawRect(q, c); }
  void drawPolyline(const std::vector<Vec2>& p, float w, Color c) override { v_.drawPolyline(p, w, c); }
  void endFrame() override { v_.endFrame(); }
  bool savePNG(const std::string& f) override { return v_.savePNG(f); }
  bool readFrame(std::vector<uint32_t>& px, uint32_t& colours) override { return v_.readFrame(px, colours); }
  bool keepsPixels() const override { return true; }

 private:
  SdlVideo& v_;
  bool partial_ = false;
};

TEST_F(PresenterTest, TheCheckCountsTheFramesWhosePartsWereDrawnWrong) {
  auto v = screen({320, 180});
  LosingParts losing(*v);
  FramePresenter p;
  FrameCheck check(offscreen());
  p.checkWith(&check);
  settle(p, losing);
  EXPECT_EQ(check.differing(), 0u) << "the first frame is drawn whole";
  for (int k = 0; k < 10; ++k) moveOn(p, losing);
  EXPECT_EQ(check.differing(), 10u);
  EXPECT_GT(check.maxPixels(), 50);
  EXPECT_EQ(check.line(), "frames: checked=" + std::to_string(check.checked()) + " differing=10 max_pixels=" +
                              std::to_string(check.maxPixels()));

  // Drawn whole, it never draws in parts.
  FramePresenter whole;
  FrameCheck again(offscreen());
  whole.drawWhole(true);
  whole.checkWith(&again);
  for (int k = 0; k < 10; ++k) moveOn(whole, losing);
  EXPECT_EQ(whole.partialPresents(), 0u);
  EXPECT_EQ(again.differing(), 0u);
}

// A picture drawn from a texture of another size while it grew is drawn
// sharp once it stands, though something else moves on.
TEST_F(PresenterTest, APictureThatStopsGrowingIsDrawnSharpWhileSomethingElseMoves) {
  auto v = SdlVideo::openOffscreen(1280, 720);
  ASSERT_TRUE(v);
  FramePresenter p;
  p.present(*eng, *v);
  settle(p, *v);
  SceneObject* grower = eng->find("Tinted");
  for (int k = 1; k <= 12; ++k) {
    if (k <= 6) grower->setLocalScale({1 + 0.07f * float(k), 1 + 0.07f * float(k), 1});
    mover->setLocalPosition(mover->localPosition() + Vec3{0.3f, 0, 0});
    eng->step();
    EXPECT_TRUE(p.present(*eng, *v));
  }
  EXPECT_GT(p.partialPresents(), 6u);
  auto fresh = SdlVideo::openOffscreen(1280, 720);
  FramePresenter once, again;
  once.present(*eng, *fresh);
  again.present(*eng, *fresh);
  std::vector<uint8_t> a, b;
  ASSERT_TRUE(v->readPixels(a));
  ASSERT_TRUE(fresh->readPixels(b));
  ASSERT_EQ(a.size(), b.size());
  size_t differ = 0;
  for (size_t k = 0; k < a.size(); ++k) differ += std::abs(int(a[k]) - int(b[k])) > 2;
  EXPECT_EQ(differ, 0u);
}

}  // namespace
}  // namespace bank
