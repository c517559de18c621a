/*
 * Tests the charts of the highest-grossing movies, first as computed lists and then as rows on the
 * opened panel. Movies come from two places, the catalogue and the archive of the player's own
 * projects; SetUp empties both, and Listed and Produced fill them. A movie's gross grows by a
 * daily share for its first sixty days and is complete from then on. The charts pick movies by
 * release year or owner, sort them by gross and cut the list at a number of rows set in the
 * tables. Game time is counted in hours, and hour 0 is the start of 1990.
 */
#include "market/box_office.h"

#include <gtest/gtest.h>

#include <cmath>

#include "market/box_office_module.h"
#include "market_fixture.h"
#include "sim/time_manager.h"
#include "state/config_tables.h"
#include "state/movie_data_base.h"

namespace kt::testing {
namespace {

constexpr int64_t kDay = 24;
// A game year has 360 days, which makes 8640 hours.
constexpr int64_t kYear = 360 * kDay;

struct BoxOfficeTest : MarketFixture {
  BoxOffice& Chart() { return *scene->Get<BoxOfficeModule>().boxOffice; }
  std::vector<MovieData>& Catalogue() { return scene->Catalogue().allMovies; }
  void SetUp() override {
    MarketFixture::SetUp();
    Catalogue().clear();
    Player().movieProjectArchive.Clear();
  }
  // The returned reference points into a vector and stops being valid once a later call makes that
  // vector grow.
  MovieData& Listed(const std::string& title, int64_t releaseTime, int64_t grossing) {
    MovieData m;
    m.movieTitle = title;
    m.releaseTime = static_cast<int32_t>(releaseTime);
    m.grossing = grossing;
    Catalogue().push_back(m);
    return Catalogue().back();
  }
  // Project and movie IDs follow from the archive's size, so they stay distinct as long as
  // projects are only added.
  MoviePtr Produced(const std::string& title, int64_t releaseTime, int64_t grossing) {
    auto project = NewMovieProject(static_cast<int32_t>(Player().movieProjectArchive.size() + 50));
    project->movie = Movie(1000 + static_cast<int32_t>(Player().movieProjectArchive.size()),
                           static_cast<int32_t>(releaseTime));
    project->movie->movieTitle = title;
    project->movie->grossing = grossing;
    project->movie->playerMovie = true;
    Player().movieProjectArchive.Add(project);
    return project->movie;
  }
  float Reach() const { return scene->Tables().game.homeGrossingReach; }
  float Share(int day) { return Clock().salesPerc.at(static_cast<size_t>(day)); }
  // One day's part of the gross, rounded by itself before the days are added up. The
  // multiplication is kept in float and in this grouping, since another order could round to a
  // different dollar.
  static int64_t Term(float reach, float share, int64_t grossing) {
    return static_cast<int64_t>(std::rint(reach * (share * static_cast<float>(grossing))));
  }
  std::vector<std::string> Titles(int type) {
    std::vector<std::string> t;
    for (const auto& e : Chart().GetCharts(type)) t.push_back(e.movieTitle);
    return t;
  }
};

TEST_F(BoxOfficeTest, TheGrossGrowsDayByDayOverTheFirstSixtyDays) {
  Game().time = 2 * kYear;
  const int64_t g = 10'000'000;
  const float x = Reach();
  struct Case {
    const char* what;
    int64_t age;
    int64_t expected;
  };
  // At 1439 hours 59 full days have passed and 23 hours of the next, so days 0 to 58 count. One
  // hour later the sixty days are full and the whole gross is due.
  int64_t fiftyNine = 0;
  for (int d = 0; d < 59; ++d) fiftyNine += Term(x, Share(d), g);
  const Case cases[] = {
      {"not out yet", -5, 0},
      {"out less than a day", 23, 0},
      {"30 hours: one day", 30, Term(x, Share(0), g)},
      {"two days", 48, Term(x, Share(0), g) + Term(x, Share(1), g)},
      {"the last day of growth", 1439, fiftyNine},
      {"60 days: all of it", 1440, g},
      {"years later", 5 * kYear, g},
  };
  for (const Case& c : cases) {
    MovieData m;
    m.grossing = g;
    // Released age hours ago; an age of -5 puts the release five hours ahead, and five years put
    // it before hour 0.
    m.releaseTime = static_cast<int32_t>(Game().time - c.age);
    EXPECT_EQ(Chart().GetCurrentGrossing(m), c.expected) << c.what;
  }
}

TEST_F(BoxOfficeTest, LicensingCountriesWidenTheReach) {
  Game().time = 2 * kYear;
  const auto& countries = scene->Tables().countries;
  auto& boni = Player().sales->countryBoni;
  // A bonus of 0 does not count as a licence, so after this only the countries set below can add
  // to the reach.
  boni.assign(boni.size(), 0.0f);
  boni[0] = 0.1f;
  boni[2] = 0.3f;
  boni[3] = -1;  // not present there
  MovieData m;
  m.grossing = 3'333'333;
  m.releaseTime = static_cast<int32_t>(Game().time - 30);
  // Each licensed country adds its own grossingPerc; the size of the bonus, 0.1 or 0.3, plays no
  // part.
  const float x = Reach() + countries[0].grossingPerc + countries[2].grossingPerc;
  EXPECT_EQ(Chart().GetCurrentGrossing(m), Term(x, Share(0), m.grossing));
  // From day 60 on the reach no longer matters.
  m.releaseTime = static_cast<int32_t>(Game().time - 1440);
  EXPECT_EQ(Chart().GetCurrentGrossing(m), m.grossing);
}

TEST_F(BoxOfficeTest, EachTabChoosesItsMovies) {
  Game().time = 3 * kYear + 100 * kDay;  // spring of 1993
  const int64_t now = Game().time;
  Listed("old hit", now - kYear - 10, 9'000'000);     // last year
  Listed("this spring", now - 90 * kDay, 1'000'000);  // out more than 60 days: full gross
  Listed("coming", now + 10, 50'000'000);             // not released
  Listed("old of 1989", -1000, 8'000'000);            // before the calendar starts
  Produced("our last year", now - kYear - 5, 2'000'000);
  Produced("our spring", now - 80 * kDay, 3'000'000);

  // The year began at 3 * kYear, so releases on its days 10 and 20 qualify. The coming movie would
  // lead with 50 million if release dates were ignored.
  EXPECT_EQ(Titles(BoxOffice::THISYEAR), (std::vector<std::string>{"our spring", "this spring"}));
  // Sorted by gross: 9, 8, 3, 2 and 1 million, with both sources mixed.
  EXPECT_EQ(Titles(BoxOffice::ALLTIME),
            (std::vector<std::string>{"old hit", "old of 1989", "our spring", "our last year",
                                      "this spring"}));
  EXPECT_EQ(Titles(BoxOffice::OWNMOVIES),
            (std::vector<std::string>{"our spring", "our last year"}));
  // 3 is no chart type and gives an empty list instead of failing.
  EXPECT_TRUE(Chart().GetCharts(3).empty());
}

TEST_F(BoxOfficeTest, InTheFirstYearAMovieOfTheYearBeforeIsNotThisYears) {
  Game().time = 10 * kDay;
  // Hour -120 divided by 8640 gives 0 in C++, because integer division cuts towards zero. The year
  // has to be found in a way that keeps it apart from the first one.
  Listed("late 1989", -5 * kDay, 1'000'000);
  Listed("new year's day", 0, 1'000'000);
  EXPECT_EQ(Titles(BoxOffice::THISYEAR), (std::vector<std::string>{"new year's day"}));
  EXPECT_EQ(Titles(BoxOffice::ALLTIME).size(), 2u);
}

TEST_F(BoxOfficeTest, EqualGrossesKeepTheCompanysMovieAhead) {
  Game().time = 2 * kYear;
  Listed("theirs", 0, 5'000'000);
  // Both movies have been out for far more than sixty days, so their grosses are exactly equal and
  // the tie rule alone decides.
  Produced("ours", 10, 5'000'000);
  const auto entries = Chart().GetCharts(BoxOffice::ALLTIME);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].movieTitle, "ours");
  EXPECT_TRUE(entries[0].playerMovie);
  EXPECT_FALSE(entries[1].playerMovie);
}

TEST_F(BoxOfficeTest, AtMostFiftyRowsRankedFromOne) {
  Game().time = 2 * kYear;
  // Grosses run from 1,000 for m0 to 70,000 for m69, so fifty rows reach from m69 down to m20.
  for (int i = 0; i < 70; ++i) Listed("m" + std::to_string(i), 0, 1'000 * (i + 1));
  Open(PanelType::BOXOFFIC);
  Chart().SelectChart(BoxOffice::ALLTIME);
  const int rows = scene->Tables().game.boxOfficeRows;
  // The row limit is a table setting; the ranks and titles below hold for 50.
  ASSERT_EQ(rows, 50);
  ASSERT_EQ(Chart().createdItems.size(), 50u);
  EXPECT_EQ(TextOf(Chart().createdItems[0].movieRank), "1");
  EXPECT_EQ(TextOf(Chart().createdItems[0].movieTitle), "m69");
  EXPECT_EQ(TextOf(Chart().createdItems[0].movieGrossing), "70,000$");
  EXPECT_EQ(TextOf(Chart().createdItems[49].movieRank), "50");
  EXPECT_EQ(TextOf(Chart().createdItems[49].movieTitle), "m20");
  EXPECT_EQ(Chart().chartContainer->Children().size(), 50u);
}

TEST_F(BoxOfficeTest, OpeningShowsTheYearAndThisYearsChartAndTabsSwitchIt) {
  // Five hours into the fifth year. Releases 2000 and 3000 hours back fall into the year before,
  // and at 83 and 125 days both have their full gross.
  Game().time = 4 * kYear + 5;
  Listed("theirs", Game().time - 2000, 4'000'000);
  Produced("ours", Game().time - 3000, 1'500'000);
  Open(PanelType::BOXOFFIC);
  EXPECT_EQ(TextOf(Chart().yearLabel), "1994");
  EXPECT_EQ(Chart().shownChart, BoxOffice::THISYEAR);
  EXPECT_TRUE(Chart().emptyLabel->ActiveSelf()) << "both came out last year";

  const Color selected{0.7f, 0.27f, 0.16f, 1};
  const Color other{0.37f, 0.37f, 0.37f, 1};
  // The tab images are indexed by chart type, so OWNMOVIES is the image at 2 in the checks that
  // follow.
  ASSERT_TRUE(Input::Tap(*Chart().chartTypeImages[BoxOffice::OWNMOVIES]));
  EXPECT_EQ(Chart().chartTypeImages[2]->GetImage().tint, selected);
  EXPECT_EQ(Chart().chartTypeImages[0]->GetImage().tint, other);
  EXPECT_EQ(Chart().chartTypeImages[1]->GetImage().tint, other);
  ASSERT_EQ(Chart().createdItems.size(), 1u);
  EXPECT_FALSE(Chart().emptyLabel->ActiveSelf());
  // Refers to a row of the current chart, so it is used up before the next tap builds new rows.
  const FillChartEntry& own = Chart().createdItems[0];
  // Title and rank of the company's movies start with a colour tag; the gross stays plain.
  EXPECT_EQ(TextOf(own.movieTitle), "<color=#1C7E1C>ours");
  EXPECT_EQ(TextOf(own.movieRank), "<color=#7BCD6B>1");
  EXPECT_EQ(TextOf(own.movieGrossing), "1,500,000$");
  EXPECT_TRUE(own.ownMarker->ActiveSelf());

  ASSERT_TRUE(Input::Tap(*Chart().chartTypeImages[BoxOffice::ALLTIME]));
  ASSERT_EQ(Chart().createdItems.size(), 2u);
  EXPECT_EQ(TextOf(Chart().createdItems[0].movieTitle), "theirs");
  EXPECT_FALSE(Chart().createdItems[0].ownMarker->ActiveSelf());
  EXPECT_EQ(Chart().chartContainer->Children().size(), 2u);  // the old rows are gone
}

TEST_F(BoxOfficeTest, AChangedTabStartsAtTheTop) {
  Game().time = 2 * kYear;
  for (int i = 0; i < 40; ++i) Listed("m" + std::to_string(i), 0, 1'000 * (i + 1));
  Open(PanelType::BOXOFFIC);
  // The panel opens on this year's chart, where these two-year-old movies are missing, so the
  // longer chart has to be chosen first.
  Chart().SelectChart(BoxOffice::ALLTIME);
  Frame();
  UiObject& view = *Chart().chartContainer->Parent();
  SetScrollPosition(view, ScrollMax(view));
  // Makes sure that forty rows really overflow the view; otherwise a position of 0 at the end
  // would prove nothing.
  ASSERT_GT(ScrollPosition(view), 0);
  // This tab is already the selected one, and tapping it again also goes back to the top.
  ASSERT_TRUE(Input::Tap(*Chart().chartTypeImages[BoxOffice::ALLTIME]));
  EXPECT_EQ(ScrollPosition(view), 0);
}

}  // namespace
}  // namespace kt::testing
