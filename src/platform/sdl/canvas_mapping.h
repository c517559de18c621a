#pragma once
// The reference canvas on an SDL output: uniform scale to fit, centred, bars around it, the
// canvas's y axis (up) flipped to SDL's (down).
#include <SDL.h>

#include "platform/geometry.h"

namespace kt::sdl {

struct CanvasMapping {
  int pixelW = 0;
  int pixelH = 0;
  float scale = 1;    // pixels per canvas unit
  float offsetX = 0;  // pixel position of the canvas's left edge
  float offsetY = 0;  // pixel position of the canvas's top edge

  static CanvasMapping Fit(int pixelW, int pixelH);
  Vec2 CanvasToPixel(Vec2 p) const;
  Vec2 PixelToCanvas(Vec2 p) const;
  // Axis-aligned canvas rect to a pixel rect (rounded outwards).
  SDL_Rect CanvasRectToPixels(const Rect& r) const;
  // The canvas area itself, in pixels.
  SDL_Rect CanvasArea() const;
};

// Where an object's local space lands in pixels: its origin (the pivot), scale and rotation.
struct Placement {
  Vec2 pivotPixel{};
  float scale = 1;
  float degrees = 0;  // counter-clockwise on the canvas

  static Placement Of(const CanvasMapping& map, const Affine& localToCanvas);
};

// Whether the placement turns by a whole number of turns (drawn unrotated).
bool Unrotated(const Placement& at);
// The whole pixels a local rect covers unrotated: each edge at the pixel boundary at or left of
// (above) it, so that neighbouring rects meet without gap or overlap.
SDL_Rect SnapToPixels(const Rect& local, const Placement& at);
// Pixels that hold everything of a local rect drawn by `at`, rotated or not (outward rounded).
SDL_Rect PixelBounds(const Rect& local, const Placement& at);

// Draws `src` of `texture` (null: whole texture) into the local rect `local` (canvas units,
// y up, relative to the pivot), rotated about the pivot. `snap` rounds an unrotated rect to
// whole pixels (crisp text, copied at its own size).
void DrawLocal(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const Rect& local,
               const Placement& at, bool snap = false);

}  // namespace kt::sdl
