/*
 * Builds the newspaper page and the premiere card as object trees under a given root and returns
 * pointers to the parts that change later. Both builders set up a full-size layer, a shade over
 * the screen, then a page or card holding the rest. Fixed captions are read from the text table
 * here, while the headline, story, bonus amount, movie title and rating start blank. No tap
 * handler is attached; the close buttons are only returned.
 */
#include "shell/events_layout.h"

#include "shell/movie_premiere.h"
#include "shell/shell_layout.h"

namespace kt {

NewsPaperObjects BuildNewsPaper(UiObject& root, const TextTable& texts) {
  NewsPaperObjects o;
  UiObject& layer = root.AddChild("NewsPaper").Stretch();
  NewsPaper::Objects& n = o.news;
  // The page and its close button hang under the shade, so hiding this one object hides the whole
  // newspaper.
  n.parent = &layer.AddChild("parent").Stretch().Sprite("ui/white", look::kShade);

  UiObject& page = n.parent->AddChild("rotateAni")
                       .At({0.5f, 0.5f}, {0, -20}, {900, 1200})
                       .Sprite("ui/newspaper");
  n.rotateAni = &page;
  AnimationClip spin;
  // Two full turns (720 degrees) in 0.6 seconds, ending upright at 0. The clip is filed under
  // NewsPaper::kRotateState, so it has to be played by that name.
  spin.duration = 0.6f;
  spin.animateRotation = true;
  spin.rotationFrom = 720;
  spin.rotationTo = 0;
  page.GetAnimator().clips[NewsPaper::kRotateState] = spin;

  UiObject& masthead = page.AddChild("masthead")
                           .At({0.5f, 1}, {0, -72}, {660, 86})
                           .Label(texts.Get("news.masthead"), 52, look::kInk);
  masthead.text->bold = true;
  masthead.text->wrap = false;
  n.headLine =
      &page.AddChild("headLine").At({0.5f, 1}, {0, -196}, {800, 150}).Label("", 52, look::kInk);
  n.headLine->text->bold = true;
  // A clean column over the printed filler, so the story reads on any length.
  UiObject& column = page.AddChild("column")
                         .At({0.5f, 1}, {0, -372}, {832, 540})
                         .Sprite("ui/white", Color::FromHex(0xEDE6D5));
  column.image->raycastTarget = false;
  // 52 units narrower than the column, which leaves 26 units of clean paper on each side. It is
  // added after the column so that the text lies over it.
  n.newsContent = &page.AddChild("newsContent")
                       .At({0.5f, 1}, {0, -396}, {780, 500})
                       .Label("", look::kBodySize, look::kInk);
  n.newsContent->text->hAlign = HAlign::LEFT;
  n.newsContent->text->vAlign = VAlign::TOP;

  // A flat receipt stamped on the page, not a raised box: the bonus is already paid, there is
  // nothing to tap.
  const Color paid = Color::FromHex(0x1C7E1C);
  n.bonusPanel =
      &page.AddChild("bonusPanel").At({0.5f, 0}, {-40, 110}, {500, 160}).Sprite("ui/bonus_paid");
  n.bonusPanel->image->raycastTarget = false;
  UiObject& caption = n.bonusPanel->AddChild("caption")
                          .At({0.5f, 1}, {0, -18}, {460, 44})
                          .Label(texts.Get("news.bonus.caption"), 32, paid);
  caption.text->bold = true;
  n.bonusAmountDisplay = &n.bonusPanel->AddChild("bonusAmountDisplay")
                              .At({0.5f, 0}, {0, 24}, {440, 72})
                              .Label("", 52, paid);
  n.bonusAmountDisplay->text->bold = true;
  n.bonusAmountDisplay->text->wrap = false;
  n.bonusAmountDisplay->text->bestFit = true;
  // Next to the bonus: the sign that the reward also fills the ultra time boost.
  n.crystalDisplay = &n.bonusPanel->AddChild("crystalDisplay").At({1, 0.5f}, {150, 0}, {130, 130});
  DecorAt(*n.crystalDisplay, "icon", "ui/crystal", {0.5f, 0.5f}, {0, 12}, {110, 110});
  n.crystalDisplay->AddChild("label")
      .At({0.5f, 0}, {0, -36}, {220, 44})
      .Label(texts.Get("news.crystal.caption"), 30, look::kInk)
      .text->bold = true;

  o.closeButton = &page.AddChild("CloseNews").At({1, 1}, {20, 20}, {120, 120}).Sprite("ui/close");
  o.closeButton->GetButton();
  // The layer itself stays active, so showing `parent` is enough to bring the page up.
  n.parent->Hide();
  return o;
}

PremiereObjects BuildPremiere(UiObject& root, const TextTable& texts) {
  PremiereObjects o;
  UiObject& layer = root.AddChild("MoviePremiere").Stretch();
  o.moviePremierePanel =
      &layer.AddChild("moviePremierePanel").Stretch().Sprite("ui/white", look::kShade);
  UiObject& card = o.moviePremierePanel->AddChild("card")
                       .At({0.5f, 0.5f}, {0, -20}, {1000, 1300})
                       .Sprite("ui/premiere");

  UiObject& heading = card.AddChild("heading")
                          .At({0.5f, 1}, {0, -90}, {820, 90})
                          .Label(texts.Get("premiere.title"), 64, look::kGold);
  heading.text->bold = true;
  o.movieTitle =
      &card.AddChild("movieTitle").At({0.5f, 1}, {0, -220}, {820, 180}).Label("", 60, look::kCream);
  o.movieTitle->text->bold = true;

  UiObject& critics = card.AddChild("critics")
                          .At({0.5f, 0.5f}, {0, -60}, {820, 60})
                          .Label(texts.Get("premiere.rating"), look::kBodySize, look::kCream);
  critics.text->wrap = false;
  for (int i = 0; i < MoviePremiere::kStars; ++i) {
    // The 2 is the index of the middle star, which centres a row of five: star 0 lands at -240,
    // star 2 at 0 and star 4 at 240.
    const Vec2 at{(static_cast<float>(i) - 2) * 120, 60};
    DecorAt(card, "starBack" + std::to_string(i), "ui/star", {0.5f, 0.5f}, at, {100, 100})
        .image->tint = {0.35f, 0.3f, 0.3f, 0.6f};
    // Same place and size as the dim star, and added later to lie on top; at a fill of 0 only the
    // dim one shows.
    UiObject& star =
        DecorAt(card, "star" + std::to_string(i), "ui/star", {0.5f, 0.5f}, at, {100, 100});
    star.image->fillAmount = 0;
    o.stars.push_back(&star);
  }
  o.movieRating = &card.AddChild("movieRating")
                       .At({0.5f, 0.5f}, {0, -210}, {500, 190})
                       .Label("", 150, look::kGold);
  o.movieRating->text->bold = true;
  o.movieRating->text->wrap = false;

  o.closeButton = &MakeButton(card, "ClosePremiere", texts.Get("premiere.continue"), {0.5f, 0},
                              {0, 90}, {420, 130}, "ui/button_green");
  o.moviePremierePanel->Hide();
  return o;
}

}  // namespace kt
