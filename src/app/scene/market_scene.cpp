/*
 * Builds the widgets of the six movie panels in code and hands them to the components that run
 * them. The constructor takes the panels in turn: it finds the panel's content, adds hidden row
 * templates and scroll lists where needed, then creates the component with references to those
 * objects. The four list screens share one movie row design. Objects are found again by name as
 * well as by pointer, so the names given here are part of the contract. The list screens are also
 * registered with the engine, and the destructor takes them out again.
 */
#include "app/scene/market_scene.h"

#include <stdexcept>
#include <string>

#include "app/scene/shell_scene.h"
#include "app/scene/theatre_scene.h"
#include "shell/panel_manager.h"

namespace kt {

namespace {

constexpr float kGap = 20;
constexpr float kIconSize = 150;
// The columns of a movie row follow from one another: the text starts at 150 + 2 * 20 = 190, and
// its width is what the button leaves, 972 - 190 - 270 - 2 * 20 = 472.
constexpr float kTextLeft = kIconSize + 2 * kGap;
constexpr float kButtonWidth = 270;
constexpr float kTextWidth = kMovieRowWidth - kTextLeft - kButtonWidth - 2 * kGap;
constexpr float kSmallSize = 34;
const Color kMuted = Color::FromHex(0x6B5444);

// Fails early on a bad panel set: at() throws when the list is too short for `type`, and a panel
// lacking "frame/content" is reported by its name.
UiObject& Content(const std::vector<UiObject*>& panels, PanelType type) {
  UiObject* c = panels.at(static_cast<size_t>(type))->Find("frame/content");
  if (!c) throw std::logic_error(std::string("panel without content: ") + PanelName(type));
  return *c;
}

UiObject& TextAt(UiObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos,
                 Vec2 size, float fontSize, HAlign align = HAlign::LEFT, Color color = look::kInk) {
  UiObject& o = parent.AddChild(name).At(anchor, pos, size).Label(text, fontSize, color);
  o.text->hAlign = align;
  return o;
}

// A hidden parent for row templates, kept beside the list rather than in it, so that a template is
// not among the list's rows.
UiObject& Templates(UiObject& content) {
  UiObject& t = content.AddChild("templates");
  t.Hide();
  return t;
}

}  // namespace

// `name` goes to the outer view, while the returned object is the inner one that scrolls, called
// "content" until a caller renames it. The inner one spans the view's width, hangs from its top
// edge and starts with no height, so its height has to be set once it is filled.
UiObject& BuildScrollList(UiObject& parent, const std::string& name, float top) {
  UiObject& view = parent.AddChild(name).Stretch(0, 0, 0, top);
  UiObject& content = view.AddChild("content");
  content.rect.anchorMin = {0, 1};
  content.rect.anchorMax = {1, 1};
  content.rect.pivot = {0.5f, 1};
  content.rect.anchoredPosition = {0, 0};
  content.rect.sizeDelta = {0, 0};
  view.GetScroll().content = &content;
  return content;
}

// The title, release date, rating and price are left empty here and the icon is a placeholder; the
// child names are what the row's filler looks up, so renaming one breaks that lookup.
UiObject& BuildMovieBuyItem(UiObject& parent) {
  UiObject& row = parent.AddChild("FillMovieBuyItem").At({0.5f, 1}, {0, 0}, {kMovieRowWidth, kMovieRowHeight});
  row.Sprite("ui/row");
  UiObject& icon = row.AddChild("genreIcon").At({0, 0.5f}, {kGap, 0}, {kIconSize, kIconSize}).Sprite("genre/0");
  icon.image->raycastTarget = false;
  icon.image->preserveAspect = true;

  UiObject& title = TextAt(row, "movieTitle", "", {0, 1}, {kTextLeft, -12}, {kTextWidth, 96}, 40);
  title.text->bold = true;
  title.text->bestFit = true;  // long titles shrink instead of running over the rating

  UiObject& star = row.AddChild("star").At({0, 1}, {kTextLeft, -114}, {44, 44}).Sprite("ui/star");
  star.image->raycastTarget = false;
  TextAt(row, "movieRating", "", {0, 1}, {kTextLeft + 54, -110}, {110, 52}, 38).text->bold = true;
  TextAt(row, "movieHype", "", {0, 1}, {kTextLeft + 170, -110}, {160, 52}, 38, HAlign::LEFT, kMuted);
  TextAt(row, "releaseDate", "", {0, 0}, {kTextLeft, 10}, {kTextWidth, 46}, kSmallSize, HAlign::LEFT, kMuted);

  UiObject& button = MakeButton(row, "buyButton", "", {1, 0.5f}, {-kGap, 0}, {kButtonWidth, 130}, "ui/button_green");
  // The price is the button's caption.
  button.Find("label")->name = "moviePrice";
  row.Hide();
  return row;
}

// Within each block the content is fetched first, which checks the panel's index; the unchecked
// panels[...] further down relies on that.
MarketScreens::MarketScreens(Engine& engine, const std::vector<UiObject*>& panels) : engine_(engine) {
  // New releases and classics: a scroll list of movie rows.
  {
    UiObject& content = Content(panels, PanelType::BUYMOVIES);
    UiObject& row = BuildMovieBuyItem(Templates(content));
    UiObject& list = BuildScrollList(content, "movieList");
    list.name = "movieContainer";
    buyMovies = std::make_unique<BuyMovies>(*panels[static_cast<size_t>(PanelType::BUYMOVIES)], list, row);
  }
  {
    UiObject& content = Content(panels, PanelType::MOVIECLASSICS);
    UiObject& row = BuildMovieBuyItem(Templates(content));
    UiObject& list = BuildScrollList(content, "itemList");
    list.name = "itemContainer";
    buyClassics = std::make_unique<BuyClassics>(*panels[static_cast<size_t>(PanelType::MOVIECLASSICS)], list, row);
  }
  // Owned movies; the tutorial's mask leaves the first row free to tap.
  {
    UiObject& content = Content(panels, PanelType::MANAGEMOVIES);
    UiObject& row = BuildMovieBuyItem(Templates(content));
    UiObject& list = BuildScrollList(content, "movieList");
    list.name = "movieContainer";
    // The top inset of one row height leaves the first 210 units of the list uncovered and shades
    // the rest. It is a child of the list itself, so it shares that parent with the rows.
    UiObject& mask = list.AddChild("tutorialMask").Stretch(0, 0, 0, kMovieRowHeight).Sprite("ui/white", look::kShade);
    mask.Hide();
    manageMovies =
        std::make_unique<ManageMovies>(*panels[static_cast<size_t>(PanelType::MANAGEMOVIES)], list, row, mask);
  }
  // One movie: its numbers, then the theatres to schedule it in.
  {
    UiObject& content = Content(panels, PanelType::MOVIEDETAILS);
    MovieDetailsObjects o;
    o.genreImage = &content.AddChild("genreImage").At({0, 1}, {0, 0}, {170, 170}).Sprite("genre/0");
    o.genreImage->image->preserveAspect = true;
    o.genreImage->image->raycastTarget = false;
    o.movieTitle = &TextAt(content, "movieTitle", "", {0, 1}, {190, 0}, {782, 110}, 50);
    o.movieTitle->text->bold = true;
    o.movieTitle->text->bestFit = true;
    TextAt(content, "revenueCaption", "Revenue:", {0, 1}, {190, -112}, {230, 56}, look::kBodySize, HAlign::LEFT,
           kMuted);
    o.totalRevenue = &TextAt(content, "totalRevenue", "", {0, 1}, {420, -112}, {552, 56}, look::kBodySize);
    o.totalRevenue->text->bold = true;
    o.premiereLabel =
        &TextAt(content, "premiereLabel", "", {0, 1}, {0, -196}, {230, 56}, look::kBodySize, HAlign::LEFT, kMuted);
    o.premiereIn = &TextAt(content, "premiereIn", "", {0, 1}, {230, -196}, {742, 56}, look::kBodySize);
    UiObject& toggle =
        MakeButton(content, "ToggleTheatreDetails", "Theatres", {0, 1}, {0, -276}, {470, 130}, "ui/button_grey");
    o.deleteButton = &MakeButton(content, "deleteButton", "Delete", {1, 1}, {0, -276}, {470, 130});
    UiObject& templates = Templates(content);
    o.theatreRowTemplate = &BuildTheatreDetailItem(templates);
    UiObject& rows = BuildScrollList(content, "theatreDetailContainer", 430);
    // The container is the outer view and the row container is its scrolling content: hiding the
    // former hides the whole list, while rows are added to the latter.
    o.theatreDetailContainer = rows.Parent();
    o.theatreRowContainer = &rows;
    o.theatreDetailContainer->Hide();
    movieDetails = std::make_unique<MovieDetails>(engine.Routines(), o);
    // The handlers capture `this` and look up movieDetails only when tapped, so they need this
    // object to stay at its address; the class is not copyable.
    toggle.OnTap([this] { movieDetails->ToggleTheatreDetails(); });
    o.deleteButton->OnTap([this] { movieDetails->ArchiveMovie(); });
  }
  // The productions' archive and one production's record.
  {
    UiObject& content = Content(panels, PanelType::MOVIEARCHIVEDETAILS);
    UiObject& page = BuildScrollList(content, "details");
    // A provisional height, replaced at the end of the block once the real one is known.
    page.rect.sizeDelta.y = 1820;
    MovieArchiveDetailsObjects o;
    float y = 0;
    // Places a heading, an optional grade on the same line at the right, and a body text below,
    // then moves y past them. Each call advances y by 64 + height + 24: the script section starts
    // at 130 with height 200, so the cast heading lands at 418. The calls must therefore run in
    // display order. A null `grade` means the section has none.
    auto section = [&](const std::string& name, const std::string& heading, float height, UiObject** grade) {
      UiObject& h = TextAt(page, name + "Heading", heading, {0, 1}, {0, -y}, {600, 60}, 44, HAlign::LEFT, kMuted);
      h.text->bold = true;
      if (grade) {
        *grade = &TextAt(page, name + "Grade", "", {1, 1}, {0, -y}, {372, 60}, 44, HAlign::RIGHT);
        (*grade)->text->bold = true;
      }
      y += 64;
      UiObject& body = TextAt(page, name, "", {0, 1}, {10, -y}, {kMovieRowWidth - 30, height}, 38);
      body.text->vAlign = VAlign::TOP;
      y += height + 24;
      return &body;
    };
    o.movieTitle = &TextAt(page, "movieTitle", "", {0, 1}, {0, 0}, {kMovieRowWidth, 110}, 52, HAlign::CENTER);
    o.movieTitle->text->bold = true;
    o.movieTitle->text->bestFit = true;
    // Leaves 20 units below the title, which is 110 high.
    y = 130;
    o.movieScript = section("movieScript", "Script", 200, &o.movieScriptGrade);
    o.movieCast = section("movieCast", "Cast", 150, &o.movieCastGrade);
    o.movieBudget = section("movieBudget", "Budget", 150, nullptr);
    o.movieFinance = section("movieFinance", "Finances", 150, nullptr);
    TextAt(page, "awardsHeading", "Awards", {0, 1}, {0, -y}, {600, 60}, 44, HAlign::LEFT, kMuted).text->bold = true;
    y += 70;
    static const char* const kAwardNames[kAwardCategories] = {
        "Best Actor", "Best Actress", "Best Direction", "Best Script", "Best Special Effects", "Best Costumes",
        "Best Movie"};
    // Two columns, filled row by row: award 5 goes to the right column (x 486) of the third row,
    // 160 below the first. The index ties the caption to its slot in awardObjects, so the order of
    // the names matters.
    for (int i = 0; i < kAwardCategories; ++i) {
      const float col = static_cast<float>(i % 2) * (kMovieRowWidth / 2);
      const float rowY = y + static_cast<float>(i / 2) * 80;
      UiObject& badge = page.AddChild("award" + std::to_string(i)).At({0, 1}, {col, -rowY}, {kMovieRowWidth / 2, 70});
      badge.AddChild("star").At({0, 0.5f}, {0, 0}, {60, 60}).Sprite("ui/star").image->raycastTarget = false;
      TextAt(badge, "label", kAwardNames[i], {0, 0.5f}, {72, 0}, {kMovieRowWidth / 2 - 80, 64}, 36);
      o.awardObjects[static_cast<size_t>(i)] = &badge;
    }
    // Takes the same place as the first row of badges, so the label and those badges would overlap
    // if shown together.
    o.noAwardLabel = &TextAt(page, "noAwardLabel", "No awards won.", {0, 1}, {0, -y}, {kMovieRowWidth, 64}, 38,
                             HAlign::LEFT, kMuted);
    // Seven badges in two columns need four rows of 80; with the badges starting at y = 1202 the
    // page becomes 1522 high.
    page.rect.sizeDelta.y = y + 4 * 80;
    movieArchiveDetails = std::make_unique<MovieArchiveDetails>(o);
  }
  {
    UiObject& content = Content(panels, PanelType::MOVIEARCHIVE);
    UiObject& row = BuildMovieBuyItem(Templates(content));
    UiObject& list = BuildScrollList(content, "movieList");
    list.name = "movieListContainer";
    UiObject& none = TextAt(content, "noMoviesLabel", "Your released movies will be listed here.", {0.5f, 0.5f},
                            {0, 0}, {860, 200}, look::kBodySize, HAlign::CENTER, kMuted);
    // Needs movieArchiveDetails to exist already, which is why the archive is built after the
    // record page although it leads to it.
    movieArchive = std::make_unique<MovieArchive>(*panels[static_cast<size_t>(PanelType::MOVIEARCHIVE)], list, row,
                                                  none, *movieArchiveDetails);
  }

  // The engine gets plain pointers while the unique_ptr members keep ownership. Only these four
  // are registered; movieDetails and movieArchiveDetails are not.
  engine_.AddComponent(buyMovies.get());
  engine_.AddComponent(buyClassics.get());
  engine_.AddComponent(manageMovies.get());
  engine_.AddComponent(movieArchive.get());
}

// Runs before the members are freed, so the components leave the engine while they are still
// alive, in the reverse of the order they were added. A component newly registered in the
// constructor needs its removal here too.
MarketScreens::~MarketScreens() {
  engine_.RemoveComponent(movieArchive.get());
  engine_.RemoveComponent(manageMovies.get());
  engine_.RemoveComponent(buyClassics.get());
  engine_.RemoveComponent(buyMovies.get());
}

}  // namespace kt
