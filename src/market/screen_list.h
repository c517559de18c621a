#pragma once
// What the list screens share: noticing that their panel has just been shown (they rebuild from
// the game each time), and a stack of rows copied from a template into a scroll list's content.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {

// Calls OnShown in the late update of the frame in which `panel` became visible, so the first
// frame drawn already shows fresh contents. Register with Engine::AddComponent.
class ShownWatcher : public Component {
 public:
  explicit ShownWatcher(UiObject& watched) : panel(&watched) {}
  void LateUpdate(float dt) override;
  virtual void OnShown() = 0;

  UiObject* panel;

 private:
  bool wasShown_ = false;
};

// Rows named "row0", "row1", ... in display order, stacked top down under `container`; the
// container grows to hold them so its scroll view can reach the last one.
class RowStack {
 public:
  RowStack(UiObject& containerObject, const UiObject& templateObject)
      : container(&containerObject), rowTemplate(&templateObject) {}

  // A shown copy of the template, last in the stack.
  UiObject& AddRow();
  // Destroys every row made here; other children of the container stay.
  void Clear();
  size_t Count() const { return rows_.size(); }
  UiObject& RowAt(size_t i) const { return *rows_.at(i); }

  UiObject* container;
  const UiObject* rowTemplate;
  float spacing = 16;

 private:
  void Layout();
  std::vector<UiObject*> rows_;
};

// A list of rows that each carry one component of type T, built from its row object and
// `args`. A list that a row's tap changes is rebuilt after the tap (Scheduler::Later), so no
// row goes while it is reporting its tap.
template <typename T>
class ItemList {
 public:
  ItemList(UiObject& container, const UiObject& rowTemplate) : stack(container, rowTemplate) {}
  template <typename... Args>
  T& Add(Args&&... args) {
    items_.push_back(std::make_unique<T>(stack.AddRow(), std::forward<Args>(args)...));
    return *items_.back();
  }
  // Destroys the rows and their components.
  void Clear() {
    items_.clear();
    stack.Clear();
  }
  size_t size() const { return items_.size(); }
  T& operator[](size_t i) const { return *items_.at(i); }

  RowStack stack;

 private:
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace kt
