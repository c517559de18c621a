#pragma once
// A software renderer on a surface of its own, read back after each draw: pixels to compare.
#include <SDL.h>

#include <cstring>
#include <memory>
#include <vector>

#include "platform/sdl/renderer.h"
#include "platform/ui.h"

namespace kt::sdl {

class OffscreenTarget {
 public:
  OffscreenTarget(int w, int h) : w_(w), h_(h) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (sdl_) renderer_ = std::make_unique<Renderer>(sdl_);
  }
  ~OffscreenTarget() {
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  Renderer& R() { return *renderer_; }

  // With a `damage` rect only that part is drawn again; the rest keeps the last frame's pixels.
  std::vector<Uint8> Draw(UiObject& root, const SDL_Rect* damage = nullptr) {
    renderer_->Draw(root, w_, h_, damage);
    SDL_RenderFlush(sdl_);
    std::vector<Uint8> pixels(static_cast<size_t>(surface_->pitch) * static_cast<size_t>(h_));
    std::memcpy(pixels.data(), surface_->pixels, pixels.size());
    return pixels;
  }

 private:
  int w_, h_;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
};

}  // namespace kt::sdl
