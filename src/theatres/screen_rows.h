#pragma once
// What the theatre family's list screens share: noticing that their panel has just been shown
// (they rebuild from the game each time) and a stack of rows copied from a template.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {

// Runs `onShown` in the late update of the frame in which `panel` became visible, so the first
// frame drawn already shows fresh contents. Register with Engine::AddComponent.
class RefreshWhenShown : public Component {
 public:
  RefreshWhenShown(UiObject& panel, std::function<void()> onShown)
      : panel_(&panel), onShown_(std::move(onShown)) {}
  void LateUpdate(float /*dt*/) override {
    const bool shown = panel_->ActiveInHierarchy();
    if (shown && !wasShown_ && onShown_) onShown_();
    wasShown_ = shown;
  }

 private:
  UiObject* panel_;
  std::function<void()> onShown_;
  bool wasShown_ = false;
};

// Rows named "row0", "row1", ... top down under `container`, each with one component T made
// from its row object. The container grows to hold them so its scroll view reaches the last.
// A list that a row's tap changes is rebuilt after the tap (Scheduler::Later).
template <typename T>
class RowList {
 public:
  RowList(UiObject& container, const UiObject& rowTemplate, float spacing = 16)
      : container_(&container), template_(&rowTemplate), spacing_(spacing) {}
  ~RowList() { Clear(); }
  RowList(const RowList&) = delete;
  RowList& operator=(const RowList&) = delete;

  template <typename... Args>
  T& Add(Args&&... args) {
    UiObject& row = template_->Instantiate(container_);
    row.name = "row" + std::to_string(rows_.size());
    row.Show();
    rows_.push_back(&row);
    items_.push_back(std::make_unique<T>(row, std::forward<Args>(args)...));
    Layout();
    return *items_.back();
  }
  // Destroys the rows and their components.
  void Clear() {
    items_.clear();
    for (UiObject* row : rows_) row->Destroy();
    rows_.clear();
    Layout();
  }
  size_t size() const { return items_.size(); }
  T& operator[](size_t i) const { return *items_.at(i); }
  UiObject& RowAt(size_t i) const { return *rows_.at(i); }
  // Stacks the rows again after one changed its height.
  void Layout() {
    float y = 0;
    for (UiObject* row : rows_) {
      row->rect.anchorMin = row->rect.anchorMax = row->rect.pivot = {0.5f, 1};
      row->rect.anchoredPosition = {0, -y};
      y += row->rect.sizeDelta.y + spacing_;
    }
    container_->rect.sizeDelta.y = rows_.empty() ? 0 : y - spacing_;
  }

 private:
  UiObject* container_;
  const UiObject* template_;
  float spacing_;
  std::vector<UiObject*> rows_;
  std::vector<std::unique_ptr<T>> items_;
};

}  // namespace kt
