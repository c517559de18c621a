/*
 * Builds the widgets of the movie screens: the shared movie row, the lists that use it, the
 * details of an owned movie and the archive's details page. The functions create the objects,
 * place them and return pointers to them; most texts that depend on a movie stay empty for the
 * screens to fill. Child names matter, because row components look up their parts by name. Row
 * templates, the tutorial mask and the empty-list labels start hidden.
 */
#include "market/market_layout.h"

#include <stdexcept>
#include <string>

#include "shell/panel_manager.h"
#include "shell/widgets.h"
#include "theatres/theatre_layout.h"

namespace kt {

namespace {

constexpr float kGap = 20;
constexpr float kIconSize = 150;
constexpr float kTextLeft = kIconSize + 2 * kGap;
constexpr float kButtonWidth = 270;
// The text starts at 150 + 40 = 190 and ends 20 units before the button, which is 270 wide and 20
// from the right edge.
constexpr float kTextWidth = kMovieRowWidth - kTextLeft - kButtonWidth - 2 * kGap;
constexpr float kSmallSize = 34;
}  // namespace

// FillMovieBuyItem requires the named labels, icon and button created here; the star is decoration
// and is not looked up.
UiObject& BuildMovieBuyItem(UiObject& parent) {
  UiObject& row =
      parent.AddChild("FillMovieBuyItem").At({0.5f, 1}, {0, 0}, {kMovieRowWidth, kMovieRowHeight});
  row.Sprite("ui/row");
  UiObject& icon =
      row.AddChild("genreIcon").At({0, 0.5f}, {kGap, 0}, {kIconSize, kIconSize}).Sprite("genre/0");
  // Keeps the icon from catching taps.
  icon.image->raycastTarget = false;
  icon.image->preserveAspect = true;

  UiObject& title = TextAt(row, "movieTitle", "", {0, 1}, {kTextLeft, -12}, {kTextWidth, 96}, 40);
  title.text->bold = true;
  title.text->bestFit = true;  // long titles shrink instead of running over the rating

  // Star, rating and hype share one line: the star covers 190 to 234, the rating starts at 244 and
  // the hype at 360.
  UiObject& star = row.AddChild("star").At({0, 1}, {kTextLeft, -114}, {44, 44}).Sprite("ui/star");
  star.image->raycastTarget = false;
  TextAt(row, "movieRating", "", {0, 1}, {kTextLeft + 54, -110}, {110, 52}, 38).text->bold = true;
  TextAt(row, "movieHype", "", {0, 1}, {kTextLeft + 170, -110}, {160, 52}, 38, HAlign::LEFT,
         look::kMuted);
  TextAt(row, "releaseDate", "", {0, 0}, {kTextLeft, 10}, {kTextWidth, 46}, kSmallSize,
         HAlign::LEFT, look::kMuted);

  UiObject& button = MakeButton(row, "buyButton", "", {1, 0.5f}, {-kGap, 0}, {kButtonWidth, 130},
                                "ui/button_green");
  // The price is the button's caption.
  button.Find("label")->name = "moviePrice";
  // Only copies of the template are meant to be seen.
  row.Hide();
  return row;
}

// Shared by the screens that list movies; each gives its own panel and names. A panel list too
// short for the type makes at() throw.
MovieListObjects BuildMovieList(const std::vector<UiObject*>& panels, PanelType type,
                                const std::string& listName, const std::string& containerName) {
  MovieListObjects o;
  o.panel = panels.at(static_cast<size_t>(type));
  UiObject& content = PanelContent(panels, type);
  o.rowTemplate = &BuildMovieBuyItem(Templates(content));
  o.container = &BuildScrollList(content, listName);
  o.container->name = containerName;
  return o;
}

UiObject& BuildOwnedMoviesMask(const MovieListObjects& list) {
  // The tutorial's mask leaves the first row free to tap.
  UiObject& mask = list.container->AddChild("tutorialMask")
                       .Stretch(0, 0, 0, kMovieRowHeight)
                       .Sprite("ui/white", look::kShade);
  // ManageMovies shows the mask during its tutorial step and hides it again after a tap.
  mask.Hide();
  return mask;
}

// The blocks are placed by fixed distances from the top: title 0 to 110, revenue 112 to 168,
// premiere 196 to 252, buttons 276 to 406 and the theatre list from 430. Making one taller means
// moving those below it.
MovieDetailsLayout BuildMovieDetails(const TextTable& texts, UiObject& content) {
  MovieDetailsLayout l;
  MovieDetailsObjects& o = l.objects;
  o.genreImage = &content.AddChild("genreImage").At({0, 1}, {0, 0}, {170, 170}).Sprite("genre/0");
  o.genreImage->image->preserveAspect = true;
  o.genreImage->image->raycastTarget = false;
  o.movieTitle = &TextAt(content, "movieTitle", "", {0, 1}, {190, 0}, {782, 110}, 50);
  o.movieTitle->text->bold = true;
  o.movieTitle->text->bestFit = true;
  TextAt(content, "revenueCaption", texts.Get("movie.revenue"), {0, 1}, {190, -112}, {230, 56},
         look::kBodySize, HAlign::LEFT, look::kMuted);
  o.totalRevenue =
      &TextAt(content, "totalRevenue", "", {0, 1}, {420, -112}, {552, 56}, look::kBodySize);
  o.totalRevenue->text->bold = true;
  o.premiereLabel = &TextAt(content, "premiereLabel", "", {0, 1}, {0, -196}, {230, 56},
                            look::kBodySize, HAlign::LEFT, look::kMuted);
  o.premiereIn =
      &TextAt(content, "premiereIn", "", {0, 1}, {230, -196}, {742, 56}, look::kBodySize);
  l.toggle = &MakeButton(content, "ToggleTheatreDetails", texts.Get("movie.theatres"), {0, 1},
                         {0, -276}, {470, 130}, "ui/button_grey");
  o.deleteButton = &MakeButton(content, "deleteButton", texts.Get("movie.delete"), {1, 1},
                               {0, -276}, {470, 130});
  UiObject& templates = Templates(content);
  o.theatreRowTemplate = &BuildTheatreDetailItem(templates);
  UiObject& rows = BuildScrollList(content, "theatreDetailContainer", 430);
  // Two levels of the list are handed out: the outer view, which is shown or hidden as a whole,
  // and its content, which takes the rows.
  o.theatreDetailContainer = rows.Parent();
  o.theatreRowContainer = &rows;
  o.theatreDetailContainer->Hide();
  return l;
}

// Stacks headed sections on one scrolling page. y is the distance used so far from the top and
// grows downward, so it is negated in each position; the order of the calls is the order on the
// page.
MovieArchiveDetailsObjects BuildMovieArchiveDetails(const TextTable& texts, UiObject& content,
                                                    const AwardConfig& awards) {
  UiObject& page = BuildScrollList(content, "details");
  page.rect.sizeDelta.y = 1820;
  MovieArchiveDetailsObjects o;
  float y = 0;
  // Adds a heading and a text body below it, moves y past both and returns the body. A section
  // takes 64 + height + 24 units: the script, starting at 130 with height 200, puts the cast at
  // 418. With a null grade no grade label is made.
  auto section = [&](const std::string& name, const std::string& heading, float height,
                     UiObject** grade) {
    UiObject& h = TextAt(page, name + "Heading", heading, {0, 1}, {0, -y}, {600, 60}, 44,
                         HAlign::LEFT, look::kMuted);
    h.text->bold = true;
    if (grade) {
      *grade = &TextAt(page, name + "Grade", "", {1, 1}, {0, -y}, {372, 60}, 44, HAlign::RIGHT);
      (*grade)->text->bold = true;
    }
    y += 64;
    UiObject& body = TextAt(page, name, "", {0, 1}, {10, -y}, {kMovieRowWidth - 30, height}, 38);
    // Text starts at the top of its box, so a short one stays close to its heading.
    body.text->vAlign = VAlign::TOP;
    y += height + 24;
    return &body;
  };
  o.movieTitle =
      &TextAt(page, "movieTitle", "", {0, 1}, {0, 0}, {kMovieRowWidth, 110}, 52, HAlign::CENTER);
  o.movieTitle->text->bold = true;
  o.movieTitle->text->bestFit = true;
  // Leaves 20 units below the title, which is 110 high.
  y = 130;
  o.movieScript = section("movieScript", texts.Get("archive.script"), 200, &o.movieScriptGrade);
  o.movieCast = section("movieCast", texts.Get("archive.cast"), 150, &o.movieCastGrade);
  o.movieBudget = section("movieBudget", texts.Get("archive.budget"), 150, nullptr);
  o.movieFinance = section("movieFinance", texts.Get("archive.finances"), 150, nullptr);
  TextAt(page, "awardsHeading", texts.Get("archive.awards"), {0, 1}, {0, -y}, {600, 60}, 44,
         HAlign::LEFT, look::kMuted)
      .text->bold = true;
  y += 70;
  for (int i = 0; i < kAwardCategories; ++i) {
    // Badges fill two columns row by row: badge 5 goes to the right column (5 % 2 = 1) of the
    // third row (5 / 2 = 2), 160 units below the first.
    const float col = static_cast<float>(i % 2) * (kMovieRowWidth / 2);
    const float rowY = y + static_cast<float>(i / 2) * 80;
    UiObject& badge = page.AddChild("award" + std::to_string(i))
                          .At({0, 1}, {col, -rowY}, {kMovieRowWidth / 2, 70});
    badge.AddChild("star").At({0, 0.5f}, {0, 0}, {60, 60}).Sprite("ui/star").image->raycastTarget =
        false;
    // A category without an entry in the awards table keeps its badge, with an empty name.
    const std::string name = static_cast<size_t>(i) < awards.awards.size()
                                 ? awards.awards[static_cast<size_t>(i)].categoryName
                                 : "";
    TextAt(badge, "label", name, {0, 0.5f}, {72, 0}, {kMovieRowWidth / 2 - 80, 64}, 36);
    o.awardObjects[static_cast<size_t>(i)] = &badge;
  }
  // Takes the place of the first badge row, so it and the badges are not meant to be seen
  // together.
  o.noAwardLabel = &TextAt(page, "noAwardLabel", texts.Get("archive.no_awards"), {0, 1}, {0, -y},
                           {kMovieRowWidth, 64}, 38, HAlign::LEFT, look::kMuted);
  // Replaces the height set at the start now that y is known. The sections end at 1132 and the
  // awards heading takes 70, so the badges start at 1202; with room for four rows of 80 the page
  // is 1522 high.
  page.rect.sizeDelta.y = y + 4 * 80;
  return o;
}

UiObject& BuildNoMoviesLabel(const TextTable& texts, UiObject& content) {
  return BuildEmptyListLabel(content, "noMoviesLabel", texts.Get("archive.empty"));
}

// The label is centred in the content and hidden; the screen that owns the list shows it when
// there are no rows.
UiObject& BuildEmptyListLabel(UiObject& content, const std::string& name, const std::string& text) {
  UiObject& label = TextAt(content, name, text, {0.5f, 0.5f}, {0, 0}, {860, 200}, look::kBodySize,
                           HAlign::CENTER, look::kMuted);
  label.Hide();
  return label;
}

}  // namespace kt
