#pragma once
// Reads a PNG back for tests: pixels as RGBA bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/geometry.h"

namespace kt::sdl::test {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 0;
  bool Near(int rr, int gg, int bb, int tolerance = 12) const {
    return std::abs(r - rr) <= tolerance && std::abs(g - gg) <= tolerance &&
           std::abs(b - bb) <= tolerance;
  }
};

class PngImage {
 public:
  explicit PngImage(const std::string& file) {
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
      surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
  }
  ~PngImage() {
    if (surface_) SDL_FreeSurface(surface_);
  }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;

  bool Ok() const { return surface_ != nullptr; }
  int W() const { return surface_ ? surface_->w : 0; }
  int H() const { return surface_ ? surface_->h : 0; }
  // Pixel at x, y with y counted from the top, as in the file.
  Pixel At(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h)
      return {-1000, -1000, -1000, -1000};
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }

 private:
  SDL_Surface* surface_ = nullptr;
};

inline std::string TempFile(const std::string& name) {
  const char* dir = std::getenv("TMPDIR");
  // Tests run in parallel processes: the process id keeps their files apart.
  static int counter = 0;
  return std::string(dir && *dir ? dir : "/tmp") + "/kt_sdl_test_" + std::to_string(getpid()) +
         "_" + std::to_string(++counter) + "_" + name;
}

}  // namespace kt::sdl::test
