#pragma once
// The advertising offers as one module: which theatre runs which offer.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/manage_ads.h"

namespace kt {

class AdsModule : public Module {
 public:
  explicit AdsModule(GameContext& context);

  std::unique_ptr<ManageAds> manageAds;

 private:
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildAdsModule(GameContext& context);

}  // namespace kt
