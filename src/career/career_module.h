#pragma once
// The movie career as one module: the marketing of coming movies (the list, the choice of a
// campaign, the campaign under way), the licensing sales by country and the yearly award show.
#include <memory>
#include <vector>

#include "career/award_ceremony.h"
#include "career/marketing_details.h"
#include "career/marketing_ongoing.h"
#include "career/movie_marketing.h"
#include "career/sales_statistics.h"
#include "platform/event.h"
#include "shell/game_context.h"

namespace kt {

class CareerModule : public Module {
 public:
  explicit CareerModule(GameContext& context);
  ~CareerModule() override;
  CareerModule(const CareerModule&) = delete;
  CareerModule& operator=(const CareerModule&) = delete;

  std::unique_ptr<MovieMarketing> movieMarketing;
  std::unique_ptr<MarketingDetails> marketingDetails;
  std::unique_ptr<MarketingOngoing> marketingOngoing;
  std::unique_ptr<SalesStatistics> salesStatistics;
  std::unique_ptr<AwardCeremony> awardCeremony;

 private:
  std::vector<Subscription> registrations_;  // per-frame updates and taps; undone first
  EventManager* events_ = nullptr;           // whose ceremonies the award show takes
};

std::unique_ptr<Module> BuildCareerModule(GameContext& context);

}  // namespace kt
