#pragma once
// Draws a UI tree onto an SDL_Renderer: the reference canvas scaled to fit the output and
// centred between dark bars; depth first, parent before children, later siblings on top; only
// active objects. Scroll views clip their subtree to their rect.
#include <SDL.h>

#include "platform/geometry.h"
#include "platform/sdl/canvas_mapping.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_renderer.h"
#include "platform/ui.h"

namespace kt::sdl {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer, std::string spriteDir = SpriteCache::DefaultSpriteDir());

  // Draws the whole output of `pixelW` x `pixelH` (clears it first; does not present).
  void Draw(UiObject& root, int pixelW, int pixelH);

  // The mapping of the last Draw (or of the size given to SetOutputSize).
  const CanvasMapping& Mapping() const { return map_; }
  void SetOutputSize(int pixelW, int pixelH) { map_ = CanvasMapping::Fit(pixelW, pixelH); }
  Vec2 CanvasToPixel(Vec2 p) const { return map_.CanvasToPixel(p); }
  Vec2 PixelToCanvas(Vec2 p) const { return map_.PixelToCanvas(p); }

  // Frees every texture; they are rebuilt as they are drawn again.
  void DropTextures();

  SpriteCache& Sprites() { return sprites_; }
  TextRenderer& Texts() { return texts_; }
  SDL_Renderer* Sdl() const { return renderer_; }

  Color barColor = Color::FromHex(0x111116);
  Color canvasColor = Color::FromHex(0x000000);
  bool caretVisible = true;  // the app blinks it

 private:
  void DrawObject(UiObject& obj, const SDL_Rect& clip);
  void DrawImage(const UiObject& obj, const Rect& box, const Placement& at);
  void DrawInput(const UiObject& obj, const Rect& box, const Placement& at);
  void Fill(const Rect& local, const Placement& at, const Color& c);

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextRenderer texts_;
  CanvasMapping map_;
};

// Colour and alpha modulation of `texture` by `c`.
void Modulate(SDL_Texture* texture, const Color& c);

}  // namespace kt::sdl
