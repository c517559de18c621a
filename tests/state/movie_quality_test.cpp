/*
 * Pins down CalculateMovieQuality number by number: how grades and budget become the quality q,
 * and how q, reputation and random draws become fees, gross, rating and new reputation. Plan sets
 * the inputs, random returns queued draws and records the ranges asked for, and ExpectedGross
 * recomputes the gross. Draws come in a set order, flop, hit, hit divisor, blockbuster, and the
 * queued numbers must follow it. Each calculation adds to the company's reputation, so tests that
 * calculate again set it anew where the gross matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake_services.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/game_data.h"

namespace kt {
namespace {

// Loaded on the first call and then shared by the tests; one that needs other numbers takes a
// copy, as TunedQualityFixture does.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// Weights chosen so that at the dearest budget S is their sum / 30.
const char* const kGenreTable =
    "Genre~Location~Special effects~Costumes\n"
    "COMEDY~7~7~7\n"         // S 0.7
    "WESTERN~10~10~10\n"     // S 1.0
    "ROMANCE~4.0~4.0~4.0\n"  // S 0.4
    "ACTION~-10~-10~-10\n"   // S -1.0: the only way below 0.85
    "DRAMA~30~0~0\n"         // location only
    "THRILLER~0~30~0\r\n"    // effects only; a CR ends the field
    "SCIFI~0~0~30\n"         // costumes only
    "FANTASY~x~1~1\n"
    "HORROR~1~1\n";

constexpr int32_t kMaxCost[3] = {100'000, 200'000, 50'000};
constexpr double kGrossScale = 936662208.0;

// The cheap item comes first in category 0 and last in the others, so the dearest must be found by
// cost and not by place.
std::vector<BudgetItem> Budget() {
  return {{0, 10'000, "Studio", 0},          {0, kMaxCost[0], "Castle", 0},
          {1, kMaxCost[1], "Explosions", 0}, {1, 5'000, "Sparks", 0},
          {2, kMaxCost[2], "Gowns", 0},      {2, 3'000, "Jeans", 0}};
}

struct QualityFixture : ::testing::Test {
  FakeServiceSet fakes;
  RecordingRandom random;
  World world{Tables(), fakes.services};
  ProjectPtr project;
  CompanyData* company = nullptr;

  // Services::Instance is global and points into this fixture until TearDown clears it, which
  // keeps a later test from reaching destroyed fakes. Plan comes last because it writes through
  // project.
  void SetUp() override {
    // An empty queue draws no luck (99) and no spread (1.0).
    random.intFallback = 99;
    random.floatFallback = 1.0f;
    fakes.services.random = &random;
    Services::Instance = &fakes.services;
    world.game = GameData::New(0);
    world.budget = BudgetDataBase(Budget(), kGenreTable);
    company = world.game->player->company.get();
    project = world.game->player->currentProject;
    Plan(MovieGenre::COMEDY, "C", "C");
  }
  void TearDown() override { Services::Instance = nullptr; }
  // The dearest item of every category and a 100,000 $ production.
  void Plan(MovieGenre genre, SavedString script, SavedString crew) {
    project->movie->genre = genre;
    project->scriptRating = std::move(script);
    project->crewFitRating = std::move(crew);
    project->budgetNumbers = {kMaxCost[0], kMaxCost[1], kMaxCost[2]};
    project->finalBudget = 100'000;
  }
  // The reputation factor is 0.9 at reputation 0. Read it from the company before the calculation,
  // which raises the reputation.
  double ExpectedGross(double q, double reputationFactor, int divisor, double spread) const {
    return spread * q * (reputationFactor / divisor) * kGrossScale;
  }
};

// The same production on a retuned copy of the quality table.
struct TunedQualityFixture : QualityFixture {
  // Declared before tunedWorld because members are built in that order and the world is given the
  // table. The world refers to it, so a test may edit the table afterwards and the calculation
  // sees the edit. Both worlds share one game, and with it the project and company.
  ContentTables tuned = Tables();
  World tunedWorld{tuned, fakes.services};
  void SetUp() override {
    QualityFixture::SetUp();
    tunedWorld.game = world.game;
    tunedWorld.budget = world.budget;
  }
};

TEST_F(TunedQualityFixture, TheRulesReadTheirNumbersFromTheTable) {
  QualityConfig& k = tuned.quality;
  k.scriptFactors = {{"C", 2.0f}};
  k.crewFitBonus = {};  // the cast's "C" adds nothing now
  k.licensingPerBudget = 2.0f;
  k.normalDivisor = 10;
  k.hitChancePercent = 0;  // q is above hitAbove, but no draw is below 0
  k.grossScale = 1'000'000.0f;
  k.grossSpreadLow = k.grossSpreadHigh = 1.0f;
  project->CalculateMovieQuality(tunedWorld);
  EXPECT_NEAR(project->qualityFactor, 2.0f, 1e-6f);
  EXPECT_NEAR(project->totalLicensingFees, 400'000, 1);                        // 2 x 100,000 x 2
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), 180'000.0, 1.0);  // 2 x 0.9 / 10 x 1e6
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
  EXPECT_EQ(random.floatRanges, (std::vector<std::pair<float, float>>{{1.0f, 1.0f}}));

  // A flop below a raised threshold: the divisor from the table.
  company->reputation = 5;
  k.flopBelow = 2.5f;
  k.flopChancePercent = 50;
  k.flopDivisor = 40;
  // q is still 2.0, now both below flopBelow and above the hit limit, so two draws are made, flop
  // first. 49 is under 50 and hits, giving 2 x 1.1063 / 40 x 1,000,000, about 55,316.
  random.ints = {49, 99};  // the flop draw hits; the hit draw misses
  project->CalculateMovieQuality(tunedWorld);
  const double factor = std::pow(5.0, 0.45) * 0.1 + 0.9;
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), 2.0 * factor / 40 * 1e6, 1.0);
}

TEST_F(QualityFixture, TheReferenceProduction) {
  // A 0 would win the hit draw, but at reputation 0 there is no hit and the divisor stays 15. q is
  // 1.0 for the script plus 0.02 for the crew; the budget's S of 0.7 adds nothing.
  random.ints = {0};
  random.floats = {1.0f};
  project->CalculateMovieQuality(world);
  EXPECT_NEAR(project->qualityFactor, 1.02f, 1e-6f);
  EXPECT_EQ(project->totalLicensingFees, 132'600);  // 1.02 x 100,000 x 1.3
  // 1.02 x (0.9 / 15) x 936,662,208: about 57.3 million.
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), 57'323'727.0, 20.0);
  EXPECT_EQ(project->movie->rating, 13);
  EXPECT_EQ(company->reputation, 13) << "the reputation gains the rating";
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}}))
      << "the hit rule draws when q > 0.95";
  EXPECT_EQ(random.floatRanges, (std::vector<std::pair<float, float>>{{0.95f, 1.05f}}));
}

TEST_F(QualityFixture, TheSpreadScalesTheGross) {
  for (float spread : {0.95f, 1.05f}) {
    project->movie->grossing = 0;
    random.floats = {spread};
    project->CalculateMovieQuality(world);
    EXPECT_NEAR(static_cast<double>(project->movie->grossing), ExpectedGross(1.02, 0.9, 15, spread),
                20.0)
        << spread;
    // The rating just gained would raise the reputation factor, and the second spread would no
    // longer be measured at 0.9.
    company->reputation = 0;
  }
}

TEST_F(QualityFixture, ScriptAndCrewGrades) {
  struct Case {
    SavedString script, crew;
    float q;
  };
  // The script grade gives the base and the crew grade adds to it: C with A is 1.0 + 0.07, C with
  // F is 1.0 - 0.035. A null or unknown grade is neutral, and lower case "a" counts as unknown.
  const Case cases[] = {
      {"A", "", 1.05f},  {"B", "", 1.03f},
      {"C", "", 1.0f},   {SavedString::Null(), SavedString::Null(), 1.0f},
      {"D", "", 0.99f},  {"E", "", 0.98f},
      {"F", "", 0.965f}, {"a", "", 1.0f},
      {"C", "A", 1.07f}, {"C", "B", 1.05f},
      {"C", "C", 1.02f}, {"C", "D", 0.99f},
      {"C", "E", 0.98f}, {"C", "F", 0.965f},
      {"C", "G", 1.0f},
  };
  for (const Case& c : cases) {
    Plan(MovieGenre::COMEDY, c.script, c.crew);
    project->CalculateMovieQuality(world);
    EXPECT_NEAR(project->qualityFactor, c.q, 1e-6f) << c.script.str() << "/" << c.crew.str();
  }
}

TEST_F(QualityFixture, EachBudgetCategoryIsWeighedAgainstItsDearestItem) {
  struct Case {
    MovieGenre genre;
    double s;  // (0 + 300,000) / (max + 300,000) in the one weighted category
  };
  // A cost of 0 still counts, since 300,000 is added to both cost and maximum. Drama has its 30
  // points on location, so S is 0.75 and q is 1.02 + 0.05 x 0.1 = 1.025.
  const Case cases[] = {
      {MovieGenre::DRAMA, 300.0 / 400.0},
      {MovieGenre::THRILLER, 300.0 / 500.0},
      {MovieGenre::SCIFI, 300.0 / 350.0},
  };
  for (const Case& c : cases) {
    Plan(c.genre, "C", "C");
    project->budgetNumbers = {0, 0, 0};
    project->CalculateMovieQuality(world);
    EXPECT_NEAR(project->qualityFactor, 1.02 + (c.s - 0.7) * 0.1, 1e-6)
        << static_cast<int>(c.genre);
  }
}

TEST_F(QualityFixture, TheAuthoredWeights) {
  std::ifstream file(std::string(KT_CONTENT_DIR) + "/text/budget_genre.csv", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  world.budget = BudgetDataBase(Tables().budgetItems, text.str());
  // Spending each category's maximum makes its cost ratio 1, so S is the sum of the weights over
  // 30 and q is 1.02 + 0.3 x 0.1.
  project->budgetNumbers = {world.budget.GetMaxBudgetCost(0), world.budget.GetMaxBudgetCost(1),
                            world.budget.GetMaxBudgetCost(2)};
  project->CalculateMovieQuality(world);  // comedy 14 + 6 + 10 = 30: S = 1
  EXPECT_NEAR(project->qualityFactor, 1.05f, 1e-6f);
}

TEST_F(QualityFixture, BestGradesAtReputationOneHundredCanOnlyBeABlockbuster) {
  struct Case {
    int luck;  // the blockbuster draw
    int divisor;
    int32_t fees;
  };
  // 14 wins the blockbuster draw and 15 misses it. Winning sets the divisor to 3 and doubles the
  // fees from 149,500 to 299,000.
  const Case cases[] = {{14, 3, 299'000}, {15, 15, 149'500}};  // 1.15 x 100,000 x 1.3 = 149,500
  for (const Case& c : cases) {
    Plan(MovieGenre::WESTERN, "A", "A");  // q = 1.05 + 0.07 + 0.03
    company->reputation = 100;
    const float factor = company->GetReputationFactor(Tables().game.reputation);
    random.ranges.clear();
    random.ints = {0, c.luck};  // the hit draw wins but needs reputation above 200
    project->CalculateMovieQuality(world);
    EXPECT_NEAR(project->qualityFactor, 1.15f, 1e-6f);
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}, {0, 100}}));
    EXPECT_EQ(project->totalLicensingFees, c.fees) << c.luck;
    EXPECT_NEAR(static_cast<double>(project->movie->grossing),
                ExpectedGross(1.15, factor, c.divisor, 1.0), project->movie->grossing * 1e-6)
        << c.luck;
  }
}

TEST_F(QualityFixture, LowGradesAndASmallBudgetAreNeitherFlopNorHit) {
  Plan(MovieGenre::ROMANCE, "F", "F");  // q = 0.965 - 0.035 - 0.03
  project->CalculateMovieQuality(world);
  EXPECT_NEAR(project->qualityFactor, 0.9f, 1e-6f);
  EXPECT_TRUE(random.ranges.empty()) << "no chance is drawn between 0.85 and 0.95";
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), ExpectedGross(0.9, 0.9, 15, 1.0),
              10.0);
}

TEST_F(QualityFixture, AFlopNeedsSomeReputation) {
  struct Case {
    int32_t reputation;
    int luck;
    int divisor;
  };
  // 39 makes a flop and 40 does not, but at reputation 0 even a 0 changes nothing. The draw is
  // made there too, so the recorded ranges are the same in each row.
  const Case cases[] = {{0, 0, 15}, {1, 39, 30}, {1, 40, 15}, {500, 0, 30}};
  for (const Case& c : cases) {
    Plan(MovieGenre::ACTION, "F", "F");  // q = 0.93 - 0.17 = 0.76
    company->reputation = c.reputation;
    const float factor = company->GetReputationFactor(Tables().game.reputation);
    random.ranges.clear();
    random.ints = {c.luck};
    project->CalculateMovieQuality(world);
    EXPECT_NEAR(project->qualityFactor, 0.76f, 1e-6f);
    EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
    EXPECT_NEAR(static_cast<double>(project->movie->grossing),
                ExpectedGross(0.76, factor, c.divisor, 1.0), project->movie->grossing * 1e-6)
        << c.reputation << "/" << c.luck;
  }
}

TEST_F(QualityFixture, AHitDrawsItsDivisorAndRaisesTheFees) {
  company->reputation = 201;
  const float factor = company->GetReputationFactor(Tables().game.reputation);
  // 39 is the highest number that makes a hit; the 5 then answers the second draw and becomes the
  // divisor itself. A miss, as with 40 below, makes no second draw.
  random.ints = {39, 5};
  project->CalculateMovieQuality(world);  // q 1.02: no blockbuster
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}, {5, 14}}));
  EXPECT_EQ(project->totalLicensingFees, 165'750);  // 132,600 x 1.25
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), ExpectedGross(1.02, factor, 5, 1.0),
              project->movie->grossing * 1e-6);

  Plan(MovieGenre::COMEDY, "C", "C");
  company->reputation = 201;
  random.ranges.clear();
  random.ints = {40};
  project->CalculateMovieQuality(world);
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}}));
  EXPECT_EQ(project->totalLicensingFees, 132'600);
}

TEST_F(QualityFixture, HitAndBlockbusterTogetherEndAtThree) {
  Plan(MovieGenre::WESTERN, "A", "A");
  company->reputation = 250;
  const float factor = company->GetReputationFactor(Tables().game.reputation);
  // The hit draws divisor 9, then the blockbuster replaces it with 3. The fees keep both effects.
  random.ints = {0, 9, 0};
  project->CalculateMovieQuality(world);
  EXPECT_EQ(random.ranges, (std::vector<std::pair<int, int>>{{0, 100}, {5, 14}, {0, 100}}));
  EXPECT_EQ(project->totalLicensingFees, 373'750);  // round(149,500 x 1.25) x 2
  EXPECT_NEAR(static_cast<double>(project->movie->grossing), ExpectedGross(1.15, factor, 3, 1.0),
              project->movie->grossing * 1e-6);
}

TEST_F(QualityFixture, AGrossBeyondTheThirtyTwoBitRangeIsHeldAtItsTop) {
  // Unlimited, the gross would be near 98 billion, far above 2,147,483,647. The reputation itself
  // leaves about 147 million of room below that limit for the rating added to it.
  company->reputation = 2'000'000'000;  // reputation factor about 1,500
  project->CalculateMovieQuality(world);
  EXPECT_EQ(project->movie->grossing, std::numeric_limits<int32_t>::max());
  EXPECT_GT(project->movie->rating, 0);
  EXPECT_EQ(company->reputation, 2'000'000'000 + project->movie->rating);
}

TEST_F(QualityFixture, ABrokenWeightTableOrAMissingGenreChangesNothing) {
  struct Case {
    MovieGenre genre;
    bool table;  // a table error rather than a bad project
  };
  // FANTASY has a weight that is not a number and HORROR has one weight too few. SetUp builds the
  // table without complaint; the error comes when the genre is used. It has to come before the
  // first draw or write, so that the project, the company and the random source stay as they were.
  const Case cases[] = {
      {MovieGenre::FANTASY, true}, {MovieGenre::HORROR, true}, {MovieGenre::NONE, false}};
  for (const Case& c : cases) {
    Plan(c.genre, "A", "A");
    if (c.table) {
      EXPECT_THROW(project->CalculateMovieQuality(world), TableError) << static_cast<int>(c.genre);
    } else {
      EXPECT_THROW(project->CalculateMovieQuality(world), std::invalid_argument);
    }
    EXPECT_EQ(project->qualityFactor, 0.0f);
    EXPECT_EQ(project->totalLicensingFees, 0);
    EXPECT_EQ(project->movie->grossing, 0);
    EXPECT_EQ(company->reputation, 0);
    EXPECT_TRUE(random.ranges.empty());
  }
}

}  // namespace
}  // namespace kt
