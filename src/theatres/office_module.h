/*
 * A module that owns the CompanyOffice together with its engine registration.
 */
#pragma once
// The company office as one module.
#include <memory>
#include <vector>

#include "platform/event.h"
#include "shell/game_context.h"
#include "theatres/company_office.h"

namespace kt {

class OfficeModule : public Module {
 public:
  explicit OfficeModule(GameContext& context);

  std::unique_ptr<CompanyOffice> companyOffice;

 private:
  // Declared after companyOffice, so it is destroyed first, while the component still exists.
  std::vector<Subscription> registrations_;
};

std::unique_ptr<Module> BuildOfficeModule(GameContext& context);

}  // namespace kt
