/*
 * Builds the market and library screens in one constructor: the layout functions create each
 * panel's objects, then a screen object is constructed over them. MovieDetails and
 * MovieArchiveDetails are made before ManageMovies and MovieArchive, which take them by reference.
 * Taps and engine registrations are collected in registrations_, which holds them for as long as
 * the module lives.
 */
#include "market/market_module.h"

#include "market/market_layout.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "shell/widgets.h"
#include "state/config_tables.h"

namespace kt {

MarketModule::MarketModule(GameContext& ctx) {
  PanelManager& panels = ctx.Get<PanelManager>();
  const std::vector<UiObject*>& all = panels.allPanels;
  Scheduler& routines = ctx.Routines();

  const MovieListObjects releases =
      BuildMovieList(all, PanelType::BUYMOVIES, "movieList", "movieContainer");
  buyMovies = std::make_unique<BuyMovies>(ctx.data, routines, *releases.panel, *releases.container,
                                          *releases.rowTemplate);
  // Set before buyMovies is registered with the engine below, so the label is in place by its
  // first update.
  buyMovies->noMoviesLabel =
      &BuildEmptyListLabel(PanelContent(all, PanelType::BUYMOVIES), "noMoviesLabel",
                           ctx.tables.texts.Get("market.empty"));

  const MovieListObjects classics =
      BuildMovieList(all, PanelType::MOVIECLASSICS, "itemList", "itemContainer");
  buyClassics = std::make_unique<BuyClassics>(ctx.data, routines, *classics.panel,
                                              *classics.container, *classics.rowTemplate);

  // One movie: its numbers, then the theatres to schedule it in.
  const MovieDetailsLayout details =
      BuildMovieDetails(ctx.tables.texts, PanelContent(all, PanelType::MOVIEDETAILS));
  // Either of the last two pointers may be null: MovieDetails then runs without a guide, or
  // deletes nothing.
  movieDetails =
      std::make_unique<MovieDetails>(ctx.data, ctx.clock, panels, routines, details.objects,
                                     ctx.Find<Tutorial>(), ctx.Find<SecurityQuestionPopup>());
  // The handlers capture this and reach the screen through movieDetails when tapped, so they must
  // be gone before that member is. registrations_ is declared last in the class and is therefore
  // destroyed first.
  registrations_.push_back(details.toggle->OnTap([this] { movieDetails->ToggleTheatreDetails(); }));
  registrations_.push_back(
      details.objects.deleteButton->OnTap([this] { movieDetails->ArchiveMovie(); }));

  const MovieListObjects owned =
      BuildMovieList(all, PanelType::MANAGEMOVIES, "movieList", "movieContainer");
  UiObject& mask = BuildOwnedMoviesMask(owned);
  manageMovies = std::make_unique<ManageMovies>(ctx.data, panels, *movieDetails, *owned.panel,
                                                *owned.container, *owned.rowTemplate, mask,
                                                ctx.Find<Tutorial>());

  // The productions' archive and one production's record.
  movieArchiveDetails = std::make_unique<MovieArchiveDetails>(
      ctx.tables.budgetItems,
      BuildMovieArchiveDetails(ctx.tables.texts, PanelContent(all, PanelType::MOVIEARCHIVEDETAILS),
                               ctx.tables.awards));
  const MovieListObjects archive =
      BuildMovieList(all, PanelType::MOVIEARCHIVE, "movieList", "movieListContainer");
  UiObject& none = BuildNoMoviesLabel(ctx.tables.texts, PanelContent(all, PanelType::MOVIEARCHIVE));
  movieArchive =
      std::make_unique<MovieArchive>(ctx.data, panels, *archive.panel, *archive.container,
                                     *archive.rowTemplate, none, *movieArchiveDetails);

  // Registration waits until the screens are all built. MovieDetails and MovieArchiveDetails are
  // not registered, since their contents are filled in by calls to ShowMovie and
  // ShowArchiveDetails.
  registrations_.push_back(ctx.engine.AddComponent(*buyMovies));
  registrations_.push_back(ctx.engine.AddComponent(*buyClassics));
  registrations_.push_back(ctx.engine.AddComponent(*manageMovies));
  registrations_.push_back(ctx.engine.AddComponent(*movieArchive));
}

std::unique_ptr<Module> BuildMarketModule(GameContext& context) {
  return std::make_unique<MarketModule>(context);
}

}  // namespace kt
