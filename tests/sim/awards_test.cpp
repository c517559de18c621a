// The yearly awards without the show: what a ceremony draws and what settling it leaves on the
// records, as the simulator without screens holds it.
#include "sim/awards.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/fake_services.h"
#include "state/crew_member.h"

namespace kt {
namespace {

constexpr int kYear = 1991;
constexpr int32_t kHoursPerYear = 8640;

const ContentTables& Shipped() {
  // Loaded once and shared by the tests; the fixture copies it because SetUp changes the
  // ceremony's numbers.
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// Member order matters: world, names and portraits are built from tables, and world also from
// fakes.services, so both must be declared first.
struct AwardsFixture : ::testing::Test {
  FakeServiceSet fakes;
  ContentTables tables = Shipped();
  World world{tables, fakes.services};
  MovieDataBase catalogue{KT_CONTENT_DIR};
  NameDatabase names{tables.crewNames, kCrewNameTable};
  PortraitDatabase portraits{tables.portraits, kPortraitTable};
  int saves = 0;

  void SetUp() override {
    // The global pointer leads into this fixture, so TearDown clears it before the fixture is
    // destroyed.
    Services::Instance = &fakes.services;
    world.game = GameData::New(0);
    world.save = [this] { ++saves; };
    catalogue.allMovies.clear();  // no rival: only the company's movies can win
    // Only Best Movie has a rule a plain B production meets, and it always wins it.
    tables.awards.ceremony.goodRating = 10;
    tables.awards.ceremony.goodChance = 100;
  }
  void TearDown() override { Services::Instance = nullptr; }
  PlayerData& Player() { return world.Player(); }
  AwardDraw Draw() { return {world, catalogue, portraits, names}; }

  ProjectPtr Released(int year, int32_t rating) {
    auto p = std::make_shared<MovieProjectData>();
    p->movie = std::make_shared<MovieData>();
    p->movie->movieTitle = "Ours " + std::to_string(year);
    // Hours are counted from the start of 1990: 1991 gives 1 * 8640 + 100 = 8740, well inside the
    // year.
    p->movie->releaseTime = (year - 1990) * kHoursPerYear + 100;
    p->movie->rating = rating;
    p->crewFitRating = "B";
    p->scriptRating = "B";
    Player().movieProjectArchive.Add(p);
    // The archive shares this object, so the caller can read the awards written to it.
    return p;
  }
  size_t BestMovie() const {
    const auto& a = tables.awards.awards;
    const auto it = std::find_if(a.begin(), a.end(), [](const AwardCategoryItem& c) {
      return c.categoryName == "Best Movie";
    });
    // Yields the table's size when the category is absent, so check it before indexing.
    return static_cast<size_t>(it - a.begin());
  }
};

TEST_F(AwardsFixture, AWonAwardIsMarkedCountedAndPaidAsAPrizeNotRevenue) {
  const ProjectPtr ours = Released(kYear, 50);
  Released(kYear + 1, 50);  // another year's movie competes another year
  const size_t best = BestMovie();
  ASSERT_LT(best, tables.awards.awards.size());
  const int64_t money = Player().Money();
  const int64_t revenue = Player().company->allTimeRevenue;

  // Drawing only decides; winners and prizes line up by index with the award table.
  const AwardResults r = DrawAwards(tables.awards.awards, kYear, Draw());
  ASSERT_EQ(r.winners.size(), tables.awards.awards.size());
  // Computed with the same function the game offers, so this checks that the prize is carried
  // through, not its amount.
  const int64_t prize =
      AwardPrize(tables.awards.awards[best], CrewReputationFactor(world), tables.awards.ceremony);
  ASSERT_GT(prize, 0);
  EXPECT_EQ(r.total, prize);
  EXPECT_EQ(r.prizes[best], prize);
  EXPECT_EQ(r.winners[best].project, ours);
  EXPECT_EQ(r.winners[best].movieName, "Ours 1991");
  EXPECT_EQ(Player().Money(), money) << "drawing pays nothing";
  EXPECT_EQ(saves, 0);

  SettleAwards(world, r);
  EXPECT_EQ(Player().Money(), money + prize);
  EXPECT_EQ(Player().company->allTimeRevenue, revenue);
  EXPECT_EQ(world.tally.Income(MoneyKind::AWARDS), prize);
  EXPECT_EQ(Player().awardCount, 1);
  // One flag per category, set only at the index of the award won.
  ASSERT_EQ(ours->wonAwards.size(), static_cast<size_t>(kAwardCategories));
  for (size_t i = 0; i < ours->wonAwards.size(); ++i) EXPECT_EQ(ours->wonAwards[i], i == best) << i;
  EXPECT_EQ(saves, 1);
}

TEST_F(AwardsFixture, AYearWithoutAWinnerIsStillCountedAndSaved) {
  Released(kYear + 1, 50);
  const int64_t money = Player().Money();
  const AwardResults r = DrawAwards(tables.awards.awards, kYear, Draw());
  EXPECT_EQ(r.total, 0);
  // An empty movie name marks a category nobody won; the only movie is from 1992 and there are no
  // rivals.
  for (const AwardWinner& w : r.winners) EXPECT_TRUE(w.movieName.empty());
  SettleAwards(world, r);
  EXPECT_EQ(Player().Money(), money);
  // The count is of ceremonies settled, not awards won: it rises here without a winner.
  EXPECT_EQ(Player().awardCount, 1);
  EXPECT_EQ(saves, 1);
}

}  // namespace
}  // namespace kt
