/*
 * Fills the running-campaign view from the movie last picked on the marketing list. Showing the
 * screen calls ShowCampaign, which reads the movie, the game time and the campaign table afresh
 * and writes the results into the widgets. The data, table and list are held by reference and must
 * outlive this object.
 */
#include "career/marketing_ongoing.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "career/movie_marketing.h"
#include "platform/format.h"
#include "state/calendar.h"
#include "state/config_tables.h"
#include "state/data_manager.h"

namespace kt {

namespace {}  // namespace

MarketingOngoing::MarketingOngoing(DataManager& data, const std::vector<MarketingItem>& campaigns,
                                   const MovieMarketing& list, std::vector<std::string> sprites,
                                   const MarketingOngoingObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      movieTitle(&Required(o.movieTitle, "title label")),
      campaignImage(&Required(o.campaignImage, "picture")),
      timeLeft(&Required(o.timeLeft, "time label")),
      progressBar(&Required(o.progressBar, "progress bar")),
      hypeLabel(&Required(o.hypeLabel, "hype label")),
      campaignSprites(std::move(sprites)),
      data_(data),
      campaigns_(campaigns),
      list_(list) {}

std::string MarketingOngoing::TimeLeftText(const TextTable& texts, int64_t hoursLeft) {
  // Whole days and hours, however long the campaign: a calendar split would wrap at a month.
  const int64_t r = std::max<int64_t>(hoursLeft, 0);
  return texts.Format("campaign.running.time_left",
                      {std::to_string(r / kHoursPerGameDay), std::to_string(r % kHoursPerGameDay)});
}

// The start is not stored but follows from endDate - duration. With a duration of 48, an end at
// 1000 and now at 964, 12 of 48 hours have run, giving 0.25. The subtraction is done in 64-bit
// integers before the cast, so large hour counts lose no precision. A duration of 0 or less counts
// as finished, which also avoids dividing by it.
float MarketingOngoing::Progress(int64_t now, int64_t endDate, int32_t duration) {
  if (duration <= 0) return 1;
  const float run = static_cast<float>(now + duration - endDate) / static_cast<float>(duration);
  return std::clamp(run, 0.0f, 1.0f);
}

void MarketingOngoing::ShowCampaign() {
  myMovie = list_.GetCurrentMovie();
  // Without a movie or a loaded game the widgets keep what they last showed.
  if (!myMovie || !data_.data) return;
  const int64_t now = data_.data->time;
  const MovieData& m = *myMovie;
  const int k = m.marketing.marketingType;
  // A kind outside the table is a damaged save: show the movie without a campaign.
  const bool known = k >= 0 && static_cast<size_t>(k) < campaigns_.size();
  // A named local, because kind is a reference and may refer to it until the end of the method.
  const MarketingItem none{};
  const MarketingItem& kind = known ? campaigns_[static_cast<size_t>(k)] : none;

  movieTitle->GetText().text = data_.world.tables.texts.Format(
      "campaign.running.title", {m.movieTitle.str(), kind.marketingName});
  campaignImage->GetImage().sprite = known && static_cast<size_t>(k) < campaignSprites.size()
                                         ? campaignSprites[static_cast<size_t>(k)]
                                         : "";
  // An end date of 0 marks a campaign already paid out: no time left, a full bar and no bonus
  // added below.
  const int64_t end = m.marketing.marketingEndDate;
  timeLeft->GetText().text = TimeLeftText(data_.world.tables.texts, end == 0 ? 0 : end - now);
  progressBar->GetImage().fillAmount = end == 0 ? 1 : Progress(now, end, kind.campaignDuration);
  // Once paid out the bonus is already part of the hype.
  const float expected = m.GetHype(now) + (end == 0 ? 0 : kind.campaignBonus);
  hypeLabel->GetText().text = "X" + FormatF(expected, 2);
}

}  // namespace kt
