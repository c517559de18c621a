/*
 * Lists the classics on offer and buys the one tapped. After a successful purchase the list is
 * rebuilt through the scheduler, and the destructor cancels a rebuild still waiting.
 */
#include "market/buy_classics.h"

#include "commands/movie_commands.h"
#include "state/data_manager.h"

namespace kt {

BuyClassics::BuyClassics(DataManager& data, Scheduler& routines, UiObject& p, UiObject& container,
                         const UiObject& rowTemplate)
    : ShownWatcher(p),
      itemContainer(&container),
      createdItems(container, rowTemplate),
      data_(data),
      routines_(routines) {}

BuyClassics::~BuyClassics() { routines_.StopAll(this); }

void BuyClassics::UpdateClassics() {
  createdItems.Clear();
  for (const MoviePtr& m : data_.data->availableClassics) {
    if (!m) continue;
    createdItems.Add(data_).Fill(m, [this](MoviePtr toBuy) { ClassicBought(std::move(toBuy)); });
  }
}

void BuyClassics::ClassicBought(MoviePtr toBuy) {
  if (!DoBuyClassic(data_.world, toBuy)) return;
  // Rebuilding right here would destroy the row whose tap is still being handled.
  routines_.Later([this] { UpdateClassics(); }, this);
}

}  // namespace kt
