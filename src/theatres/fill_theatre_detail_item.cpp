/*
 * Fills one theatre row in the list where a movie is scheduled, and reports taps on it. Fill
 * writes the showing and planned lines, picks the button's caption from the selected movie's
 * state, and stores the theatre and callback that SelectTheatre later uses. The caller supplies
 * the theatre counts, from which the row decides when to warn in red.
 */
#include "theatres/fill_theatre_detail_item.h"

#include <stdexcept>
#include <string>

#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {
// Past these many theatres the same movie sells fewer seats: the texts warn one step before.
constexpr int kCrowdedTheatres = 3;
// One less than kCrowdedTheatres, because the button would add a theatre: with 2 already, this one
// makes 3. Change the two together.
constexpr int kCrowdedAfterOneMore = 2;
const char* const kWarn = "<color=#aa0000>";

// "Showing: none", "Showing: Title" or, once the movie is crowded, the title in red.
std::string MovieLine(const TextTable& texts, std::string_view lineKey, const PlayerData& player,
                      int32_t movieID, int count) {
  // An ID of -1 means no movie. A movie that isn't found gives the same "none" text.
  MoviePtr movie = movieID == -1 ? nullptr : player.GetBoughtMovieByID(movieID);
  if (!movie) return texts.Format(lineKey, {texts.Get("theatre.item.none")});
  return texts.Format(
      lineKey, {std::string(count >= kCrowdedTheatres ? kWarn : "") + movie->movieTitle.str()});
}
}  // namespace

FillTheatreDetailItem::FillTheatreDetailItem(UiObject& row, const DataManager& data)
    : theatreName(&RequiredPart(row, kTheatreName)),
      showingMovie(&RequiredPart(row, kShowingMovie)),
      plannedMovie(&RequiredPart(row, kPlannedMovie)),
      assignBtnText(&RequiredPart(row, kAssignBtnText)),
      data_(data) {
  tap_ = RequiredPart(row, kAssignButton).OnTap([this] { SelectTheatre(); });
}

// `toFill` must not be null, as it is read without a check.
void FillTheatreDetailItem::Fill(TheatrePtr toFill, const MovieData& selectedMovie,
                                 TheatreClicked clicked, int shownTheatreCount,
                                 int plannedTheatreCount) {
  const GameData& game = *data_.data;
  const PlayerData& player = *game.player;
  const TextTable& texts = data_.world.tables.texts;

  theatreName->GetText().text = toFill->theatreName.str();
  showingMovie->GetText().text = MovieLine(texts, TextKey("theatre.item.showing"), player,
                                           toFill->shownMovieID, shownTheatreCount);
  plannedMovie->GetText().text = MovieLine(texts, TextKey("theatre.item.planned"), player,
                                           toFill->plannedMovieID, plannedTheatreCount);

  std::string caption;
  // Tested first, so a movie already shown or planned here offers cancel whatever its release
  // date, and without a warning colour.
  if (selectedMovie.ID == toFill->shownMovieID || selectedMovie.ID == toFill->plannedMovieID) {
    caption = texts.Get("theatre.item.cancel");
  } else if (game.time < static_cast<int64_t>(selectedMovie.releaseTime)) {
    // Before release only the planned count matters; from the release time on, the branch below
    // uses the shown count.
    caption = std::string(plannedTheatreCount >= kCrowdedAfterOneMore ? kWarn : "") +
              texts.Get("theatre.item.plan");
  } else {
    caption = std::string(shownTheatreCount >= kCrowdedAfterOneMore ? kWarn : "") +
              texts.Get("theatre.item.show");
  }
  assignBtnText->GetText().text = caption;

  // Moved only now, because the lines above still read the theatre through `toFill`.
  saveData = std::move(toFill);
  saveCallback = std::move(clicked);
}

// Does nothing until Fill has stored both a theatre and a callback.
void FillTheatreDetailItem::SelectTheatre() {
  if (saveCallback && saveData) saveCallback(saveData);
}

}  // namespace kt
