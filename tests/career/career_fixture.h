#pragma once
// A started new game with every module, and helpers for the marketing screens.
#include "../market/market_fixture.h"
#include "career/career_module.h"

namespace kt::testing {

struct CareerFixture : MarketFixture {
  const std::vector<ModuleEntry>& Modules() override {
    static const std::vector<ModuleEntry> modules = WithGuide(CareerFamily());
    return modules;
  }
  CareerModule& Career() { return scene->Get<CareerModule>(); }
  MovieMarketing& List() { return *Career().movieMarketing; }
  MarketingDetails& Details() { return *Career().marketingDetails; }
  MarketingOngoing& Ongoing() { return *Career().marketingOngoing; }
  const MarketingItem& Kind(size_t k) { return scene->Tables().campaigns.at(k); }

  // A movie the company owns, released at `releaseTime`.
  MoviePtr Owned(int32_t id, int64_t releaseTime, bool classic = false) {
    MoviePtr m = Movie(id, static_cast<int32_t>(releaseTime));
    m->isClassic = classic;
    Player().boughtMovies.Add(m);
    return m;
  }
  void ClearOwned() { Player().boughtMovies.Clear(); }
  // Opens the list and picks the movie in row `row`, as a tap would.
  void Pick(size_t row) {
    Open(PanelType::MARKETINGOVERVIEW);
    ASSERT_GT(List().createdItems.size(), row);
    ASSERT_TRUE(Input::Tap(*List().createdItems[row].buyButton));
    Frame();
  }
  PanelType OpenPanel() { return scene->Panels().openPanel; }
};

}  // namespace kt::testing
