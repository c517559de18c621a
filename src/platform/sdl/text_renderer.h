#pragma once
// Draws the rich text of labels with SDL2_ttf: runs with their own colour, size and weight,
// word wrap, alignment. Line textures are cached (bounded, least recently used go first) so
// steady frames render no text; layouts are cached too.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>

#include "platform/geometry.h"
#include "platform/sdl/canvas_mapping.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/text_layout.h"
#include "platform/ui.h"

namespace kt::sdl {

struct TextSize {
  float width = 0;  // canvas units
  float height = 0;
  int lines = 0;
};

class TextRenderer {
 public:
  // A null renderer is enough for measuring.
  explicit TextRenderer(SDL_Renderer* renderer = nullptr);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool Ready() const { return fonts_.Ready(); }

  // The size `text` takes laid out in a rect `width` canvas units wide (wrapping when the text
  // wraps and `width` > 0).
  TextSize MeasureText(const Text& text, float width);

  struct Caret {
    Vec2 bottom{};  // local point below the end of the text
    float height = 0;
    bool drawn = false;  // some of the text was inside the clip
  };
  // Draws `text` aligned in the local rect `box`, placed by `at`. With `markup` false the text
  // is taken literally (what a player typed). Pieces outside `clip` (pixels; null: no clip)
  // are neither rendered nor drawn. Returns where a caret after the text goes.
  Caret Draw(const Text& text, const Rect& box, const Placement& at, bool markup = true,
             const SDL_Rect* clip = nullptr);

  void DropTextures();
  size_t CachedTextures() const { return textures_.size(); }
  static constexpr size_t kMaxTextures = 400;
  static constexpr size_t kMaxLayouts = 512;

 private:
  struct Entry {
    std::string key;
    SDL_Texture* texture;
    int w, h;     // rendered pixels
    float scale;  // drawn size per rendered pixel (1 but for bitmap emoji)
    bool color;   // keeps its own colours
  };
  const TextLayout& LayoutFor(const Text& text, float maxWidth, float scale, bool markup);
  const Entry* TextureFor(const LaidSegment& seg);

  SDL_Renderer* renderer_;
  FontSet fonts_;
  std::unordered_map<std::string, TextLayout> layouts_;
  std::list<Entry> textures_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> textureIndex_;
};

}  // namespace kt::sdl
