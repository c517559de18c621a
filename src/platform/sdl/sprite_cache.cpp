/*
 * Turns SVG files into textures of the requested pixel size and keeps them for reuse. Get looks
 * for an exact path and size first, may lend a texture of similar size when the frame's time is
 * spent, and otherwise learns the art's natural size, rasterises or fills it, and stores the
 * result. The list owns the textures in order of use, while two maps hold iterators into it, so
 * the three must change together. BeginFrame must run once per frame, because the frame number it
 * advances decides which textures Evict may free.
 */
#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/services.h"

namespace kt::sdl {

namespace {

// Takes ownership of `surface` and frees it whether or not a texture results. If the conversion
// fails, the surface is uploaded in its own format.
SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  // In the renderer's own first format the copies take the fast paths (no swizzling per pixel).
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0) {
    Uint32 preferred = info.texture_formats[0];
    // Only a 32-bit format with alpha is accepted as the target, so converting cannot drop the
    // transparency.
    if (preferred != surface->format->format && SDL_ISPIXELFORMAT_ALPHA(preferred) &&
        SDL_BITSPERPIXEL(preferred) == 32) {
      if (SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, preferred, 0)) {
        SDL_FreeSurface(surface);
        surface = converted;
      }
    }
  }
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), spriteDir_(std::move(spriteDir)) {}

// Destroying an SDL renderer also frees its textures, so this cache must be destroyed, or emptied
// with DropTextures, before its renderer is.
SpriteCache::~SpriteCache() { DropTextures(); }

std::string SpriteCache::DefaultSpriteDir() { return std::string(KT_CONTENT_DIR) + "/sprites"; }

std::string SpriteCache::FileOf(const std::string& path) const {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return "";
  size_t start = 0;
  // `<=` lets the loop see the empty part after a trailing slash: "a/" is refused like "a//b" and
  // "../a", while "tower/floor" passes.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "";
    start = end + 1;
  }
  return spriteDir_ + "/" + path + ".svg";
}

void SpriteCache::ReportMissing(const std::string& path, const std::string& why) {
  // One warning per path for the life of the cache: a later failure of the same path for another
  // reason is not logged.
  if (!reported_.insert(path).second) return;
  if (Services::Instance && Services::Instance->log)
    Services::Instance->log->Warning("Sprite '" + path + "' could not be drawn: " + why);
}

// The answer is stored on the first call, failures included, so a file that changes or appears
// later is not read again; DropTextures leaves these entries alone. Map nodes do not move, so the
// returned reference stays valid when other paths are added.
const SpriteCache::Natural& SpriteCache::NaturalOf(const std::string& path) {
  auto it = natural_.find(path);
  if (it != natural_.end()) return it->second;
  Natural n;
  std::string file = FileOf(path);
  std::optional<std::pair<float, float>> declared;
  std::optional<SDL_Color> flat;
  if (!file.empty()) {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      const std::string text(std::istreambuf_iterator<char>(in), {});
      declared = SvgRootSize(text);
      flat = SvgFlatColour(text);
    }
  }
  if (file.empty()) {
    ReportMissing(path, "not a valid sprite path");
  } else if (declared) {
    // The root's own size is what the rasteriser would give: no need to draw it to learn it.
    n = {declared->first, declared->second, true, flat};
  } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
    // Drawn once only to read the surface's size. The loader leaves the stream open, so it is
    // closed here. `flat` stays empty on this path, since SvgFlatColour gives nothing when
    // SvgRootSize does.
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    ++rasterised_;
    if (s && s->w > 0 && s->h > 0) {
      n = {static_cast<float>(s->w), static_cast<float>(s->h), true};
    } else {
      ReportMissing(path, std::string("broken SVG ") + file + ": " + IMG_GetError());
    }
    if (s) SDL_FreeSurface(s);
  } else {
    ReportMissing(path, "no file " + file);
  }
  return natural_.emplace(path, n).first->second;
}

std::optional<std::pair<float, float>> SpriteCache::SvgRootSize(std::string_view text) {
  size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = text.substr(open, close - open);
  // A length in user units or px (96 dpi, as the rasteriser reads it), rounded up to whole
  // pixels the way the rasteriser sizes its surface; anything else is left to the rasteriser.
  auto length = [&](std::string_view name) -> std::optional<float> {
    // Requiring white space before the name keeps "stroke-width" from being read as "width". Index
    // `at - 1` is valid because the tag starts with "<svg", so no match can be at position 0.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
      char before = tag[at - 1];
      if (before != ' ' && before != '\t' && before != '\n' && before != '\r') continue;
      std::string_view rest = tag.substr(at + name.size());
      if (rest.size() < 2 || rest[0] != '=' || (rest[1] != '"' && rest[1] != '\'')) continue;
      size_t end = rest.find(rest[1], 2);
      if (end == std::string_view::npos) return std::nullopt;
      std::string_view value = rest.substr(2, end - 2);
      if (value.size() > 2 && value.substr(value.size() - 2) == "px") value.remove_suffix(2);
      // Digits with an optional fraction: all an authored size needs, and no locale involved.
      int whole = 0;
      size_t i = 0;
      for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i) {
        whole = whole * 10 + (value[i] - '0');
        // Checked after each digit, so a long run of digits is rejected before `whole` can
        // overflow.
        if (whole > kMaxPixels) return std::nullopt;
      }
      if (i == 0) return std::nullopt;
      bool fraction = false;
      if (i < value.size() && value[i] == '.') {
        size_t digits = ++i;
        for (; i < value.size() && value[i] >= '0' && value[i] <= '9'; ++i)
          if (value[i] != '0') fraction = true;
        if (i == digits) return std::nullopt;
      }
      if (i != value.size()) return std::nullopt;
      // "12.5px" gives 13 and "12.0" gives 12, whereas "50%", "2em" and ".5" have already returned
      // nothing.
      const int pixels = whole + (fraction ? 1 : 0);  // rounded up, as the rasteriser does
      if (pixels < 1 || pixels > kMaxPixels) return std::nullopt;
      return static_cast<float>(pixels);
    }
    return std::nullopt;
  };
  std::optional<float> w = length("width"), h = length("height");
  if (!w || !h) return std::nullopt;
  return std::make_pair(*w, *h);
}

// Matches one narrow shape strictly instead of parsing SVG in general. Whatever it does not
// recognise returns nothing, which merely means the art is rasterised, so loosening a check risks
// wrong pixels while tightening one costs only time.
std::optional<SDL_Color> SpriteCache::SvgFlatColour(std::string_view text) {
  auto root = SvgRootSize(text);
  if (!root) return std::nullopt;
  // <svg ...><rect .../></svg> and nothing else but white space.
  auto skipSpace = [&](size_t at) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    return at;
  };
  size_t open = skipSpace(0);
  if (text.substr(open, 4) != "<svg") return std::nullopt;
  size_t rootEnd = text.find('>', open);
  // A root closed with "/>" has no content, so there is no rect to find.
  if (rootEnd == std::string_view::npos || text[rootEnd - 1] == '/') return std::nullopt;
  const std::string_view rootTag = text.substr(open, rootEnd - open);
  size_t rect = skipSpace(rootEnd + 1);
  if (text.substr(rect, 6) != "<rect ") return std::nullopt;
  size_t rectEnd = text.find("/>", rect);
  if (rectEnd == std::string_view::npos) return std::nullopt;
  const std::string_view rectTag = text.substr(rect + 6, rectEnd - rect - 6);
  size_t after = skipSpace(rectEnd + 2);
  if (text.substr(after, 6) != "</svg>" || skipSpace(after + 6) != text.size()) return std::nullopt;
  // The attributes of a tag as name and value, or nothing when it has an unquoted one.
  auto attributes = [](std::string_view tag) {
    // An engaged but empty map means a tag without attributes; a disengaged optional means a
    // malformed one. Callers rely on the difference.
    std::optional<std::map<std::string, std::string, std::less<>>> out;
    out.emplace();
    size_t at = 0;
    for (;;) {
      while (at < tag.size() && std::isspace(static_cast<unsigned char>(tag[at]))) ++at;
      if (at >= tag.size()) return out;
      size_t eq = tag.find('=', at);
      if (eq == std::string_view::npos || eq + 1 >= tag.size() ||
          (tag[eq + 1] != '"' && tag[eq + 1] != '\''))
        return decltype(out){};
      size_t end = tag.find(tag[eq + 1], eq + 2);
      if (end == std::string_view::npos) return decltype(out){};
      (*out)[std::string(tag.substr(at, eq - at))] = std::string(tag.substr(eq + 2, end - eq - 2));
      at = end + 1;
    }
  };
  auto rootAttrs = attributes(rootTag.substr(4));
  auto rectAttrs = attributes(rectTag);
  if (!rootAttrs || !rectAttrs) return std::nullopt;
  for (const auto& [name, value] : *rootAttrs)
    if (name != "xmlns" && name != "width" && name != "height" && name != "viewBox")
      return std::nullopt;
  // These are the rounded-up sizes, and the comparisons below are on text. A width of "12.5"
  // becomes "13", so a rect 12.5 wide does not match and the art is rasterised, which keeps its
  // partly covered edge.
  const int w = static_cast<int>(root->first), h = static_cast<int>(root->second);
  const std::string whole = std::to_string(w), high = std::to_string(h);
  auto viewBox = rootAttrs->find("viewBox");
  if (viewBox != rootAttrs->end() && viewBox->second != "0 0 " + whole + " " + high)
    return std::nullopt;
  // The rect is the whole view with one opaque colour: no stroke, opacity or transform.
  std::string fill;
  // An attribute or value not accepted here, such as x="1", width="100%" or rx, rules the shortcut
  // out. Missing x and y are fine, as SVG defaults them to 0.
  for (const auto& [name, value] : *rectAttrs) {
    if ((name == "x" || name == "y") && value == "0") continue;
    if (name == "width" && value == whole) continue;
    if (name == "height" && value == high) continue;
    if (name == "fill") {
      fill = value;
      continue;
    }
    return std::nullopt;
  }
  if (!rectAttrs->count("width") || !rectAttrs->count("height") || fill.size() != 7 ||
      fill[0] != '#')
    return std::nullopt;
  Uint8 rgb[3];
  for (int i = 0; i < 3; ++i) {
    unsigned v = 0;
    for (int k = 0; k < 2; ++k) {
      // Pair i sits at characters 1 + 2i and 2 + 2i, after the '#'. `c | 0x20` lowers a letter, so
      // "1A" and "1a" both give 1 * 16 + 10 = 26.
      const char c = fill[static_cast<size_t>(1 + 2 * i + k)];
      const int d = std::isdigit(static_cast<unsigned char>(c))        ? c - '0'
                    : (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') ? (c | 0x20) - 'a' + 10
                                                                       : -1;
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<unsigned>(d);
    }
    rgb[i] = static_cast<Uint8>(v);
  }
  return SDL_Color{rgb[0], rgb[1], rgb[2], 255};
}

std::pair<float, float> SpriteCache::NaturalSize(const std::string& path) {
  const Natural& n = NaturalOf(path);
  return {n.w, n.h};
}

namespace {

// Within a factor of two either way: a texture 100 wide may stand in for requests from 50 to 200.
bool Near(int have, int want) { return have * 2 >= want && have <= want * 2; }

bool FullyOpaque(SDL_Surface* s) {
  if (!s->format->Amask) return true;
  // Pixels that cannot be read directly as 32-bit values count as not opaque, which is the answer
  // that still draws correctly with blending.
  if (s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return false;
  const Uint32 mask = s->format->Amask;
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & mask) != mask) return false;
  }
  return true;
}

Uint8 AlphaAt(const SDL_Surface* s, int x, int y) {
  const Uint32 px =
      reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
  return static_cast<Uint8>((px & s->format->Amask) >> s->format->Ashift);
}

// The rect inset alike from every edge inside which every pixel is opaque: the inset is the
// farthest that walking in from a corner or the middle of an edge meets translucent pixels.
SDL_Rect OpaqueInset(SDL_Surface* s) {
  SDL_Rect none{0, 0, 0, 0};
  if (!s->format->Amask || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return none;
  // The limit caps the border at a quarter of the shorter side: a 100 x 40 sprite gives 10. Walks
  // therefore stay inside the surface, and a result of limit + 1 means no opaque pixel was met.
  const int w = s->w, h = s->h, limit = std::min(w, h) / 4;
  auto walk = [&](int x, int y, int dx, int dy) {
    int k = 0;
    while (k <= limit && AlphaAt(s, x + dx * k, y + dy * k) != 255) ++k;
    return k;
  };
  const int starts[8][4] = {{0, 0, 1, 1},           {w - 1, 0, -1, 1},    {0, h - 1, 1, -1},
                            {w - 1, h - 1, -1, -1}, {w / 2, 0, 0, 1},     {w / 2, h - 1, 0, -1},
                            {0, h / 2, 1, 0},       {w - 1, h / 2, -1, 0}};
  int inset = 0;
  for (const auto& st : starts) inset = std::max(inset, walk(st[0], st[1], st[2], st[3]));
  if (inset > limit) return none;
  // Rounded corners need a little more than their diagonal: the walk runs through the curve.
  inset = std::min(limit, inset * 2);
  // The eight walks only suggest an inset; this scan proves it. A single translucent pixel inside,
  // such as a hole in the art, gives the empty rect.
  for (int y = inset; y < h - inset; ++y)
    for (int x = inset; x < w - inset; ++x)
      if (AlphaAt(s, x, y) != 255) return none;
  return {inset, inset, w - 2 * inset, h - 2 * inset};
}

}  // namespace

void SpriteCache::SetByteBudget(size_t bytes) {
  budget_ = bytes;
  Evict();
}

// Splicing relinks the node without copying it, so the iterators held in `index_` and `latest_`
// remain valid.
void SpriteCache::Touch(std::list<Entry>::iterator it) {
  it->frame = frame_;
  lru_.splice(lru_.begin(), lru_, it);
  latest_[std::get<0>(it->key)] = it;
}

void SpriteCache::Evict() {
  // Stops at an entry marked with the current frame, since its texture may already be queued for
  // drawing. The total can therefore stay above the budget until a later frame.
  while (bytes_ > budget_ && !lru_.empty() && lru_.back().frame != frame_) {
    Entry& e = lru_.back();
    auto latest = latest_.find(std::get<0>(e.key));
    // The path's entry in `latest_` goes only if it points at the texture being freed; it may
    // refer to another size that stays. Leaving a stale iterator would make Get read a removed
    // node.
    if (latest != latest_.end() && latest->second == std::prev(lru_.end())) latest_.erase(latest);
    SDL_DestroyTexture(e.sprite.texture);
    bytes_ -= e.bytes;
    // `e` refers into the list node, so its key, texture and byte count are used before pop_back
    // destroys it.
    index_.erase(e.key);
    lru_.pop_back();
  }
}

bool SpriteCache::Has(const std::string& path, int pixelW, int pixelH) const {
  return index_.count(
             {path, std::clamp(pixelW, 1, kMaxPixels), std::clamp(pixelH, 1, kMaxPixels)}) > 0;
}

SpriteCache::Sprite SpriteCache::Get(const std::string& path, int pixelW, int pixelH,
                                     bool mayDefer) {
  // Clamped before the key is built, so requests of 0 and 1 share one entry, as do 5000 and 4096.
  pixelW = std::clamp(pixelW, 1, kMaxPixels);
  pixelH = std::clamp(pixelH, 1, kMaxPixels);
  Key key{path, pixelW, pixelH};
  auto it = index_.find(key);
  if (it != index_.end()) {
    Touch(it->second);
    return it->second->sprite;
  }
  if (mayDefer && spentThisFrame_ > kFrameRasterBudget) {
    // Only a texture of about this size stands in (a window being resized); a sprite drawn at
    // very different sizes (a small dot and a big button) is rasterised at each.
    auto latest = latest_.find(path);
    if (latest != latest_.end() && Near(latest->second->sprite.w, pixelW) &&
        Near(latest->second->sprite.h, pixelH)) {
      // Marks the borrowed texture as used in this frame, so Evict cannot free it before it is
      // drawn. Its place in the list is unchanged.
      latest->second->frame = frame_;
      deferred_ = true;
      return latest->second->sprite;
    }
  }
  const Natural& n = NaturalOf(path);
  if (!n.ok) return Placeholder(pixelW, pixelH);
  Uint64 t0 = SDL_GetPerformanceCounter();
  Sprite s = Rasterise(path, n, pixelW, pixelH);
  spentThisFrame_ += static_cast<double>(SDL_GetPerformanceCounter() - t0) /
                     static_cast<double>(SDL_GetPerformanceFrequency());
  // Failures are not stored in `index_`, so the next Get for this size tries again.
  if (!s.texture) return Placeholder(pixelW, pixelH);
  // Counts four bytes per pixel: a 256 x 128 texture adds 131072 bytes.
  lru_.push_front({key, s, static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4, frame_});
  index_.emplace(key, lru_.begin());
  latest_[path] = lru_.begin();
  bytes_ += lru_.front().bytes;
  // The new entry carries the current frame number, so it survives this call even when it alone
  // exceeds the budget.
  Evict();
  return s;
}

SpriteCache::Sprite SpriteCache::Rasterise(const std::string& path, const Natural& n, int w,
                                           int h) {
  Sprite s;
  if (n.flat && fillFlatArt) {
    // One colour over the whole view: the rasteriser would fill every pixel with it, slowly at
    // a screen's size (a panel's backdrop).
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return s;
    SDL_FillRect(surface, nullptr,
                 SDL_MapRGBA(surface->format, n.flat->r, n.flat->g, n.flat->b, 255));
    s.w = w;
    s.h = h;
    s.opaque = true;
    s.opaqueRect = {0, 0, w, h};
    s.texture = ToTexture(renderer_, surface);
    return s;
  }
  SDL_RWops* rw = SDL_RWFromFile(FileOf(path).c_str(), "rb");
  if (!rw) {
    ReportMissing(path, "file vanished");
    return s;
  }
  // The rasteriser keeps the art's aspect: draw it at the scale that covers both sides, then
  // stretch once to the exact size when the rect has another aspect.
  bool byWidth = w / n.w >= h / n.h;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, byWidth ? w : 0, byWidth ? 0 : h);
  SDL_RWclose(rw);
  ++rasterised_;
  if (!surface) {
    ReportMissing(path, std::string("rasterising failed: ") + IMG_GetError());
    return s;
  }
  if (surface->w != w || surface->h != h) {
    // The art's own extent: the rasteriser rounds up, and a sliver of a last column or row
    // would make an opaque sprite's edge translucent.
    double scale = byWidth ? w / static_cast<double>(n.w) : h / static_cast<double>(n.h);
    // Art of 30 x 10 wanted at 100 x 33 is scaled by 3.333, giving a height of 33.33 that the
    // rasteriser rounds up to 34 rows. Rounding to nearest gives 33, so the plain copy below drops
    // the thin last row without any stretching.
    SDL_Rect art{0, 0, std::clamp(static_cast<int>(std::lround(n.w * scale)), 1, surface->w),
                 std::clamp(static_cast<int>(std::lround(n.h * scale)), 1, surface->h)};
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format);
    bool copied = false;
    if (exact && art.w == w && art.h == h) {
      // With blending off, colour and alpha are copied as they are; blending onto the empty
      // surface would alter translucent pixels.
      SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
      copied = SDL_BlitSurface(surface, &art, exact, nullptr) == 0;
    } else if (exact) {
      copied = SDL_SoftStretchLinear(surface, &art, exact, nullptr) == 0;
    }
    if (copied) {
      SDL_FreeSurface(surface);
      surface = exact;
    } else if (exact) {
      SDL_FreeSurface(exact);  // drawn scaled instead
    }
  }
  // Taken from the surface, not the request: if the exact copy failed, the sprite reports the size
  // it really has, although Get still files it under the requested one.
  s.w = surface->w;
  s.h = surface->h;
  // Opacity has to be worked out before ToTexture, which frees the surface.
  s.opaque = FullyOpaque(surface);
  s.opaqueRect = s.opaque ? SDL_Rect{0, 0, surface->w, surface->h} : OpaqueInset(surface);
  s.texture = ToTexture(renderer_, surface);
  return s;
}

SpriteCache::Sprite SpriteCache::Placeholder(int w, int h) {
  // Coarse sizes, drawn scaled: the checker is only a marker.
  auto coarse = [](int v) { return std::clamp((v + 31) / 32 * 32, 32, 512); };
  // Rounded up to multiples of 32 between 32 and 512, so 100 becomes 128 and 2000 becomes 512.
  // Many requested sizes thus share a few textures.
  int bw = coarse(w), bh = coarse(h);
  auto it = placeholders_.find({bw, bh});
  if (it != placeholders_.end()) return it->second;
  Sprite s{nullptr, bw, bh, true, true};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 grey = SDL_MapRGBA(surface->format, 128, 128, 128, 255);
    Uint32 border = SDL_MapRGBA(surface->format, 20, 20, 20, 255);
    const int cell = 16;
    const int edge = std::max(2, std::min(bw, bh) / 32);
    for (int y = 0; y < bh; y += cell)
      for (int x = 0; x < bw; x += cell) {
        SDL_Rect r{x, y, cell, cell};
        SDL_FillRect(surface, &r, ((x / cell + y / cell) % 2) ? grey : magenta);
      }
    SDL_Rect sides[4] = {
        {0, 0, bw, edge}, {0, bh - edge, bw, edge}, {0, 0, edge, bh}, {bw - edge, 0, edge, bh}};
    for (auto& r : sides) SDL_FillRect(surface, &r, border);
    s.texture = ToTexture(renderer_, surface);
  }
  // Kept only when the texture exists, so a failed creation is retried on the next request. Until
  // then the returned sprite has a null texture.
  if (s.texture) placeholders_.emplace(std::make_pair(bw, bh), s);
  return s;
}

SDL_Texture* SpriteCache::White() {
  if (white_) return white_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  white_ = ToTexture(renderer_, surface);
  return white_;
}

// Frees each texture held and clears the maps that refer to them, so sprites handed out earlier
// must no longer be drawn. Natural sizes and reported paths are kept, because they do not depend
// on the renderer.
void SpriteCache::DropTextures() {
  for (Entry& e : lru_) SDL_DestroyTexture(e.sprite.texture);
  for (auto& [key, s] : placeholders_) SDL_DestroyTexture(s.texture);
  lru_.clear();
  index_.clear();
  latest_.clear();
  bytes_ = 0;
  placeholders_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

}  // namespace kt::sdl
