/*
 * Shows one owned movie and lets the player assign it to theatres or delete it. ShowMovie fills
 * the texts, stores the movie in saveMovie and opens the theatre list; the later steps all work on
 * saveMovie. Each row's tap goes to NewTheatreAssigned, which changes the game and then schedules
 * a rebuild of the rows. Deletion runs from ArchiveMovie through the question dialog to
 * TrashMovie.
 */
#include "market/movie_details.h"

#include <string>

#include "commands/movie_commands.h"
#include "commands/theatre_commands.h"
#include "market/fill_movie_buy_item.h"
#include "market/tutorial_hooks.h"
#include "platform/format.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"
#include "shell/tutorial.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {

constexpr int kTutorialAfterAssign = 3;

}  // namespace

// The row container and row template are dereferenced here, so they must not be null.
MovieDetails::MovieDetails(DataManager& data, TimeManager& clock, PanelManager& panels,
                           Scheduler& routines, const MovieDetailsObjects& o, Tutorial* tutorial,
                           SecurityQuestionPopup* dialog)
    : movieTitle(o.movieTitle),
      totalRevenue(o.totalRevenue),
      premiereLabel(o.premiereLabel),
      premiereIn(o.premiereIn),
      genreImage(o.genreImage),
      deleteButton(o.deleteButton),
      theatreDetailContainer(o.theatreDetailContainer),
      createdItems(*o.theatreRowContainer, *o.theatreRowTemplate),
      data_(data),
      clock_(clock),
      panels_(panels),
      routines_(routines),
      tutorial_(tutorial),
      dialog_(dialog) {}

// The refresh routine and the postponed rebuild both use this object, and both were started with
// it as owner so that they can be stopped here.
MovieDetails::~MovieDetails() { routines_.StopAll(this); }

// Reads the hour count as a calendar date and subtracts the date of hour 0. Months and days count
// from 1, so month 3, day 4 of the second year gives "1 year(s) 2 month(s) 3 day(s)".
std::string MovieDetails::DurationText(int64_t hours, bool remaining) {
  const ScaledTime t = TimeManager::GetSpecificTime(hours);
  const int years = t.year - TimeManager::GetSpecificTime(0).year;
  const int months = t.month - 1;
  const int days = t.day - 1;
  std::string s = remaining ? "in " : "";
  if (years >= 1) s += std::to_string(years) + " year(s) ";
  // Once there is a year, months are printed even when zero, as in "1 year(s) 0 month(s) 5
  // day(s)". Less than a day gives "0 day(s)".
  if (years >= 1 || months >= 1) s += std::to_string(months) + " month(s) ";
  return s + std::to_string(days) + " day(s)";
}

void MovieDetails::ShowMovie(MoviePtr toShow) {
  if (!toShow) return;
  // Hidden on purpose: the toggle at the end then finds the list closed, so it opens it and starts
  // a refresh, even if it was open for another movie.
  theatreDetailContainer->Hide();
  ScrollToTop(*theatreDetailContainer);  // another movie's list starts at the top
  const MovieData& m = *toShow;
  movieTitle->GetText().text = m.movieTitle;
  genreImage->GetImage().sprite = GenreIconOf(data_, m.genre);
  totalRevenue->GetText().text = FormatMoney(m.revenueMade);

  const int64_t now = data_.world.Game().time;
  // At the exact release hour the movie counts as released and has run for "0 day(s)".
  if (now < m.releaseTime) {
    premiereLabel->GetText().text = data_.world.tables.texts.Get("movie.premiere");
    premiereIn->GetText().text = DurationText(m.releaseTime - now, true);
  } else {
    premiereLabel->GetText().text = data_.world.tables.texts.Get("movie.ran_for");
    premiereIn->GetText().text = DurationText(now - m.releaseTime, false);
  }

  // Must come before the toggle, because the refresh reads saveMovie.
  saveMovie = std::move(toShow);
  ToggleTheatreDetails();
  deleteButton->GetButton().enabled =
      data_.world.Player().boughtMovies.size() > 1 && BaseTutorialIndex(tutorial_) == -1;
}

void MovieDetails::ToggleTheatreDetails() {
  if (theatreDetailContainer->ActiveSelf()) {
    theatreDetailContainer->Hide();
  } else {
    theatreDetailContainer->Show();
    StartTheatreRefresh();
  }
}

void MovieDetails::StartTheatreRefresh() {
  // Stops a refresh still waiting between frames, so two never hide and show the list in turn.
  routines_.Stop(refresh_);
  refresh_ = routines_.Start(ShowTheatreDetails(), this);
}

Routine MovieDetails::ShowTheatreDetails() {
  createdItems.Clear();
  if (!saveMovie) co_return;
  const PlayerData& player = data_.world.Player();
  const int32_t id = saveMovie->ID;
  int shown = 0;
  int planned = 0;
  // The totals go to every row, so they are counted before the first row is made. With two
  // theatres showing the movie and one planning it, each row receives 2 and 1.
  for (const TheatrePtr& t : player.theatres) {
    if (!t) continue;
    if (t->shownMovieID == id) ++shown;
    if (t->plannedMovieID == id) ++planned;
  }
  for (const TheatrePtr& t : player.theatres) {
    if (!t) continue;
    createdItems.Add(data_).Fill(
        t, *saveMovie, [this](TheatrePtr td) { NewTheatreAssigned(std::move(td)); }, shown,
        planned);
  }
  // Hidden for a frame and shown again, so the list lays out its new rows.
  co_await EndOfFrame{};
  theatreDetailContainer->Hide();
  co_await EndOfFrame{};
  theatreDetailContainer->Show();
}

// A refused assignment ends here with the rows untouched. The tutorial moves on only if the movie
// is now shown, not if it was planned or taken off.
void MovieDetails::NewTheatreAssigned(TheatrePtr td) {
  if (!td || !saveMovie) return;
  const MovieAssigned assigned = DoAssignMovie(data_.world, td->ID, saveMovie->ID);
  if (!assigned.result) return;
  GameData& game = data_.world.Game();
  if (assigned.what == Assignment::SHOWN && game.tutorial.baseTutorialIndex == kTutorialMovieStep) {
    game.tutorial.baseTutorialIndex = kTutorialAfterAssign;
    for (PanelType p : {PanelType::MANAGEMOVIES, PanelType::MOVIEDETAILS}) {
      const auto index = static_cast<size_t>(p);
      // Grows the flags until index exists: with 4 flags and index 6, three are added before the
      // last is set.
      while (game.tutorial.panelTutorialShown.size() <= index)
        game.tutorial.panelTutorialShown.Add(false);
      game.tutorial.panelTutorialShown.Set(index, true);
    }
    HideTutorialFinger(tutorial_);
    if (tutorial_)
      tutorial_->ShowCustomTutorial(data_.world.tables.texts.Get("movie.assigned.guide"));
    SendTutorialStep(tutorial_, "2d");
    // Saved only after the new step and both panel flags are set, so they are stored together.
    data_.SaveState();
  }
  clock_.CheckNotifications();
  // The rows are rebuilt after this tap has been handled, not under the finger.
  routines_.Later([this] { StartTheatreRefresh(); }, this);
}

// Only asks, despite the name. Checking first avoids a question about a movie that cannot be
// deleted.
void MovieDetails::ArchiveMovie() {
  if (!saveMovie || !CheckDeleteMovie(data_.world, saveMovie->ID)) return;
  AskQuestion(dialog_, data_.world.tables.texts.Get("movie.delete.question"),
              [this](bool doIt) { TrashMovie(doIt); });
}

void MovieDetails::TrashMovie(bool doIt) {
  // DoDeleteMovie decides again, as the game may have changed while the question was open; if it
  // refuses, the details stay.
  if (!doIt || !saveMovie || !DoDeleteMovie(data_.world, saveMovie->ID)) return;
  // The list takes the place of the gone movie's details.
  panels_.OpenInPlace([this] { panels_.ShowPanel(PanelType::MANAGEMOVIES); });
}

}  // namespace kt
