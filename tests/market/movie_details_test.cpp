/*
 * Exercises the details screen of an owned movie: its figures, the theatre list in which a tap
 * assigns or removes it, deletion, and the tutorial step tied to assigning. Show() opens the panel
 * and hands it a movie, and TapTheatre() presses the button of one row. A released movie changes a
 * theatre's shownMovieID, an upcoming one its plannedMovieID, and the tests check that the other
 * field stays as it was. Since a tap rebuilds the rows, the helpers let frames run afterwards and
 * look the row up anew each time.
 */
#include "market/movie_details.h"

#include <gtest/gtest.h>

#include "market/manage_movies.h"
#include "market_fixture.h"

namespace kt::testing {
namespace {

struct DetailsTest : MarketFixture {
  MovieDetails& Details() { return *Market().movieDetails; }
  void SetUp() override {
    // The base must run first, because it starts the game whose player, theatres and clock are
    // used below.
    MarketFixture::SetUp();
    // Two theatres: the start theatre and a second one, both showing nothing.
    second = TheatreData::New(1, "Second Hall");
    Player().theatres.Add(second);
    // -1 stands for no movie in both fields.
    for (const TheatrePtr& t : Player().theatres) t->shownMovieID = t->plannedMovieID = -1;
    first = Player().theatres[0];
    released = Movie(100, 0);
    // 45 days ahead, which is one month of 30 days and 15 days over, as the premiere text should
    // say.
    upcoming = Movie(101, static_cast<int32_t>(Game().time + 24 * 45));
    Player().boughtMovies.Add(released);
    Player().boughtMovies.Add(upcoming);
  }
  void Show(const MoviePtr& m) {
    scene->Panels().ShowPanelInstant(static_cast<int>(PanelType::MOVIEDETAILS));
    Details().ShowMovie(m);
    Settle();
  }
  // The list hides for a frame after a rebuild to lay out its rows.
  void Settle() { headless::RunFrames(scene->GetEngine(), 2); }
  // The theatre row of theatre `i` (in the order of `theatres`), tapped as the player would.
  void TapTheatre(size_t i) {
    // The button is found by name below the row object, which is the parent of the theatre's name
    // label. A failed ASSERT leaves only this helper, so the calling test would still go on.
    UiObject* button =
        Details().createdItems[i].theatreName->Parent()->FindDescendant("SelectTheatre");
    ASSERT_TRUE(button);
    ASSERT_TRUE(Input::Tap(*button));
    Settle();
  }
  TheatrePtr first, second;
  MoviePtr released, upcoming;
};

TEST_F(DetailsTest, ShowsTheMovieAndOneRowPerTheatre) {
  // The two movies differ in the caption: one already out counts how long it ran, the other how
  // long until its premiere.
  released->revenueMade = 123'456;
  Show(released);
  EXPECT_EQ(TextOf(Details().movieTitle), "Movie 100");
  EXPECT_EQ(TextOf(Details().totalRevenue), "123,456$");
  EXPECT_EQ(Details().genreImage->image->sprite, "genre/4");
  EXPECT_EQ(TextOf(Details().premiereLabel), "Ran for:");
  EXPECT_TRUE(Details().theatreDetailContainer->ActiveSelf());
  ASSERT_EQ(Details().createdItems.size(), 2u);
  EXPECT_EQ(TextOf(Details().createdItems[1].theatreName), "Second Hall");

  Show(upcoming);
  EXPECT_EQ(TextOf(Details().premiereLabel), "Premiere:");
  EXPECT_EQ(TextOf(Details().premiereIn), "in 1 month(s) 15 day(s)");
}

TEST_F(DetailsTest, TappingATheatreTwiceShowsTheMovieThenTakesItOff) {
  // The tap works as a toggle on the row's own theatre: the first sets the movie, the second puts
  // the field back to -1, and the other theatre is not touched.
  Show(released);
  const int saves = Saves();
  TapTheatre(1);
  EXPECT_EQ(second->shownMovieID, 100);
  EXPECT_EQ(first->shownMovieID, -1);
  EXPECT_GT(Saves(), saves);
  ASSERT_EQ(Details().createdItems.size(), 2u);  // rebuilt, not appended
  TapTheatre(1);
  EXPECT_EQ(second->shownMovieID, -1);
}

TEST_F(DetailsTest, AReleasedMovieReplacesWhatATheatreShows) {
  first->shownMovieID = upcoming->ID;  // whatever it showed before
  // No movie with this id is set up; it only marks a plan that must survive the change of the
  // current show.
  first->plannedMovieID = 555;
  Show(released);
  TapTheatre(0);
  EXPECT_EQ(first->shownMovieID, 100);
  EXPECT_EQ(first->plannedMovieID, 555);
}

TEST_F(DetailsTest, AnUpcomingMovieIsPlannedWithoutTouchingTheShowAndCancelledOnTheNextTap) {
  // Both fields hold something beforehand, so the test can tell a replaced plan from a disturbed
  // show. Cancelling leaves -1 and does not bring 555 back.
  first->shownMovieID = released->ID;
  first->plannedMovieID = 555;
  Show(upcoming);
  TapTheatre(0);
  EXPECT_EQ(first->shownMovieID, 100);
  EXPECT_EQ(first->plannedMovieID, 101);  // replaces the other plan
  TapTheatre(0);
  EXPECT_EQ(first->plannedMovieID, -1);
  EXPECT_EQ(first->shownMovieID, 100);
}

TEST_F(DetailsTest, DeletingAsksThenRemovesTheMovieEverywhere) {
  // One theatre shows the movie and the other plans it, so both kinds of reference have to be
  // cleared on deletion.
  first->shownMovieID = released->ID;
  second->plannedMovieID = released->ID;
  Show(released);
  ASSERT_TRUE(Details().deleteButton->button->enabled);
  ASSERT_TRUE(Input::Tap(*Details().deleteButton));
  ASSERT_TRUE(scene->Get<SecurityQuestionPopup>().Asking());
  EXPECT_EQ(TextOf(scene->Get<SecurityQuestionPopup>().questionLabel),
            "Warning: The movie will be permanently deleted.");

  // Answering no must leave the movie owned; the same button then asks again for the real
  // deletion.
  scene->Get<SecurityQuestionPopup>().ButtonPressed(false);
  Frame();
  EXPECT_TRUE(Player().HasBoughtMovieID(100));

  ASSERT_TRUE(Input::Tap(*Details().deleteButton));
  scene->Get<SecurityQuestionPopup>().ButtonPressed(true);
  // The panel change may take several frames, so the test waits for it before looking at the back
  // stack and the player's data.
  RunUntil([&] { return scene->Panels().openPanel == PanelType::MANAGEMOVIES; });
  EXPECT_TRUE(scene->Panels().BackStack().empty()) << "Back never shows the deleted movie";
  EXPECT_FALSE(Player().HasBoughtMovieID(100));
  EXPECT_EQ(first->shownMovieID, -1);
  EXPECT_EQ(second->plannedMovieID, -1);
}

TEST_F(DetailsTest, TheOnlyMovieCannotBeDeletedNorDuringTheTutorial) {
  // The fixture adds its movies to those the player already has, so the list is emptied to leave
  // exactly one.
  Player().boughtMovies.Clear();
  Player().boughtMovies.Add(released);
  Show(released);
  EXPECT_FALSE(Details().deleteButton->button->enabled);
  Details().ArchiveMovie();  // even when called directly, nothing is asked
  EXPECT_FALSE(scene->Get<SecurityQuestionPopup>().Asking());

  // With two movies owned, the count no longer forbids deletion, and only the tutorial step can
  // keep the button disabled.
  Player().boughtMovies.Add(upcoming);
  Game().tutorial.baseTutorialIndex = 2;
  Show(released);
  EXPECT_FALSE(Details().deleteButton->button->enabled);
}

TEST_F(DetailsTest, TheToggleHidesAndRebuildsTheTheatreList) {
  Show(released);
  Details().ToggleTheatreDetails();
  EXPECT_FALSE(Details().theatreDetailContainer->ActiveSelf());
  // Added while the list is hidden, so a third row can appear only if showing the list builds it
  // anew.
  Player().theatres.Add(TheatreData::New(2, "Third"));
  Details().ToggleTheatreDetails();
  headless::RunFrames(scene->GetEngine(), 3);
  EXPECT_TRUE(Details().theatreDetailContainer->ActiveSelf());
  EXPECT_EQ(Details().createdItems.size(), 3u);
}

TEST_F(DetailsTest, ADragAnywhereOnATheatreRowScrollsTheList) {
  // Seven more theatres make nine rows, enough to scroll by more than the 220 units the two drags
  // need.
  for (int id = 2; id < 9; ++id)
    Player().theatres.Add(TheatreData::New(id, "Hall " + std::to_string(id)));
  Show(released);
  UiObject& view = *Details().theatreDetailContainer;
  ASSERT_GT(ScrollMax(view), 300);
  Engine& engine = scene->GetEngine();
  // Queues a press, four equal moves and a release, then handles them all in one frame. A drag of
  // 120 moves in steps of 30.
  auto drag = [&](Vec2 from, float dy) {
    engine.Pointer().Queue(InputEvent::Down(from));
    for (int i = 1; i <= 4; ++i)
      engine.Pointer().Queue(InputEvent::Move({from.x, from.y + dy * i / 4}));
    engine.Pointer().Queue(InputEvent::Up({from.x, from.y + dy}));
    Frame();
  };
  const UiObject& row = *Details().createdItems[1].theatreName->Parent();
  const Rect r = row.CanvasRect();
  drag(Details().createdItems[1].theatreName->CanvasRect().Center(), 120);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 120) << "from the theatre's name";
  // The rectangle was read before the first drag, which carried the row 120 further; adding 120
  // starts this drag on the same row. The two drags sum to 120 + 100 = 220.
  drag({r.x + 640, r.y + r.h / 2 + 120}, 100);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 220) << "from the row's background";
  EXPECT_EQ(first->shownMovieID, -1) << "a drag is no tap";

  Show(upcoming);
  EXPECT_FLOAT_EQ(ScrollPosition(view), 0) << "another movie's list starts at the top";
}

// Hours are cut to whole days, so 23 hours are 0 days and 400 days and 23 hours still count as
// 400: a year of 360, a month of 30 and 10 days. Leading units of zero are left out, but after a
// year the months and days appear even when zero.
TEST(Duration, YearsMonthsAndDays) {
  struct Case {
    int64_t hours;
    bool remaining;
    const char* text;
  };
  for (Case c : {Case{400 * 24, false, "1 year(s) 1 month(s) 10 day(s)"},
                 Case{400 * 24 + 23, true, "in 1 year(s) 1 month(s) 10 day(s)"},
                 Case{8640, false, "1 year(s) 0 month(s) 0 day(s)"},
                 Case{45 * 24, true, "in 1 month(s) 15 day(s)"}, Case{23, true, "in 0 day(s)"},
                 Case{5 * 24, false, "5 day(s)"}}) {
    EXPECT_EQ(MovieDetails::DurationText(c.hours, c.remaining), c.text) << c.hours;
  }
}

struct TutorialStepTwo : DetailsTest {
  void SetUp() override {
    DetailsTest::SetUp();
    Game().tutorial.baseTutorialIndex = 2;
    // The lists' own tips seen, the theatre's not yet.
    Game().tutorial.panelTutorialShown.Set(static_cast<size_t>(PanelType::MANAGETHEATRE), false);
    // A plain object takes the pointer's place, so the test can watch it being shown and hidden.
    scene->Get<Tutorial>().pointerParent = &scene->Root().AddChild("finger");
  }
};

TEST_F(TutorialStepTwo, ListDetailsAndAssignmentReportTheirSteps) {
  Open(PanelType::MANAGEMOVIES);
  ManageMovies& list = *Market().manageMovies;
  EXPECT_TRUE(list.tutorialMask->ActiveSelf());
  EXPECT_EQ(list.movieContainer->Children().back().get(), list.tutorialMask);  // above the rows
  EXPECT_FALSE(scene->Get<Tutorial>().pointerParent->ActiveSelf());

  // Shown again by hand, so that the check after the tap proves the tap hid it.
  scene->Get<Tutorial>().pointerParent->Show();
  ASSERT_TRUE(Input::Tap(*list.createdItems[0].buyButton));
  EXPECT_EQ(scene->Panels().openPanel, PanelType::MOVIEDETAILS);
  EXPECT_FALSE(list.tutorialMask->ActiveSelf());
  EXPECT_FALSE(scene->Get<Tutorial>().pointerParent->ActiveSelf());
  Frame();

  // An upcoming movie only plans: the tutorial waits for a released one.
  Details().ShowMovie(upcoming);
  Settle();
  TapTheatre(0);
  EXPECT_EQ(Game().tutorial.baseTutorialIndex, 2);

  Details().ShowMovie(released);
  Settle();
  TapTheatre(0);
  EXPECT_EQ(Game().tutorial.baseTutorialIndex, 3);
  EXPECT_TRUE(Game().tutorial.panelTutorialShown[1]);
  EXPECT_TRUE(Game().tutorial.panelTutorialShown[2]);
  EXPECT_FALSE(Game().tutorial.panelTutorialShown[3]);
  EXPECT_EQ(scene->Get<Tutorial>().ShownText().rfind("Good you have assigned the movie.", 0), 0u);
  // Holds only tutorial events sent after the fixture's setup, in the order they were sent.
  EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"2b", "2c", "2d"}));

  // After the step, assigning is plain again.
  TapTheatre(1);
  EXPECT_EQ(TutorialSteps().size(), 3u);
}

TEST_F(DetailsTest, OutsideTheTutorialTheListSendsNothing) {
  Open(PanelType::MANAGEMOVIES);
  EXPECT_FALSE(Market().manageMovies->tutorialMask->ActiveSelf());
  // Owned movies in list order, each offered for selection.
  ManageMovies& list = *Market().manageMovies;
  // One row per owned movie is checked first, since the loop below indexes both lists together.
  ASSERT_EQ(list.createdItems.size(), Player().boughtMovies.size());
  for (size_t i = 0; i < list.createdItems.size(); ++i) {
    EXPECT_EQ(list.createdItems[i].saveMovie, Player().boughtMovies[i]);
    EXPECT_EQ(TextOf(list.createdItems[i].moviePrice), "Select");
  }
  EXPECT_TRUE(TutorialSteps().empty());
}

}  // namespace
}  // namespace kt::testing
