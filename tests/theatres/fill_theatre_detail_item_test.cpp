/*
 * Tests a single row of the list in which a movie is assigned to theatres. The fixture builds the
 * hidden row template, makes a visible copy and wraps it in the item under test. Fill then
 * receives a theatre, the movie being assigned, a click handler and two counts, and from these it
 * sets the row's texts and what its button reports. The same item is filled repeatedly, so a call
 * must leave nothing behind from the one before.
 */
#include "theatres/fill_theatre_detail_item.h"

#include <gtest/gtest.h>

#include "platform/input.h"
#include "theatre_fixture.h"
#include "theatres/theatre_layout.h"

namespace kt {
namespace {

struct TheatreRowTest : testing::TheatreFixture {
  UiObject* list = nullptr;
  UiObject* row = nullptr;
  std::unique_ptr<FillTheatreDetailItem> item;

  // The base SetUp has to run first, as it provides the scene and the data used here. The template
  // is hidden, so its copy must be shown before it can be tapped.
  void SetUp() override {
    TheatreFixture::SetUp();
    list = &scene->Root().AddChild("list").Stretch();
    UiObject& templ = BuildTheatreDetailItem(*list);
    row = &templ.Instantiate();
    row->name = "row0";
    row->Show();
    item = std::make_unique<FillTheatreDetailItem>(*row, Data());
  }
  void TearDown() override {
    list->Destroy();
    item.reset();
  }
  // Searches the whole subtree, because assignBtnText lies inside the SelectTheatre button and not
  // directly under the row.
  std::string Text(const char* part) { return row->FindDescendant(part)->GetText().text; }
  MovieData& Other() { return *Player().boughtMovies[0]; }     // "Ski Course"
  MovieData& Selected() { return *Player().boughtMovies[1]; }  // "Feral Tulip"
};

TEST_F(TheatreRowTest, TheTemplateIsHiddenAndHasTheRowsParts) {
  UiObject* templ = list->Find("FillTheatreDetailItem");
  ASSERT_NE(templ, nullptr);
  EXPECT_FALSE(templ->ActiveSelf());
  for (const char* part :
       {"theatreName", "showingMovie", "plannedMovie", "SelectTheatre/assignBtnText"})
    EXPECT_NE(templ->Find(part), nullptr) << part;
  UiObject& empty = list->AddChild("broken");
  // An object without the row's parts is refused by the constructor. The extra parentheses keep
  // the macro from splitting its argument at the comma inside the braces.
  EXPECT_THROW((FillTheatreDetailItem{empty, Data()}), std::invalid_argument);
}

TEST_F(TheatreRowTest, TextsWarnInRedOnceTheMovieIsInTooManyTheatres) {
  const int32_t other = Player().boughtMovies[0]->ID;
  const int32_t selected = Player().boughtMovies[1]->ID;
  // For a released movie shownCount decides the colours, for an unreleased one plannedCount. The
  // caption turns red at a count of 2, the movie title at 3. A theatre that already shows or plans
  // the selected movie gets a plain "Cancel", even at a count of 2, and an ID the player does not
  // own reads as "none".
  struct Case {
    const char* what;
    int32_t shown, planned;
    bool released;
    int shownCount, plannedCount;
    const char* showing;
    const char* plannedText;
    const char* caption;
  } cases[] = {
      {"empty theatre", -1, -1, true, 0, 0, "Showing: none", "Planned: none", "Show"},
      {"in two others", other, -1, true, 2, 0, "Showing: Ski Course", "Planned: none",
       "<color=#aa0000>Show"},
      {"in three: every title red", other, -1, true, 3, 0, "Showing: <color=#aa0000>Ski Course",
       "Planned: none", "<color=#aa0000>Show"},
      {"shown here", selected, -1, true, 1, 0, "Showing: Feral Tulip", "Planned: none", "Cancel"},
      {"not released", other, -1, false, 0, 1, "Showing: Ski Course", "Planned: none", "Plan"},
      {"planned twice", -1, other, false, 0, 2, "Showing: none", "Planned: Ski Course",
       "<color=#aa0000>Plan"},
      {"planned thrice", -1, other, false, 0, 3, "Showing: none",
       "Planned: <color=#aa0000>Ski Course", "<color=#aa0000>Plan"},
      {"planned here", -1, selected, false, 0, 1, "Showing: none", "Planned: Feral Tulip",
       "Cancel"},
      {"planned here, released", -1, selected, true, 2, 1, "Showing: none", "Planned: Feral Tulip",
       "Cancel"},
      {"movie no longer owned", 999'999, 999'998, true, 0, 0, "Showing: none", "Planned: none",
       "Show"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TheatrePtr t = TheatreData::New(3, "The Silver Reel");
    t->shownMovieID = c.shown;
    t->plannedMovieID = c.planned;
    // A movie counts as released from the moment its release time equals the game time; one step
    // later is enough to make it unreleased.
    Selected().releaseTime = static_cast<int32_t>(c.released ? Game().time : Game().time + 1);
    // The handler can be null here because the button is not pressed in this test.
    item->Fill(t, Selected(), nullptr, c.shownCount, c.plannedCount);
    EXPECT_EQ(Text("theatreName"), "The Silver Reel");
    EXPECT_EQ(Text("showingMovie"), c.showing);
    EXPECT_EQ(Text("plannedMovie"), c.plannedText);
    EXPECT_EQ(Text("assignBtnText"), c.caption);
  }
}

TEST_F(TheatreRowTest, TheButtonReportsItsTheatre) {
  std::vector<TheatrePtr> clicked;
  TheatrePtr grandeur = Player().GetTheatreByID(0);
  item->Fill(
      grandeur, Selected(), [&](TheatrePtr t) { clicked.push_back(t); }, 0, 0);
  ASSERT_TRUE(Input::Tap(*row->Find("SelectTheatre")));
  ASSERT_EQ(clicked.size(), 1u);
  EXPECT_EQ(clicked[0], grandeur);

  // Refilled for another theatre, the same row reports that one.
  TheatrePtr other = TheatreData::New(2, "Starlight Hall");
  item->Fill(
      other, Selected(), [&](TheatrePtr t) { clicked.push_back(t); }, 0, 0);
  // Both handlers add to the same list, so a size of 2 shows that this click was reported once,
  // and for the new theatre alone.
  item->SelectTheatre();
  ASSERT_EQ(clicked.size(), 2u);
  EXPECT_EQ(clicked[1], other);
}

}  // namespace
}  // namespace kt
