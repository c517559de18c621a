/*
 * Connects one word row to the list: a tap runs SelectMe, which passes the row's index to the
 * callback if there is one.
 */
#include "production/select_script_word.h"

#include <stdexcept>
#include <utility>

namespace kt {

SelectScriptWord::SelectScriptWord(UiObject& r, int index, WordSelected onSelect)
    : row(&r), wordLabel(r.FindDescendant("word")), myIndex(index), onSelect_(std::move(onSelect)) {
  if (!wordLabel) throw std::logic_error("script word row without \"word\"");
  // The handler captures this, so the object must stay at its address.
  tap_ = row->OnTap([this] { SelectMe(); });
}

void SelectScriptWord::SelectMe() {
  if (onSelect_) onSelect_(myIndex);
}

}  // namespace kt
