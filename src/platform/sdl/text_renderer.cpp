/*
 * Turns a label into positioned, tinted textures. Draw asks LayoutFor for lines measured in
 * pixels, shrinks the font if the text overflows and best fit is on, then walks the segments and
 * fetches a texture for each from TextureFor. Layouts are in pixels while boxes and carets are in
 * local units with y going up, so Draw divides by the placement's scale throughout. Both caches
 * hand out references into themselves, which later calls may invalidate.
 */
#include "platform/sdl/text_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/rich_text.h"

namespace kt::sdl {

namespace {

// Clamps before scaling, so a channel outside 0..1 cannot wrap around; 0.5 becomes 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Two hex digits per channel, so opaque white gives "ffffffff". Colours that round to the same
// bytes share a key.
std::string ColorKey(const Color& c) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  return buf;
}

// Best fit shrinks in steps of 10 % and stops at a size still legible on a phone.
constexpr float kBestFitStep = 0.9f;
constexpr float kBestFitSmallest = 24;

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

// Must run while the renderer still exists, because SDL frees a renderer's textures along with it.
TextRenderer::~TextRenderer() { DropTextures(); }

// The returned reference lasts until a later miss finds the cache full and clears it, so use it
// before asking for another layout.
const TextLayout& TextRenderer::LayoutFor(const Text& text, float maxWidth, float scale,
                                          bool markup) {
  char numbers[96];
  std::snprintf(numbers, sizeof numbers, "|%g|%d|%d|%g|%g|", text.fontSize, text.bold ? 1 : 0,
                markup ? 1 : 0, maxWidth, scale);
  // Everything that shapes the layout goes into the key. Colour is part of it because the laid
  // segments carry their colours.
  std::string key = text.text + numbers + ColorKey(text.color);
  auto it = layouts_.find(key);
  if (it != layouts_.end()) return it->second;
  if (layouts_.size() >= kMaxLayouts) layouts_.clear();  // cheap to rebuild; keeps memory bounded
  std::vector<TextRun> runs;
  if (markup) {
    runs = ParseRichText(text.text, text.color, text.fontSize, text.bold);
  } else if (!text.text.empty()) {
    runs.push_back({text.text, text.color, text.fontSize, text.bold});
  }
  return layouts_.emplace(key, LayOut(fonts_, runs, maxWidth, scale, text.fontSize, text.bold))
      .first->second;
}

// Lays out at scale 1, where pixels and canvas units are the same. A width of 0 turns wrapping
// off.
TextSize TextRenderer::MeasureText(const Text& text, float width) {
  const TextLayout& l = LayoutFor(text, text.wrap ? width : 0, 1, true);
  return {l.width, l.height, static_cast<int>(l.lines.size())};
}

// Returns null when there is no font, no renderer or SDL fails; nothing is cached then, so the
// next draw tries again. The pointer holds until the entry is evicted or DropTextures runs.
const TextRenderer::Entry* TextRenderer::TextureFor(const LaidSegment& seg) {
  std::string key = seg.text + (seg.bold ? "|b|" : "|r|") + std::to_string(seg.pixels) + "|" +
                    std::to_string(seg.face);
  auto it = textureIndex_.find(key);
  if (it != textureIndex_.end()) {
    // Splicing moves the node without invalidating its iterator, so the index needs no update.
    textures_.splice(textures_.begin(), textures_, it->second);
    return &*it->second;
  }
  FontSet::Face face = fonts_.GetFace(seg.face, seg.bold, seg.pixels);
  TTF_Font* font = face.font;
  if (!font || !renderer_) return nullptr;
  // Rendered white; each draw colours it, so one texture serves every colour.
  SDL_Surface* surface =
      TTF_RenderUTF8_Blended(font, seg.text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
  int w = surface->w, h = surface->h;
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  while (textures_.size() >= kMaxTextures) {
    SDL_DestroyTexture(textures_.back().texture);
    // The index entry goes before pop_back, since the key is read from the list node being
    // removed.
    textureIndex_.erase(textures_.back().key);
    textures_.pop_back();
  }
  textures_.push_front({key, texture, w, h, face.scale, face.color});
  textureIndex_[key] = textures_.begin();
  return &textures_.front();
}

TextRenderer::Caret TextRenderer::Draw(const Text& text, const Rect& box, const Placement& at,
                                       bool markup, const SDL_Rect* clip) {
  Caret caret;
  // Everything below divides by the scale, so zero must stop here.
  if (at.scale <= 0) return caret;
  float s = at.scale;
  const TextLayout* fitted = &LayoutFor(text, text.wrap ? box.w * s : 0, s, markup);
  // Wrapped text outgrows its rect downwards; a single line, sideways.
  auto overflows = [&](const TextLayout* l) {
    return l->height / s > box.h || (!text.wrap && l->width / s > box.w);
  };
  if (text.bestFit && overflows(fitted)) {
    Text smaller = text;
    // The next size is tested before it is taken: 40 goes to 36, 32.4, 29.16 and 26.24, then stops
    // because 23.6 is below 24, even if the text still overflows.
    while (smaller.fontSize * kBestFitStep >= kBestFitSmallest && overflows(fitted)) {
      smaller.fontSize *= kBestFitStep;
      fitted = &LayoutFor(smaller, text.wrap ? box.w * s : 0, s, markup);
    }
  }
  const TextLayout& layout = *fitted;
  float blockH = layout.height / s;
  // The top edge of the whole block. In a box from 0 to 100, a block 40 high starts at 70 when
  // centred and ends at 30.
  float top = text.vAlign == VAlign::TOP      ? box.y + box.h
              : text.vAlign == VAlign::BOTTOM ? box.y + blockH
                                              : box.y + box.h / 2 + blockH / 2;
  auto lineLeft = [&](float widthPx) {
    float w = widthPx / s;
    return text.hAlign == HAlign::LEFT    ? box.x
           : text.hAlign == HAlign::RIGHT ? box.x + box.w - w
                                          : box.x + (box.w - w) / 2;
  };
  float lineTop = top;  // local units, going down
  for (const LaidLine& line : layout.lines) {
    float left = lineLeft(line.width);
    for (const LaidSegment& seg : line.segments) {
      // Lines up baselines: in a line with ascent 30, a segment with ascent 20 starts 10 pixels
      // lower.
      float segTop = lineTop - (line.ascent - seg.ascent) / s;
      if (clip) {
        // The glyphs stay within the segment's advance and the line, give or take an overhang;
        // half a font size of margin all round keeps that.
        float m = static_cast<float>(seg.pixels) / 2;
        float h = std::max(line.height, static_cast<float>(seg.pixels) * 1.5f);
        Rect area{left + (seg.x - m) / s, segTop - (h + m) / s, (seg.width + 2 * m) / s,
                  (h + 2 * m) / s};
        SDL_Rect px = PixelBounds(area, at);
        // Skipping before TextureFor saves rendering text that would not show, and keeps it from
        // pushing visible textures out of the cache.
        if (!SDL_HasIntersection(&px, clip)) continue;
      }
      const Entry* e = TextureFor(seg);
      if (!e) continue;
      caret.drawn = true;
      // Colour glyphs (emoji) keep their colours; only the label's opacity applies to them.
      if (e->color)
        SDL_SetTextureColorMod(e->texture, 255, 255, 255);
      else
        SDL_SetTextureColorMod(e->texture, Byte(seg.color.r), Byte(seg.color.g), Byte(seg.color.b));
      // Colour and alpha belong to the cached texture, which other labels may share, so both are
      // set again before each draw.
      SDL_SetTextureAlphaMod(e->texture, Byte(seg.color.a));
      float w = static_cast<float>(e->w) * e->scale, h = static_cast<float>(e->h) * e->scale;
      Rect local{left + seg.x / s, segTop - h / s, w / s, h / s};
      DrawLocal(renderer_, e->texture, nullptr, local, at, true);
    }
    // Overwritten for each line, clipped or not, so the caret ends up after the last one.
    caret.bottom = {left + line.width / s, lineTop - line.height / s};
    caret.height = line.height / s;
    lineTop -= line.height / s;
  }
  // With no lines to measure, the caret takes its height from the font size and is aligned as a
  // line of zero width would be.
  if (layout.lines.empty()) {
    float h = text.fontSize * 1.2f;
    float bottom = text.vAlign == VAlign::TOP      ? box.y + box.h - h
                   : text.vAlign == VAlign::BOTTOM ? box.y
                                                   : box.y + box.h / 2 - h / 2;
    caret.bottom = {lineLeft(0), bottom};
    caret.height = h;
  }
  return caret;
}

void TextRenderer::DropTextures() {
  for (Entry& e : textures_) SDL_DestroyTexture(e.texture);
  textures_.clear();
  textureIndex_.clear();
}

}  // namespace kt::sdl
