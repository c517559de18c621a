#pragma once
// Sprites by resource path ("tower/floor" -> <content>/sprites/tower/floor.svg), rasterised
// once per path and size bucket and kept as textures. Everything here is a cache: DropTextures
// frees it all and the next use rebuilds it (after a render-device reset, for instance).
#include <SDL.h>

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace kt::sdl {

class SpriteCache {
 public:
  explicit SpriteCache(SDL_Renderer* renderer, std::string spriteDir = DefaultSpriteDir());
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  struct Sprite {
    SDL_Texture* texture = nullptr;
    int w = 0;  // texture size in pixels
    int h = 0;
    bool placeholder = false;  // missing or broken: a checker stands in
  };

  // The sprite for drawing at about `pixelW` x `pixelH`; never a null texture while the
  // renderer can create textures. A missing or broken sprite gives the placeholder and logs
  // its path once.
  Sprite Get(const std::string& path, int pixelW, int pixelH);
  // Intrinsic size of the SVG (its width and height), or 0 x 0 when it cannot be read.
  std::pair<float, float> NaturalSize(const std::string& path);
  // A small white texture for flat rectangles (tinted by colour mod).
  SDL_Texture* White();

  void DropTextures();
  size_t TextureCount() const { return textures_.size(); }

  // Sizes are rounded up to steps of about 9 % so that a slow resize does not rasterise every
  // frame; capped at kMaxPixels per side.
  static int Bucket(int pixels);
  static constexpr int kMaxPixels = 4096;
  static std::string DefaultSpriteDir();
  // The file of a resource path; empty when the path could leave the sprite folder.
  std::string FileOf(const std::string& path) const;

 private:
  struct Natural {
    float w = 0, h = 0;
    bool ok = false;
  };
  const Natural& NaturalOf(const std::string& path);
  Sprite Rasterise(const std::string& path, int w, int h);
  Sprite Placeholder(int w, int h);
  void ReportMissing(const std::string& path, const std::string& why);

  SDL_Renderer* renderer_;
  std::string spriteDir_;
  std::map<std::string, Natural> natural_;
  std::map<std::tuple<std::string, int, int>, Sprite> textures_;
  std::map<std::pair<int, int>, Sprite> placeholders_;
  std::set<std::string> reported_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace kt::sdl
