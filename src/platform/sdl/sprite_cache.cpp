#include "platform/sdl/sprite_cache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/services.h"

namespace kt::sdl {

namespace {

SDL_Texture* ToTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!surface) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::string spriteDir)
    : renderer_(renderer), spriteDir_(std::move(spriteDir)) {}

SpriteCache::~SpriteCache() { DropTextures(); }

std::string SpriteCache::DefaultSpriteDir() { return std::string(KT_CONTENT_DIR) + "/sprites"; }

std::string SpriteCache::FileOf(const std::string& path) const {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
      path.find('\0') != std::string::npos)
    return "";
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return "";
    start = end + 1;
  }
  return spriteDir_ + "/" + path + ".svg";
}

int SpriteCache::Bucket(int pixels) {
  if (pixels <= 16) return 16;
  double b = 16;
  while (b < pixels && b < kMaxPixels) b *= 1.09;
  return std::min(kMaxPixels, static_cast<int>(std::ceil(b)));
}

void SpriteCache::ReportMissing(const std::string& path, const std::string& why) {
  if (!reported_.insert(path).second) return;
  if (Services::Instance && Services::Instance->log)
    Services::Instance->log->Warning("Sprite '" + path + "' could not be drawn: " + why);
}

const SpriteCache::Natural& SpriteCache::NaturalOf(const std::string& path) {
  auto it = natural_.find(path);
  if (it != natural_.end()) return it->second;
  Natural n;
  std::string file = FileOf(path);
  if (file.empty()) {
    ReportMissing(path, "not a valid sprite path");
  } else if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
    SDL_Surface* s = IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    if (s && s->w > 0 && s->h > 0) {
      n = {static_cast<float>(s->w), static_cast<float>(s->h), true};
    } else {
      ReportMissing(path, std::string("broken SVG ") + file + ": " + IMG_GetError());
    }
    if (s) SDL_FreeSurface(s);
  } else {
    ReportMissing(path, "no file " + file);
  }
  return natural_.emplace(path, n).first->second;
}

std::pair<float, float> SpriteCache::NaturalSize(const std::string& path) {
  const Natural& n = NaturalOf(path);
  return {n.w, n.h};
}

SpriteCache::Sprite SpriteCache::Get(const std::string& path, int pixelW, int pixelH) {
  pixelW = std::max(pixelW, 1);
  pixelH = std::max(pixelH, 1);
  const Natural& n = NaturalOf(path);
  if (!n.ok) return Placeholder(pixelW, pixelH);
  // Rasterise with the aspect of the art at the larger of the two scales the draw needs, so
  // neither direction is magnified; the draw then stretches it to the rect.
  double scale = std::max(pixelW / n.w, pixelH / n.h);
  scale = std::min({scale, kMaxPixels / static_cast<double>(n.w), kMaxPixels / static_cast<double>(n.h)});
  int width = Bucket(static_cast<int>(std::ceil(n.w * scale)));
  while (width > 1 && n.h * width / n.w > kMaxPixels) width = width * 9 / 10;
  auto key = std::make_tuple(path, width, 0);
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  Sprite s = Rasterise(path, width, 0);
  if (!s.texture) return Placeholder(pixelW, pixelH);
  textures_.emplace(key, s);
  return s;
}

SpriteCache::Sprite SpriteCache::Rasterise(const std::string& path, int w, int h) {
  Sprite s;
  SDL_RWops* rw = SDL_RWFromFile(FileOf(path).c_str(), "rb");
  if (!rw) {
    ReportMissing(path, "file vanished");
    return s;
  }
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!surface) {
    ReportMissing(path, std::string("rasterising failed: ") + IMG_GetError());
    return s;
  }
  s.w = surface->w;
  s.h = surface->h;
  s.texture = ToTexture(renderer_, surface);
  return s;
}

SpriteCache::Sprite SpriteCache::Placeholder(int w, int h) {
  // Coarse sizes: the checker is only a marker.
  int bw = std::min(Bucket(w), 512), bh = std::min(Bucket(h), 512);
  auto it = placeholders_.find({bw, bh});
  if (it != placeholders_.end()) return it->second;
  Sprite s{nullptr, bw, bh, true};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bw, bh, 32, SDL_PIXELFORMAT_RGBA32);
  if (surface) {
    Uint32 magenta = SDL_MapRGBA(surface->format, 255, 0, 255, 255);
    Uint32 grey = SDL_MapRGBA(surface->format, 128, 128, 128, 255);
    Uint32 border = SDL_MapRGBA(surface->format, 20, 20, 20, 255);
    const int cell = 16;
    const int edge = std::max(2, std::min(bw, bh) / 32);
    for (int y = 0; y < bh; y += cell)
      for (int x = 0; x < bw; x += cell) {
        SDL_Rect r{x, y, cell, cell};
        SDL_FillRect(surface, &r, ((x / cell + y / cell) % 2) ? grey : magenta);
      }
    SDL_Rect sides[4] = {{0, 0, bw, edge}, {0, bh - edge, bw, edge}, {0, 0, edge, bh}, {bw - edge, 0, edge, bh}};
    for (auto& r : sides) SDL_FillRect(surface, &r, border);
    s.texture = ToTexture(renderer_, surface);
  }
  if (s.texture) placeholders_.emplace(std::make_pair(bw, bh), s);
  return s;
}

SDL_Texture* SpriteCache::White() {
  if (white_) return white_;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return nullptr;
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
  white_ = ToTexture(renderer_, surface);
  return white_;
}

void SpriteCache::DropTextures() {
  for (auto& [key, s] : textures_) SDL_DestroyTexture(s.texture);
  for (auto& [key, s] : placeholders_) SDL_DestroyTexture(s.texture);
  textures_.clear();
  placeholders_.clear();
  if (white_) SDL_DestroyTexture(white_);
  white_ = nullptr;
}

}  // namespace kt::sdl
