#pragma once
// The scene graph: a tree of named UI objects with rect transforms in the 1080 x 1920 reference
// canvas and optional parts (image, text, button, input field, scroll view, animator).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/geometry.h"

namespace kt {

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;

// Where an object sits inside its parent. Anchors and pivot are fractions of the parent's and
// the object's own rect (0,0 bottom-left, 1,1 top-right); sizeDelta is what the rect adds to the
// span between the anchors, so with equal anchors it is simply the size.
struct RectTransform {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0};
  Vec2 sizeDelta{100, 100};
  float rotation = 0;  // degrees, counter-clockwise, about the pivot
};

struct Image {
  std::string sprite;  // resource path: "food/locked" -> content/sprites/food/locked.svg
  Color tint{1, 1, 1, 1};
  enum class FillMethod { HORIZONTAL, VERTICAL };
  FillMethod fillMethod = FillMethod::HORIZONTAL;
  float fillAmount = 1;       // drawn part, from the left (or the bottom)
  bool raycastTarget = true;  // blocks taps to what lies beneath
  bool preserveAspect = false;
};

enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, MIDDLE, BOTTOM };

struct Text {
  std::string text;  // raw rich text, mark-up included
  float fontSize = 40;
  Color color{0.1f, 0.1f, 0.1f, 1};
  bool bold = false;
  HAlign hAlign = HAlign::CENTER;
  VAlign vAlign = VAlign::MIDDLE;
  bool wrap = true;
  bool bestFit = false;  // shrinks the text (down to a legible size) until it fits the rect
};

class UiObject;

struct Button {
  Button() = default;
  // A copy (an object made from a template) starts without handlers: whoever fills it wires it.
  Button(const Button& o) : enabled(o.enabled), disabledTint(o.disabledTint) {}
  Button& operator=(const Button&) = delete;

  bool enabled = true;
  // Under a finger (and for a moment after a quick tap): drawn darker, so every press is seen.
  bool pressed = false;
  Event<> onClick;  // subscribe through UiObject::OnTap, which hands back the handle
  // Tints the object's image when disabled: one faded look for every button, so a disabled
  // button reads as such without relying on its colour (a dark green would still read as "go").
  Color disabledTint{0.75f, 0.75f, 0.75f, 0.4f};
};

struct InputField {
  std::string text;
  bool focused = false;
  // The whole text is selected (a placeholder): the first character typed replaces it and a
  // backspace clears it.
  bool selected = false;
  size_t characterLimit = 0;  // characters (not bytes); 0: no limit
  std::function<void()> onSelect;
  std::function<void(const std::string&)> onEndEdit;
};

// A vertical scroll view: the object is the viewport, `content` (a child) moves up and down.
struct ScrollView {
  UiObject* content = nullptr;
  float wheelStep = 120;  // reference units per wheel notch
};

// Named states and one-shot clips. A clip animates rotation, an offset of the anchored position,
// opacity of the image and an optional cycle of sprites; time runs from 0 to `duration`.
struct AnimationClip {
  float duration = 1;
  bool loop = false;
  bool animateRotation = false;
  float rotationFrom = 0, rotationTo = 0;
  bool animateOffset = false;
  Vec2 offsetFrom{}, offsetTo{};
  bool animateAlpha = false;
  float alphaFrom = 1, alphaTo = 1;
  std::vector<std::string> spriteFrames;  // cycled over the duration
};

struct Animator {
  std::map<std::string, AnimationClip> clips;
  std::string state;  // the state being played, "" when idle
  float time = 0;
  bool playing = false;
  Vec2 baseOffset{};  // anchored position before the clip's offset was applied
  bool offsetApplied = false;
};

class UiObject {
 public:
  explicit UiObject(std::string name = "");
  ~UiObject();
  UiObject(const UiObject&) = delete;
  UiObject& operator=(const UiObject&) = delete;

  std::string name;
  RectTransform rect;
  bool interactable = true;  // false blocks taps to this object and everything beneath it

  std::unique_ptr<Image> image;
  std::unique_ptr<Text> text;
  std::unique_ptr<Button> button;
  std::unique_ptr<InputField> input;
  std::unique_ptr<ScrollView> scroll;
  std::unique_ptr<Animator> animator;

  // Parts, created on first use.
  Image& GetImage();
  Text& GetText();
  Button& GetButton();
  InputField& GetInput();
  ScrollView& GetScroll();
  Animator& GetAnimator();

  // --- tree ---
  UiObject* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<UiObject>>& Children() const { return children_; }
  UiObject& AddChild(std::string childName);
  UiObject& AddChild(std::unique_ptr<UiObject> child);
  // Moves this object under `newParent` (last among its children), keeping its rect transform.
  void SetParent(UiObject& newParent);
  // Deep copy of this object and its subtree under `newParent` (default: this object's parent).
  UiObject& Instantiate(UiObject* newParent = nullptr) const;
  // Removes and frees this object and its subtree; routines they own end. Not the root.
  void Destroy();
  void DestroyChildren();
  void SetSiblingIndex(size_t index);
  size_t SiblingIndex() const;

  // --- activity ---
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool on) { active_ = on; }
  void Show() { active_ = true; }
  void Hide() { active_ = false; }

  // --- lookup ---
  // A path of names separated by "/", "*" matching any one level; relative to this object.
  UiObject* Find(const std::string& path);
  // Every object in the subtree (this one included) whose path from here matches `path`.
  std::vector<UiObject*> FindAll(const std::string& path);
  UiObject* FindDescendant(const std::string& childName);
  std::string Path() const;  // names from the root's child down, "/"-separated

  // --- layout ---
  // Rect in this object's own space (pivot at the origin, unrotated).
  Rect LocalRect() const;
  // The same two from the parent's own rect (or size), for a walk down the tree that has
  // them already: LocalToCanvas() is the parent's times LocalToParent(parent's LocalRect()).
  Rect LocalRectIn(Vec2 parentSize) const;
  Affine LocalToParent(const Rect& parentRect) const;
  // Maps points in this object's own space to canvas points.
  Affine LocalToCanvas() const;
  // Axis-aligned bounds of the rect on the canvas (exact when nothing above is rotated).
  Rect CanvasRect() const;
  float CanvasRotation() const;
  bool ContainsCanvasPoint(Vec2 p) const;

  // Convenience setters for the authored scene.
  UiObject& At(Vec2 anchor, Vec2 position, Vec2 size);  // anchor = pivot = `anchor`
  UiObject& Stretch(float left = 0, float right = 0, float bottom = 0, float top = 0);
  UiObject& Sprite(const std::string& path, Color tint = {1, 1, 1, 1});
  UiObject& Label(const std::string& s, float size = 40, Color color = {0.1f, 0.1f, 0.1f, 1});
  // The handler runs on every tap until the handle is dropped.
  [[nodiscard]] Subscription OnTap(std::function<void()> fn);
  // A number no other object of this run has had; it tells a rebuilt row from the one before.
  uint64_t Serial() const { return serial_; }

 private:
  bool active_ = true;
  uint64_t serial_;
  UiObject* parent_ = nullptr;
  std::vector<std::unique_ptr<UiObject>> children_;

  Vec2 ParentSize() const;
  std::unique_ptr<UiObject> Clone() const;
  std::unique_ptr<UiObject> Detach();
};

// For components handed a layout: the object, or std::invalid_argument naming what is missing,
// so a broken layout is reported where it is wired, not by a null dereference later.
UiObject& Required(UiObject* o, const std::string& what);
const UiObject& Required(const UiObject* o, const std::string& what);
// The descendant of `row` named `name`, or std::invalid_argument naming both.
UiObject& RequiredPart(UiObject& row, const std::string& name);

// Scrolling helpers; the content's top edge is anchored to the viewport's top, so a content
// position of 0 shows the top and larger values move the content up.
float ScrollMax(const UiObject& view);
float ScrollPosition(const UiObject& view);
void SetScrollPosition(UiObject& view, float y);
void ScrollBy(UiObject& view, float dy);
void ScrollToTop(UiObject& view);
// Brings the position back inside the content after the content has shrunk.
void ClampScroll(UiObject& view);
// Clamps every active scroll view of the tree: content that shrank is not left scrolled past
// its end.
void ClampScrollViews(UiObject& root);
// The scroll view whose content `content` is, or null.
UiObject* ScrollViewOf(UiObject& content);
// Every scroll view in the subtree (the object included) back to its top.
void ScrollAllToTop(UiObject& subtree);

// A digest of everything in the tree that decides what a frame shows: the active objects in
// drawing order with their rect transforms and the image, text and input parts they draw. Two
// trees with the same signature draw the same pixels, so a frame whose signature equals the
// last drawn one need not be drawn again. With a `cover` (an opaque object over the whole
// view, in the tree), what is drawn before it does not count: it cannot be seen.
uint64_t DrawSignature(const UiObject& root, const UiObject* cover = nullptr);

// Animator control.
void PlayAnimation(UiObject& obj, const std::string& state);
void StopAnimation(UiObject& obj);
void UpdateAnimations(UiObject& root, float dt);
// Both of a frame's passes over the tree in one walk: the same result as UpdateAnimations and
// then ClampScrollViews (no clip changes a size, which is all a clamp measures).
void UpdateAnimationsAndScrollViews(UiObject& root, float dt);

// Input fields.
void FocusInput(UiObject& obj);
// Finishes the edit: the text, cut to the field's character limit, goes to onEndEdit.
void EndInput(UiObject& obj, const std::string& finalText);
// Leaves the edit without finishing it: onEndEdit is not called.
void CancelInput(UiObject& obj);
// Cuts `text` to `limit` whole UTF-8 characters (0: no limit).
void LimitCharacters(std::string& text, size_t limit);

}  // namespace kt
