/*
 * Converts between canvas units with y up and output pixels with y down, and draws textures
 * through that conversion. Fit derives the scale and offsets from the output size, and
 * Placement::Of joins them with an object's transform. The functions below work from such a
 * placement and share one flip: the top edge of a local rect lies at pivot y minus (y + h) *
 * scale.
 */
#include "platform/sdl/canvas_mapping.h"

#include <algorithm>
#include <cmath>

#include "platform/ui.h"

namespace kt::sdl {

CanvasMapping CanvasMapping::Fit(int pixelW, int pixelH) {
  CanvasMapping m;
  m.pixelW = std::max(pixelW, 0);
  m.pixelH = std::max(pixelH, 0);
  // The smaller ratio lets the whole canvas fit, and the rest is split into equal bars. A canvas
  // of 100 by 200 on 300 by 400 pixels has ratios 3 and 2, so scale 2, offsetX 50 and offsetY 0.
  m.scale = std::min(m.pixelW / kCanvasWidth, m.pixelH / kCanvasHeight);
  // Written as a negation so that NaN becomes 0 too. PixelToCanvas tests for this 0 before it
  // divides.
  if (!(m.scale > 0)) m.scale = 0;
  m.offsetX = (m.pixelW - kCanvasWidth * m.scale) / 2;
  m.offsetY = (m.pixelH - kCanvasHeight * m.scale) / 2;
  return m;
}

Vec2 CanvasMapping::CanvasToPixel(Vec2 p) const {
  return {offsetX + p.x * scale, offsetY + (kCanvasHeight - p.y) * scale};
}

Vec2 CanvasMapping::PixelToCanvas(Vec2 p) const {
  if (scale <= 0) return {};
  return {(p.x - offsetX) / scale, kCanvasHeight - (p.y - offsetY) / scale};
}

SDL_Rect CanvasMapping::CanvasRectToPixels(const Rect& r) const {
  // The canvas top, r.y + r.h, has the smaller pixel y because of the flip.
  Vec2 topLeft = CanvasToPixel({r.x, r.y + r.h});
  Vec2 bottomRight = CanvasToPixel({r.x + r.w, r.y});
  int x0 = static_cast<int>(std::floor(topLeft.x)), y0 = static_cast<int>(std::floor(topLeft.y));
  int x1 = static_cast<int>(std::ceil(bottomRight.x)),
      y1 = static_cast<int>(std::ceil(bottomRight.y));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect CanvasMapping::CanvasArea() const {
  int x = static_cast<int>(std::lround(offsetX)), y = static_cast<int>(std::lround(offsetY));
  // Taking the rounded offset off twice keeps both bars equally wide.
  return {x, y, pixelW - 2 * x, pixelH - 2 * y};
}

Placement Placement::Of(const CanvasMapping& map, const Affine& m) {
  return {map.CanvasToPixel({m.tx, m.ty}), map.scale, m.RotationDegrees()};
}

bool Unrotated(const Placement& at) {
  // Compared in turns, so 0, -360 and 720 degrees all count as unrotated.
  float turns = at.degrees / 360.0f;
  return std::fabs(turns - std::round(turns)) < 1e-6f;
}

namespace {

// Float noise (49.99999 for 50) must not move an edge by a pixel.
int EdgeAt(float pixel) { return static_cast<int>(std::floor(pixel + 1e-3f)); }

}  // namespace

SDL_Rect SnapToPixels(const Rect& local, const Placement& at) {
  // Sizes come from two snapped edges, not from a rounded width. At scale 1.5 with the pivot at 0,
  // the spans 0 to 1 and 1 to 2 get edges 0, 1 and 3: widths 1 and 2 that meet exactly.
  int x0 = EdgeAt(at.pivotPixel.x + local.x * at.scale);
  int x1 = EdgeAt(at.pivotPixel.x + (local.x + local.w) * at.scale);
  int y0 = EdgeAt(at.pivotPixel.y - (local.y + local.h) * at.scale);
  int y1 = EdgeAt(at.pivotPixel.y - local.y * at.scale);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect PixelBounds(const Rect& local, const Placement& at) {
  if (Unrotated(at)) {
    float x0 = at.pivotPixel.x + local.x * at.scale,
          y0 = at.pivotPixel.y - (local.y + local.h) * at.scale;
    int left = static_cast<int>(std::floor(x0)), top = static_cast<int>(std::floor(y0));
    int right = static_cast<int>(std::ceil(x0 + local.w * at.scale));
    int bottom = static_cast<int>(std::ceil(y0 + local.h * at.scale));
    return {left, top, right - left, bottom - top};
  }
  // Turned about the pivot: within the circle through the farthest corner.
  float fx = std::max(std::fabs(local.x), std::fabs(local.x + local.w));
  float fy = std::max(std::fabs(local.y), std::fabs(local.y + local.h));
  float radius = std::sqrt(fx * fx + fy * fy) * at.scale;
  int left = static_cast<int>(std::floor(at.pivotPixel.x - radius));
  int top = static_cast<int>(std::floor(at.pivotPixel.y - radius));
  // The extra pixel makes up for left and top being rounded down. A rect from (-3, -4) to (3, 4)
  // at scale 1 has radius 5 and gives a square of 11 pixels.
  int size = static_cast<int>(std::ceil(2 * radius)) + 1;
  return {left, top, size, size};
}

void DrawLocal(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* src, const Rect& local,
               const Placement& at, bool snap) {
  if (!texture || local.w <= 0 || local.h <= 0) return;
  SDL_FRect dst{at.pivotPixel.x + local.x * at.scale,
                at.pivotPixel.y - (local.y + local.h) * at.scale, local.w * at.scale,
                local.h * at.scale};
  // Exact multiples of a full turn draw unrotated (and faster).
  if (Unrotated(at)) {
    if (snap) {
      dst.x = std::round(dst.x);
      dst.y = std::round(dst.y);
      dst.w = std::round(dst.w);
      dst.h = std::round(dst.h);
    }
    SDL_RenderCopyF(renderer, texture, src, &dst);
    return;
  }
  // SDL takes the centre of rotation relative to the top left corner of dst, not in screen pixels.
  SDL_FPoint center{at.pivotPixel.x - dst.x, at.pivotPixel.y - dst.y};
  // SDL turns clockwise on a y-down screen; the canvas turns counter-clockwise with y up.
  SDL_RenderCopyExF(renderer, texture, src, &dst, -at.degrees, &center, SDL_FLIP_NONE);
}

}  // namespace kt::sdl
