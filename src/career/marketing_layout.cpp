/*
 * Creates the widgets of the three marketing screens beneath existing panels and hands back
 * pointers to those that change later. Panels are looked up by their PanelType value, so the
 * vector must follow the order of that enum. Texts known at build time are written here, while
 * labels created empty, such as the movie titles and the time left, wait for other code to fill
 * them. No taps are connected here.
 */
#include "career/marketing_layout.h"

#include <string>

#include "platform/format.h"
#include "shell/widgets.h"
#include "sim/time_manager.h"
#include "state/calendar.h"

namespace kt {

namespace {

constexpr float kWidth = kMovieRowWidth;
constexpr float kCardHeight = 290;
constexpr float kCardGap = 22;
constexpr float kCardsTop = 130;
constexpr float kPicture = 230;
constexpr float kPad = 24;
constexpr float kButtonWidth = 290;
// The text column starts after the picture with a pad on either side: 230 + 2 * 24 = 278. Its
// width is what remains once the button and two more pads are taken off, so a wider button narrows
// the name, effect and length lines.
constexpr float kTextLeft = kPicture + 2 * kPad;
constexpr float kTextWidth = kWidth - kTextLeft - kButtonWidth - 2 * kPad;

// Days are used only when the hours divide evenly, so no part of a day is lost: at 24 hours a day,
// 48 hours reads as 2 days while 36 stays 36 hours. Zero divides evenly too and reads as 0 days.
std::string LengthText(const TextTable& texts, int32_t hours) {
  if (hours % kHoursPerGameDay == 0)
    return texts.Format("campaign.runs_days", {std::to_string(hours / kHoursPerGameDay)});
  return texts.Format("campaign.runs_hours", {std::to_string(hours)});
}

UiObject& Title(UiObject& content) {
  UiObject& t =
      TextAt(content, "movieTitle", "", {0.5f, 1}, {0, 0}, {kWidth, 110}, 52, HAlign::CENTER);
  t.text->bold = true;
  t.text->bestFit = true;
  return t;
}

}  // namespace

std::string CampaignSprite(int kind) { return "campaign/" + std::to_string(kind); }

MovieMarketingLayout BuildMovieMarketing(const TextTable& texts,
                                         const std::vector<UiObject*>& panels) {
  MovieMarketingLayout l;
  l.list = BuildMovieList(panels, PanelType::MARKETINGOVERVIEW, "movieList", "movieContainer");
  l.noMoviesLabel = &BuildEmptyListLabel(PanelContent(panels, PanelType::MARKETINGOVERVIEW),
                                         "noMoviesLabel", texts.Get("marketing.empty"));
  return l;
}

MarketingDetailsObjects BuildMarketingDetails(const TextTable& texts,
                                              const std::vector<UiObject*>& panels,
                                              const std::vector<MarketingItem>& campaigns,
                                              int lockedKind, int64_t unlockTime) {
  MarketingDetailsObjects o;
  o.panel = panels.at(static_cast<size_t>(PanelType::MARKETINGDETAILS));
  UiObject& content = PanelContent(panels, PanelType::MARKETINGDETAILS);
  o.movieTitle = &Title(content);
  o.lockedCampaign = lockedKind;
  // Stops at the shorter of the two lists: start buttons without a campaign keep their initial
  // value, and campaigns beyond the last button get no card.
  for (size_t i = 0; i < o.startButtons.size() && i < campaigns.size(); ++i) {
    const MarketingItem& kind = campaigns[i];
    // Cards step down by 290 + 22 = 312, so the first three tops lie 130, 442 and 754 below the
    // content's upper edge.
    const float top = kCardsTop + static_cast<float>(i) * (kCardHeight + kCardGap);
    UiObject& card = content.AddChild("campaign" + std::to_string(i))
                         .At({0.5f, 1}, {0, -top}, {kWidth, kCardHeight})
                         .Sprite("ui/row");
    DecorAt(card, "picture", CampaignSprite(static_cast<int>(i)), {0, 0.5f}, {kPad, 0},
            {kPicture, kPicture})
        .image->preserveAspect = true;
    UiObject& name =
        TextAt(card, "name", kind.marketingName, {0, 1}, {kTextLeft, -20}, {kTextWidth, 80}, 50);
    name.text->bold = true;
    name.text->bestFit = true;
    TextAt(card, "effect", texts.Format("campaign.effect", {FormatF(kind.campaignBonus, 2)}),
           {0, 1}, {kTextLeft, -112}, {kTextWidth, 60}, 40);
    TextAt(card, "length", LengthText(texts, kind.campaignDuration), {0, 1}, {kTextLeft, -182},
           {kTextWidth, 60}, 38, HAlign::LEFT, look::kMuted);
    o.startButtons[i] =
        &MakeButton(card, "startButton" + std::to_string(i), FormatMoney(kind.campaignCost),
                    {1, 0.5f}, {-kPad, 0}, {kButtonWidth, 140}, "ui/button_green");

    // If lockedKind matches none of the cards built, no lock is made and lockedInternet keeps its
    // initial value.
    if (static_cast<int>(i) != lockedKind) continue;
    // Over the whole card, so the locked start button cannot be reached beneath it.
    UiObject& lock =
        card.AddChild("lockedInternet").Stretch().Sprite("ui/white", {0.17f, 0.11f, 0.07f, 0.45f});
    // Centred on the campaign picture: the left edge is 24 + 115 - 60 = 79, and half the width of
    // 120 brings the centre to 139, the same as the picture's.
    DecorAt(lock, "lock", "ui/lock", {0, 0.5f}, {kPad + kPicture / 2 - 60, 0}, {120, 120});
    // Takes the start button's anchor, offset and size so that it covers the price, and is added
    // before the note so that the note is drawn over it.
    lock.AddChild("noteBack")
        .At({1, 0.5f}, {-kPad, 0}, {kButtonWidth, 140})
        .Sprite("ui/button_grey")
        .image->raycastTarget = false;
    const ScaledTime from = TimeManager::GetSpecificTime(unlockTime);
    // Where the start button would be, so the kind's own lines stay readable under the shade.
    UiObject& note =
        TextAt(lock, "note", texts.Format("campaign.available_from", {std::to_string(from.year)}),
               {1, 0.5f}, {-kPad, 0}, {kButtonWidth, 140}, 42, HAlign::CENTER, look::kCream);
    note.text->bold = true;
    lock.Hide();
    o.lockedInternet = &lock;
  }
  return o;
}

MarketingOngoingObjects BuildMarketingOngoing(const TextTable& texts,
                                              const std::vector<UiObject*>& panels) {
  MarketingOngoingObjects o;
  o.panel = panels.at(static_cast<size_t>(PanelType::MARKETINGONGOING));
  UiObject& content = PanelContent(panels, PanelType::MARKETINGONGOING);
  o.movieTitle =
      &TextAt(content, "movieTitle", "", {0.5f, 1}, {0, 0}, {kWidth, 170}, 52, HAlign::CENTER);
  o.movieTitle->text->bold = true;
  o.movieTitle->text->bestFit = true;

  UiObject& stage =
      content.AddChild("stage").At({0.5f, 1}, {0, -200}, {kWidth, 560}).Sprite("ui/row");
  stage.image->raycastTarget = false;
  o.campaignImage =
      &DecorAt(stage, "campaignImage", CampaignSprite(0), {0.5f, 0.5f}, {0, 0}, {480, 480});
  o.campaignImage->image->preserveAspect = true;

  o.timeLeft = &TextAt(content, "timeLeft", "", {0.5f, 1}, {0, -800}, {kWidth, 70}, look::kBodySize,
                       HAlign::CENTER);
  UiObject& track = content.AddChild("progressTrack")
                        .At({0.5f, 1}, {0, -900}, {kWidth - 80, 70})
                        .Sprite("ui/white", Color::FromHex(0xD9C9A8));
  track.image->raycastTarget = false;
  o.progressBar =
      &Decor(track.AddChild("progressBar").Stretch().Sprite("ui/white", Color::FromHex(0x1C7E1C)));
  // The bar stretches over the whole track and fillAmount, from 0 to 1, sets the visible part, so
  // progress is shown without resizing the object.
  o.progressBar->image->fillMethod = Image::FillMethod::HORIZONTAL;
  o.progressBar->image->fillAmount = 0;

  TextAt(content, "hypeCaption", texts.Get("campaign.running.hype"), {0.5f, 1}, {0, -1020},
         {kWidth, 60}, 40, HAlign::CENTER, look::kMuted);
  o.hypeLabel =
      &TextAt(content, "hypeLabel", "", {0.5f, 1}, {0, -1085}, {kWidth, 100}, 72, HAlign::CENTER);
  o.hypeLabel->text->bold = true;
  return o;
}

}  // namespace kt
