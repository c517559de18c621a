/*
 * Plays one award show as a routine on the shared scheduler. StartCeremony launches ShowAnimation,
 * whose first act is Settle: winners are drawn and prizes booked before anything appears, so the
 * rest is presentation only. For each category the routine waits on waitForClick until
 * OpenEnvelope clears it, then reveals the winner and releases that prize to the money display.
 * The natural end and SkipToEnd both go through Finish, which frees the display, hides the panel
 * and calls the queue's callback.
 */
#include "career/award_ceremony.h"

#include <algorithm>
#include <utility>

#include "platform/format.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/crew_member.h"

namespace kt {

namespace {
constexpr const char* kUnknownMovie = "???";
}  // namespace

std::string Ordinal(int n) {
  // The remainder is taken before abs, so even the lowest int cannot overflow here.
  const int lastTwo = std::abs(n % 100);
  const char* suffix = "th";
  // 112 leaves 12 and keeps "th", while 122 leaves 22 and goes on to its last digit, 2, for "nd".
  if (lastTwo < 11 || lastTwo > 13) {
    switch (std::abs(n % 10)) {
      case 1:
        suffix = "st";
        break;
      case 2:
        suffix = "nd";
        break;
      case 3:
        suffix = "rd";
        break;
      default:
        break;
    }
  }
  return std::to_string(n) + suffix;
}

// Every object except hint is used without a null check, so the layout must supply them all. The
// tables and databases are held by reference and must outlive the ceremony.
AwardCeremony::AwardCeremony(DataManager& data, Scheduler& routines,
                             const std::vector<AwardCategoryItem>& awards,
                             const MovieDataBase& catalogue, const PortraitDatabase& portraits,
                             const NameDatabase& names, const AwardObjects& o)
    : awardPanel(o.awardPanel),
      closedStage(o.closedStage),
      awardTitle(o.awardTitle),
      categoryTitle(o.categoryTitle),
      categoryImage(o.categoryImage),
      envelope(o.envelope),
      itemName(o.itemName),
      movieTitle(o.movieTitle),
      rewardAmount(o.rewardAmount),
      hint(o.hint),
      portraitFrame(o.portrait),
      portrait(*o.portrait, portraits),
      data_(data),
      routines_(routines),
      awards_(awards),
      catalogue_(catalogue),
      portraits_(portraits),
      names_(names) {
  awardPanel->Hide();
}

AwardCeremony::~AwardCeremony() {
  // The routine works on this object's members, so it must not resume once they are gone.
  routines_.StopAll(this);
  if (heldBack_ != 0) HoldBack(0);
}

// The amount is the new total to hide, not a change to it; 0 shows the full balance. Without a
// money display only the field is kept.
void AwardCeremony::HoldBack(int64_t dollars) {
  heldBack_ = dollars;
  if (MoneyDisplay* display = data_.world.moneyDisplay) display->HoldBack(dollars);
}

void AwardCeremony::StartCeremony(const CeremonyEvent& ceremony, EventClosed callback) {
  saveCallback_ = std::move(callback);
  const int year = ceremony.year;
  if (Analytics* analytics = data_.world.services.analytics)
    analytics->Event("year_complete", {{"year", std::to_string(year)}});
  // An earlier show must stop first, or two routines would write to the same labels and share
  // waitForClick.
  routines_.Stop(show_);
  if (heldBack_ != 0) HoldBack(0);  // a show stopped without its end reveals nothing more
  running_ = true;
  show_ = routines_.Start(ShowAnimation(year), this);
}

// Taps count only while the routine waits at an envelope, so a second tap during a reveal does not
// open the next category.
void AwardCeremony::OpenEnvelope() {
  if (!running_ || !waitForClick) return;
  waitForClick = false;
}

void AwardCeremony::SkipToEnd() {
  if (!running_) return;
  routines_.Stop(show_);
  show_ = 0;
  Finish();
}

AwardWinner AwardCeremony::GetWinner(const AwardCategoryItem& forCategory, int currentYear) {
  // The kt:: is needed, as the member of the same name hides the free function.
  return kt::GetWinner(forCategory, currentYear, {data_.world, catalogue_, portraits_, names_});
}

void AwardCeremony::Settle(int currentYear) {
  AwardResults results =
      DrawAwards(awards_, currentYear, {data_.world, catalogue_, portraits_, names_});
  // The money is the player's from now on, whatever becomes of the show; the top bar shows each
  // prize only when its envelope opens.
  if (results.total > 0) HoldBack(results.total);
  SettleAwards(data_.world, results);
  // Moved out only after SettleAwards has read the results.
  winners_ = std::move(results.winners);
  prizes_ = std::move(results.prizes);
}

Routine AwardCeremony::ShowAnimation(int currentYear) {
  Settle(currentYear);
  awardPanel->Show();
  closedStage->Show();
  envelope->Hide();
  portraitFrame->Hide();
  categoryImage->Hide();
  if (hint) hint->Hide();
  for (UiObject* label : {categoryTitle, itemName, movieTitle, rewardAmount})
    label->GetText().text = "";
  // Read after Settle, which books this ceremony.
  awardTitle->GetText().text =
      data_.world.tables.texts.Format("awards.title", {Ordinal(data_.world.Player().awardCount)});
  co_await WaitSeconds{kTitleSeconds};

  closedStage->Hide();
  for (size_t counter = 0; counter < awards_.size(); ++counter) {
    const AwardCategoryItem& category = awards_[counter];
    // The reference stays valid across the waits because winners_ is replaced only by Settle, at
    // the start of another show.
    const AwardWinner& winner = winners_[counter];

    envelope->Show();
    if (hint) hint->Show();
    categoryTitle->GetText().text = category.categoryName;
    portraitFrame->Hide();
    categoryImage->Hide();
    rewardAmount->GetText().text = "";
    itemName->GetText().text = "";
    movieTitle->GetText().text = kUnknownMovie;
    if (!category.catSprite.empty()) {
      categoryImage->Sprite(category.catSprite);
      categoryImage->Show();
    }

    // Raised before the wait; with the flag still false the condition would hold at once and the
    // envelope would open itself.
    waitForClick = true;
    co_await WaitUntil{[this] { return !waitForClick; }};

    envelope->Hide();
    if (hint) hint->Hide();
    // Only a winning person replaces the category picture with a portrait; otherwise the picture
    // stays.
    if (winner.whoWon) {
      categoryImage->Hide();
      portrait.FillPortrait(winner.whoWon);
      portraitFrame->Show();
    }
    itemName->GetText().text = winner.itemName;
    movieTitle->GetText().text = winner.movieName.empty()
                                     ? data_.world.tables.texts.Get("awards.no_winner")
                                     : winner.movieName;
    if (prizes_[counter] > 0) {
      rewardAmount->GetText().text = FormatMoney(prizes_[counter]);
      // With 800 held and a prize of 500 here, 300 stays hidden and the bar rises by 500.
      HoldBack(heldBack_ - prizes_[counter]);
    }
    co_await WaitSeconds{kRevealSeconds};
  }
  Finish();
}

void AwardCeremony::Finish() {
  // Ended, or cut short by Back: the bar shows the whole balance.
  HoldBack(0);
  awardPanel->Hide();
  waitForClick = false;
  running_ = false;
  // The callback is moved to a local and the member cleared before the call, because it may start
  // the next ceremony, which stores its own callback; clearing afterwards would wipe that one.
  EventClosed callback = std::move(saveCallback_);
  saveCallback_ = nullptr;
  if (callback) callback();
}

}  // namespace kt
