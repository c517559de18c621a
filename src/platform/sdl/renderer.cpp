#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace kt::sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

Color Multiply(const Color& p, const Color& q) {
  return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

void FillPixels(SDL_Renderer* r, const SDL_Rect& rect, const Color& c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderFillRect(r, &rect);
}

}  // namespace

namespace {

// FNV-1a over the bytes of what decides an item's pixels.
class ItemHash {
 public:
  template <typename T>
  void Add(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    for (size_t i = 0; i < sizeof(T); ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  void Add(const std::string& s) {
    Add(s.size());
    for (char c : s) Add(c);
  }
  uint64_t Value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

void AddRect(ItemHash& h, const SDL_Rect& r) {
  h.Add(r.x);
  h.Add(r.y);
  h.Add(r.w);
  h.Add(r.h);
}

}  // namespace

void Modulate(SDL_Texture* texture, const Color& c) {
  SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

Renderer::Renderer(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), sprites_(renderer, std::move(spriteDir)), texts_(renderer) {}

void Renderer::DropTextures() {
  sprites_.DropTextures();
  texts_.DropTextures();
}

void Renderer::Draw(UiObject& root, int pixelW, int pixelH, const SDL_Rect* damage) {
  map_ = CanvasMapping::Fit(pixelW, pixelH);
  stats_ = {};
  // A Signature of this frame has begun it: what it rasterised counts against the budget.
  if (!signed_) sprites_.BeginFrame();
  signed_ = false;
  // What the last Signature saw is what this frame shows; a later Damage is measured from it.
  drawnItems_ = items_;
  drawnValid_ = itemsValid_;
  drawnSize_ = {pixelW, pixelH};
  itemsValid_ = false;  // a Draw without a Signature before it leaves nothing to measure from
  SDL_RenderSetClipRect(renderer_, damage);
  FillPixels(renderer_, {0, 0, pixelW, pixelH}, barColor);
  SDL_Rect canvas = map_.CanvasArea();
  if (canvas.w <= 0 || canvas.h <= 0) return;
  // Nothing spills into the bars, nor past the damage.
  SDL_Rect area = canvas;
  if (damage && !SDL_IntersectRect(damage, &canvas, &area)) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_RenderSetClipRect(renderer_, &area);
  stats_.cover = skipHidden ? FindCover(root, canvas) : nullptr;
  coverAncestors_.clear();
  if (stats_.cover) {
    for (const UiObject* p = stats_.cover->Parent(); p; p = p->Parent())
      coverAncestors_.push_back(p);
  } else {
    FillPixels(renderer_, area, canvasColor);
  }
  skipping_ = stats_.cover != nullptr;
  // Not in the frame that first shows the cover: that one is on screen as soon as it can be.
  const bool warm = stats_.cover && stats_.cover == lastCover_;
  lastCover_ = stats_.cover;

  warmUntil_ = !warm
                   ? 0
                   : SDL_GetPerformanceCounter() +
                         static_cast<uint64_t>(warmMillisecondsPerFrame / 1000.0 *
                                               static_cast<double>(SDL_GetPerformanceFrequency()));
  occluders_.clear();
  order_ = 0;
  pastCover_ = false;
  if (skipHidden) FindOccluders(root, canvas);
  order_ = 0;
  DrawObject(root, area, {}, root.LocalRect());
  coverIsNew_ = stats_.cover && !warm && stats_.underCover > 0;
  skipping_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
}

uint64_t Renderer::Signature(UiObject& root, int pixelW, int pixelH) {
  sprites_.BeginFrame();  // what finding the cover rasterises is this frame's
  signed_ = true;
  CanvasMapping map = CanvasMapping::Fit(pixelW, pixelH);
  SDL_Rect canvas = map.CanvasArea();
  const uint64_t size =
      (static_cast<uint64_t>(pixelW) << 40) ^ (static_cast<uint64_t>(pixelH) << 16);
  // Most frames change nothing at all, hidden or not; only a change is worth finding out
  // whether it shows.
  const uint64_t plain = DrawSignature(root) ^ size;
  if (plain == lastPlain_) return lastSeen_;
  lastPlain_ = plain;
  std::swap(map, map_);  // the cover and what is hidden are found as Draw would find them
  const UiObject* cover =
      skipHidden && canvas.w > 0 && canvas.h > 0 ? FindCover(root, canvas) : nullptr;
  unseen_.clear();
  items_.clear();
  itemsValid_ = false;
  if (skipHidden && canvas.w > 0 && canvas.h > 0) {
    const UiObject* drawnCover = stats_.cover;
    stats_.cover = cover;
    occluders_.clear();
    order_ = 0;
    pastCover_ = false;
    coverOrder_ = 0;
    FindOccluders(root, canvas);
    order_ = 0;
    pressedDepth_ = 0;
    Extent all;
    FindUnseen(root, canvas, all, {}, root.LocalRect());
    stats_.cover = drawnCover;
    itemsValid_ = true;
  }
  std::swap(map, map_);
  if (!itemsValid_) {
    lastSeen_ = plain;
    return lastSeen_;
  }
  // What shows is what the items draw, in their order; without a cover the canvas is cleared.
  ItemHash seen;
  seen.Add(size);
  seen.Add(cover != nullptr);
  for (const Item& item : items_) {
    seen.Add(item.obj);
    seen.Add(item.hash);
  }
  lastSeen_ = seen.Value();
  return lastSeen_;
}

namespace {

// What a pressed button and everything drawn on it are darkened by (not their opacity).
constexpr Color kPressedShade{0.72f, 0.72f, 0.72f, 1};

// The tint an image is drawn with: its own, dimmed while its button is disabled, darker while it
// (or a button it lies on) is pressed.
Color TintOf(const UiObject& obj, bool pressed = false) {
  Color tint = obj.image->tint;
  if (obj.button && !obj.button->enabled) tint = Multiply(tint, obj.button->disabledTint);
  if (pressed) tint = Multiply(tint, kPressedShade);
  return tint;
}

// Counts a pressed button for the drawing of its subtree.
class PressScope {
 public:
  PressScope(const UiObject& obj, int& depth)
      : depth_(depth), on_(obj.button && obj.button->pressed) {
    if (on_) ++depth_;
  }
  ~PressScope() {
    if (on_) --depth_;
  }
  PressScope(const PressScope&) = delete;
  PressScope& operator=(const PressScope&) = delete;

 private:
  int& depth_;
  bool on_;
};

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.w >= inner.x + inner.w &&
         outer.y + outer.h >= inner.y + inner.h;
}

}  // namespace

void Renderer::FindUnseen(UiObject& obj, const SDL_Rect& clip, Extent& out, const Affine& toCanvas,
                          const Rect& box) {
  if (!obj.ActiveSelf()) return;
  const int order = order_++;
  const size_t itemsBefore = items_.size();
  const PressScope press(obj, pressedDepth_);
  Extent own;
  // Text may run past its box, so a subtree with any is always counted.
  own.text = obj.text || obj.input;
  if (obj.image || obj.text || obj.input) {
    const Placement at = Placement::Of(map_, toCanvas);
    Item item{&obj, 0, {0, 0, 0, 0}, Unrotated(at)};
    ItemHash h;
    h.Add(at.pivotPixel.x);
    h.Add(at.pivotPixel.y);
    h.Add(at.scale);
    h.Add(at.degrees);
    h.Add(box);
    AddRect(h, clip);
    h.Add(pressedDepth_ > 0);
    SDL_Rect px{0, 0, 0, 0};
    if (obj.image) {
      const Image& img = *obj.image;
      const Rect r = DrawnRect(obj, box);
      px = Unrotated(at) ? SnapToPixels(r, at) : PixelBounds(r, at);
      SDL_Rect shown;
      if (!own.text && SDL_IntersectRect(&px, &clip, &shown)) own.px = shown;
      h.Add(img.sprite);
      h.Add(TintOf(obj, pressedDepth_ > 0));
      h.Add(img.fillMethod);
      h.Add(img.fillAmount);
      h.Add(img.preserveAspect);
    }
    if (obj.text || obj.input) {
      const Text style = obj.text ? *obj.text : Text{};
      if (obj.text) {
        h.Add(style.text);
        h.Add(style.fontSize);
        h.Add(style.color);
        h.Add(style.bold);
        h.Add(style.hAlign);
        h.Add(style.vAlign);
        h.Add(style.wrap);
        h.Add(style.bestFit);
      }
      if (obj.input) {
        h.Add(obj.input->text);
        h.Add(obj.input->focused);
      }
      // Wherever alignment and overflow put the lines, they lie within the box grown by the
      // text's own size on every side.
      Text measured = style;
      if (obj.input) measured.text = obj.input->text;
      const TextSize size = texts_.MeasureText(measured, measured.wrap ? box.w : 0);
      const Rect grown{box.x - size.width, box.y - size.height, box.w + 2 * size.width,
                       box.h + 2 * size.height};
      SDL_Rect textPx = PixelBounds(grown, at);
      if (px.w > 0 && px.h > 0)
        SDL_UnionRect(&px, &textPx, &px);
      else
        px = textPx;
    }
    // What lies outside the clip is never drawn.
    if (!SDL_IntersectRect(&px, &clip, &item.px)) item.px = {0, 0, 0, 0};
    item.hash = h.Value();
    if (order >= coverOrder_) items_.push_back(item);
  }
  SDL_Rect inner = clip;
  if (obj.scroll) {
    SDL_Rect viewport = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &viewport, &inner)) inner = {0, 0, 0, 0};
  }
  for (const auto& child : obj.Children()) {
    const Rect childBox = child->LocalRectIn({box.w, box.h});
    FindUnseen(*child, inner, own, toCanvas * child->LocalToParent(box), childBox);
  }
  // Every object of the subtree comes before `last` in drawing order.
  const int last = order_ - 1;
  const bool empty = own.px.w <= 0 || own.px.h <= 0;
  if (!own.text && (empty || Occluded(own.px, last))) {
    unseen_.insert(&obj);
    items_.resize(itemsBefore);  // none of it shows
  }
  out.text = out.text || own.text;
  if (empty) return;
  if (out.px.w <= 0 || out.px.h <= 0)
    out.px = own.px;
  else
    SDL_UnionRect(&out.px, &own.px, &out.px);
}

std::optional<SDL_Rect> Renderer::Damage() const {
  if (!skipHidden || !drawnValid_ || items_.size() != drawnItems_.size() ||
      drawnSize_ != std::make_pair(map_.pixelW, map_.pixelH))
    return std::nullopt;
  SDL_Rect damage{0, 0, 0, 0};
  auto grow = [&damage](const SDL_Rect& r) {
    if (r.w <= 0 || r.h <= 0) return;
    if (damage.w <= 0 || damage.h <= 0)
      damage = r;
    else
      SDL_UnionRect(&damage, &r, &damage);
  };
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& now = items_[i];
    const Item& then = drawnItems_[i];
    if (now.obj != then.obj) return std::nullopt;  // added, removed or reordered
    if (now.hash == then.hash) continue;
    if (!now.exact || !then.exact) return std::nullopt;
    grow(now.px);
    grow(then.px);
  }
  const SDL_Rect canvas = map_.CanvasArea();
  SDL_Rect shown;
  if (!SDL_IntersectRect(&damage, &canvas, &shown) || SDL_RectEquals(&shown, &canvas))
    return std::nullopt;  // nothing to gain: all of it
  damage = shown;
  // Only art copied pixel for pixel may be drawn in part: a scaled or turned copy cut at the
  // edge of the damage could sample its source a little differently.
  for (const Item& item : items_)
    if (!item.exact && SDL_HasIntersection(&item.px, &damage)) return std::nullopt;
  return damage;
}

bool Renderer::Intersects(const SDL_Rect& a, const SDL_Rect& clip) const {
  return !skipHidden || SDL_HasIntersection(&a, &clip) == SDL_TRUE;
}

Rect Renderer::DrawnRect(const UiObject& obj, const Rect& box) {
  const Image& img = *obj.image;
  if (!img.preserveAspect || img.sprite.empty()) return box;
  auto [nw, nh] = sprites_.NaturalSize(img.sprite);
  if (nw <= 0 || nh <= 0) return box;
  float k = std::min(box.w / nw, box.h / nh);
  return {box.x + (box.w - nw * k) / 2, box.y + (box.h - nh * k) / 2, nw * k, nh * k};
}

bool Renderer::Covers(const UiObject& obj, const SDL_Rect& clip) {
  if (!obj.image) return false;
  const Image& img = *obj.image;
  if (Byte(TintOf(obj).a) != 255 || img.fillAmount < 1) return false;
  Placement at = Placement::Of(map_, obj.LocalToCanvas());
  if (!Unrotated(at)) return false;
  Rect box = obj.LocalRect();
  if (box.w <= 0 || box.h <= 0) return false;
  SDL_Rect px = SnapToPixels(DrawnRect(obj, box), at);
  if (!Contains(px, clip)) return false;
  if (img.sprite.empty()) return true;
  // Drawn right after at this very size, so asking for it now costs nothing extra.
  return sprites_.Get(img.sprite, px.w, px.h).opaque;
}

const UiObject* Renderer::FindCover(UiObject& obj, const SDL_Rect& clip) {
  if (!obj.ActiveSelf()) return nullptr;
  SDL_Rect inner = clip;
  if (obj.scroll && !obj.Children().empty()) {
    SDL_Rect own = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &own, &inner)) inner = {0, 0, 0, 0};
  }
  // Latest in drawing order first: children last to first, then the object itself. A cover
  // must be unclipped, so a scroll view narrower than the canvas holds none.
  if (SDL_RectEquals(&inner, &clip)) {
    const auto& children = obj.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
      if (const UiObject* c = FindCover(**it, inner)) return c;
  }
  return Covers(obj, clip) ? &obj : nullptr;
}

void Renderer::FindOccluders(UiObject& obj, const SDL_Rect& clip) {
  if (!obj.ActiveSelf()) return;
  const int order = order_++;
  if (&obj == stats_.cover) {
    pastCover_ = true;
    coverOrder_ = order;
  }
  // Only what hides much is worth the checks: a small opaque button hides little.
  constexpr int kShareOfCanvas = 8;
  if ((!stats_.cover || pastCover_) && obj.image && Byte(TintOf(obj).a) == 255 &&
      obj.image->fillAmount >= 1) {
    Placement at = Placement::Of(map_, obj.LocalToCanvas());
    Rect box = obj.LocalRect();
    if (Unrotated(at) && box.w > 0 && box.h > 0) {
      SDL_Rect px = SnapToPixels(DrawnRect(obj, box), at);
      const SDL_Rect canvas = map_.CanvasArea();
      if (static_cast<int64_t>(px.w) * px.h * kShareOfCanvas >=
          static_cast<int64_t>(canvas.w) * canvas.h) {
        SDL_Rect opaque = px;
        if (!obj.image->sprite.empty()) {
          // Drawn at this very size right after, so asking for it now costs nothing extra.
          SpriteCache::Sprite sp = sprites_.Get(obj.image->sprite, px.w, px.h);
          if (sp.placeholder || sp.w != px.w || sp.h != px.h) {
            opaque = {0, 0, 0, 0};
          } else {
            opaque = {px.x + sp.opaqueRect.x, px.y + sp.opaqueRect.y, sp.opaqueRect.w,
                      sp.opaqueRect.h};
          }
        }
        SDL_Rect shown;
        if (opaque.w > 0 && opaque.h > 0 && SDL_IntersectRect(&opaque, &clip, &shown))
          occluders_.push_back({shown, order});
      }
    }
  }
  SDL_Rect inner = clip;
  if (obj.scroll) {
    SDL_Rect viewport = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &viewport, &inner)) inner = {0, 0, 0, 0};
  }
  for (const auto& child : obj.Children()) FindOccluders(*child, inner);
}

bool Renderer::Occluded(const SDL_Rect& px, int order) const {
  for (const Occluder& o : occluders_)
    if (o.order > order && Contains(o.px, px)) return true;
  return false;
}

bool Renderer::IsCoverAncestor(const UiObject& obj) const {
  return std::find(coverAncestors_.begin(), coverAncestors_.end(), &obj) != coverAncestors_.end();
}

namespace {

// Active objects in the subtree, the object included: the places it takes in drawing order.
int ActiveCount(const UiObject& obj) {
  if (!obj.ActiveSelf()) return 0;
  int n = 1;
  for (const auto& child : obj.Children()) n += ActiveCount(*child);
  return n;
}

}  // namespace

void Renderer::DrawObject(UiObject& obj, const SDL_Rect& clip, const Affine& toCanvas,
                          const Rect& box) {
  if (!obj.ActiveSelf()) return;
  const int order = order_++;
  bool own = true;
  if (skipping_) {
    if (&obj == stats_.cover) {
      skipping_ = false;
    } else if (IsCoverAncestor(obj)) {
      own = false;  // drawn before the cover: hidden, but its later children are not
    } else {
      ++stats_.underCover;  // the whole subtree comes before the cover
      Warm(obj, clip);
      order_ += ActiveCount(obj) - 1;
      return;
    }
  }
  const PressScope press(obj, pressedDepth_);
  if (own && (obj.image || obj.text || obj.input)) {
    Placement at = Placement::Of(map_, toCanvas);
    if (obj.image) DrawImage(obj, box, at, clip, order);
    if (obj.input) {
      DrawInput(obj, box, at, clip);
    } else if (obj.text) {
      if (texts_.Draw(*obj.text, box, at, true, skipHidden ? &clip : nullptr).drawn)
        ++stats_.texts;
      else
        ++stats_.culled;
    }
  }
  if (obj.Children().empty()) return;
  SDL_Rect inner = clip;
  if (obj.scroll) {
    SDL_Rect viewport = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &viewport, &inner)) {  // nothing of the content can show
      order_ += ActiveCount(obj) - 1;
      return;
    }
    SDL_RenderSetClipRect(renderer_, &inner);
  }
  // Children may be added or removed only by game logic, never while drawing.
  for (const auto& child : obj.Children())
    DrawObject(*child, inner, toCanvas * child->LocalToParent(box),
               child->LocalRectIn({box.w, box.h}));
  if (obj.scroll) SDL_RenderSetClipRect(renderer_, &clip);
}

int Renderer::WarmHidden(UiObject& root, int pixelW, int pixelH, double milliseconds) {
  if (hiddenWarm_ || pixelW <= 0 || pixelH <= 0) return 0;
  CanvasMapping map = CanvasMapping::Fit(pixelW, pixelH);
  std::swap(map, map_);
  const uint64_t until = SDL_GetPerformanceCounter() +
                         static_cast<uint64_t>(milliseconds / 1000.0 *
                                               static_cast<double>(SDL_GetPerformanceFrequency()));
  int rasterised = 0;
  bool left = false;
  WarmHiddenIn(root, {}, root.LocalRect(), true, until, rasterised, left);
  std::swap(map, map_);
  hiddenWarm_ = !left;
  return rasterised;
}

void Renderer::WarmHiddenIn(UiObject& obj, const Affine& toCanvas, const Rect& box, bool shown,
                            uint64_t until, int& rasterised, bool& left) {
  shown = shown && obj.ActiveSelf();
  // What shows is rasterised by the draw itself.
  if (!shown && obj.image && !obj.image->sprite.empty()) {
    const Placement at = Placement::Of(map_, toCanvas);
    if (Unrotated(at)) {
      const SDL_Rect px = SnapToPixels(DrawnRect(obj, box), at);
      const int64_t area = static_cast<int64_t>(px.w) * px.h;
      const int64_t output = static_cast<int64_t>(map_.pixelW) * map_.pixelH;
      // Flat art is filled in no time when it shows.
      if (px.w > 0 && px.h > 0 && area * warmHiddenShareOfOutput >= output &&
          !sprites_.Has(obj.image->sprite, px.w, px.h) && !sprites_.Flat(obj.image->sprite)) {
        if (SDL_GetPerformanceCounter() >= until) {
          left = true;
          return;
        }
        const int before = sprites_.Rasterised();
        sprites_.Get(obj.image->sprite, px.w, px.h, false);
        rasterised += sprites_.Rasterised() - before;
      }
    }
  }
  for (const auto& child : obj.Children()) {
    if (left) return;
    WarmHiddenIn(*child, toCanvas * child->LocalToParent(box), child->LocalRectIn({box.w, box.h}),
                 shown, until, rasterised, left);
  }
}

bool Renderer::WarmTimeLeft() const { return SDL_GetPerformanceCounter() < warmUntil_; }

void Renderer::Warm(UiObject& obj, const SDL_Rect& clip) {
  if (!obj.ActiveSelf() || !WarmTimeLeft()) return;
  if (obj.image && !obj.image->sprite.empty() && TintOf(obj).a > 0) {
    Placement at = Placement::Of(map_, obj.LocalToCanvas());
    if (Unrotated(at)) {
      SDL_Rect px = SnapToPixels(DrawnRect(obj, obj.LocalRect()), at);
      if (px.w > 0 && px.h > 0 && Intersects(px, clip)) {
        const int before = sprites_.Rasterised();
        sprites_.Get(obj.image->sprite, px.w, px.h, false);
        stats_.warmed += sprites_.Rasterised() - before;
      }
    }
  }
  SDL_Rect inner = clip;
  if (obj.scroll) {
    SDL_Rect viewport = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &viewport, &inner)) return;
  }
  for (const auto& child : obj.Children()) Warm(*child, inner);
}

void Renderer::Fill(const Rect& local, const Placement& at, const Color& c) {
  SDL_Texture* white = sprites_.White();
  if (!white) return;
  Modulate(white, c);
  DrawLocal(renderer_, white, nullptr, local, at);
}

void Renderer::DrawImage(const UiObject& obj, const Rect& box, const Placement& at,
                         const SDL_Rect& clip, int order) {
  const Image& img = *obj.image;
  Color tint = TintOf(obj, pressedDepth_ > 0);
  float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (tint.a <= 0 || fill <= 0 || box.w <= 0 || box.h <= 0) return;
  bool vertical = img.fillMethod == Image::FillMethod::VERTICAL;
  Rect r = DrawnRect(obj, box);

  if (!Unrotated(at)) {
    // The drawn part: the left (or bottom) `fill` of the rect and of the art.
    Rect part = r;
    if (vertical)
      part.h = r.h * fill;
    else
      part.w = r.w * fill;
    SDL_Rect bounds = PixelBounds(part, at);
    if (!Intersects(bounds, clip)) {
      ++stats_.culled;
      return;
    }
    if (Occluded(bounds, order)) {
      ++stats_.occluded;
      return;
    }
    ++stats_.images;
    if (img.sprite.empty()) {
      Fill(part, at, tint);
      return;
    }
    int w = std::max(1, static_cast<int>(std::lround(r.w * at.scale)));
    int h = std::max(1, static_cast<int>(std::lround(r.h * at.scale)));
    SpriteCache::Sprite sprite = sprites_.Get(img.sprite, w, h, mayDeferSprites);
    if (!sprite.texture) return;
    SDL_Rect src{0, 0, sprite.w, sprite.h};
    if (vertical) {
      src.h = std::max(1, static_cast<int>(std::lround(sprite.h * fill)));
      src.y = sprite.h - src.h;
    } else {
      src.w = std::max(1, static_cast<int>(std::lround(sprite.w * fill)));
    }
    Modulate(sprite.texture, sprite.placeholder ? Color{1, 1, 1, 1} : tint);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    DrawLocal(renderer_, sprite.texture, &src, part, at);
    return;
  }

  // Unrotated: whole pixels, so that the texture is copied at its own size.
  SDL_Rect px = SnapToPixels(r, at);
  if (px.w <= 0 || px.h <= 0) return;
  SDL_Rect dst = px;
  if (vertical) {
    dst.h = std::max(1, static_cast<int>(std::lround(px.h * fill)));
    dst.y = px.y + px.h - dst.h;
  } else {
    dst.w = std::max(1, static_cast<int>(std::lround(px.w * fill)));
  }
  if (!Intersects(dst, clip)) {
    ++stats_.culled;
    return;
  }
  if (Occluded(dst, order)) {
    ++stats_.occluded;
    return;
  }
  ++stats_.images;
  // What a later opaque image hides of this one is left out: only the bands around it are drawn.
  const SDL_Rect hole = HoleIn(dst, order);
  if (img.sprite.empty()) {
    if (Byte(tint.a) == 255) {
      ForEachPiece(dst, hole, [&](const SDL_Rect& piece) { FillPixels(renderer_, piece, tint); });
    } else if (SDL_Texture* white = sprites_.White()) {
      Modulate(white, tint);
      ForEachPiece(dst, hole, [&](const SDL_Rect& piece) {
        SDL_RenderCopy(renderer_, white, nullptr, &piece);
      });
    }
    return;
  }
  SpriteCache::Sprite sprite = sprites_.Get(img.sprite, px.w, px.h, mayDeferSprites);
  if (!sprite.texture) return;
  SDL_Rect src{0, 0, sprite.w, sprite.h};
  if (vertical) {
    src.h = sprite.h == px.h ? dst.h : std::max(1, static_cast<int>(std::lround(sprite.h * fill)));
    src.y = sprite.h - src.h;
  } else {
    src.w = sprite.w == px.w ? dst.w : std::max(1, static_cast<int>(std::lround(sprite.w * fill)));
  }
  // The placeholder keeps its own colours so it stays visible whatever the tint.
  Color mod = sprite.placeholder ? Color{1, 1, 1, 1} : tint;
  Modulate(sprite.texture, mod);
  // Opaque art at full alpha is a plain copy: the same pixels as blending, and faster.
  const bool solid = Byte(mod.a) == 255 && !sprite.placeholder;
  SDL_SetTextureBlendMode(sprite.texture,
                          sprite.opaque && solid ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const bool oneToOne = src.w == dst.w && src.h == dst.h;
  if (!oneToOne) {
    SDL_RenderCopy(renderer_, sprite.texture, &src, &dst);
    return;
  }
  // Pixel for pixel, so any piece of the destination has its piece of the texture. The opaque
  // inside of translucent-edged art (a card's rounded frame) is copied too, not blended.
  SDL_Rect inside{0, 0, 0, 0};
  if (solid && !sprite.opaque && sprite.opaqueRect.w > 0) {
    SDL_Rect opaque{dst.x - src.x + sprite.opaqueRect.x, dst.y - src.y + sprite.opaqueRect.y,
                    sprite.opaqueRect.w, sprite.opaqueRect.h};
    if (!SDL_IntersectRect(&opaque, &dst, &inside)) inside = {0, 0, 0, 0};
  }
  auto copy = [&](const SDL_Rect& piece) {
    SDL_Rect from{src.x + piece.x - dst.x, src.y + piece.y - dst.y, piece.w, piece.h};
    SDL_RenderCopy(renderer_, sprite.texture, &from, &piece);
  };
  ForEachPiece(dst, hole, [&](const SDL_Rect& piece) {
    SDL_Rect solidPart;
    if (inside.w <= 0 || !SDL_IntersectRect(&piece, &inside, &solidPart)) {
      copy(piece);
      return;
    }
    ForEachPiece(piece, solidPart, copy);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_NONE);
    copy(solidPart);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  });
}

SDL_Rect Renderer::HoleIn(const SDL_Rect& dst, int order) const {
  SDL_Rect best{0, 0, 0, 0};
  int64_t bestArea = 0;
  for (const Occluder& o : occluders_) {
    SDL_Rect part;
    if (o.order <= order || !SDL_IntersectRect(&o.px, &dst, &part)) continue;
    const int64_t area = static_cast<int64_t>(part.w) * part.h;
    if (area > bestArea) {
      best = part;
      bestArea = area;
    }
  }
  // A sliver is not worth cutting the draw into pieces for.
  constexpr int kShareOfImage = 4;
  if (bestArea * kShareOfImage < static_cast<int64_t>(dst.w) * dst.h) return {0, 0, 0, 0};
  return best;
}

void Renderer::ForEachPiece(const SDL_Rect& dst, const SDL_Rect& hole,
                            const std::function<void(const SDL_Rect&)>& draw) {
  if (hole.w <= 0 || hole.h <= 0) {
    draw(dst);
    return;
  }
  // Above, below, then left and right of the hole within its rows; `hole` lies inside `dst`.
  const SDL_Rect pieces[4] = {
      {dst.x, dst.y, dst.w, hole.y - dst.y},
      {dst.x, hole.y + hole.h, dst.w, dst.y + dst.h - hole.y - hole.h},
      {dst.x, hole.y, hole.x - dst.x, hole.h},
      {hole.x + hole.w, hole.y, dst.x + dst.w - hole.x - hole.w, hole.h},
  };
  for (const SDL_Rect& p : pieces)
    if (p.w > 0 && p.h > 0) draw(p);
}

void Renderer::DrawInput(const UiObject& obj, const Rect& box, const Placement& at,
                         const SDL_Rect& clip) {
  // The field's own text part gives the style; what is shown is what was typed, taken
  // literally (no mark-up from the player).
  Text style;
  if (obj.text)
    style = *obj.text;
  else {
    style.hAlign = HAlign::LEFT;
    style.wrap = false;
  }
  style.text = obj.input->text;
  TextRenderer::Caret caret = texts_.Draw(style, box, at, false, skipHidden ? &clip : nullptr);
  if (caret.drawn) ++stats_.texts;
  if (obj.input->focused && caretVisible) {
    float w = std::max(3.0f, style.fontSize * 0.08f);
    Fill({caret.bottom.x + w / 2, caret.bottom.y + caret.height * 0.1f, w, caret.height * 0.8f}, at,
         style.color);
  }
}

}  // namespace kt::sdl
