// The award show: the title's ordinal, the winner rules and draws, the prize paid once and the
// event queue waiting for the show and going on after it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "career_fixture.h"
#include "shell/news_paper.h"
#include "state/calendar.h"

namespace kt::testing {
namespace {

TEST(AwardOrdinalTest, WritesTheEnglishOrdinal) {
  const struct {
    int n;
    const char* text;
  } cases[] = {{1, "1st"},     {2, "2nd"},      {3, "3rd"},     {4, "4th"},     {10, "10th"},
               {11, "11th"},   {12, "12th"},    {13, "13th"},   {14, "14th"},   {21, "21st"},
               {22, "22nd"},   {23, "23rd"},    {101, "101st"}, {111, "111th"}, {112, "112th"},
               {113, "113th"}, {1001, "1001st"}};
  for (const auto& c : cases) EXPECT_EQ(Ordinal(c.n), c.text) << c.n;
}

TEST(AwardPrizeTest, ScalesTheBasePrizeByReputationInHundreds) {
  const struct {
    int32_t basePrize;
    float factor;
    int64_t dollars;
  } cases[] = {{80, 0.9f, 18'000},
               {100, 0.9f, 22'500},
               {200, 1.5f, 75'000},
               {0, 2, 0},
               {1, 1, 200}};  // 2.5 hundreds: halves go to the even hundred
  for (const auto& c : cases) {
    AwardCategoryItem category;
    category.basePrize = c.basePrize;
    EXPECT_EQ(AwardPrize(category, c.factor), c.dollars) << c.basePrize << " x " << c.factor;
  }
}

constexpr int kYear = 1992;

struct AwardFixture : CareerFixture {
  void SetUp() override {
    CareerFixture::SetUp();
    Player().movieProjectArchive.Clear();
    scene->Catalogue().allMovies.clear();
    fakes.random.ints.clear();
    fakes.random.keys.clear();
  }
  AwardCeremony& Ceremony() { return *Career().awardCeremony; }

  static CrewPtr Person(const std::string& name, bool male) {
    auto c = std::make_shared<CrewMember>();
    c->crewName = name;
    c->male = male;
    c->headSprite = 0;
    return c;
  }
  // A company production released in `year`, with two male leads and a director by default.
  ProjectPtr Project(int id, int year = kYear) {
    auto p = std::make_shared<MovieProjectData>();
    p->ID = id;
    p->movie = Movie(id, (year - kFirstGameYear) * kHoursPerGameYear + 100, 1000, 30);
    p->movie->playerMovie = true;
    p->role1 = Person("Lead " + std::to_string(id), true);
    p->role2 = Person("Second " + std::to_string(id), true);
    p->director = Person("Director " + std::to_string(id), false);
    p->crewFitRating = "B";
    p->scriptRating = "B";
    p->budgets = {0, 5, 10};
    Player().movieProjectArchive.Add(p);
    return p;
  }
  void Rival(const std::string& title, int year) {
    MovieData m;
    m.ID = static_cast<int32_t>(scene->Catalogue().allMovies.size());
    m.movieTitle = title;
    m.movieYear = year;
    scene->Catalogue().allMovies.push_back(m);
  }
  AwardWinner Winner(const std::string& category, int year = kYear) {
    AwardCategoryItem c;
    c.categoryName = category;
    c.basePrize = 100;
    return Ceremony().GetWinner(c, year);
  }
  void Back() {
    scene->GetEngine().Pointer().Queue(InputEvent::Back());
    Frame();
  }
  void Push(std::initializer_list<int> draws) {
    for (int d : draws) fakes.random.PushInt(d);
  }
};

// One company production against an empty catalogue: which draws the rule takes and whether it
// wins, with whom.
TEST_F(AwardFixture, EachCategoryRuleDrawsOnlyWhenItsConditionsHold) {
  enum Who { NOBODY, LEAD, SECOND, DIRECTOR, NO_WIN };
  const struct {
    const char* what;
    const char* category;
    const char* crewFit;
    const char* script;
    bool leadMale, secondMale;
    int32_t b1, b2, rating;
    std::vector<int> draws;
    Who who;
  } cases[] = {
      {"actor: the lead's roll", "Best Actor", "A", "B", true, true, 5, 10, 30, {29}, LEAD},
      {"actor: two male leads, two chances",
       "Best Actor",
       "A",
       "B",
       true,
       true,
       5,
       10,
       30,
       {30, 29},
       SECOND},
      {"actor: both rolls fail", "Best Actor", "A", "B", true, true, 5, 10, 30, {30, 99}, NO_WIN},
      {"actor: a cast not graded A never rolls",
       "Best Actor",
       "B",
       "A",
       true,
       true,
       5,
       10,
       30,
       {},
       NO_WIN},
      {"actor: a female lead is skipped",
       "Best Actor",
       "A",
       "B",
       false,
       true,
       5,
       10,
       30,
       {0},
       SECOND},
      {"actress: a female lead", "Best Actress", "A", "B", false, true, 5, 10, 30, {29}, LEAD},
      {"actress: two male leads never roll",
       "Best Actress",
       "A",
       "B",
       true,
       true,
       5,
       10,
       30,
       {},
       NO_WIN},
      {"direction: below 25", "Best Direction", "A", "B", true, true, 5, 10, 30, {24}, DIRECTOR},
      {"direction: 25 fails", "Best Direction", "A", "B", true, true, 5, 10, 30, {25}, NO_WIN},
      {"script: graded A", "Best Script", "B", "A", true, true, 5, 10, 30, {29}, NOBODY},
      {"script: graded B never rolls", "Best Script", "A", "B", true, true, 5, 10, 30, {}, NO_WIN},
      {"effects: lowest level cannot reach 77",
       "Best Special Effects",
       "A",
       "A",
       true,
       true,
       5,
       10,
       30,
       {67},
       NO_WIN},
      {"effects: second level cannot reach 77",
       "Best Special Effects",
       "A",
       "A",
       true,
       true,
       6,
       10,
       30,
       {75},
       NO_WIN},
      {"effects: third level at 77",
       "Best Special Effects",
       "B",
       "B",
       true,
       true,
       7,
       10,
       30,
       {77},
       NOBODY},
      {"effects: third level at 76",
       "Best Special Effects",
       "B",
       "B",
       true,
       true,
       7,
       10,
       30,
       {76},
       NO_WIN},
      {"costumes: top level", "Best Costumes", "B", "B", true, true, 5, 14, 30, {99}, NOBODY},
      {"costumes: second level cannot reach 77",
       "Best Costumes",
       "B",
       "B",
       true,
       true,
       5,
       11,
       30,
       {75},
       NO_WIN},
      {"movie: rated 70, first chance", "Best Movie", "B", "B", true, true, 5, 10, 70, {9}, NOBODY},
      {"movie: rated 70, second chance",
       "Best Movie",
       "B",
       "B",
       true,
       true,
       5,
       10,
       70,
       {10, 29},
       NOBODY},
      {"movie: rated 70, both fail",
       "Best Movie",
       "B",
       "B",
       true,
       true,
       5,
       10,
       70,
       {10, 30},
       NO_WIN},
      {"movie: rated 50, one chance", "Best Movie", "B", "B", true, true, 5, 10, 50, {10}, NO_WIN},
      {"movie: rated 35 never rolls", "Best Movie", "A", "A", true, true, 5, 10, 35, {}, NO_WIN},
      {"an unknown category never rolls",
       "Best Catering",
       "A",
       "A",
       true,
       true,
       9,
       14,
       99,
       {},
       NO_WIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Player().movieProjectArchive.Clear();
    ProjectPtr p = Project(1);
    p->crewFitRating = c.crewFit;
    p->scriptRating = c.script;
    p->role1->male = c.leadMale;
    p->role2->male = c.secondMale;
    p->budgets = {0, c.b1, c.b2};
    p->movie->rating = c.rating;
    for (int d : c.draws) fakes.random.PushInt(d);
    fakes.random.PushInt(42);  // a sentinel: must still be there, every queued draw used

    const AwardWinner w = Winner(c.category);
    ASSERT_EQ(fakes.random.ints.size(), 1u) << "draws taken differ";
    EXPECT_EQ(fakes.random.ints.front(), 42);
    fakes.random.ints.clear();

    if (c.who == NO_WIN) {
      EXPECT_FALSE(w.isPlayer);
      EXPECT_EQ(w.movieName, "");  // and no rival of that year either
      EXPECT_EQ(w.whoWon, nullptr);
      continue;
    }
    EXPECT_TRUE(w.isPlayer);
    EXPECT_EQ(w.project, p);
    EXPECT_EQ(w.movieName, "Movie 1");
    const CrewPtr expected = c.who == LEAD       ? p->role1
                             : c.who == SECOND   ? p->role2
                             : c.who == DIRECTOR ? p->director
                                                 : nullptr;
    EXPECT_EQ(w.whoWon, expected);
    EXPECT_EQ(w.itemName, expected ? expected->crewName.str() : "");
  }
}

TEST_F(AwardFixture, OnlyTheYearsProductionsCompeteAndTheEarlierOneTriesFirst) {
  ProjectPtr lastYear = Project(1, kYear - 1);
  ProjectPtr first = Project(2);
  ProjectPtr second = Project(3);
  for (const ProjectPtr& p : {lastYear, first, second}) p->scriptRating = "A";

  Push({0});  // last year's is not asked: the first of the year takes the winning roll
  EXPECT_EQ(Winner("Best Script").project, first);
  Push({30, 0});  // the first fails, the second wins
  EXPECT_EQ(Winner("Best Script").project, second);
  EXPECT_TRUE(fakes.random.ints.empty());
}

TEST_F(AwardFixture, WithoutACompanyWinARivalOfThatYearWinsWithAMadeUpPerson) {
  Rival("Old Rival", kYear - 1);
  Rival("Rival A", kYear);
  Rival("Rival B", kYear);
  Rival("New Rival", kYear + 1);
  const struct {
    const char* category;
    bool person, male;
  } cases[] = {{"Best Actor", true, true},
               {"Best Actress", true, false},
               {"Best Direction", true, false},
               {"Best Script", false, false},
               {"Best Catering", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.category);
    // The smaller key comes first in the shuffle: Rival B.
    fakes.random.PushKey({9, 0});
    fakes.random.PushKey({2, 0});
    const AwardWinner w = Winner(c.category);
    EXPECT_TRUE(fakes.random.keys.empty()) << "one key for each movie of the year";
    fakes.random.keys.clear();
    EXPECT_FALSE(w.isPlayer);
    EXPECT_EQ(w.project, nullptr);
    EXPECT_EQ(w.movieName, "Rival B");
    if (!c.person) {
      EXPECT_EQ(w.whoWon, nullptr);
      EXPECT_EQ(w.itemName, "");
      continue;
    }
    ASSERT_NE(w.whoWon, nullptr);
    EXPECT_EQ(w.whoWon->male, c.male);
    EXPECT_FALSE(w.itemName.empty());
    EXPECT_EQ(w.itemName, w.whoWon->crewName.str());
    EXPECT_GE(w.whoWon->headSprite, 0) << "generated with a portrait";
  }
}

TEST_F(AwardFixture, AYearWithNoMovieAtAllHasNoWinner) {
  Rival("Rival A", kYear + 1);
  const AwardWinner w = Winner("Best Actor");
  EXPECT_EQ(w.movieName, "");
  EXPECT_EQ(w.itemName, "");
  EXPECT_EQ(w.whoWon, nullptr);
  EXPECT_FALSE(w.isPlayer);
}

// The whole show through the real queue, one envelope tap per category.
struct AwardShowFixture : AwardFixture {
  EventManager& Events() { return scene->Get<EventManager>(); }
  NewsPaper& News() { return scene->Get<NewsPaper>(); }
  // Runs frames until the envelope waits, then opens it with a tap; false if the show ended.
  bool OpenNextEnvelope() {
    RunUntil([&] { return Ceremony().waitForClick || !Ceremony().Running(); });
    if (!Ceremony().Running()) return false;
    EXPECT_TRUE(Ceremony().envelope->ActiveSelf());
    EXPECT_EQ(TextOf(Ceremony().movieTitle), "???");
    EXPECT_TRUE(Input::Tap(*Ceremony().envelope));
    Frame();
    return true;
  }
  size_t Category(const std::string& name) {
    const auto& awards = scene->Tables().awards.awards;
    for (size_t i = 0; i < awards.size(); ++i)
      if (awards[i].categoryName == name) return i;
    ADD_FAILURE() << name;
    return 0;
  }
};

TEST_F(AwardShowFixture, ThePrizeIsPaidOnceWithoutRevenueAndTheQueueGoesOnAfterTheShow) {
  // Only the script can win: no cast graded A, the lowest budget levels, a low rating, and no
  // rival draws (no catalogue movie that year).
  ProjectPtr p = Project(1);
  p->scriptRating = "A";
  p->wonAwards.clear();  // an older project without its flags yet
  SetMoney(100'000);
  const int64_t revenue = Player().company->allTimeRevenue;
  Push({0});
  const size_t script = Category("Best Script");
  const int64_t prize =
      AwardPrize(scene->Tables().awards.awards[script],
                 Player().company->GetReputationFactor(scene->Tables().game.reputation));
  EXPECT_EQ(prize, 18'000);  // a new company's 0.9 on the script's base of 80

  Events().QueueAwardCeremony(kYear);
  Events().QueueNews("Later news", "After the show", 0, false);
  const int savesBefore = Saves();
  RunUntil([&] { return Ceremony().Running(); });
  EXPECT_TRUE(Ceremony().awardPanel->ActiveSelf());
  EXPECT_TRUE(Ceremony().closedStage->ActiveSelf());
  EXPECT_EQ(TextOf(Ceremony().awardTitle), "The 1st Annual");
  EXPECT_EQ(Player().awardCount, 1);
  EXPECT_GT(Saves(), savesBefore);
  // Settled before any envelope: the prize, the flag and the count are already saved.
  EXPECT_EQ(Player().Money(), 100'000 + prize);
  ASSERT_EQ(p->wonAwards.size(), static_cast<size_t>(kAwardCategories));
  EXPECT_TRUE(p->wonAwards[script]);
  ASSERT_FALSE(fakes.analytics.events.empty());
  EXPECT_EQ(fakes.analytics.events.back().name, "year_complete");
  EXPECT_EQ(fakes.analytics.events.back().params.at(0).second, std::to_string(kYear));

  size_t opened = 0;
  while (OpenNextEnvelope()) {
    EXPECT_FALSE(News().parent->ActiveSelf()) << "the news waits for the show";
    if (opened == script) {
      EXPECT_EQ(TextOf(Ceremony().movieTitle), "Movie 1");
      EXPECT_EQ(TextOf(Ceremony().rewardAmount), "18,000$");
      EXPECT_EQ(Player().Money(), 100'000 + prize);
    } else {
      EXPECT_EQ(TextOf(Ceremony().rewardAmount), "");
    }
    ++opened;
  }
  EXPECT_EQ(opened, scene->Tables().awards.awards.size());
  EXPECT_FALSE(Ceremony().awardPanel->ActiveSelf());
  EXPECT_EQ(Player().Money(), 100'000 + prize);
  EXPECT_EQ(Player().company->allTimeRevenue, revenue);
  ASSERT_EQ(p->wonAwards.size(), static_cast<size_t>(kAwardCategories));
  for (size_t i = 0; i < p->wonAwards.size(); ++i) EXPECT_EQ(p->wonAwards[i], i == script) << i;

  RunUntil([&] { return News().parent->ActiveSelf(); });
  EXPECT_EQ(TextOf(News().headLine), "Later news");
  EXPECT_EQ(Player().Money(), 100'000 + prize) << "paid exactly once";
}

// The prize is the company's from the start, but the top bar counts it in only when its envelope
// opens; at the end, or on Back at any step, the bar shows the whole balance.
TEST_F(AwardShowFixture, TheTopBarCountsEachPrizeInAtItsReveal) {
  const size_t script = Category("Best Script");
  auto bar = [&] {
    return RequiredPart(*scene->Root().FindDescendant("TopBar"), "moneyDisplay").GetText().text;
  };
  struct Case {
    const char* name;
    size_t backAfter;  // Back once this many envelopes are open; past the last: none
  } cases[] = {
      {"the whole show", 99}, {"Back before the prize", script}, {"Back under the curtain", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player().movieProjectArchive.Clear();
    ProjectPtr p = Project(1);
    p->scriptRating = "A";
    SetMoney(100'000);
    Push({0});
    Events().QueueAwardCeremony(kYear);
    RunUntil([&] { return Ceremony().Running(); });
    EXPECT_EQ(Player().Money(), 118'000) << "paid when the show starts";
    EXPECT_EQ(bar(), "100,000$") << "the title shows no prize yet";
    size_t opened = 0;
    bool backed = false;
    while (true) {
      if (opened == c.backAfter) {
        if (opened > 0) RunUntil([&] { return Ceremony().waitForClick; });
        Back();
        backed = true;
        break;
      }
      if (!OpenNextEnvelope()) break;
      ++opened;
      EXPECT_EQ(bar(), opened > script ? "118,000$" : "100,000$") << "after envelope " << opened;
    }
    EXPECT_EQ(backed, c.backAfter < 99);
    EXPECT_FALSE(Ceremony().Running());
    EXPECT_EQ(bar(), "118,000$") << "the whole balance after the show";
    // Money that comes in later is shown in full.
    Player().ChangeMoney(2'000, false, true, scene->Data().world);
    EXPECT_EQ(bar(), "120,000$");
  }
}

TEST_F(AwardShowFixture, TheEnvelopeIsOpenedOnlyWhenItWaitsAndTheCountGoesOn) {
  Player().awardCount = 10;
  Events().QueueAwardCeremony(kYear);
  RunUntil([&] { return Ceremony().Running(); });
  EXPECT_EQ(TextOf(Ceremony().awardTitle), "The 11th Annual");
  Ceremony().OpenEnvelope();  // under the curtain: nothing to open yet
  ASSERT_TRUE(OpenNextEnvelope());
  EXPECT_FALSE(Ceremony().waitForClick);
  EXPECT_EQ(TextOf(Ceremony().movieTitle), "No winner");
  EXPECT_EQ(Player().awardCount, 11);
}

// Back ends the show at any step, with every award of the year already paid and flagged; the
// queue goes on.
TEST_F(AwardShowFixture, BackEndsTheShowWithEveryAwardSettled) {
  const size_t script = Category("Best Script");
  for (const size_t opened : {size_t{0}, size_t{1}, script, script + 1}) {
    SCOPED_TRACE(opened);
    Player().movieProjectArchive.Clear();
    ProjectPtr p = Project(1);
    p->scriptRating = "A";
    SetMoney(100'000);
    const int count = Player().awardCount;
    Push({0});
    const int64_t prize =
        AwardPrize(scene->Tables().awards.awards[script],
                   Player().company->GetReputationFactor(scene->Tables().game.reputation));
    Events().QueueAwardCeremony(kYear);
    Events().QueueNews("Later news", "After the show", 0, false);
    RunUntil([&] { return Ceremony().Running(); });
    // 0: under the curtain; then after that many envelopes.
    for (size_t i = 0; i + 1 < opened; ++i) ASSERT_TRUE(OpenNextEnvelope());
    if (opened > 0) RunUntil([&] { return Ceremony().waitForClick; });

    Back();
    EXPECT_FALSE(Ceremony().Running());
    EXPECT_FALSE(Ceremony().awardPanel->ActiveSelf());
    EXPECT_EQ(Player().Money(), 100'000 + prize);
    EXPECT_TRUE(p->wonAwards.at(script));
    EXPECT_EQ(Player().awardCount, count + 1);
    RunUntil([&] { return News().parent->ActiveSelf(); });
    EXPECT_EQ(TextOf(News().headLine), "Later news");
    // That Back closed only the show: the news stays until its own Back.
    EXPECT_EQ(Player().Money(), 100'000 + prize);
    RunUntil([&] { return !News().closeBlocked; });
    Back();
    EXPECT_FALSE(News().parent->ActiveSelf());
    EXPECT_TRUE(Events().queuedEvents.empty());
  }
}

// The game closed in the middle of the show: the save already holds every prize, the flags and
// the count, and the year's ceremony does not come again.
TEST_F(AwardShowFixture, AShowCutShortByClosingTheGameLosesNothingAndIsNotHeldAgain) {
  ProjectPtr p = Project(1, 1990);
  p->scriptRating = "A";
  const size_t script = Category("Best Script");
  SetMoney(100'000);
  const int64_t revenue = Player().company->allTimeRevenue;
  const int64_t prize =
      AwardPrize(scene->Tables().awards.awards[script],
                 Player().company->GetReputationFactor(scene->Tables().game.reputation));

  // The last evening of the first year; a panel keeps the queue waiting while the clock passes
  // New Year, so the show's draws are the ones queued here.
  World().events = &Events();
  Game().time = kHoursPerGameYear - 2;
  Open(PanelType::SALESMAIN);
  PassAfterSeconds(3 * 80);
  ASSERT_EQ(TimeManager::GetSpecificTime(Game().time).year, 1991);
  ASSERT_FALSE(Events().queuedEvents.empty());
  ASSERT_TRUE(Events().queuedEvents.back().Ceremony());
  EXPECT_EQ(Events().queuedEvents.back().Ceremony()->year, 1990);
  const int64_t money = Player().Money();
  fakes.random.ints.clear();
  Push({0});
  scene->Panels().CloseActivePanel();
  RunUntil([&] { return Ceremony().Running(); });
  // Two envelopes opened; the script's, the fourth, is still closed.
  ASSERT_TRUE(OpenNextEnvelope());
  ASSERT_TRUE(OpenNextEnvelope());
  RunUntil([&] { return Ceremony().waitForClick; });
  ASSERT_LT(2u, script);
  EXPECT_NE(TextOf(Ceremony().rewardAmount), "18,000$");

  scene.reset();  // closed without a goodbye
  events = {};
  StartGame();
  EXPECT_EQ(Player().Money(), money + prize);
  EXPECT_EQ(Player().company->allTimeRevenue, revenue);
  EXPECT_EQ(Player().awardCount, 1);
  ASSERT_EQ(Player().movieProjectArchive.size(), 1u);
  const ProjectPtr saved = Player().movieProjectArchive[0];
  ASSERT_EQ(saved->wonAwards.size(), static_cast<size_t>(kAwardCategories));
  for (size_t i = 0; i < saved->wonAwards.size(); ++i) EXPECT_EQ(saved->wonAwards[i], i == script);

  PassAfterSeconds(80);
  EXPECT_TRUE(events.ceremonies.empty()) << "the year's show is not held again";
  for (int i = 0; i < 100; ++i) Frame();
  EXPECT_FALSE(Ceremony().Running());
  EXPECT_EQ(Player().Money(), money + prize);
}

TEST_F(AwardShowFixture, AShowStillQueuedWhenTheGameClosedIsQueuedAgainAtTheNextStart) {
  Project(1, 1990);
  World().events = &Events();
  Game().time = kHoursPerGameYear - 2;
  Open(PanelType::SALESMAIN);  // holds the queue: the show waits behind the panel
  PassAfterSeconds(3 * 80);
  ASSERT_EQ(TimeManager::GetSpecificTime(Game().time).year, 1991);
  ASSERT_FALSE(Events().queuedEvents.empty());
  ASSERT_EQ(Player().awardCount, 0);

  scene.reset();  // closed with the show still in the queue
  events = {};
  StartGame();
  EXPECT_EQ(events.ceremonies, std::vector<int>{1990}) << "last year's show is still due";

  // Once it was held, a start queues nothing; nor does one whose count is years behind (a game
  // that never held them: which year it missed is not known, and a second start would hold the
  // same one again).
  for (int32_t yearsOn : {0, 4}) {
    Player().awardCount = yearsOn == 0 ? 1 : 0;
    Game().time += yearsOn * kHoursPerGameYear;
    Data().SaveState();
    scene.reset();
    events = {};
    StartGame();
    EXPECT_TRUE(events.ceremonies.empty()) << yearsOn;
  }
}

}  // namespace
}  // namespace kt::testing
