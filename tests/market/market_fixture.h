#pragma once
// A started new game with the market screens, and helpers to open a panel and make movies.
#include <string>

#include "../shell/guide_over.h"
#include "../sim/sim_fixture.h"
#include "../support/modules.h"
#include "market/market_module.h"
#include "platform/input.h"
#include "shell/panel_manager.h"

namespace kt::testing {

struct MarketFixture : ClockFixture {
  const std::vector<ModuleEntry>& Modules() override {
    static const std::vector<ModuleEntry> modules = WithGuide(MarketFamily());
    return modules;
  }
  void SetUp() override {
    StartGame();
    EndGuide(*scene);
    eventsAtStart = fakes.analytics.events.size();
  }
  size_t eventsAtStart = 0;  // what the start sent (the guide's first step among them)

  MarketModule& Market() { return scene->Get<MarketModule>(); }
  void Frame() { headless::RunFrames(scene->GetEngine(), 1); }
  // Opens a panel at once; the screen rebuilds in that frame.
  void Open(PanelType type) {
    scene->Panels().ShowPanelInstant(static_cast<int>(type));
    Frame();
  }
  static MoviePtr Movie(int32_t id, int32_t releaseTime, int32_t price = 1000,
                        int32_t rating = 50) {
    auto m = std::make_shared<MovieData>();
    m->ID = id;
    m->movieTitle = "Movie " + std::to_string(id);
    m->releaseTime = releaseTime;
    m->moviePrice = price;
    m->rating = rating;
    m->hypeFactor = 1;
    m->genre = MovieGenre::DRAMA;
    return m;
  }
  void SetMoney(int64_t dollars) { Player().money = dollars - kMoneyOffset; }
  int Saves() const { return fakes.data.writeCount; }
  std::vector<std::string> TutorialSteps() const {
    std::vector<std::string> steps;
    for (size_t i = eventsAtStart; i < fakes.analytics.events.size(); ++i)
      if (fakes.analytics.events[i].name == "tutorial")
        steps.push_back(fakes.analytics.events[i].params.at(0).second);
    return steps;
  }
};

inline std::string TextOf(UiObject* o) { return o && o->text ? o->text->text : "<none>"; }

}  // namespace kt::testing
