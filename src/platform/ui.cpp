/*
 * Keeps the tree of UI objects behind the screen: parents own their children, and optional parts
 * such as an image or a scroll view are made on first request. Geometry is not cached: rects and
 * transforms are worked out by walking up to the root, whose rect is the fixed canvas, so a
 * changed RectTransform counts from the next query. The free functions write into the same tree:
 * animations set rects and images, scrolling shifts a content's anchored position within its
 * overhang, and the input functions set focus and text. DrawSignature folds the state that drawing
 * depends on into one number, so two moments can be compared cheaply.
 */
#include "platform/ui.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "platform/engine.h"
#include "platform/routine.h"

namespace kt {

namespace {
// Not atomic: objects have to be created on one thread. A clone draws a serial of its own.
uint64_t nextSerial = 1;
}  // namespace

UiObject::UiObject(std::string n) : name(std::move(n)), serial_(nextSerial++) {}

UiObject::~UiObject() {
  // Children first, so every routine below ends before its owner's memory goes.
  children_.clear();
  // Both singletons may be absent, so a tree can be built and destroyed without an engine.
  if (Scheduler::Instance) Scheduler::Instance->StopAll(this);
  if (Engine::Instance) Engine::Instance->Pointer().Forget(this);
}

// Creates the part when missing, as the getters below do; test the member pointer itself to ask
// whether an object has one.
Image& UiObject::GetImage() {
  if (!image) image = std::make_unique<Image>();
  return *image;
}
Text& UiObject::GetText() {
  if (!text) text = std::make_unique<Text>();
  return *text;
}
Button& UiObject::GetButton() {
  if (!button) button = std::make_unique<Button>();
  return *button;
}
InputField& UiObject::GetInput() {
  if (!input) input = std::make_unique<InputField>();
  return *input;
}
ScrollView& UiObject::GetScroll() {
  if (!scroll) scroll = std::make_unique<ScrollView>();
  return *scroll;
}
Animator& UiObject::GetAnimator() {
  if (!animator) animator = std::make_unique<Animator>();
  return *animator;
}

UiObject& UiObject::AddChild(std::string childName) {
  return AddChild(std::make_unique<UiObject>(std::move(childName)));
}

// Children live on the heap, so the returned reference stays valid when the vector grows or is
// reordered.
UiObject& UiObject::AddChild(std::unique_ptr<UiObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return *children_.back();
}

// Hands ownership to the caller: dropping the result destroys the object and its subtree. Later
// siblings move down one index.
std::unique_ptr<UiObject> UiObject::Detach() {
  if (!parent_) throw std::logic_error("UiObject: the root cannot be detached");
  auto& siblings = parent_->children_;
  auto it = std::find_if(siblings.begin(), siblings.end(),
                         [this](const std::unique_ptr<UiObject>& c) { return c.get() == this; });
  std::unique_ptr<UiObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

void UiObject::SetParent(UiObject& newParent) {
  // Starts at `newParent` itself, so an object cannot become its own parent either. A cycle of
  // owning pointers would cut the subtree off from the root. The check comes before Detach, so a
  // refused move leaves the tree as it was.
  for (const UiObject* p = &newParent; p; p = p->parent_)
    if (p == this) throw std::logic_error("UiObject: cannot move an object under itself");
  newParent.AddChild(Detach());
}

std::unique_ptr<UiObject> UiObject::Clone() const {
  auto copy = std::make_unique<UiObject>(name);
  copy->rect = rect;
  copy->interactable = interactable;
  copy->active_ = active_;
  if (image) copy->image = std::make_unique<Image>(*image);
  if (text) copy->text = std::make_unique<Text>(*text);
  if (button) copy->button = std::make_unique<Button>(*button);
  if (input) copy->input = std::make_unique<InputField>(*input);
  // Copying a field that is being edited must not leave two of them focused.
  if (input) copy->input->focused = false;
  if (animator) copy->animator = std::make_unique<Animator>(*animator);
  // Must come before the scroll view, whose content is looked up among the copied children by
  // index.
  for (auto& c : children_) copy->AddChild(c->Clone());
  if (scroll) {
    // The copy scrolls its own content: find the matching child by position in the tree.
    copy->scroll = std::make_unique<ScrollView>(*scroll);
    // The copied pointer still names the original's content. It stays null unless the content is a
    // direct child.
    copy->scroll->content = nullptr;
    for (size_t i = 0; i < children_.size(); ++i)
      if (children_[i].get() == scroll->content) copy->scroll->content = copy->children_[i].get();
  }
  return copy;
}

UiObject& UiObject::Instantiate(UiObject* newParent) const {
  UiObject* target = newParent ? newParent : parent_;
  if (!target) throw std::logic_error("UiObject: the root cannot be instantiated without a parent");
  return target->AddChild(Clone());
}

// `this` is gone on return. The object leaves its parent's list before its destructor runs; the
// root throws, as in Detach.
void UiObject::Destroy() {
  auto self = Detach();
  self.reset();
}

void UiObject::DestroyChildren() {
  // The list is emptied before any child dies, so whatever their destructors set off finds no
  // dying objects in it.
  auto old = std::move(children_);
  children_.clear();
  old.clear();
}

void UiObject::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  size_t from = SiblingIndex();
  // The index counts after the object has been taken out: moving A to 2 in A B C D gives B C A D.
  // The list holds at least this object, so `size() - 1` cannot wrap round.
  index = std::min(index, s.size() - 1);
  auto self = std::move(s[from]);
  s.erase(s.begin() + static_cast<std::ptrdiff_t>(from));
  s.insert(s.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

size_t UiObject::SiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return i;
  return 0;
}

bool UiObject::ActiveInHierarchy() const {
  for (const UiObject* p = this; p; p = p->parent_)
    if (!p->active_) return false;
  return true;
}

// Empty parts are dropped: "a//b/" gives "a" and "b". An empty path gives no parts, so FindAll("")
// returns the object itself.
static std::vector<std::string> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    if (slash > start) parts.push_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  return parts;
}

static void Collect(UiObject* obj, const std::vector<std::string>& parts, size_t i,
                    std::vector<UiObject*>& out) {
  // Every part has been matched. Matches come out depth first in child order, which decides the
  // one Find returns; "*" stands for exactly one level.
  if (i == parts.size()) {
    out.push_back(obj);
    return;
  }
  for (auto& c : obj->Children())
    if (parts[i] == "*" || parts[i] == c->name) Collect(c.get(), parts, i + 1, out);
}

std::vector<UiObject*> UiObject::FindAll(const std::string& path) {
  std::vector<UiObject*> out;
  Collect(this, SplitPath(path), 0, out);
  return out;
}

UiObject* UiObject::Find(const std::string& path) {
  auto all = FindAll(path);
  return all.empty() ? nullptr : all.front();
}

// Searches depth first: a match deep under the first child wins over a direct second child of the
// same name.
UiObject* UiObject::FindDescendant(const std::string& childName) {
  for (auto& c : children_) {
    if (c->name == childName) return c.get();
    if (UiObject* d = c->FindDescendant(childName)) return d;
  }
  return nullptr;
}

std::string UiObject::Path() const {
  // The root's own name is left out, so the result can be passed to the root's Find.
  if (!parent_) return "";
  std::string up = parent_->Path();
  return up.empty() ? name : up + "/" + name;
}

Vec2 UiObject::ParentSize() const {
  if (!parent_) return {kCanvasWidth, kCanvasHeight};
  Rect r = parent_->LocalRect();
  return {r.w, r.h};
}

Rect UiObject::LocalRect() const {
  if (!parent_) return {0, 0, kCanvasWidth, kCanvasHeight};
  return LocalRectIn(ParentSize());
}

// The origin is the object's pivot. In a parent 200 wide, anchors 0 to 1, a sizeDelta of -40 and a
// pivot of 0.5 give w = 160 and x = -80.
Rect UiObject::LocalRectIn(Vec2 ps) const {
  float w = (rect.anchorMax.x - rect.anchorMin.x) * ps.x + rect.sizeDelta.x;
  float h = (rect.anchorMax.y - rect.anchorMin.y) * ps.y + rect.sizeDelta.y;
  return {-rect.pivot.x * w, -rect.pivot.y * h, w, h};
}

Affine UiObject::LocalToParent(const Rect& pr) const {
  // Reference point: the anchors' box placed in the parent, interpolated by the pivot.
  float ax0 = pr.x + rect.anchorMin.x * pr.w, ax1 = pr.x + rect.anchorMax.x * pr.w;
  float ay0 = pr.y + rect.anchorMin.y * pr.h, ay1 = pr.y + rect.anchorMax.y * pr.h;
  Vec2 pivotInParent{ax0 + (ax1 - ax0) * rect.pivot.x + rect.anchoredPosition.x,
                     ay0 + (ay1 - ay0) * rect.pivot.y + rect.anchoredPosition.y};
  // The rotation applies first and the shift after it, so the object turns about its pivot.
  return Affine::Translate(pivotInParent) * Affine::Rotate(rect.rotation);
}

Affine UiObject::LocalToCanvas() const {
  if (!parent_) return {};  // the root's space is the canvas, origin bottom-left
  return parent_->LocalToCanvas() * LocalToParent(parent_->LocalRect());
}

// The upright box around the four transformed corners: a 100 by 20 object turned by 90 degrees
// gives 20 by 100. At other angles the box covers more than the object does.
Rect UiObject::CanvasRect() const {
  Rect r = LocalRect();
  Affine m = LocalToCanvas();
  Vec2 pts[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
                 m.Apply({r.x + r.w, r.y + r.h})};
  float x0 = pts[0].x, x1 = pts[0].x, y0 = pts[0].y, y1 = pts[0].y;
  for (auto& p : pts) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

float UiObject::CanvasRotation() const { return LocalToCanvas().RotationDegrees(); }

bool UiObject::ContainsCanvasPoint(Vec2 p) const {
  // The point is brought into local space instead of testing CanvasRect, so a rotated object is
  // hit only within its real outline.
  Vec2 local = LocalToCanvas().Inverse().Apply(p);
  return LocalRect().Contains(local);
}

// Anchor and pivot coincide, so `position` is the gap between the same point of parent and object:
// anchor {1, 1} with position {-10, -10} sets the top right corner 10 units in from the parent's.
UiObject& UiObject::At(Vec2 anchor, Vec2 position, Vec2 size) {
  rect.anchorMin = rect.anchorMax = rect.pivot = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return *this;
}

UiObject& UiObject::Stretch(float left, float right, float bottom, float top) {
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 0.5f};
  // With left 30 and right 10 the width shrinks by 40 and the centre moves right by 10: in a
  // parent 200 wide the object runs from 30 to 190.
  rect.sizeDelta = {-(left + right), -(bottom + top)};
  rect.anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
  return *this;
}

UiObject& UiObject::Sprite(const std::string& path, Color tint) {
  GetImage().sprite = path;
  image->tint = tint;
  return *this;
}

UiObject& UiObject::Label(const std::string& s, float size, Color color) {
  Text& t = GetText();
  t.text = s;
  t.fontSize = size;
  t.color = color;
  return *this;
}

Subscription UiObject::OnTap(std::function<void()> fn) {
  return GetButton().onClick.Subscribe(std::move(fn));
}

// ---------------------------------------------------------------- scrolling

static UiObject* ContentOf(const UiObject& view) {
  return view.scroll ? view.scroll->content : nullptr;
}

UiObject& Required(UiObject* o, const std::string& what) {
  if (!o) throw std::invalid_argument("the layout has no " + what);
  return *o;
}

const UiObject& Required(const UiObject* o, const std::string& what) {
  if (!o) throw std::invalid_argument("the layout has no " + what);
  return *o;
}

UiObject& RequiredPart(UiObject& row, const std::string& name) {
  UiObject* o = row.FindDescendant(name);
  if (!o) throw std::invalid_argument("\"" + row.name + "\" has no \"" + name + "\"");
  return *o;
}

float ScrollMax(const UiObject& view) {
  UiObject* c = ContentOf(view);
  if (!c) return 0;
  // Content 1500 high in a view of 600 can scroll by 900; content shorter than the view cannot
  // scroll.
  return std::max(0.0f, c->LocalRect().h - view.LocalRect().h);
}

float ScrollPosition(const UiObject& view) {
  UiObject* c = ContentOf(view);
  return c ? c->rect.anchoredPosition.y : 0;
}

void SetScrollPosition(UiObject& view, float y) {
  UiObject* c = ContentOf(view);
  if (!c) return;
  c->rect.anchoredPosition.y = std::clamp(y, 0.0f, ScrollMax(view));
}

void ScrollBy(UiObject& view, float dy) { SetScrollPosition(view, ScrollPosition(view) + dy); }

void ScrollToTop(UiObject& view) { SetScrollPosition(view, 0); }

void ClampScroll(UiObject& view) { SetScrollPosition(view, ScrollPosition(view)); }

// A view at its top stays there whatever its content's height: no need to measure it.
static void ClampIfScrolled(UiObject& view) {
  if (view.scroll && view.scroll->content && ScrollPosition(view) != 0) ClampScroll(view);
}

void ClampScrollViews(UiObject& root) {
  // Hidden views keep their offset, even one out of range, until a pass finds them active. Parents
  // and children can be clamped in either order, since a clamp changes positions and heights do
  // not depend on those.
  if (!root.ActiveSelf()) return;
  ClampIfScrolled(root);
  for (const auto& child : root.Children()) ClampScrollViews(*child);
}

UiObject* ScrollViewOf(UiObject& content) {
  UiObject* view = content.Parent();
  return view && view->scroll && view->scroll->content == &content ? view : nullptr;
}

void ScrollAllToTop(UiObject& subtree) {
  // Unlike the clamping pass, this reaches inactive objects too, so a hidden page opens at its
  // top.
  if (subtree.scroll) ScrollToTop(subtree);
  for (const auto& c : subtree.Children()) ScrollAllToTop(*c);
}

// ---------------------------------------------------------------- animation

static void ApplyClip(UiObject& obj, Animator& a, const AnimationClip& clip) {
  // A clip without a duration shows its end state at once.
  float t = clip.duration > 0 ? std::clamp(a.time / clip.duration, 0.0f, 1.0f) : 1.0f;
  if (clip.animateRotation)
    obj.rect.rotation = clip.rotationFrom + (clip.rotationTo - clip.rotationFrom) * t;
  if (clip.animateOffset) {
    // The resting place is noted once per run and each step adds to it; adding to the current
    // position would pile the offsets up. From y = 100 with offsets 0 to 20, halfway gives 110.
    if (!a.offsetApplied) {
      a.baseOffset = obj.rect.anchoredPosition;
      a.offsetApplied = true;
    }
    obj.rect.anchoredPosition =
        a.baseOffset + clip.offsetFrom + (clip.offsetTo - clip.offsetFrom) * t;
  }
  if (clip.animateAlpha && obj.image)
    obj.image->tint.a = clip.alphaFrom + (clip.alphaTo - clip.alphaFrom) * t;
  if (!clip.spriteFrames.empty() && obj.image) {
    size_t n = clip.spriteFrames.size();
    // With 4 frames t = 0.6 picks index 2; t = 1 would give 4, hence the cap at the last frame.
    size_t i = std::min(n - 1, static_cast<size_t>(t * static_cast<float>(n)));
    obj.image->sprite = clip.spriteFrames[i];
  }
}

void PlayAnimation(UiObject& obj, const std::string& state) {
  Animator& a = obj.GetAnimator();
  // Puts the object back before the next clip notes its resting place, or a half-finished offset
  // would become permanent.
  if (a.offsetApplied) {
    obj.rect.anchoredPosition = a.baseOffset;
    a.offsetApplied = false;
  }
  a.state = state;
  a.time = 0;
  auto it = a.clips.find(state);
  a.playing = it != a.clips.end();
  // Applies time 0 right away, so the object does not show its former pose until the next update.
  if (a.playing) ApplyClip(obj, a, it->second);
}

void StopAnimation(UiObject& obj) {
  if (!obj.animator) return;
  // Freezes the object where it is; an applied offset stays until PlayAnimation takes it back.
  obj.animator->playing = false;
}

static void StepAnimator(UiObject& obj, float dt) {
  if (!obj.animator || !obj.animator->playing) return;
  Animator& a = *obj.animator;
  auto it = a.clips.find(a.state);
  if (it == a.clips.end()) {
    a.playing = false;
    return;
  }
  const AnimationClip& clip = it->second;
  a.time += dt;
  // Keeps the remainder so that loops hold their pace: 0.9 + 0.3 in a clip of 1 second goes on at
  // 0.2. A zero duration would never leave the loop below.
  if (clip.loop && clip.duration > 0) {
    while (a.time >= clip.duration) a.time -= clip.duration;
  }
  ApplyClip(obj, a, clip);
  // Checked after the clip is applied, so a clip that ends is left exactly in its end state.
  if (!clip.loop && a.time >= clip.duration) a.playing = false;
}

void UpdateAnimations(UiObject& root, float dt) {
  if (!root.ActiveSelf()) return;
  StepAnimator(root, dt);
  for (size_t i = 0; i < root.Children().size(); ++i) UpdateAnimations(*root.Children()[i], dt);
}

void UpdateAnimationsAndScrollViews(UiObject& root, float dt) {
  // Does in one walk what UpdateAnimations followed by ClampScrollViews does in two. Clips in
  // inactive subtrees stand still and go on from the same time later.
  if (!root.ActiveSelf()) return;
  if (root.animator && root.animator->playing) StepAnimator(root, dt);
  for (size_t i = 0; i < root.Children().size(); ++i)
    UpdateAnimationsAndScrollViews(*root.Children()[i], dt);
  // After the view's own subtree, its content included, has moved: as after the whole tree's,
  // since a clip moves only its own object and a clamp only its view's content.
  ClampIfScrolled(root);
}

// ---------------------------------------------------------------- input fields

void FocusInput(UiObject& obj) {
  if (!obj.input) return;
  obj.input->focused = true;
  if (obj.input->onSelect) obj.input->onSelect();
}

void LimitCharacters(std::string& text, size_t limit) {
  // A limit of 0 means none.
  if (limit == 0) return;
  size_t characters = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes belong to the character before them.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++characters > limit) {
      // `i` is the first byte of the character over the limit, so none is cut in half: "héllo"
      // with limit 2 is cut at byte 3 and leaves "hé".
      text.resize(i);
      return;
    }
  }
}

void EndInput(UiObject& obj, const std::string& finalText) {
  if (!obj.input) return;
  obj.input->text = finalText;
  LimitCharacters(obj.input->text, obj.input->characterLimit);
  // Text and focus are settled before the handler runs, so it sees the edit as finished. It gets a
  // copy of the text, which holds even if it changes the field.
  obj.input->focused = false;
  if (obj.input->onEndEdit) obj.input->onEndEdit(std::string(obj.input->text));
}

void CancelInput(UiObject& obj) {
  // The stored text stays as it was and no handler is called.
  if (obj.input) obj.input->focused = false;
}

namespace {

// FNV-1a over the bytes of plain values and strings.
class Digest {
 public:
  // Hashes the raw bytes, so T must have no padding, whose content is undefined. Vec2 and Color go
  // in field by field.
  template <typename T>
  void Add(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    Bytes(bytes, sizeof(T));
  }
  void Add(const std::string& s) {
    // The length goes first, so "ab" then "c" differs from "a" then "bc".
    Add(s.size());
    Bytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
  }
  void Add(Vec2 v) {
    Add(v.x);
    Add(v.y);
  }
  void Add(const Color& c) {
    Add(c.r);
    Add(c.g);
    Add(c.b);
    Add(c.a);
  }
  uint64_t Value() const { return h_; }

 private:
  void Bytes(const unsigned char* p, size_t n) {
    for (size_t i = 0; i < n; ++i) h_ = (h_ ^ p[i]) * 0x100000001b3ull;
  }
  uint64_t h_ = 0xcbf29ce484222325ull;
};

bool IsAncestorOf(const UiObject& obj, const UiObject* of) {
  for (const UiObject* p = of ? of->Parent() : nullptr; p; p = p->Parent())
    if (p == &obj) return true;
  return false;
}

// `before` is the cover while it has not been reached: what comes before it in drawing order
// is hidden, but for the placement its ancestors give.
void AddDrawn(Digest& d, const UiObject& obj, const UiObject*& before) {
  if (!obj.ActiveSelf()) return;
  bool own = true;
  // `before` is shared by the whole walk. With children A, B, C and B as the cover, A is skipped,
  // reaching B clears the pointer, and B and C count in full. The cover has to be active and under
  // the root, since only reaching it ends the skipping.
  if (before) {
    if (&obj == before) {
      before = nullptr;
    } else if (IsAncestorOf(obj, before)) {
      own = false;
    } else {
      return;
    }
  }
  // The braces record the nesting: a child inside an object digests differently from a sibling
  // after it. The letters below likewise keep the parts apart.
  d.Add('{');
  const RectTransform& r = obj.rect;
  d.Add(r.anchorMin);
  d.Add(r.anchorMax);
  d.Add(r.pivot);
  d.Add(r.anchoredPosition);
  d.Add(r.sizeDelta);
  d.Add(r.rotation);
  if (!own) {
    for (const auto& child : obj.Children()) AddDrawn(d, *child, before);
    d.Add('}');
    return;
  }
  if (const Image* img = obj.image.get()) {
    d.Add('i');
    d.Add(img->sprite);
    d.Add(img->tint);
    d.Add(img->fillMethod);
    d.Add(img->fillAmount);
    d.Add(img->preserveAspect);
  }
  if (const Button* b = obj.button.get()) {
    d.Add('b');
    d.Add(b->enabled);
    d.Add(b->disabledTint);
    d.Add(b->pressed);
  }
  if (const Text* t = obj.text.get()) {
    d.Add('t');
    d.Add(t->text);
    d.Add(t->fontSize);
    d.Add(t->color);
    d.Add(t->bold);
    d.Add(t->hAlign);
    d.Add(t->vAlign);
    d.Add(t->wrap);
    d.Add(t->bestFit);
  }
  if (const InputField* in = obj.input.get()) {
    d.Add('f');
    d.Add(in->text);
    d.Add(in->focused);
  }
  // Only the presence of a scroll view counts here; its position comes in through the content's
  // rect.
  d.Add(obj.scroll != nullptr);
  for (const auto& child : obj.Children()) AddDrawn(d, *child, before);
  d.Add('}');
}

}  // namespace

// `cover` is a copy of the caller's pointer, so AddDrawn may clear it. Null digests every active
// object. Equal signatures mean equal state except for a rare hash collision.
uint64_t DrawSignature(const UiObject& root, const UiObject* cover) {
  Digest d;
  AddDrawn(d, root, cover);
  return d.Value();
}

}  // namespace kt
