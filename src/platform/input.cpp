#include "platform/input.h"

#include <algorithm>
#include <cstddef>

namespace kt {

namespace {

// Marks a finger's tap being handed out, however the handler ends.
class FingerScope {
 public:
  explicit FingerScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FingerScope() { flag_ = false; }
  FingerScope(const FingerScope&) = delete;
  FingerScope& operator=(const FingerScope&) = delete;

 private:
  bool& flag_;
};

bool TakesTaps(const UiObject& o) {
  return (o.image && o.image->raycastTarget) || o.button || o.input;
}

// Depth first, children after their parent and later siblings over earlier ones: the last
// object found is the topmost.
void HitWalk(UiObject& obj, Vec2 p, UiObject*& best) {
  if (!obj.ActiveSelf()) return;
  // A scroll view shows only what lies inside it.
  if (obj.scroll && !obj.ContainsCanvasPoint(p)) return;
  if (TakesTaps(obj) && obj.ContainsCanvasPoint(p)) best = &obj;
  for (size_t i = 0; i < obj.Children().size(); ++i) HitWalk(*obj.Children()[i], p, best);
}

UiObject* NearestScrollView(UiObject* o) {
  for (; o; o = o->Parent())
    if (o->scroll && o->scroll->content) return o;
  return nullptr;
}

// In drawing order: a scroll view counts only when it is drawn over `hit` (after it), so a list
// beneath a pop-up does not move under the pop-up.
void ScrollWalk(UiObject& obj, Vec2 p, const UiObject* hit, bool& passedHit, UiObject*& best) {
  if (!obj.ActiveSelf()) return;
  if (&obj == hit) passedHit = true;
  if (obj.scroll && !obj.ContainsCanvasPoint(p)) return;
  if (obj.scroll && obj.scroll->content && (!hit || passedHit)) best = &obj;
  for (size_t i = 0; i < obj.Children().size(); ++i)
    ScrollWalk(*obj.Children()[i], p, hit, passedHit, best);
}

// The scroll view a drag or the wheel at `p` moves: the one around what the finger is on; else
// the topmost one under the finger that is drawn over it (a row's text or decoration over the
// panel behind the list takes no finger, yet the row must scroll).
UiObject* ScrollViewAt(UiObject& root, UiObject* hit, Vec2 p) {
  if (UiObject* around = NearestScrollView(hit)) return around;
  UiObject* best = nullptr;
  bool passedHit = false;
  ScrollWalk(root, p, hit, passedHit, best);
  return best;
}

// What an object shows, to tell whether a tap changed it: the texts, pictures and states of it
// and its children that show. Tints and fill bars are left out (they animate on their own).
void LookWalk(const UiObject& o, std::string& look) {
  if (!o.ActiveSelf()) {
    look += '-';
    return;
  }
  look += '+';
  if (o.text) look += o.text->text;
  look += '\x1f';
  if (o.image) look += o.image->sprite;
  look += '\x1f';
  if (o.button) look += o.button->enabled ? 'e' : 'd';
  if (o.input) look += o.input->text;
  look += '\x1e';
  for (const auto& child : o.Children()) LookWalk(*child, look);
  look += '\x1d';
}

std::string Look(const UiObject& o) {
  std::string look;
  LookWalk(o, look);
  return look;
}

}  // namespace

UiObject* Input::HitTest(UiObject& root, Vec2 p) {
  UiObject* best = nullptr;
  HitWalk(root, p, best);
  return best;
}

bool Input::Tappable(const UiObject& obj) {
  if (!obj.ActiveInHierarchy()) return false;
  if (obj.button && !obj.button->enabled) return false;
  if (!obj.button && !obj.input) return false;
  for (const UiObject* p = &obj; p; p = p->Parent())
    if (!p->interactable) return false;
  return true;
}

UiObject* Input::TapTarget(UiObject* hit) {
  for (UiObject* o = hit; o; o = o->Parent())
    if (o->button || o->input) return Tappable(*o) ? o : nullptr;
  return nullptr;
}

bool Input::Tap(UiObject& obj) {
  if (!Tappable(obj)) return false;
  if (obj.input) {
    FocusInput(obj);
    return true;
  }
  obj.button->onClick.Raise();  // safe when a handler destroys the button
  return true;
}

void Input::Forget(const UiObject* obj) {
  if (obj && obj == pressedButton_) pressedButton_ = nullptr;
  if (obj && obj == lastTap_) lastTap_ = nullptr;
  if (pressed_ == obj) pressed_ = nullptr;
  if (dragView_ == obj) dragView_ = nullptr;
  if (focused_ == obj) focused_ = nullptr;
}

void Input::Focus(UiObject& field) {
  if (!field.input) return;
  if (focused_ && focused_ != &field) SubmitText(focused_->input->text);
  focused_ = &field;
  FocusInput(field);
}

bool Input::SubmitText(const std::string& text) {
  if (!focused_) return false;
  UiObject* f = focused_;
  focused_ = nullptr;
  EndInput(*f, text);
  return true;
}

bool Input::RepeatOnChangedTarget(UiObject& root, const UiObject& target, Vec2 at,
                                  double time) const {
  if (!lastTapSerial_ || time - lastTapTime_ > doubleTapSeconds_) return false;
  const Vec2 d = at - lastTapAt_;
  if (std::abs(d.x) + std::abs(d.y) > doubleTapDistance_) return false;
  // The same object: the first tap changed what it offers when it shows something else now.
  if (target.Serial() == lastTapSerial_) return Look(target) != lastTapLook_;
  // The first tap changed what lies under the finger when its object is gone, hidden or
  // covered (a list rebuilt, a pop-up closed, a panel opened over it).
  return !lastTap_ || TapTarget(HitTest(root, lastTapAt_)) != lastTap_;
}

void Input::SetPressed(UiObject* button) {
  if (button == pressedButton_) return;
  if (pressedButton_ && pressedButton_->button) pressedButton_->button->pressed = false;
  pressedButton_ = button && button->button ? button : nullptr;
  if (pressedButton_) pressedButton_->button->pressed = true;
}

void Input::Process(UiObject& root, double time) {
  // A released button shows pressed a moment longer, or a quick tap would never be seen.
  if (!down_ && pressedButton_ && time >= pressedUntil_) SetPressed(nullptr);
  auto events = std::move(queue_);
  queue_.clear();
  for (InputEvent& e : events) held_.push_back({std::move(e), time});
  if (Holding()) return;
  // Events held through a screen change act now, each with the time it came in, so a quick
  // second tap is still told from a single tap made while the screen changed.
  auto due = std::move(held_);
  held_.clear();
  for (size_t i = 0; i < due.size(); ++i) {
    // A tap among them may start another change: what follows it waits again.
    if (Holding()) {
      held_.insert(held_.begin(), due.begin() + static_cast<std::ptrdiff_t>(i), due.end());
      return;
    }
    if (!Handle(root, due[i].event, due[i].time)) continue;
    // One tap a frame: the rest waits for the next frame, after what the tap changed (a list is
    // rebuilt after the tap that asked for it); events queued meanwhile came later.
    held_.insert(held_.begin(), due.begin() + static_cast<std::ptrdiff_t>(i) + 1, due.end());
    return;
  }
}

bool Input::Handle(UiObject& root, const InputEvent& e, double time) {
  switch (e.kind) {
    case InputEvent::Kind::POINTER_DOWN: {
      down_ = true;
      dragging_ = false;
      pressAt_ = lastAt_ = e.position;
      pressed_ = HitTest(root, e.position);
      dragView_ = ScrollViewAt(root, pressed_, e.position);
      SetPressed(TapTarget(pressed_));
      break;
    }
    case InputEvent::Kind::POINTER_MOVE: {
      if (!down_) break;
      Vec2 d = e.position - pressAt_;
      if (!dragging_ && std::abs(d.x) + std::abs(d.y) >= kDragThreshold) {
        dragging_ = true;
        SetPressed(nullptr);  // a drag presses nothing
      }
      // Dragging the content upwards shows what lies below it.
      if (dragging_ && dragView_) ScrollBy(*dragView_, e.position.y - lastAt_.y);
      lastAt_ = e.position;
      break;
    }
    case InputEvent::Kind::POINTER_UP: {
      if (!down_) break;
      down_ = false;
      UiObject* pressed = pressed_;
      pressed_ = nullptr;
      dragView_ = nullptr;
      pressedUntil_ = time + kPressedSeconds;
      if (dragging_) break;
      // A tap fires when it ends on the object it began on.
      UiObject* target = TapTarget(pressed);
      if (target && TapTarget(HitTest(root, e.position)) == target) {
        // The second tap of a quick double tap that lands on something new (a list rebuilt
        // by the first tap), or on the same button now offering something else (the next
        // step's price), is not meant for it.
        if (RepeatOnChangedTarget(root, *target, e.position, time)) break;
        lastTapSerial_ = target->Serial();
        lastTap_ = target;
        lastTapLook_ = Look(*target);
        lastTapAt_ = e.position;
        lastTapTime_ = time;
        if (target->input) {
          if (focused_ && focused_ != target) SubmitText(focused_->input->text);
          focused_ = target;
        }
        const FingerScope finger(fingerDown_);
        if (target->button) onFingerTap.Raise();
        Tap(*target);
        return true;
      }
      break;
    }
    case InputEvent::Kind::WHEEL: {
      UiObject* view = ScrollViewAt(root, HitTest(root, e.position), e.position);
      if (view) ScrollBy(*view, -e.wheel * view->scroll->wheelStep);
      break;
    }
    case InputEvent::Kind::TEXT:
      if (focused_) {
        InputField& f = *focused_->input;
        if (f.selected) f.text.clear();
        f.selected = false;
        f.text += e.text;
        LimitCharacters(f.text, f.characterLimit);
      }
      break;
    case InputEvent::Kind::TEXT_BACKSPACE:
      if (focused_) {
        std::string& t = focused_->input->text;
        if (focused_->input->selected) t.clear();
        focused_->input->selected = false;
        // Remove one whole UTF-8 character.
        while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
        if (!t.empty()) t.pop_back();
      }
      break;
    case InputEvent::Kind::TEXT_SUBMIT:
      if (focused_) SubmitText(focused_->input->text);
      break;
    case InputEvent::Kind::BACK:
      // Back leaves a text edit first, as a phone's keyboard does; then it is the game's.
      if (focused_) {
        UiObject* f = focused_;
        focused_ = nullptr;
        CancelInput(*f);
      } else {
        onBack.Raise();
      }
      break;
  }
  return false;
}

}  // namespace kt
