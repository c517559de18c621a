#pragma once
// Draws a UI tree onto an SDL_Renderer: the reference canvas scaled to fit the output and
// centred between dark bars; depth first, parent before children, later siblings on top; only
// active objects. Scroll views clip their subtree to their rect.
//
// What cannot show is not drawn:
// - Objects whose drawn pixels lie outside the current clip (the canvas, or a scroll view's
//   viewport: most storeys of the tower) are skipped; their children are still visited, as
//   they may lie elsewhere.
// - Everything drawn before an opaque cover is skipped. A cover is an active image that is
//   drawn unclipped over the whole canvas area: unrotated, fill amount 1, tint alpha (with the
//   disabled tint of its button) 255, and either flat (no sprite) or a sprite whose rasterised
//   texture has alpha 255 in every pixel. Drawing starts at the last cover in drawing order.
// - An image or text wholly inside the opaque part of a big unrotated image drawn after it (a
//   panel's frame) is skipped.
#include <SDL.h>

#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/geometry.h"
#include "platform/sdl/canvas_mapping.h"
#include "platform/sdl/sprite_cache.h"
#include "platform/sdl/text_renderer.h"
#include "platform/ui.h"

namespace kt::sdl {

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* renderer,
                    std::string spriteDir = SpriteCache::DefaultSpriteDir());

  // Draws the whole output of `pixelW` x `pixelH` (clears it first; does not present), or with
  // a `damage` rect only the pixels inside it, leaving the others as they are.
  void Draw(UiObject& root, int pixelW, int pixelH, const SDL_Rect* damage = nullptr);
  // After a Signature that differs from the one of the last Draw: the pixels that may differ
  // from that frame's, when drawing only those gives the same picture as drawing all; nothing
  // when the whole output must be drawn (objects added or removed, a change to scaled or turned
  // art, a new output size).
  std::optional<SDL_Rect> Damage() const;

  // The mapping of the last Draw (or of the size given to SetOutputSize).
  const CanvasMapping& Mapping() const { return map_; }
  void SetOutputSize(int pixelW, int pixelH) { map_ = CanvasMapping::Fit(pixelW, pixelH); }
  Vec2 CanvasToPixel(Vec2 p) const { return map_.CanvasToPixel(p); }
  Vec2 PixelToCanvas(Vec2 p) const { return map_.PixelToCanvas(p); }

  // The draw signature of `root` on an output of that size: what an opaque cover hides does
  // not count, so a visitor walking under a panel changes nothing.
  uint64_t Signature(UiObject& root, int pixelW, int pixelH);

  // Frees every texture; they are rebuilt as they are drawn again.
  void DropTextures();

  SpriteCache& Sprites() { return sprites_; }
  TextRenderer& Texts() { return texts_; }
  SDL_Renderer* Sdl() const { return renderer_; }

  Color barColor = Color::FromHex(0x111116);
  Color canvasColor = Color::FromHex(0x000000);
  bool caretVisible = true;  // the app blinks it
  // Whether a frame may draw a sprite scaled from another size once it has spent its
  // rasterising budget (smooth window resizes). Screenshots turn it off: they are exact.
  bool mayDeferSprites = true;
  // Off: every active object is drawn, covered or clipped away or not (to check that skipping
  // changes no pixel).
  bool skipHidden = true;
  // While a cover hides everything beneath it (the loading panel), the sprites beneath are
  // rasterised for this long each frame, so the frame that uncovers them does not stall. The
  // covered frames show a still picture, so a longer frame there is not seen.
  double warmMillisecondsPerFrame = 25;

  // Rasterises, for up to `milliseconds`, big art of what is not shown yet (a panel's card,
  // its rows, the newspaper), at the size it will be drawn at, so that opening it later does
  // not stall. For frames that draw nothing; does nothing once all of it is ready. Returns
  // the sprites rasterised.
  int WarmHidden(UiObject& root, int pixelW, int pixelH, double milliseconds);
  // Art at least this share of the output is worth readying before it shows.
  int warmHiddenShareOfOutput = 6;

  // What the last Draw did, for tests and benchmarks.
  struct Stats {
    int images = 0;      // image parts drawn
    int texts = 0;       // text parts drawn
    int culled = 0;      // image and text parts that drew nothing: outside the clip (or empty text)
    int underCover = 0;  // objects skipped under the cover
    int warmed = 0;      // sprites rasterised under the cover, for later
    int occluded = 0;    // image and text parts inside the opaque part of an image over them
    const UiObject* cover = nullptr;
  };
  const Stats& LastStats() const { return stats_; }
  // The last Draw left something for a later frame: a sprite drawn scaled from another size,
  // or covered art readied for when the cover goes. Drawing the same scene again differs.
  bool Unsettled() const {
    return sprites_.DeferredThisFrame() || stats_.warmed > 0 || coverIsNew_;
  }

 private:
  // `toCanvas` and `box` are the object's LocalToCanvas() and LocalRect(), handed down.
  void DrawObject(UiObject& obj, const SDL_Rect& clip, const Affine& toCanvas, const Rect& box);
  // Rasterises, without drawing, the sprites of a covered subtree that lie inside `clip`.
  void Warm(UiObject& obj, const SDL_Rect& clip);
  // WarmHidden's walk: `shown` while every object above is active.
  void WarmHiddenIn(UiObject& obj, const Affine& toCanvas, const Rect& box, bool shown,
                    uint64_t until, int& rasterised, bool& left);
  bool WarmTimeLeft() const;
  void DrawImage(const UiObject& obj, const Rect& box, const Placement& at, const SDL_Rect& clip,
                 int order);
  const UiObject* FindCover(UiObject& obj, const SDL_Rect& clip);
  bool Covers(const UiObject& obj, const SDL_Rect& clip);
  bool IsCoverAncestor(const UiObject& obj) const;
  bool Intersects(const SDL_Rect& a, const SDL_Rect& clip) const;
  void DrawInput(const UiObject& obj, const Rect& box, const Placement& at, const SDL_Rect& clip);
  // The image's rect in its local space, shrunk to the art's aspect when it keeps it.
  Rect DrawnRect(const UiObject& obj, const Rect& box);
  void Fill(const Rect& local, const Placement& at, const Color& c);

  // An opaque region drawn over what came before it in drawing order: the parts wholly inside
  // it are not drawn (a panel's frame over the tower).
  struct Occluder {
    SDL_Rect px;
    int order;  // the object's place in drawing order
  };
  void FindOccluders(UiObject& obj, const SDL_Rect& clip);
  // What a subtree may draw that shows: the pixel bounds of its images inside their clips, and
  // whether it has text.
  struct Extent {
    SDL_Rect px{0, 0, 0, 0};
    bool text = false;
  };
  // Adds to `unseen_` each subtree that draws nothing that shows (wholly under a later
  // occluder, or outside its clip), and to `out` what `obj`'s subtree may draw.
  // `toCanvas` and `box` are the object's LocalToCanvas() and LocalRect(), handed down.
  void FindUnseen(UiObject& obj, const SDL_Rect& clip, Extent& out, const Affine& toCanvas,
                  const Rect& box);
  // The biggest part of `dst` that a later occluder hides, when it is worth leaving out.
  SDL_Rect HoleIn(const SDL_Rect& dst, int order) const;
  // Calls `draw` with the pieces of `dst` outside `hole` (all of `dst` for an empty hole).
  static void ForEachPiece(const SDL_Rect& dst, const SDL_Rect& hole,
                           const std::function<void(const SDL_Rect&)>& draw);
  // Whether `px`, drawn by the object at `order`, lies wholly under a later occluder.
  bool Occluded(const SDL_Rect& px, int order) const;

  SDL_Renderer* renderer_;
  SpriteCache sprites_;
  TextRenderer texts_;
  CanvasMapping map_;
  Stats stats_;
  bool skipping_ = false;                // before the cover in drawing order
  uint64_t warmUntil_ = 0;               // performance counter at which this frame's warming stops
  const UiObject* lastCover_ = nullptr;  // the cover of the frame before
  bool coverIsNew_ = false;              // the last Draw was the first under its cover
  std::vector<const UiObject*> coverAncestors_;
  std::vector<Occluder> occluders_;
  std::unordered_set<const UiObject*> unseen_;  // the last Signature's hidden subtrees
  uint64_t lastPlain_ = 0;  // the last Signature's tree, hidden subtrees and all
  uint64_t lastSeen_ = 0;   // and what of it shows
  // What an object that shows draws of its own, in drawing order: where (in pixels, clipped)
  // and a digest of the rest.
  struct Item {
    const UiObject* obj;
    uint64_t hash;
    SDL_Rect px;
    bool exact;  // unrotated: copied pixel for pixel
  };
  std::vector<Item> items_;       // the last Signature's
  bool itemsValid_ = false;       // items_ describe the tree as the next Draw finds it
  std::vector<Item> drawnItems_;  // the last Draw's
  bool drawnValid_ = false;
  std::pair<int, int> drawnSize_{0, 0};
  int coverOrder_ = 0;       // the cover's place in drawing order (0 without one)
  bool hiddenWarm_ = false;  // WarmHidden found nothing left to do
  bool signed_ = false;      // a Signature began the frame the next Draw draws
  int order_ = 0;            // drawing order of the object being visited
  int pressedDepth_ = 0;     // pressed buttons around the object being drawn
  bool pastCover_ = false;   // the occluder search has reached the cover
};

// Colour and alpha modulation of `texture` by `c`.
void Modulate(SDL_Texture* texture, const Color& c);

}  // namespace kt::sdl
