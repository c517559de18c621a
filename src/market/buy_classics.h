#pragma once
// The market of classics: the offers in the order the market keeps them; a tap buys the rights.
#include "market/fill_movie_buy_item.h"
#include "market/screen_list.h"

namespace kt {

class BuyClassics : public ShownWatcher {
 public:
  BuyClassics(DataManager& data, Scheduler& routines, UiObject& panel, UiObject& itemContainer,
              const UiObject& rowTemplate);
  ~BuyClassics() override;
  BuyClassics(const BuyClassics&) = delete;
  BuyClassics& operator=(const BuyClassics&) = delete;

  void OnShown() override { UpdateClassics(); }
  void UpdateClassics();
  void ClassicBought(MoviePtr toBuy);

  UiObject* itemContainer;
  ItemList<FillMovieBuyItem> createdItems;

 private:
  DataManager& data_;
  Scheduler& routines_;
};

}  // namespace kt
