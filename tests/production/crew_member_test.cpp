/*
 * Checks how actors and directors are generated, how their skills are shown, and how the name and
 * portrait tables behind them are read. Two styles are used. The loops over 200 members let the
 * fake generator run freely and check ranges. The scripted tests queue exact numbers on
 * fakes.random, so that a skill or salary can be worked out by hand. Integers and floats wait in
 * separate queues, and the numbers must be pushed in the order in which creation draws them:
 * portrait parts, colours, a director's genres, skill steps, then the salary.
 */
#include "state/crew_member.h"

#include <gtest/gtest.h>

#include <fstream>
#include <numeric>
#include <set>
#include <string>

#include "platform/fake_services.h"
#include "platform/format.h"
#include "state/config_tables.h"
#include "state/name_database.h"
#include "state/portrait_database.h"
#include "state/world_rules.h"

namespace kt {
namespace {

// Loaded on first use and then shared by the tests of this file, so it is handed out as const. A
// test that needs other numbers takes a copy, as StepsAndPayFollowTheTable does.
const ContentTables& Tables() {
  static const ContentTables tables = LoadContentTables(KT_CONTENT_DIR);
  return tables;
}

// Declaration order matters here: world is built from fakes.services, so fakes has to come before
// it. GoogleTest builds a new fixture for each test, so numbers left in a queue by one test do not
// reach the next.
struct CrewTest : ::testing::Test {
  FakeServiceSet fakes;
  World world{Tables(), fakes.services};
  PortraitDatabase portraits{Tables().portraits, kPortraitTable};
  NameDatabase names{Tables().crewNames, kCrewNameTable};
  void SetUp() override { world.game = GameData::New(0); }
  CompanyData& Company() { return *world.Player().company; }
};

// The start value is 0.0f because std::accumulate sums in the type of that argument. A plain 0
// would cut off the fraction at each addition.
float Sum(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }

TEST_F(CrewTest, TheAuthoredTablesLoad) {
  EXPECT_GE(names.femaleNames.size(), 200u);
  EXPECT_GE(names.maleNames.size(), 200u);
  EXPECT_GE(names.lastNames.size(), 200u);
  for (int category = 0; category < PortraitDatabase::kCategories; ++category)
    for (bool male : {false, true})
      EXPECT_GE(portraits.GetRandomID(category, male, fakes.random), 0);
  // Every part the table names is drawn.
  for (const auto* list : {&portraits.head, &portraits.hair, &portraits.face})
    for (const PortraitPart& part : *list)
      EXPECT_TRUE(std::ifstream(std::string(KT_CONTENT_DIR) + "/sprites/" + part.sprite + ".svg"))
          << part.sprite;
  // A beard ID is used as an index into face, so at() also fails the test if an ID lies outside
  // the list.
  for (int32_t beard : portraits.beardIDs) EXPECT_TRUE(portraits.face.at(beard).male);
}

TEST_F(CrewTest, ActorsKeepTheirSkillSumAndEarnWholeHundreds) {
  // Even rounds make men and odd rounds women, so both sexes get 100 tries.
  for (int i = 0; i < 200; ++i) {
    CrewMember actor;
    const bool male = i % 2 == 0;
    CreateActor(actor, male, names.GetName(male, world.Rng()), portraits, world);
    // This and the size check are ASSERTs because the checks further down index the part lists
    // with the sprites of a generated member.
    ASSERT_FALSE(IsBlank(actor));
    EXPECT_FALSE(IsDirector(actor));
    EXPECT_EQ(actor.male, male);
    ASSERT_EQ(actor.skills.size(), 6u);
    // Six skills start at 1.0 and a step moves an amount from one to another, so the sum stays 6
    // apart from float rounding.
    EXPECT_NEAR(Sum(actor.skills), 6.0f, 1e-4f);
    for (float s : actor.skills) EXPECT_GE(s, -1e-5f);
    EXPECT_EQ(actor.salary % 100, 0);
    // 8,000 to 10,999 x 0.9 x 0.01 hundreds at a new company, no inflation yet.
    EXPECT_GE(actor.salary, 7'200);
    // The highest draw gives 10,999 x 0.9 x 0.01 = 98.991, which rounds to 99 hundreds.
    EXPECT_LE(actor.salary, 9'900);
    // The parts are for the member's sex, the colours from the table.
    EXPECT_EQ(portraits.head.at(static_cast<size_t>(actor.headSprite)).male, male);
    EXPECT_EQ(portraits.hair.at(static_cast<size_t>(actor.hairSprite)).male, male);
    EXPECT_EQ(portraits.face.at(static_cast<size_t>(actor.faceSprite)).male, male);
    EXPECT_EQ(actor.hairColor.size(), 3u);
    EXPECT_EQ(actor.skinColor.size(), 3u);
  }
}

TEST_F(CrewTest, DirectorsHaveThreeGenresThatKeepTheirSum) {
  for (int i = 0; i < 200; ++i) {
    CrewMember director;
    CreateDirector(director, i % 2 == 1, "Ana Lind", portraits, world);
    ASSERT_TRUE(IsDirector(director));
    ASSERT_EQ(director.skills.size(), 9u);
    int genres = 0;
    for (float s : director.skills) {
      EXPECT_GE(s, 0.0f);
      // The comparison with 0 is exact, so a genre left with a tiny rounding remainder still
      // counts as one. That is why both 2 and 3 are accepted below.
      if (s != 0) ++genres;
    }
    EXPECT_LE(genres, 3);
    // Three genres start at 1.0. Five steps of at most 0.2 take away 1.0 in total, just enough to
    // empty one genre and leave nothing for a second.
    EXPECT_GE(genres, 2) << "only five steps of at most 0.2 can empty one of them";
    EXPECT_NEAR(Sum(director.skills), 3.0f, 1e-4f);
    EXPECT_EQ(director.salary % 100, 0);
    // A draw of 6,000 at factor 0.9 gives 54 hundreds, the lower bound.
    EXPECT_GE(director.salary, 5'400);
    EXPECT_LE(director.salary, 8'100);
  }
}

TEST_F(CrewTest, SalariesFollowReputationAndInflationFromTheDraw) {
  struct Case {
    const char* what;
    int32_t reputation;
    int64_t gameTime;
    int pay;  // the integer drawn for the salary
  };
  const Case cases[] = {
      {"new company, 1990", 0, 0, 9'500},
      {"new company, a year on", 0, 8'640, 9'500},
      {"famous company", 400, 0, 8'000},
      {"highest draw", 0, 0, 10'999},
  };
  for (const Case& c : cases) {
    Company().reputation = c.reputation;
    world.Game().time = c.gameTime;
    // The expected pay is computed from the same tables that creation reads, so retuning
    // reputation or inflation does not break these cases.
    const float f = Company().GetReputationFactor(world.tables.game.reputation);
    const float inflation = InflationAt(c.gameTime, world.tables.game.inflation);
    // Basics: head, hair, face (retried until the sex matches), two colours; then five steps
    // of three draws; then the salary.
    ScriptedRandom& r = fakes.random;
    // Numbers left over from a failed case would shift the draws of the next one, so both queues
    // start empty.
    r.ints.clear();
    r.floats.clear();
    CrewMember actor;
    for (int i = 0; i < 5; ++i) r.PushInt(0);  // positions and colours: head 0 is a woman's
    // A step takes its amount, then the skill that gains, then the skill that loses. Here skills 0
    // to 4 gain 0.1 each and skill 5 drops to 0.5.
    for (int i = 0; i < 5; ++i) {
      r.PushFloat(0.1f);
      r.PushInt(i);
      r.PushInt(5);
    }
    r.PushInt(c.pay);
    CreateActor(actor, false, "Vera Moen", portraits, world);
    // Rounding comes before the multiplication by 100, which is what makes the salary a whole
    // number of hundreds.
    EXPECT_EQ(actor.salary, RoundToInt(inflation * (f * static_cast<float>(c.pay) * 0.01f)) * 100)
        << c.what;
    EXPECT_TRUE(r.ints.empty()) << c.what << ": the draws were taken in the expected order";
  }
  // The example: factor 0.9, no inflation, 9,500 drawn: round(85.5) x 100.
  Company().reputation = 0;
  world.Game().time = 0;
  ASSERT_FLOAT_EQ(Company().GetReputationFactor(world.tables.game.reputation), 0.9f);
  CrewMember actor;
  for (int i = 0; i < 5; ++i) fakes.random.PushInt(0);
  // Two integers for each of the five steps, all naming skill 0. The floats can be pushed
  // afterwards because they have their own queue.
  for (int i = 0; i < 10; ++i) fakes.random.PushInt(0);
  for (int i = 0; i < 5; ++i) fakes.random.PushFloat(0.05f);
  fakes.random.PushInt(9'500);
  CreateActor(actor, false, "Vera Moen", portraits, world);
  EXPECT_EQ(actor.salary, 8'600);
  for (float skill : actor.skills) EXPECT_NEAR(skill, 1.0f, 1e-6f) << "each step gave back";
}

// The steps and the pay come from the table's crew block, not numbers of the code's own.
TEST_F(CrewTest, StepsAndPayFollowTheTable) {
  ContentTables tuned = Tables();
  // One step instead of five, a pay factor of 0.1 instead of 0.01 and units of 50 instead of 100.
  // A number fixed in the code would show up in the skills, the salary or the leftover draws.
  tuned.game.crew = {1, 0.3f, 0.4f, {1'000, 1'000}, {2'000, 2'000}, 0.1f, 50};
  World w{tuned, fakes.services};
  w.game = GameData::New(0);
  ScriptedRandom& r = fakes.random;
  for (int i = 0; i < 5; ++i) r.PushInt(0);  // head, hair, face, colours
  r.PushFloat(0.3f);                         // the one step: from skill 1 to skill 0
  r.PushInt(0);
  r.PushInt(1);
  r.PushInt(1'000);
  CrewMember actor;
  CreateActor(actor, false, "Vera Moen", portraits, w);
  EXPECT_TRUE(r.ints.empty() && r.floats.empty()) << "one step, then the salary";
  EXPECT_FLOAT_EQ(actor.skills[0], 1.3f);
  EXPECT_FLOAT_EQ(actor.skills[1], 0.7f);
  // round(0.9 x 1,000 x 0.1) = 90 steps of 50 dollars.
  EXPECT_EQ(actor.salary, 4'500);
}

TEST_F(CrewTest, DirectorsDrawThreeDifferentGenres) {
  ScriptedRandom& r = fakes.random;
  for (int i = 0; i < 3; ++i) r.PushInt(1);  // male head, hair, face
  r.PushInt(0);                              // colours
  r.PushInt(0);
  // Both 4s after the first and the second 7 are drawn again, so three different genres use up six
  // integers.
  for (int g : {4, 4, 7, 4, 7, 2}) r.PushInt(g);  // 4, then 7 after a repeat, then 2
  for (int i = 0; i < 5; ++i) {
    r.PushFloat(0.2f);
    // The step's integers are positions among the drawn genres {4, 7, 2}, not skill indices: 0
    // means genre 4 and 2 means genre 2.
    r.PushInt(0);  // add to genre 4
    r.PushInt(2);  // take from genre 2
  }
  r.PushInt(6'000);
  CrewMember director;
  CreateDirector(director, true, "Ivo Saar", portraits, world);
  EXPECT_TRUE(director.male);
  EXPECT_FLOAT_EQ(director.skills[4], 2.0f);
  EXPECT_FLOAT_EQ(director.skills[7], 1.0f);
  // Taking 0.2f from 1.0f five times need not end on exactly 0, so the lower limit is checked
  // strictly and the value with a tolerance.
  EXPECT_GE(director.skills[2], 0.0f) << "emptied, never below 0";
  EXPECT_NEAR(director.skills[2], 0.0f, 1e-6f);
  EXPECT_EQ(director.salary, 5'400) << "directors do not follow inflation";
  // A shown skill is the skill x 20 x the reputation factor: 2.0 x 20 x 0.9 = 36.
  const auto shown = GetAbsoluteSkills(director, 0.9f);
  EXPECT_EQ(shown[4], 36);
  EXPECT_EQ(shown[7], 18);
  EXPECT_EQ(shown[0], 0);
}

TEST_F(CrewTest, AbsoluteSkillsScaleByReputation) {
  CrewMember actor;
  actor.headSprite = 0;
  actor.skills = {1.0f, 1.5f, 0.5f, 1.2f, 0.8f, 1.0f};
  // With factor 0.9 a skill of 1.0 shows as 18. 1.2 gives 21.6, shown as 22, and 0.8 gives 14.4,
  // shown as 14. Places past the actor's six skills hold 0.
  EXPECT_EQ(GetAbsoluteSkills(actor, 0.9f),
            (std::array<int32_t, 9>{18, 27, 9, 22, 14, 18, 0, 0, 0}));
  // A damaged member with more skills than genres shows the first nine only.
  actor.skills.assign(12, 1.0f);
  EXPECT_EQ(GetAbsoluteSkills(actor, 1.0f)[8], 20);
}

TEST_F(CrewTest, NamesComeFromTheirColumns) {
  // The columns are female, male and last name. An empty cell adds nothing, so the lists differ in
  // length and a row does not describe one person: Okafor and Mensah become last names 0 and 1.
  NameDatabase small("Ama~~Okafor\n~Kofi~\n~~Mensah\n", "names");
  EXPECT_EQ(small.femaleNames, std::vector<std::string>{"Ama"});
  EXPECT_EQ(small.maleNames, std::vector<std::string>{"Kofi"});
  EXPECT_EQ(small.lastNames, (std::vector<std::string>{"Okafor", "Mensah"}));
  // The first draw picks the first name and the second the last name.
  fakes.random.PushInt(0);
  fakes.random.PushInt(1);
  EXPECT_EQ(small.GetName(true, fakes.random), "Kofi Mensah");
  std::set<std::string> seen;
  for (int i = 0; i < 50; ++i) seen.insert(names.GetName(false, fakes.random));
  EXPECT_GT(seen.size(), 40u);
}

TEST_F(CrewTest, BrokenTablesAreRefusedWithTheirReason) {
  struct Case {
    const char* what;
    const char* text;
    const char* message;
  };
  const Case nameCases[] = {
      {"no men", "Ama~~Okafor\n", "no male first names"},
      {"no last names", "Ama~Kofi~\n", "no last names"},
  };
  // A table that loads without an exception is reported by ADD_FAILURE. One that is refused must
  // throw TableError with the expected words somewhere in its message.
  for (const Case& c : nameCases) {
    try {
      NameDatabase db(c.text, "names");
      ADD_FAILURE() << c.what;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  const std::string head = "Part~ID~For~Sprite~Beard\n";
  // The smallest table that loads: one woman's and one man's entry for each part, and one colour
  // of each kind. Unlike the name table, this one begins with a header line.
  const std::string full =
      "head~0~female~h0~\nhead~1~male~h1~\nhair~0~female~r0~\nhair~1~male~r1~\n"
      "face~0~female~f0~\nface~1~male~f1~beard\nhairColor~0~~#102030~\nskinColor~0~~#FFEEDD~\n";
  EXPECT_NO_THROW(PortraitDatabase(head + full, "portraits"));
  const PortraitDatabase ok(head + full, "portraits");
  EXPECT_EQ(ok.beardIDs, std::vector<int32_t>{1});
  EXPECT_EQ(ok.GetSprite(PortraitDatabase::kFace, 1), "f1");
  // An ID past the end yields an empty name instead of an exception.
  EXPECT_EQ(ok.GetSprite(PortraitDatabase::kFace, 5), "");
  EXPECT_EQ(ok.hairColors.at(0), (PortraitDatabase::Rgba{0x10, 0x20, 0x30, 255}));
  // The single-row tables also lack most parts, yet their messages name the fault in the row. Rows
  // must therefore be checked before the table is checked for completeness.
  const Case portraitsCases[] = {
      {"no man's head",
       "head~0~female~h0~\nhair~0~female~r0~\nhair~1~male~r1~\n"
       "face~0~female~f0~\nface~1~male~f1~\nhairColor~0~~#102030~\n"
       "skinColor~0~~#FFEEDD~\n",
       "no head part for men"},
      {"ID not its position", "head~1~female~h0~\n", "is not its position"},
      {"unknown sex", "head~0~other~h0~\n", "is not female or male"},
      {"bad colour", "hairColor~0~~102030~\n", "is not #rrggbb"},
      {"bearded hair", "hair~0~male~r0~beard\n", "only a face"},
      {"unknown kind", "hat~0~male~t0~\n", "unknown kind"},
  };
  for (const Case& c : portraitsCases) {
    try {
      PortraitDatabase db(head + c.text, "portraits");
      ADD_FAILURE() << c.what;
    } catch (const TableError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace kt
