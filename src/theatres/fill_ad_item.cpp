/*
 * Shows an advertising offer as a row that unfolds into one row per owned theatre. A tap on the
 * offer runs ShowTheatres, which builds or clears the theatre rows, sets the new height and tells
 * the list through expand_ and resized_. A tap on a theatre row goes through SelectTheatre to a
 * callback that schedules AssignToTheatre, which toggles the offer there and rebuilds the rows.
 * Fill has to come before ShowTheatres, which dereferences saveAD. Whether an offer is open is not
 * stored separately: it is open while allTheatres has rows.
 */
#include "theatres/fill_ad_item.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "commands/theatre_commands.h"
#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {
const char* const kLogoFolder = "adlogos/";
const char* const kWarnSeats = "<color=#ff0000>";

// Genres outside the icon table, negative ones included, give an empty sprite name. The sign is
// tested first because a negative number cast to size_t would become huge.
std::string GenreSprite(const DataManager& data, int32_t genre) {
  if (genre < 0 || static_cast<size_t>(genre) >= data.genreIcons.size()) return "";
  return data.genreIcons[static_cast<size_t>(genre)];
}

}  // namespace

// Reads the time left as a game date and returns its day. An end already past is clamped to 0
// instead of going in as a negative time: end 100 at time 130 gives 0, not -30.
int32_t RemainingAdDays(int64_t endTime, int64_t now) {
  // An offer that ends this hour still runs it; the hourly update removes it after.
  return TimeManager::GetSpecificTime(std::max<int64_t>(endTime - now, 0)).day;
}

FillTheatreAdDetailItem::FillTheatreAdDetailItem(UiObject& row, const DataManager& data)
    : theatreName(&RequiredPart(row, "theatreName")),
      shownAd(&RequiredPart(row, "shownAd")),
      rewardText(&RequiredPart(row, "rewardText")),
      seatsText(&RequiredPart(row, "seatsText")),
      remainingText(&RequiredPart(row, "remainingText")),
      genreIcon(&RequiredPart(row, "genreIcon")),
      selectButton(&RequiredPart(row, "SelectTheatre")),
      data_(data) {
  tap_ = selectButton->OnTap([this] { SelectTheatre(); });
}

// Fills the row for `toFill` under the offer `selectedAd`, which may differ from the ad now
// running in that theatre. Throws when the theatre is null.
void FillTheatreAdDetailItem::Fill(TheatrePtr toFill, const AdData& selectedAd, AdClicked clicked) {
  if (!toFill) throw std::invalid_argument("FillTheatreAdDetailItem::Fill without a theatre");
  saveData = std::move(toFill);
  saveCallback = std::move(clicked);
  // Refers to the stored pointer's theatre, since `toFill` has been moved from by now.
  const TheatreData& t = *saveData;
  const GameData& game = *data_.data;
  const PlayerData& player = *game.player;
  theatreName->GetText().text = t.theatreName.str();

  // An ID of -1 means nothing is showing. Without a movie the genre icon is hidden and the
  // favourite bonus below can't apply.
  const MoviePtr movie = t.shownMovieID == -1 ? nullptr : player.GetBoughtMovieByID(t.shownMovieID);
  genreIcon->SetActive(movie != nullptr);
  if (movie) genreIcon->GetImage().sprite = GenreSprite(data_, static_cast<int32_t>(movie->genre));

  const TextTable& texts = data_.world.tables.texts;
  const std::string seats = std::to_string(t.nrSeats);
  // Measured against the listed offer; the seat check further down measures against the running
  // ad. A theatre of 80 seats is too small for an offer asking 100, yet may still earn from a
  // running ad asking 50.
  const bool tooSmall = t.nrSeats < selectedAd.minSeats;
  seatsText->GetText().text =
      texts.Format("theatre.seats", {tooSmall ? kWarnSeats + seats : seats});
  const AdPtr running = t.shownAdID == -1 ? nullptr : player.GetAdByID(t.shownAdID);
  if (!running) {
    shownAd->GetText().text = texts.Get("ads.theatre.no_ad");
    rewardText->GetText().text = texts.Get("ads.theatre.no_reward");
    remainingText->GetText().text = "";
  } else {
    // The company may not be found: the name is then left empty and no bonus is shown.
    const AdCompanyConfigItem* company = data_.GetAdCompanyByID(running->companyID);
    shownAd->GetText().text =
        texts.Format("ads.theatre.ad", {company ? company->companyName : std::string()});
    remainingText->GetText().text = texts.Format(
        "ads.theatre.remaining", {std::to_string(RemainingAdDays(running->endTime, game.time))});
    // One match with either favourite genre is enough, and matching does not add up. The bonus is
    // appended as an amount of its own, not summed into the reward.
    const bool favourite = movie && company &&
                           (static_cast<int32_t>(movie->genre) == company->favGenre1 ||
                            static_cast<int32_t>(movie->genre) == company->favGenre2);
    rewardText->GetText().text =
        t.nrSeats < running->minSeats
            ? texts.Get("ads.theatre.too_few_seats")
            : texts.Format(
                  "ads.theatre.reward",
                  {FormatMoney(running->revPerShowing) +
                   (favourite ? "+" + FormatMoney(data_.world.tables.game.adGenreBonus) : "")});
  }
  // Under this list the row answers whether this offer would pay here: a show pays an offer only
  // from its minimum audience on, so a theatre with fewer seats never earns it.
  if (tooSmall) rewardText->GetText().text = texts.Get("ads.theatre.pays_nothing");
  // Only the caption and the button colour depend on this. The tap runs the same callback both
  // ways, and the toggle behind it decides whether the offer goes on or off.
  const bool showsThis = running && running->ID == selectedAd.ID;
  selectButton->Find("label")->GetText().text =
      showsThis ? texts.Get("ads.theatre.take_off") : texts.Get("ads.theatre.show_here");
  selectButton->GetImage().sprite = showsThis ? "ui/button" : "ui/button_green";
}

// Works on copies, so the callback and the theatre stay valid for the whole call even if the
// action replaces or destroys this row.
void FillTheatreAdDetailItem::SelectTheatre() {
  AdClicked action = saveCallback;
  TheatrePtr theatre = saveData;
  if (action && theatre) action(std::move(theatre));
}

FillAdItem::FillAdItem(UiObject& r, DataManager& data, TimeManager& clock, Scheduler& routines,
                       const UiObject& theatreTemplate, std::function<void(FillAdItem*)> expand,
                       std::function<void()> resized)
    : allTheatres(*&RequiredPart(r, "theatreContainer"), theatreTemplate, 0),
      row(&r),
      logo(&RequiredPart(r, "logo")),
      companyName(&RequiredPart(r, "companyName")),
      minSeatsText(&RequiredPart(r, "minSeatsText")),
      genreIcons{&RequiredPart(r, "genre1"), &RequiredPart(r, "genre2")},
      rewardText(&RequiredPart(r, "rewardText")),
      dateText(&RequiredPart(r, "dateText")),
      expandButton(&RequiredPart(r, "ShowTheatres")),
      data_(data),
      clock_(clock),
      routines_(routines),
      expand_(std::move(expand)),
      resized_(std::move(resized)) {
  tap_ = expandButton->OnTap([this] { ShowTheatres(false); });
}

// Drops the calls scheduled with this object as their owner; a pending AssignToTheatre would
// otherwise run on a destroyed item.
FillAdItem::~FillAdItem() { routines_.StopAll(this); }

// Updates only the offer's own line. Theatre rows that are already open keep their contents until
// ShowTheatres(true) rebuilds them.
void FillAdItem::Fill(AdPtr toFill) {
  if (!toFill) throw std::invalid_argument("FillAdItem::Fill without an offer");
  saveAD = std::move(toFill);
  const AdData& ad = *saveAD;
  const AdCompanyConfigItem* company = data_.GetAdCompanyByID(ad.companyID);
  // Falls back to the offer's own company ID when the company is not found, so a sprite name is
  // still formed: ID 7 gives "adlogos/7".
  logo->GetImage().sprite = kLogoFolder + std::to_string(company ? company->ID : ad.companyID);
  companyName->GetText().text = company ? company->companyName : "";
  minSeatsText->GetText().text = std::to_string(ad.minSeats);
  genreIcons[0]->GetImage().sprite = company ? GenreSprite(data_, company->favGenre1) : "";
  genreIcons[1]->GetImage().sprite = company ? GenreSprite(data_, company->favGenre2) : "";
  rewardText->GetText().text = FormatMoney(ad.revPerShowing);
  dateText->GetText().text = data_.world.tables.texts.Format(
      "ads.offer.available", {std::to_string(RemainingAdDays(ad.endTime, data_.data->time))});
}

// The height is written before the callback, because the list stacks its items again in response.
void FillAdItem::SetHeight(float height) {
  row->rect.sizeDelta.y = height;
  if (resized_) resized_();
}

void FillAdItem::CollapseTheatres() {
  allTheatres.Clear();
  SetHeight(kCollapsedHeight);
}

// With `refresh` false this is a toggle: an open offer closes and reports null to the list, a
// closed one opens and reports itself. With `refresh` true the rows are cleared first, so the
// Expanded test fails and they are built anew; the list is not told, as the open offer stays the
// same.
void FillAdItem::ShowTheatres(bool refresh) {
  if (refresh) CollapseTheatres();
  if (Expanded()) {
    CollapseTheatres();
    if (expand_) expand_(nullptr);
    return;
  }
  for (const TheatrePtr& t : data_.world.Player().theatres) {
    if (!t) continue;
    allTheatres.Add(data_).Fill(t, *saveAD, [this](TheatrePtr chosen) {
      // The tap came from one of the rows this rebuilds.
      routines_.Later([this, chosen] { AssignToTheatre(chosen); }, this);
    });
  }
  // Uses the number of rows actually added, so skipped null theatres take no space: three rows
  // give 175 + 3 * 170 = 685.
  SetHeight(kCollapsedHeight + kTheatreRowHeight * static_cast<float>(allTheatres.size()));
  if (!refresh && expand_) expand_(this);
}

// A refused toggle changes nothing and leaves the rows alone. After a successful one the rebuild
// comes last, so captions and rewards show the new state.
void FillAdItem::AssignToTheatre(TheatrePtr toAssign) {
  if (!toAssign || !saveAD || !DoToggleAd(data_.world, toAssign->ID, saveAD->ID)) return;
  clock_.CheckNotifications();
  ShowTheatres(true);
}

}  // namespace kt
