/*
 * Connects the career screens to the rest of the game. Each layout is built first and its objects
 * are handed to the controller that runs them; the controllers are then registered with the
 * engine. The marketing list comes before the details and the running campaign, as both are
 * constructed with it. The award show is reached through two callbacks placed in the event
 * manager, which the destructor takes out again.
 */
#include "career/career_module.h"

#include <string>
#include <utility>
#include <vector>

#include "career/awards_layout.h"
#include "career/marketing_layout.h"
#include "career/sales_layout.h"
#include "shell/panel_manager.h"
#include "state/config_tables.h"

namespace kt {

namespace {
// The kind whose card carries the internet lock: the last of the table's four.
constexpr int kInternetCampaign = MarketingConfig::kScreenCampaigns - 1;
}  // namespace

CareerModule::CareerModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  const std::vector<UiObject*>& all = panels.allPanels;
  const std::vector<MarketingItem>& campaigns = ctx.tables.campaigns;
  const int64_t unlock = ctx.tables.game.internetUnlockTime;

  const MovieMarketingLayout list = BuildMovieMarketing(ctx.tables.texts, all);
  movieMarketing =
      std::make_unique<MovieMarketing>(ctx.data, panels, *list.list.panel, *list.list.container,
                                       *list.list.rowTemplate, *list.noMoviesLabel);
  // The layout and the controller get the same unlock time, so they cannot disagree about it.
  marketingDetails = std::make_unique<MarketingDetails>(
      ctx.data, panels, campaigns, *movieMarketing, unlock,
      BuildMarketingDetails(ctx.tables.texts, all, campaigns, kInternetCampaign, unlock));
  std::vector<std::string> sprites;
  // One sprite per campaign kind, in table order, so an index into campaigns also fits sprites.
  for (size_t i = 0; i < campaigns.size(); ++i)
    sprites.push_back(CampaignSprite(static_cast<int>(i)));
  marketingOngoing =
      std::make_unique<MarketingOngoing>(ctx.data, campaigns, *movieMarketing, std::move(sprites),
                                         BuildMarketingOngoing(ctx.tables.texts, all));

  salesStatistics = std::make_unique<SalesStatistics>(
      ctx.data, panels, ctx.tables.countries,
      BuildSalesStatistics(ctx.tables.texts, all, ctx.tables.countries));

  // Members are destroyed in reverse order of declaration, so these registrations end while the
  // controllers they refer to still exist.
  registrations_.push_back(ctx.engine.AddComponent(*movieMarketing));
  registrations_.push_back(ctx.engine.AddComponent(*marketingDetails));
  registrations_.push_back(ctx.engine.AddComponent(*marketingOngoing));
  registrations_.push_back(ctx.engine.AddComponent(*salesStatistics));

  awardCeremony = std::make_unique<AwardCeremony>(
      ctx.data, ctx.Routines(), ctx.tables.awards.awards, ctx.catalogue,
      ctx.Get<PortraitDatabase>(), ctx.Get<NameDatabase>(),
      BuildAwardCeremony(ctx.tables.texts, ctx.Root()));
  registrations_.push_back(
      awardCeremony->envelope->OnTap([this] { awardCeremony->OpenEnvelope(); }));
  events_ = &ctx.Get<EventManager>();
  events_->startCeremony = [this](const CeremonyEvent& data, EventManager::EventClosed closed) {
    awardCeremony->StartCeremony(data, std::move(closed));
  };
  events_->skipCeremony = [this] { awardCeremony->SkipToEnd(); };
}

CareerModule::~CareerModule() {
  // Both callbacks capture this module, so they are cleared before its members go. The event
  // manager must still be alive at this point.
  if (events_) {
    events_->startCeremony = nullptr;
    events_->skipCeremony = nullptr;
  }
}

std::unique_ptr<Module> BuildCareerModule(GameContext& context) {
  return std::make_unique<CareerModule>(context);
}

}  // namespace kt
