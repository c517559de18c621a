/*
 * Fills one movie row and passes taps on it to the screen that owns the list. Fill stores the
 * movie and the screen's action, then writes the labels; MovieClicked later calls that action with
 * that movie. An owned movie offers selection and any other shows its price, with the button
 * following the purchase check.
 */
#include "market/fill_movie_buy_item.h"

#include <stdexcept>
#include <utility>

#include "commands/movie_commands.h"
#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {

constexpr int32_t kNoRating = -1;  // the player's own movie, still in production

}  // namespace

std::string GenreIconOf(const DataManager& data, MovieGenre genre) {
  const auto& icons = data.genreIcons;
  const int g = static_cast<int>(genre);
  if (g < 0 || static_cast<size_t>(g) >= icons.size()) return "";
  return icons[static_cast<size_t>(g)];
}

// RequiredPart looks up each child by name, so the row template must use exactly these names.
FillMovieBuyItem::FillMovieBuyItem(UiObject& r, const DataManager& data)
    : row(&r),
      movieTitle(&RequiredPart(r, "movieTitle")),
      movieRating(&RequiredPart(r, "movieRating")),
      movieHype(&RequiredPart(r, "movieHype")),
      moviePrice(&RequiredPart(r, "moviePrice")),
      releaseDate(&RequiredPart(r, "releaseDate")),
      genreIcon(&RequiredPart(r, "genreIcon")),
      buyButton(&RequiredPart(r, "buyButton")),
      data_(data) {
  tap_ = buyButton->OnTap([this] { MovieClicked(); });
}

std::string FillMovieBuyItem::ReleaseDateText(const TextTable& texts, int64_t releaseTime,
                                              int64_t now) {
  // Past this line at least one hour remains, so the count below is never less than 1.
  if (now >= releaseTime) return texts.Get("market.row.out_now");
  // Whole days to go, a part of a day counting as one: "Out in 1 day" the evening before.
  const int64_t days = (releaseTime - now + kHoursPerGameDay - 1) / kHoursPerGameDay;
  // With 24 hours to a day, 1 to 24 hours left would give 1 and 25 would give 2. One day has a
  // text of its own for the singular.
  return days == 1 ? texts.Get("market.row.out_in_a_day")
                   : texts.Format("market.row.out_in_days", {std::to_string(days)});
}

void FillMovieBuyItem::Fill(MoviePtr toFill, MovieSelectAction toCall) {
  if (!toFill) throw std::invalid_argument("FillMovieBuyItem::Fill without a movie");
  saveMovie = std::move(toFill);
  saveAction = std::move(toCall);
  const MovieData& m = *saveMovie;
  // Without a loaded game the time counts as 0.
  const int64_t now = data_.data ? data_.data->time : 0;

  movieTitle->GetText().text = m.movieTitle;
  movieRating->GetText().text = m.rating == kNoRating ? "?" : std::to_string(m.rating);
  movieHype->GetText().text = "x" + FormatF(m.GetHype(now), 2);

  const PlayerData* player = data_.world.HasGame() ? &data_.world.Player() : nullptr;
  // The company's own productions count as owned without being among the bought IDs.
  const bool owned = m.playerMovie || (player && player->HasBoughtMovieID(m.ID));
  Button& button = buyButton->GetButton();
  if (owned) {
    moviePrice->GetText().text = data_.world.tables.texts.Get("market.row.select");
    // Set explicitly, since an earlier Fill may have disabled the button for a movie that could
    // not be bought.
    button.enabled = true;
  } else {
    moviePrice->GetText().text = FormatMoney(m.moviePrice);
    // Checked only when the row is filled, so a later change in money shows after the next Fill.
    button.enabled = CheckBuyMovie(data_.world, m).ok;
  }

  releaseDate->GetText().text = ReleaseDateText(data_.world.tables.texts, m.releaseTime, now);
  genreIcon->GetImage().sprite = GenreIconOf(data_, m.genre);
}

void FillMovieBuyItem::MovieClicked() {
  // The action may rebuild the list and so destroy this row: keep what it needs first.
  MovieSelectAction action = saveAction;
  MoviePtr movie = saveMovie;
  if (action && movie) action(std::move(movie));
}

}  // namespace kt
