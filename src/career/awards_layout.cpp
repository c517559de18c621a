/*
 * Builds the show's object tree once under the root, hidden, and returns pointers to the parts
 * that AwardCeremony drives. Labels whose text changes start empty and are filled during the show.
 * Order of creation matters, since later siblings lie over earlier ones: the curtain is added to
 * the card after the stage so that it covers it. Several stage parts share the same space and rely
 * on the ceremony to show them in turn.
 */
#include "career/awards_layout.h"

#include <string>

#include "production/cast_layout.h"
#include "shell/widgets.h"

namespace kt {

namespace {
const Color kNight{0.05f, 0.03f, 0.05f, 0.92f};
const Color kCurtain = Color::FromHex(0x8E1B1B);
const Color kFold = Color::FromHex(0x5E0F0F);
constexpr int kFolds = 6;
constexpr float kStageTop = 330;  // the title's band above the stage
constexpr float kCardHeight = 1500;
constexpr float kStageBottom = 40;
// 1500 - 330 - 40 = 1130, the height left to the stage and the curtain, which the folds fill from
// top to bottom.
constexpr float kStageHeight = kCardHeight - kStageTop - kStageBottom;
}  // namespace

AwardObjects BuildAwardCeremony(const TextTable& texts, UiObject& root) {
  AwardObjects o;
  UiObject& layer = root.AddChild("AwardCeremony").Stretch();
  // With the other event screens: under the door, the loading panel, the dialog and the error
  // window, which must stay visible above the show.
  if (UiObject* premiere = root.Find("MoviePremiere"))
    layer.SetSiblingIndex(premiere->SiblingIndex() + 1);
  // If no premiere was found, the layer stays where AddChild put it.
  o.awardPanel = &layer.AddChild("awardPanel").Stretch().Sprite("ui/white", kNight);
  UiObject& card = o.awardPanel->AddChild("card")
                       .At({0.5f, 0.5f}, {0, 0}, {1000, kCardHeight})
                       .Sprite("ui/premiere");

  o.awardTitle = &TextAt(card, "awardTitle", "", {0.5f, 1}, {0, -70}, {860, 90}, 60, HAlign::CENTER,
                         look::kCream);
  o.awardTitle->text->bold = true;
  UiObject& show = TextAt(card, "showName", AwardCeremony::kShowName, {0.5f, 1}, {0, -160},
                          {860, 100}, 72, HAlign::CENTER, look::kGold);
  show.text->bold = true;
  show.text->bestFit = true;  // one line whatever the name's length

  UiObject& stage = card.AddChild("stage").Stretch(40, 40, kStageBottom, kStageTop);
  o.categoryTitle = &TextAt(stage, "categoryTitle", "", {0.5f, 1}, {0, -10}, {860, 90}, 62,
                            HAlign::CENTER, look::kGold);
  o.categoryTitle->text->bold = true;
  o.categoryTitle->text->bestFit = true;

  // The picture and the portrait overlap, so the ceremony hides one before showing the other.
  o.categoryImage = &DecorAt(stage, "categoryImage", "ui/star", {0.5f, 0.5f}, {0, 300}, {200, 200});
  o.portrait = &BuildCrewPortrait(stage, "portrait", {0.5f, 0.5f}, {0, 230}, {340, 410});

  o.envelope = &MakeButton(stage, "envelope", texts.Get("awards.envelope"), {0.5f, 0.5f}, {0, 90},
                           {560, 180}, "ui/bonus_box");
  // The hint shares its place with itemName (offsets -20 and -10): the name is blank while the
  // hint shows, and the hint is hidden before the name is written.
  o.hint = &TextAt(stage, "hint", texts.Get("awards.hint"), {0.5f, 0.5f}, {0, -20}, {860, 50}, 34,
                   HAlign::CENTER, look::kCream);

  o.itemName = &TextAt(stage, "itemName", "", {0.5f, 0.5f}, {0, -10}, {860, 70}, 50, HAlign::CENTER,
                       look::kCream);
  o.movieTitle = &TextAt(stage, "movieTitle", "", {0.5f, 0.5f}, {0, -95}, {860, 100}, 62,
                         HAlign::CENTER, look::kGold);
  o.movieTitle->text->bold = true;
  o.movieTitle->text->bestFit = true;
  o.rewardAmount = &TextAt(stage, "rewardAmount", "", {0.5f, 0.5f}, {0, -185}, {860, 90}, 66,
                           HAlign::CENTER, look::kGold);
  o.rewardAmount->text->bold = true;

  // The curtain closes over the stage while the title is read.
  o.closedStage = &card.AddChild("closedStage")
                       .Stretch(40, 40, kStageBottom, kStageTop)
                       .Sprite("ui/white", kCurtain);
  // Each fold stands in the middle of its sixth of the width: the first at 0.5 / 6, about 0.083,
  // the last at 5.5 / 6, about 0.917.
  for (int i = 0; i < kFolds; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / kFolds;
    o.closedStage->AddChild("fold" + std::to_string(i))
        .At({x, 0.5f}, {0, 0}, {26, kStageHeight})
        .Sprite("ui/white", kFold);
  }
  // Its width of 920 is the card's 1000 less the 40 margin on both sides, the same as the
  // curtain's. Added after the folds, it covers their tops.
  o.closedStage->AddChild("valance")
      .At({0.5f, 1}, {0, 0}, {920, 70})
      .Sprite("ui/white", look::kGold);
  Decor(*o.closedStage);
  o.awardPanel->Hide();
  return o;
}

}  // namespace kt
