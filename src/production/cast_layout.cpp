/*
 * Builds the objects of the cast screen and hands back pointers to the parts that get filled
 * later. BuildProjectCast stacks three role tabs, a grade line, the candidate list and the
 * overview button, and RowTemplate prepares the row from which the list's entries are made. The
 * child names are a contract: FillCrewMemberItem looks the row's parts up by exactly these names,
 * so a name changed here must change there too. Member texts start empty because this code sees
 * only the text table and the panels.
 */
#include "production/cast_layout.h"

#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panels' content
constexpr float kBottomButtonHeight = 130;
constexpr float kBottomArea = kBottomButtonHeight + 30;
// Three tabs and two gaps fill the content exactly: 3 x 300 + 2 x 36 = 972, which is kWidth.
// Change one of these and the others must follow.
constexpr float kTabWidth = 300, kTabHeight = 390, kTabGap = 36;
// 390 + 120 = 510. The 120 leaves room for the grade line, whose tallest label runs from 400 to
// 500.
constexpr float kListTop = kTabHeight + 120;
constexpr float kRowHeight = 300;
constexpr float kSkillFont = 32;
constexpr float kSkillLine = 38;  // the height of one line of the skill labels
const Color kPortraitBackground = Color::FromHex(0xEADFCB);
const Color kBarTrack = Color::FromHex(0xDCCDB0);
const Color kBarFill = Color::FromHex(0x1C7E1C);
// In tab order: 0 and 1 are the actors' roles and 2 is the director, the same numbering
// MovieProjectCast::SelectCategory uses.
const std::string_view kRoleCaptions[kCastRoles] = {TextKey("cast.role1"), TextKey("cast.role2"),
                                                    TextKey("cast.director")};

// A skill bar: a track with a "fill" whose fill amount is the skill.
UiObject& Bar(UiObject& parent, const std::string& name, float left, float top, float width) {
  // `top` counts downwards from the parent's upper edge, while positions grow upwards, hence the
  // minus.
  UiObject& track = DecorAt(parent, name, "ui/white", {0, 1}, {left, -top}, {width, 18});
  track.image->tint = kBarTrack;
  UiObject& fill = track.AddChild("fill").Stretch(0, 0, 0, 0).Sprite("ui/white", kBarFill);
  // The fill lies over the track and would otherwise catch taps meant for the row.
  fill.image->raycastTarget = false;
  return track;
}

void RowTemplate(UiObject& templates, MovieProjectCastObjects& o) {
  UiObject& row = templates.AddChild("FillCrewMemberItem")
                      .At({0.5f, 1}, {0, 0}, {kWidth, kRowHeight})
                      .Sprite("ui/row");
  row.GetButton();
  BuildCrewPortrait(row, "portrait", {0, 0.5f}, {24, 0}, {200, 240});
  UiObject& name = TopLabel(row, "memberName", 246, 18, {460, 64}, "", 46);
  name.text->bold = true;
  name.text->bestFit = true;
  UiObject& cost = TextAt(row, "memberCost", "", {1, 1}, {-30, -18}, {240, 100}, 34, HAlign::RIGHT,
                          look::kMuted);
  cost.text->vAlign = VAlign::TOP;
  // Left edges of the two skill columns. Their bars start 238 further right and are 100 wide, so
  // they span 484 to 584 and 844 to 944, inside the 972 of the row.
  const float columns[2] = {246, 606};
  // Column c holds skills 3c to 3c + 2, so the last bar (c = 1, line = 2) is "skillBar5". The bars
  // start at 108, 146 and 184, one text line apart, which keeps each beside its number as long as
  // kSkillLine matches the label's line height.
  for (int c = 0; c < 2; ++c) {
    UiObject& skills = TextAt(row, "memberSkills" + std::to_string(c), "", {0, 1},
                              {columns[c], -96}, {240, 3 * kSkillLine + 10}, kSkillFont);
    skills.text->vAlign = VAlign::TOP;
    for (int line = 0; line < 3; ++line)
      Bar(row, "skillBar" + std::to_string(3 * c + line), columns[c] + 238,
          96 + static_cast<float>(line) * kSkillLine + 12, 100);
  }
  // Covers the same area as the actor's skills; FillMember shows one or the other. The container
  // is 300 - 20 - 90 = 190 high, and the third genre line, from 124 to 180, still fits.
  UiObject& director = row.AddChild("directorContainer").Stretch(246, 30, 20, 90);
  director.Hide();
  for (int g = 0; g < kDirectorGenres; ++g) {
    const float top = static_cast<float>(g) * 62;
    // "genre/0" only holds the place until FillMember sets the icon of the member's genre.
    UiObject& icon =
        DecorAt(director, "genreImage" + std::to_string(g), "genre/0", {0, 1}, {0, -top}, {56, 56});
    icon.image->preserveAspect = true;
    TopLabel(director, "directorGenre" + std::to_string(g), 64, top, {120, 56}, "", 38);
    Bar(director, "genreBar" + std::to_string(g), 190, top + 19, 300);
    TopLabel(director, "genreName" + std::to_string(g), 510, top, {190, 56}, "", 32, look::kMuted);
  }
  o.memberTemplate = &row;
}

}  // namespace

// Adds the background first and the three parts after it, so that they are drawn over it.
// FillCrewPortrait expects children with these names.
UiObject& BuildCrewPortrait(UiObject& parent, const std::string& name, Vec2 anchor, Vec2 at,
                            Vec2 size) {
  UiObject& portrait = Decor(parent.AddChild(name).At(anchor, at, size));
  Decor(portrait.AddChild("backgroundImage")
            .Stretch(0, 0, 0, 0)
            .Sprite("portrait/background", kPortraitBackground));
  for (const char* part : {"headImage", "hairImage", "faceImage"}) {
    UiObject& layer = Decor(portrait.AddChild(part).Stretch(0, 0, 0, 0).Sprite(""));
    // Fully transparent, so a portrait nobody has filled shows just its background.
    layer.image->tint = {0, 0, 0, 0};
  }
  return portrait;
}

// `panels` is indexed by PanelType; at() throws if the list is too short to hold the cast panel.
CastLayout BuildProjectCast(const TextTable& texts, const std::vector<UiObject*>& panels) {
  CastLayout l;
  MovieProjectCastObjects& o = l.objects;
  o.panel = panels.at(static_cast<size_t>(PanelType::PROJECTCAST));
  UiObject& content = PanelContent(panels, PanelType::PROJECTCAST);

  for (int c = 0; c < kCastRoles; ++c) {
    const size_t i = static_cast<size_t>(c);
    // Offsets from the centre: -336, 0 and 336 for tabs 0, 1 and 2.
    const float x = (static_cast<float>(c) - 1) * (kTabWidth + kTabGap);
    UiObject& tab = content.AddChild("CategoryButtonPressed" + std::to_string(c))
                        .At({0.5f, 1}, {x, 0}, {kTabWidth, kTabHeight})
                        .Sprite("ui/frame", {0.37f, 0.37f, 0.37f, 1});
    tab.GetButton();
    UiObject& caption = TextAt(tab, "caption", texts.Get(kRoleCaptions[c]), {0.5f, 1}, {0, -10},
                               {kTabWidth - 20, 56}, 40, HAlign::CENTER, look::kCream);
    caption.text->bold = true;
    o.portraits[i] = &BuildCrewPortrait(tab, "portrait", {0.5f, 1}, {0, -70}, {200, 240});
    o.roleNames[i] = &TextAt(tab, "roleName", "", {0.5f, 0}, {0, 12}, {kTabWidth - 24, 60}, 34,
                             HAlign::CENTER, look::kCream);
    o.roleNames[i]->text->bestFit = true;
    // The tab itself is the image that MovieProjectCast tints to mark the selected role.
    o.catImages[i] = &tab;
  }

  TopLabel(content, "gradeCaption", 10, kTabHeight + 22, {400, 80}, texts.Get("cast.grade"), 46,
           look::kMuted);
  o.gradeDisplay =
      &TopLabel(content, "gradeDisplay", 300, kTabHeight + 10, {140, 100}, "?", 80, look::kInk);
  o.gradeDisplay->text->bold = true;
  TopLabel(content, "hint", 440, kTabHeight + 30, {532, 70}, texts.Get("cast.hint"), 36,
           look::kMuted, HAlign::RIGHT);

  RowTemplate(Templates(content), o);
  // Leaves 160 free below for the button and 510 above for the tabs and the grade line.
  UiObject& area = content.AddChild("memberArea").Stretch(0, 0, kBottomArea, kListTop);
  o.memberContainer = &BuildScrollList(area, "memberList");
  // The rows go into the container, but scrolling back to the top works on the scroll view, which
  // is its parent.
  o.memberList = o.memberContainer->Parent();
  l.overviewButton = &MakeButton(content, "PROJECTOVERVIEW", texts.Get("project.back_to_overview"),
                                 {0.5f, 0}, {0, 0}, {620, kBottomButtonHeight}, "ui/button_grey");
  return l;
}

}  // namespace kt
