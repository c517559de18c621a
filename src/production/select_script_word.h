#pragma once
// One word of the script screen's list: its position in the list shown, reported on a tap.
#include <functional>

#include "platform/event.h"
#include "platform/ui.h"

namespace kt {

class SelectScriptWord {
 public:
  using WordSelected = std::function<void(int wordIndex)>;

  // The row's own button reports to `onSelect`; the row must outlive this component.
  SelectScriptWord(UiObject& row, int index, WordSelected onSelect);
  SelectScriptWord(const SelectScriptWord&) = delete;
  SelectScriptWord& operator=(const SelectScriptWord&) = delete;

  void SelectMe();

  UiObject* row;
  UiObject* wordLabel;
  int myIndex;

 private:
  WordSelected onSelect_;
  Subscription tap_;
};

}  // namespace kt
