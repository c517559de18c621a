#include "shell/screen_list.h"

#include <string>

namespace kt {

void ShownWatcher::LateUpdate(float /*dt*/) {
  const bool shown = panel->ActiveInHierarchy();
  if (shown && !wasShown_) {
    wasShown_ = true;
    OnShown();
    return;
  }
  wasShown_ = shown;
}

UiObject& RowStack::AddRow() {
  UiObject& row = rowTemplate->Instantiate(container);
  row.name = "row" + std::to_string(rows_.size());
  row.Show();
  rows_.push_back(&row);
  Layout();
  return row;
}

void RowStack::Clear() {
  for (UiObject* row : rows_) row->Destroy();
  rows_.clear();
  Layout();
}

void RowStack::Layout() {
  float y = 0;
  for (UiObject* row : rows_) {
    row->rect.anchorMin = {0.5f, 1};
    row->rect.anchorMax = {0.5f, 1};
    row->rect.pivot = {0.5f, 1};
    row->rect.anchoredPosition = {0, -y};
    y += row->rect.sizeDelta.y + spacing;  // a row may have grown (an offer opened)
  }
  // Fewer rows than before: the engine clamps the scroll view at the end of the frame, once the
  // list is whole again (a rebuild keeps its position).
  container->rect.sizeDelta.y = rows_.empty() ? 0 : y - spacing;
}

}  // namespace kt
