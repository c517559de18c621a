/*
 * Builds the widgets of the production screens for the overview, basics, script, budget and
 * progress panels. Each builder finds its panel by PanelType, fills the panel's content from top
 * to bottom and returns a struct of pointers to the widgets its screen class will change or listen
 * to. Nothing here reacts to a tap or reads the project: labels that depend on the game start
 * empty or with a placeholder, and the screens fill them later. The pointers lead into the panel
 * tree, so the widgets must outlive the screens that receive them.
 */
#include "production/production_layout.h"

#include <string>

#include "shell/panel_manager.h"
#include "shell/widgets.h"

namespace kt {

namespace {

constexpr float kWidth = 972;  // the panels' content
// Together with the 24 unit margin, an arrow takes up 144 units at its edge of a card. Texts and
// overlays between two arrows have to stay within the 684 units left of kWidth.
constexpr float kArrowSize = 120;
constexpr float kBottomButtonHeight = 130;
constexpr float kBottomArea = kBottomButtonHeight + 30;  // kept free above the bottom button

// The step tables here are read with one index, so they must keep the same order as each other and
// as kStepPanels in the overview screen, which decides where a row leads.
const std::string_view kStepNames[kProjectSteps] = {
    TextKey("project.step.basics"), TextKey("project.step.script"), TextKey("project.step.cast"),
    TextKey("project.step.budget")};
const std::string_view kStepHints[kProjectSteps] = {
    TextKey("project.step.basics.hint"), TextKey("project.step.script.hint"),
    TextKey("project.step.cast.hint"), TextKey("project.step.budget.hint")};
const char* const kStepPanelNames[kProjectSteps] = {"PROJECTBASICS", "PROJECTSCRIPT", "PROJECTCAST",
                                                    "PROJECTBUDGET"};
const std::string_view kCategoryNames[kBudgetCategories] = {TextKey("budget.category.location"),
                                                            TextKey("budget.category.effects"),
                                                            TextKey("budget.category.costumes")};

// The sign of at depends on the anchor: an arrow on the right edge needs a negative x to move
// inwards, one on the left edge a positive x.
UiObject& Arrow(UiObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor,
                Vec2 at) {
  UiObject& a = parent.AddChild(name).At(anchor, at, {kArrowSize, kArrowSize}).Sprite(sprite);
  // The result is not needed; the call is made so that the sprite becomes a button.
  a.GetButton();
  return a;
}

// Stands on the bottom edge, in the strip that kBottomArea keeps free.
UiObject& OverviewButton(const TextTable& texts, UiObject& content) {
  return MakeButton(content, "PROJECTOVERVIEW", texts.Get("project.back_to_overview"), {0.5f, 0},
                    {0, 0}, {620, kBottomButtonHeight}, "ui/button_grey");
}

// The panels are indexed by the value of PanelType, so the vector must follow the enum's order. A
// type past its end throws std::out_of_range.
UiObject& Panel(const std::vector<UiObject*>& panels, PanelType type) {
  return *panels.at(static_cast<size_t>(type));
}

// A shade over a locked item with the lock and the reputation it needs.
void LockOverlay(const TextTable& texts, UiObject& parent, size_t category,
                 MovieProjectBudgetObjects& o, Vec2 anchor, Vec2 at, Vec2 size) {
  UiObject& lock =
      parent.AddChild("lockPanel").At(anchor, at, size).Sprite("ui/frame", look::kShade);
  // The shade is only a picture and must not catch taps itself.
  lock.image->raycastTarget = false;
  DecorAt(lock, "lock", "ui/lock", {0.5f, 0.5f}, {-150, 0}, {100, 100});
  TextAt(lock, "lockCaption", texts.Get("budget.lock.reputation"), {0.5f, 0.5f}, {60, 22},
         {300, 50}, 36, HAlign::LEFT, look::kCream);
  UiObject& number = TextAt(lock, "lockNumbers", "", {0.5f, 0.5f}, {60, -28}, {300, 56}, 48,
                            HAlign::LEFT, look::kGold);
  number.text->bold = true;
  // Starts hidden; the caption and number are its children and disappear with it. The number has
  // no text until the budget screen sets one.
  lock.Hide();
  o.lockPanel[category] = &lock;
  o.lockNumbers[category] = &number;
}

}  // namespace

MovieProjectOverviewObjects BuildProjectOverview(const TextTable& texts,
                                                 const std::vector<UiObject*>& panels) {
  MovieProjectOverviewObjects o;
  o.panel = &Panel(panels, PanelType::PROJECTOVERVIEW);
  UiObject& content = PanelContent(panels, PanelType::PROJECTOVERVIEW);
  TextAt(content, "intro", texts.Get("project.intro"), {0.5f, 1}, {0, 0}, {kWidth, 110}, 40,
         HAlign::CENTER, look::kMuted);
  for (int step = 0; step < kProjectSteps; ++step) {
    const size_t i = static_cast<size_t>(step);
    // Rows are 180 high and 200 apart, leaving gaps of 20. The last one (step 3) starts at 730 and
    // ends at 910, above the start caption at 960; a taller row or another step would have to move
    // everything from there down.
    const float top = 130 + static_cast<float>(step) * 200;
    UiObject& row = content.AddChild(kStepPanelNames[step])
                        .At({0.5f, 1}, {0, -top}, {kWidth, 180})
                        .Sprite("ui/row");
    row.GetButton();
    DecorAt(row, "open", "ui/step_open", {0, 0.5f}, {30, 0}, {110, 110});
    // Has the same place and size as the open mark and is added after it, so showing it covers
    // that mark. The overview's OnShown switches it on for each step that is done.
    o.finished[i] = &DecorAt(row, "finished", "ui/check", {0, 0.5f}, {30, 0}, {110, 110});
    o.finished[i]->Hide();
    UiObject& name = TopLabel(row, "stepName", 170, 22, {700, 70},
                              texts.Format("project.step.numbered",
                                           {std::to_string(step + 1), texts.Get(kStepNames[step])}),
                              50);
    name.text->bold = true;
    TopLabel(row, "stepHint", 170, 98, {740, 56}, texts.Get(kStepHints[step]), 36, look::kMuted);
    DecorAt(row, "go", "ui/arrow_right", {1, 0.5f}, {-24, 0}, {90, 90});
    // The whole row is the button, not just the arrow at its end.
    o.stepButtons[i] = &row;
  }
  TextAt(content, "startCaption", texts.Get("project.start_for"), {0.5f, 1}, {0, -960},
         {kWidth, 70}, look::kBodySize, HAlign::CENTER);
  o.startProjectBtn = &MakeButton(content, "StartMovieProject", "", {0.5f, 1}, {0, -1040},
                                  {640, 170}, "ui/button_green");
  // The overview screen looks up the same label child to write the price, so the child's name
  // matters in both places.
  o.startProjectBtn->Find("label")->text->fontSize = 60;
  o.startHint = &TextAt(content, "startHint", "", {0.5f, 1}, {0, -1230}, {kWidth, 60}, 36,
                        HAlign::CENTER, look::kMuted);
  return o;
}

BasicsLayout BuildProjectBasics(const TextTable& texts, const std::vector<UiObject*>& panels) {
  BasicsLayout l;
  MovieProjectBasicsObjects& o = l.objects;
  o.panel = &Panel(panels, PanelType::PROJECTBASICS);
  UiObject& content = PanelContent(panels, PanelType::PROJECTBASICS);

  // The title is the rename control.
  UiObject& rename =
      content.AddChild("ChangeMovieTitle").At({0.5f, 1}, {0, 0}, {kWidth, 140}).Sprite("ui/row");
  rename.GetButton();
  o.renameButton = &rename;
  o.projectName = &TopLabel(rename, "projectName", 30, 16, {720, 108}, "", 56);
  o.projectName->text->bold = true;
  o.projectName->text->bestFit = true;
  TopLabel(rename, "renameHint", 770, 16, {180, 108}, texts.Get("project.rename.hint"), 34,
           look::kMuted, HAlign::RIGHT);

  TopLabel(content, "genreCaption", 10, 170, {300, 70}, texts.Get("project.genre"), 46,
           look::kMuted);
  o.selectedGenre = &TopLabel(content, "selectedGenre", 180, 170, {600, 70}, "", 46);
  o.selectedGenre->text->bold = true;

  // Three cells and two gaps fill the width exactly: 3 x 300 + 2 x 36 = 972, which is kWidth.
  constexpr float kCell = 300, kGap = 36, kGridTop = 260;
  for (int g = 0; g < kGenreCount; ++g) {
    const size_t i = static_cast<size_t>(g);
    // The remainder gives the column and the quotient the row. Genre 7 is in column 1 and row 2,
    // so x = 336 and y = 260 + 2 x 336 = 932.
    const float x = static_cast<float>(g % 3) * (kCell + kGap);
    const float y = kGridTop + static_cast<float>(g / 3) * (kCell + kGap);
    UiObject& frame = content.AddChild("SelectGenre" + std::to_string(g))
                          .At({0, 1}, {x, -y}, {kCell, kCell})
                          .Sprite("ui/frame", {0.37f, 0.37f, 0.37f, 1});
    frame.GetButton();
    UiObject& icon =
        DecorAt(frame, "icon", "genre/" + std::to_string(g), {0.5f, 1}, {0, -24}, {180, 180});
    icon.image->preserveAspect = true;
    UiObject& name = TextAt(frame, "name", GenreName(g), {0.5f, 0}, {0, 18}, {kCell - 20, 70}, 42,
                            HAlign::CENTER, look::kCream);
    name.text->bold = true;
    // One widget serves both as the frame to be recoloured and as the button to be tapped.
    o.genreFrames[i] = &frame;
    o.genreButtons[i] = &frame;
  }
  l.overviewButton = &OverviewButton(texts, content);
  return l;
}

ScriptLayout BuildProjectScript(const TextTable& texts, const std::vector<UiObject*>& panels) {
  ScriptLayout l;
  MovieProjectScriptObjects& o = l.objects;
  o.panel = &Panel(panels, PanelType::PROJECTSCRIPT);
  UiObject& content = PanelContent(panels, PanelType::PROJECTSCRIPT);

  UiObject& card = Card(content, "scriptCard", 0, kWidth, 270);
  o.scriptDisplay =
      &card.AddChild("scriptDisplay").Stretch(36, 36, 20, 20).Label("", 54, look::kInk);
  o.scriptDisplay->text->bold = true;

  TopLabel(content, "gradeCaption", 10, 290, {500, 90}, texts.Get("script.grade"), 46,
           look::kMuted);
  // The question mark is also what the script screen shows while the movie has no genre.
  o.ratingDisplay = &TopLabel(content, "ratingDisplay", 330, 280, {200, 110}, "?", 80, look::kInk);
  o.ratingDisplay->text->bold = true;

  // Ends at 410 + 170 = 580, which leaves 20 above the word list that begins at 600.
  UiObject& slot = Card(content, "slotCard", 410, kWidth, 170);
  o.lastWord = &Arrow(slot, "LastWord", "ui/arrow_left", {0, 0.5f}, {24, 0});
  o.nextWord = &Arrow(slot, "NextWord", "ui/arrow_right", {1, 0.5f}, {-24, 0});
  o.slotLabel =
      &TopLabel(slot, "slotLabel", 160, 16, {652, 56}, "", 36, look::kMuted, HAlign::CENTER);
  o.currentlySelectedWord = &TopLabel(slot, "currentlySelectedWord", 160, 72, {652, 80}, "", 56,
                                      Color::FromHex(0xB04629), HAlign::CENTER);
  o.currentlySelectedWord->text->bold = true;
  // Words differ in length, so the text may be fitted to the space between the arrows.
  o.currentlySelectedWord->text->bestFit = true;

  // This row is a pattern for createdWords, which makes one row per word from it; it is not itself
  // part of the list.
  UiObject& templates = Templates(content);
  UiObject& row = templates.AddChild("SelectScriptWord").At({0.5f, 1}, {0, 0}, {kWidth, 110});
  row.Sprite("ui/row").GetButton();
  TextAt(row, "word", "", {0, 0.5f}, {40, 0}, {kWidth - 80, 90}, 46);
  o.wordTemplate = &row;

  // Fills what lies between the slot card and the bottom button, so the list takes up any extra
  // height of the panel.
  UiObject& area = content.AddChild("wordArea").Stretch(0, 0, kBottomArea, 600);
  o.wordContainer = &BuildScrollList(area, "wordList");
  // The builder returns the content that receives the rows; the scroll view that UpdateWordList
  // moves back to the top is its parent.
  o.wordList = o.wordContainer->Parent();
  l.overviewButton = &OverviewButton(texts, content);
  return l;
}

BudgetLayout BuildProjectBudget(const TextTable& texts, const std::vector<UiObject*>& panels) {
  BudgetLayout l;
  MovieProjectBudgetObjects& o = l.objects;
  o.panel = &Panel(panels, PanelType::PROJECTBUDGET);
  UiObject& content = PanelContent(panels, PanelType::PROJECTBUDGET);

  // Each top is the previous card's end plus 20: 0 + 580 + 20 = 600, then 600 + 220 + 20 = 840.
  // The summary follows at 1080 by the same rule, so a changed height moves all the cards below
  // it.
  const float tops[kBudgetCategories] = {0, 600, 840};
  const float heights[kBudgetCategories] = {580, 220, 220};
  for (int c = 0; c < kBudgetCategories; ++c) {
    const size_t i = static_cast<size_t>(c);
    UiObject& card = Card(content, "category" + std::to_string(c), tops[c], kWidth, heights[c]);
    UiObject& caption =
        TopLabel(card, "caption", 30, 14, {560, 64}, texts.Get(kCategoryNames[c]), 44);
    caption.text->bold = true;
    // Index 0 is kept for the cast salaries and 4 for the total, so category c writes to c + 1.
    // The number columns in this panel all end at x = 942, which lines the amounts up on the
    // right.
    o.budgetNumbers[i + 1] =
        &TopLabel(card, "budgetNumbers", 560, 14, {382, 64}, "", 44, look::kInk, HAlign::RIGHT);
    o.prevButtons[i] = &Arrow(card, "PrevBudget", "ui/arrow_left", {0, 0}, {24, 20});
    o.nextButtons[i] = &Arrow(card, "NextBudget", "ui/arrow_right", {1, 0}, {-24, 20});
    if (c == 0) {
      // The picture stands for the location; the description stays under it.
      o.budgetDescriptions[i] = &TextAt(card, "budgetDescriptions", "", {0.5f, 0}, {0, 40},
                                        {600, 400}, 52, HAlign::CENTER, look::kMuted);
      // Added after the description, so the picture covers it. Its top edge is 44 + 426 = 470
      // above the card's bottom, clear of the caption, which ends at 502.
      o.locationImage =
          &DecorAt(card, "locationImage", "location/0", {0.5f, 0}, {0, 44}, {620, 426});
      o.locationImage->image->preserveAspect = true;
      // Added last so that it lies over the picture, with exactly the picture's position and size.
      LockOverlay(texts, card, i, o, {0.5f, 0}, {0, 44}, {620, 426});
    } else {
      o.budgetDescriptions[i] = &TextAt(card, "budgetDescriptions", "", {0.5f, 0}, {0, 20},
                                        {640, 120}, 50, HAlign::CENTER);
      o.budgetDescriptions[i]->text->bold = true;
      o.budgetDescriptions[i]->text->bestFit = true;
      // At 660 wide and centred it spans 156 to 816, between the arrows that end at 144 and begin
      // at 828, so they remain visible while the item is locked.
      LockOverlay(texts, card, i, o, {0.5f, 0}, {0, 14}, {660, 132});
    }
  }

  UiObject& sum = Card(content, "summary", 1080, kWidth, 230);
  TopLabel(sum, "castCaption", 30, 20, {500, 70}, texts.Get("budget.cast_salaries"), 44,
           look::kMuted);
  o.budgetNumbers[0] =
      &TopLabel(sum, "castSalaries", 500, 20, {442, 70}, "", 44, look::kInk, HAlign::RIGHT);
  UiObject& totalCaption =
      TopLabel(sum, "totalCaption", 30, 120, {500, 80}, texts.Get("budget.total"), 54);
  totalCaption.text->bold = true;
  o.budgetNumbers[4] =
      &TopLabel(sum, "totalBudget", 420, 120, {522, 80}, "", 54, look::kInk, HAlign::RIGHT);
  o.budgetNumbers[4]->text->bold = true;
  l.overviewButton = &OverviewButton(texts, content);
  return l;
}

MovieProjectOngoingObjects BuildProjectOngoing(const TextTable& texts,
                                               const std::vector<UiObject*>& panels) {
  MovieProjectOngoingObjects o;
  o.panel = &Panel(panels, PanelType::PROJECTONGOING);
  UiObject& content = PanelContent(panels, PanelType::PROJECTONGOING);
  DecorAt(content, "icon", "icon/production", {0.5f, 1}, {0, -40}, {320, 320})
      .image->preserveAspect = true;
  TextAt(content, "titleCaption", texts.Get("ongoing.title"), {0.5f, 1}, {0, -400}, {kWidth, 70},
         look::kBodySize, HAlign::CENTER, look::kMuted);
  o.movieTitle =
      &TextAt(content, "movieTitle", "", {0.5f, 1}, {0, -480}, {kWidth, 130}, 64, HAlign::CENTER);
  o.movieTitle->text->bold = true;
  // The title comes from the project and can be long, so it may be fitted to its box.
  o.movieTitle->text->bestFit = true;
  TextAt(content, "releaseCaption", texts.Get("ongoing.release"), {0.5f, 1}, {0, -660},
         {kWidth, 70}, look::kBodySize, HAlign::CENTER, look::kMuted);
  o.movieReleaseLeft = &TextAt(content, "movieReleaseLeft", "", {0.5f, 1}, {0, -740}, {kWidth, 90},
                               54, HAlign::CENTER);
  o.movieReleaseLeft->text->bold = true;
  // Takes the place the overview button has on the step screens. There is no way back to the
  // overview here, since that screen would hand over to this one again while a production runs.
  o.cancelButton = &MakeButton(content, "CancelMovieProduction", texts.Get("ongoing.cancel"),
                               {0.5f, 0}, {0, 0}, {620, kBottomButtonHeight});
  return o;
}

}  // namespace kt
