#include "platform/sdl/renderer.h"

#include <algorithm>
#include <cmath>

namespace kt::sdl {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

Color Multiply(const Color& p, const Color& q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }

void FillPixels(SDL_Renderer* r, const SDL_Rect& rect, const Color& c) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, Byte(c.r), Byte(c.g), Byte(c.b), 255);
  SDL_RenderFillRect(r, &rect);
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

void Renderer::Draw(UiObject& root, int pixelW, int pixelH) {
  map_ = CanvasMapping::Fit(pixelW, pixelH);
  SDL_RenderSetClipRect(renderer_, nullptr);
  FillPixels(renderer_, {0, 0, pixelW, pixelH}, barColor);
  SDL_Rect canvas = map_.CanvasArea();
  if (canvas.w <= 0 || canvas.h <= 0) return;
  FillPixels(renderer_, canvas, canvasColor);
  // Nothing spills into the bars.
  SDL_RenderSetClipRect(renderer_, &canvas);
  DrawObject(root, canvas);
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void Renderer::DrawObject(UiObject& obj, const SDL_Rect& clip) {
  if (!obj.ActiveSelf()) return;
  Rect box = obj.LocalRect();
  Placement at = Placement::Of(map_, obj.LocalToCanvas());
  if (obj.image) DrawImage(obj, box, at);
  if (obj.input) {
    DrawInput(obj, box, at);
  } else if (obj.text) {
    texts_.Draw(*obj.text, box, at);
  }
  if (obj.Children().empty()) return;
  SDL_Rect inner = clip;
  if (obj.scroll) {
    SDL_Rect own = map_.CanvasRectToPixels(obj.CanvasRect());
    if (!SDL_IntersectRect(&clip, &own, &inner)) return;  // nothing of the content can show
    SDL_RenderSetClipRect(renderer_, &inner);
  }
  // Children may be added or removed only by game logic, never while drawing.
  for (const auto& child : obj.Children()) DrawObject(*child, inner);
  if (obj.scroll) SDL_RenderSetClipRect(renderer_, &clip);
}

void Renderer::Fill(const Rect& local, const Placement& at, const Color& c) {
  SDL_Texture* white = sprites_.White();
  if (!white) return;
  Modulate(white, c);
  DrawLocal(renderer_, white, nullptr, local, at);
}

void Renderer::DrawImage(const UiObject& obj, const Rect& box, const Placement& at) {
  const Image& img = *obj.image;
  Color tint = img.tint;
  if (obj.button && !obj.button->enabled) tint = Multiply(tint, obj.button->disabledTint);
  float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
  if (tint.a <= 0 || fill <= 0 || box.w <= 0 || box.h <= 0) return;
  bool vertical = img.fillMethod == Image::FillMethod::VERTICAL;

  Rect r = box;
  if (img.preserveAspect && !img.sprite.empty()) {
    auto [nw, nh] = sprites_.NaturalSize(img.sprite);
    if (nw > 0 && nh > 0) {
      float k = std::min(box.w / nw, box.h / nh);
      r = {box.x + (box.w - nw * k) / 2, box.y + (box.h - nh * k) / 2, nw * k, nh * k};
    }
  }
  // The drawn part: the left (or bottom) `fill` of the rect and of the art.
  Rect part = r;
  if (vertical) part.h = r.h * fill;
  else part.w = r.w * fill;

  if (img.sprite.empty()) {
    Fill(part, at, tint);
    return;
  }
  SpriteCache::Sprite sprite = sprites_.Get(img.sprite, static_cast<int>(std::ceil(r.w * at.scale)),
                                            static_cast<int>(std::ceil(r.h * at.scale)));
  if (!sprite.texture) return;
  SDL_Rect src{0, 0, sprite.w, sprite.h};
  if (vertical) {
    src.h = std::max(1, static_cast<int>(std::lround(sprite.h * fill)));
    src.y = sprite.h - src.h;
  } else {
    src.w = std::max(1, static_cast<int>(std::lround(sprite.w * fill)));
  }
  // The placeholder keeps its own colours so it stays visible whatever the tint.
  Modulate(sprite.texture, sprite.placeholder ? Color{1, 1, 1, 1} : tint);
  DrawLocal(renderer_, sprite.texture, &src, part, at);
}

void Renderer::DrawInput(const UiObject& obj, const Rect& box, const Placement& at) {
  // The field's own text part gives the style; what is shown is what was typed, taken
  // literally (no mark-up from the player).
  Text style;
  if (obj.text) style = *obj.text;
  else {
    style.hAlign = HAlign::LEFT;
    style.wrap = false;
  }
  style.text = obj.input->text;
  TextRenderer::Caret caret = texts_.Draw(style, box, at, false);
  if (obj.input->focused && caretVisible) {
    float w = std::max(3.0f, style.fontSize * 0.08f);
    Fill({caret.bottom.x + w / 2, caret.bottom.y + caret.height * 0.1f, w, caret.height * 0.8f}, at,
         style.color);
  }
}

}  // namespace kt::sdl
