/*
 * Draws a UI tree into a surface in memory with SDL's software renderer and saves the pixels as a
 * PNG. The surface, the SDL renderer on it and the Renderer that draws are built as one set and
 * reused while the size stays the same. Another size, or an explicit release, frees the set.
 */
#include "platform/sdl/screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/sdl/renderer.h"

namespace kt::sdl {

namespace {

// Members may still be null when this is destroyed, so an early return halfway through building
// frees just what exists. The surface goes last because the SDL renderer draws into it.
struct Offscreen {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
  std::unique_ptr<Renderer> renderer;

  ~Offscreen() {
    renderer.reset();  // textures go before their renderer
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
};

std::unique_ptr<Offscreen>& Current() {
  static std::unique_ptr<Offscreen> current;
  return current;
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

void ReleaseScreenshotRenderer() { Current().reset(); }

bool RenderScreenshot(UiObject& root, const std::string& pngPath, int pixelW, int pixelH,
                      std::string* error) {
  if (pixelW <= 0 || pixelH <= 0 || pixelW > 8192 || pixelH > 8192)
    return Fail(error, "screenshot size out of range: " + std::to_string(pixelW) + " x " +
                           std::to_string(pixelH));
  if (pngPath.empty()) return Fail(error, "screenshot: no file name");
  // Drawing on a surface needs no video subsystem, so this works with no display at all.
  static const bool pngReady = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
  (void)pngReady;  // saving falls back to SDL_image's built-in writer
  auto& off = Current();
  if (!off || off->surface->w != pixelW || off->surface->h != pixelH) {
    // The old set goes before the new one is made, so two surfaces are not held at once; after a
    // failure the next call starts from nothing.
    off.reset();
    auto fresh = std::make_unique<Offscreen>();
    fresh->surface = SDL_CreateRGBSurfaceWithFormat(0, pixelW, pixelH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!fresh->surface) return Fail(error, std::string("screenshot surface: ") + SDL_GetError());
    fresh->sdl = SDL_CreateSoftwareRenderer(fresh->surface);
    if (!fresh->sdl) return Fail(error, std::string("software renderer: ") + SDL_GetError());
    fresh->renderer = std::make_unique<Renderer>(fresh->sdl);
    fresh->renderer->mayDeferSprites = false;  // every sprite at its exact size, every time
    off = std::move(fresh);
  }
  off->renderer->Draw(root, pixelW, pixelH);
  // SDL may batch draw commands; without the flush the file could miss the last of them.
  SDL_RenderFlush(off->sdl);
  if (IMG_SavePNG(off->surface, pngPath.c_str()) != 0)
    return Fail(error, "cannot write " + pngPath + ": " + IMG_GetError());
  return true;
}

}  // namespace kt::sdl
