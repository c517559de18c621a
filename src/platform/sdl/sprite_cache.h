#pragma once
// Sprites by resource path ("tower/floor" -> <content>/sprites/tower/floor.svg), rasterised at
// the exact pixel size they are drawn at, so a steady frame copies textures without scaling.
// Textures are kept by path and size and the least recently used go first once they take more
// than a byte budget. Everything here is a cache: DropTextures frees it all and the next use
// rebuilds it (after a render-device reset, for instance).
#include <SDL.h>

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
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
    bool opaque = false;       // every pixel has full alpha
    // Texture pixels that all have full alpha: the whole texture when opaque, else a rect
    // inset from its edges (art with rounded corners or a soft shadow), or empty.
    SDL_Rect opaqueRect{0, 0, 0, 0};
  };

  // The sprite rasterised at exactly `pixelW` x `pixelH` (each clamped to 1..kMaxPixels);
  // never a null texture while the renderer can create textures. A missing or broken sprite
  // gives the placeholder and logs its path once.
  //
  // With `mayDefer`, once this frame has spent kFrameRasterBudget seconds rasterising, a sprite
  // that has a texture at a size near this one gives that texture instead (for the draw to scale)
  // and is rasterised in a later frame: a window being resized stays smooth. The first draw of a
  // sprite always rasterises it, so nothing is ever missing from a frame.
  Sprite Get(const std::string& path, int pixelW, int pixelH, bool mayDefer = false);
  // Whether the sprite is filled rather than rasterised (see SvgFlatColour).
  bool Flat(const std::string& path) { return fillFlatArt && NaturalOf(path).flat.has_value(); }
  // Whether the sprite has a texture of exactly that size (clamped as Get clamps it).
  bool Has(const std::string& path, int pixelW, int pixelH) const;
  // Intrinsic size of the SVG (its width and height), or 0 x 0 when it cannot be read.
  std::pair<float, float> NaturalSize(const std::string& path);
  // A small white texture for flat rectangles (tinted by colour mod).
  SDL_Texture* White();

  // Starts a frame: what is used from now on is kept over what was not.
  void BeginFrame() {
    ++frame_;
    spentThisFrame_ = 0;
    deferred_ = false;
  }
  // Whether this frame gave a texture of another size instead of rasterising.
  bool DeferredThisFrame() const { return deferred_; }
  static constexpr double kFrameRasterBudget = 0.008;

  void DropTextures();
  size_t TextureCount() const { return lru_.size(); }
  size_t TextureBytes() const { return bytes_; }
  // Textures beyond this many bytes are let go, least recently used first, but never one used
  // in the current frame.
  void SetByteBudget(size_t bytes);
  static constexpr size_t kDefaultByteBudget = size_t{96} << 20;
  int Rasterised() const { return rasterised_; }  // SVG rasterisations so far, of any size

  static constexpr int kMaxPixels = 4096;
  // The width and height the root <svg> element declares, in whole pixels, when both are plain
  // numbers or px; otherwise nothing (the size is then learnt by rasterising once).
  static std::optional<std::pair<float, float>> SvgRootSize(std::string_view text);
  // The colour of art that is one opaque rect over its whole view (`<rect x="0" y="0"
  // width=W height=H fill="#RRGGBB"/>` alone in an svg of W x H), which is filled instead of
  // rasterised; otherwise nothing.
  static std::optional<SDL_Color> SvgFlatColour(std::string_view text);
  // Off: such art is rasterised too (to check that filling gives the same pixels).
  bool fillFlatArt = true;
  static std::string DefaultSpriteDir();
  // The file of a resource path; empty when the path could leave the sprite folder.
  std::string FileOf(const std::string& path) const;

 private:
  struct Natural {
    float w = 0, h = 0;
    bool ok = false;
    std::optional<SDL_Color> flat;  // the art is this one colour all over
  };
  using Key = std::tuple<std::string, int, int>;
  struct Entry {
    Key key;
    Sprite sprite;
    size_t bytes = 0;
    uint64_t frame = 0;  // last used
  };
  const Natural& NaturalOf(const std::string& path);
  Sprite Rasterise(const std::string& path, const Natural& n, int w, int h);
  Sprite Placeholder(int w, int h);
  void ReportMissing(const std::string& path, const std::string& why);
  void Touch(std::list<Entry>::iterator it);
  void Evict();

  SDL_Renderer* renderer_;
  std::string spriteDir_;
  std::map<std::string, Natural> natural_;
  std::list<Entry> lru_;  // most recently used first
  std::map<Key, std::list<Entry>::iterator> index_;
  std::map<std::string, std::list<Entry>::iterator> latest_;  // per path, the last size used
  size_t bytes_ = 0;
  size_t budget_ = kDefaultByteBudget;
  uint64_t frame_ = 0;
  int rasterised_ = 0;
  double spentThisFrame_ = 0;  // seconds
  bool deferred_ = false;
  std::map<std::pair<int, int>, Sprite> placeholders_;
  std::set<std::string> reported_;
  SDL_Texture* white_ = nullptr;
};

}  // namespace kt::sdl
