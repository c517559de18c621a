#include "state/queued_events.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

QueuedEvent News(std::string title, std::string content, int bonus, bool crystal,
                 bool shown = false) {
  QueuedEvent e;
  e.newsTitle = std::move(title);
  e.newsContent = std::move(content);
  e.levelUpBonus = bonus;
  e.crystalReward = crystal;
  e.shown = shown;
  return e;
}

MoviePtr Movie(int32_t id) {
  auto m = std::make_shared<MovieData>();
  m->ID = id;
  return m;
}

TEST(QueuedEventFile, EveryKindComesBackAsItWasWithAnyTextInItsFields) {
  QueuedEvent premiere;
  premiere.premiereMovie = Movie(1004);
  premiere.shown = true;
  QueuedEvent ceremony;
  ceremony.awardYear = 1993;
  const std::vector<QueuedEvent> events{
      News("Level 7!", "Ünïcode 100% \"quoted\"\nsecond line\r\ttab", 15000, true),
      News("Press", "", 0, false, true), premiere, ceremony};
  const EventBlock block = EncodeEventGeneration(0x0123456789abcdefull, events);
  const std::string file = EncodeEventFile({block});
  EXPECT_EQ(file.find('\r'), std::string::npos);
  std::vector<EventGeneration> read = DecodeEventFile(file);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].saveFingerprint, 0x0123456789abcdefull);
  EXPECT_EQ(read[0].text, block.text) << "written back unchanged";
  ASSERT_EQ(read[0].events.size(), 4u);
  const QueuedEvent& news = read[0].events[0].event;
  EXPECT_EQ(news.newsTitle, "Level 7!");
  EXPECT_EQ(news.newsContent, events[0].newsContent);
  EXPECT_EQ(news.levelUpBonus, 15000);
  EXPECT_TRUE(news.crystalReward);
  EXPECT_FALSE(news.shown);
  EXPECT_EQ(read[0].events[1].event.newsContent, "");
  EXPECT_TRUE(read[0].events[1].event.shown);
  EXPECT_EQ(read[0].events[2].premiereMovieID, 1004);
  EXPECT_TRUE(read[0].events[2].event.shown);
  EXPECT_EQ(read[0].events[3].event.awardYear, 1993);
}

TEST(QueuedEventFile, AnEmptyQueueAndABegunCeremonyWriteNothing) {
  QueuedEvent begun;
  begun.awardYear = 1991;
  begun.shown = true;  // its prizes are in the game already
  EXPECT_EQ(EncodeEventGeneration(1, {}).text, "");
  EXPECT_EQ(EncodeEventGeneration(1, {begun}).text, "");
  EXPECT_EQ(EncodeEventFile({{1, ""}, {2, ""}}), "kinotrove-events 1\nend\n");
  EXPECT_TRUE(DecodeEventFile("kinotrove-events 1\nend\n").empty());
}

TEST(QueuedEventFile, EachSaveFindsTheNewestQueueWrittenWithIt) {
  const EventBlock a1 = EncodeEventGeneration(7, {News("A", "", 100, false)});
  const EventBlock b = EncodeEventGeneration(8, {News("B", "", 200, false)});
  const EventBlock a2 = EncodeEventGeneration(7, {News("A", "", 100, false, true)});
  const std::vector<EventGeneration> g = DecodeEventFile(EncodeEventFile({a1, b, a2, b}));
  ASSERT_EQ(g.size(), 2u) << "an older queue of the same save gives way";
  ASSERT_NE(FindGeneration(g, 7), nullptr);
  EXPECT_TRUE(FindGeneration(g, 7)->events[0].event.shown);
  EXPECT_EQ(FindGeneration(g, 8)->events[0].event.newsTitle, "B");
  EXPECT_EQ(FindGeneration(g, 9), nullptr);
  // Two saves alike byte for byte, the queue emptied between them: the queue is empty.
  const EventBlock emptied = EncodeEventGeneration(7, {});
  EXPECT_EQ(FindGeneration(DecodeEventFile(EncodeEventFile({a1, emptied})), 7), nullptr);
}

TEST(QueuedEventFile, ADamagedFileIsRefusedWithItsLine) {
  const std::string head = "kinotrove-events 1\n";
  const std::string save = "save 00000000000000aa 1\n";
  struct Case {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "line 1: the file ends early"},
      {"another file", "key=1\n", "line 1: not a queued events file"},
      {"no end", head + save + "ceremony 1990\n", "line 4: the file ends early"},
      {"cut in a line", head + save + "ceremony 19", "line 3: the last line has no line break"},
      {"unknown kind", head + save + "party 3\nend\n", "line 3: unknown event \"party\""},
      {"too few events", head + "save 00000000000000aa 2\nceremony 1990\nend\n",
       "line 4: unknown event \"end\""},
      {"too many events", head + save + "ceremony 1990\nceremony 1991\nend\n",
       "line 4: expected \"save\" or \"end\""},
      {"short fingerprint", head + "save aa 1\nceremony 1990\nend\n", "16 hex digits"},
      {"no events", head + "save 00000000000000aa 0\nend\n", "the count \"0\" is not valid"},
      {"negative bonus", head + save + "news -5 0 0\ntitle T\ncontent C\nend\n",
       "line 3: the bonus \"-5\" is not valid"},
      {"flag not 0 or 1", head + save + "news 5 2 0\ntitle T\ncontent C\nend\n",
       "the crystal flag \"2\" is not valid"},
      {"empty title", head + save + "news 5 0 0\ntitle \ncontent C\nend\n", "title is empty"},
      {"bad escape", head + save + "news 5 0 0\ntitle T%4\ncontent C\nend\n", "line 4: a bad"},
      {"no content line", head + save + "news 5 0 0\ntitle T\nend\n", "expected \"content"},
      {"no year", head + save + "ceremony 0\nend\n", "the year \"0\" is not valid"},
      {"bad movie", head + save + "premiere -1 0\nend\n", "the movie ID \"-1\" is not valid"},
      {"extra field", head + save + "premiere 4 0 9\nend\n", "the shown flag \"0 9\""},
      {"after the end", head + "end\nmore\n", "text after \"end\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeEventFile(c.text);
      ADD_FAILURE() << "accepted";
    } catch (const EventFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(QueuedEventFile, APremiereFindsItsProductionAndIsDroppedWithoutIt) {
  GamePtr game = GameData::New(0);
  PlayerData& player = *game->player;
  MoviePtr bought = Movie(1000);  // a bought movie with the production's ID (an older save)
  bought->movieTitle = "Bought";
  player.boughtMovies.Add(bought);
  auto project = std::make_shared<MovieProjectData>();
  project->movie = Movie(1000);
  project->movie->movieTitle = "Produced";
  player.movieProjectArchive.Add(project);
  player.boughtMovies.Add(Movie(77));  // bought only
  std::vector<StoredEvent> stored(4);
  stored[0].premiereMovieID = 1000;
  stored[1].premiereMovieID = 4242;
  stored[2].event.awardYear = 1995;
  stored[3].premiereMovieID = 77;
  std::vector<std::string> dropped;
  std::vector<QueuedEvent> events = ResolveEvents(stored, *game, dropped);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].premiereMovie, project->movie) << "the very object, not a copy";
  EXPECT_EQ(events[1].awardYear, 1995);
  EXPECT_EQ(dropped,
            (std::vector<std::string>{"the premiere of movie 4242", "the premiere of movie 77"}));
}

TEST(QueuedEventFile, TheFingerprintTellsSavesApart) {
  EXPECT_EQ(SaveFingerprint("abc"), SaveFingerprint("abc"));
  EXPECT_NE(SaveFingerprint("abc"), SaveFingerprint("abd"));
  EXPECT_NE(SaveFingerprint(""), SaveFingerprint(std::string(1, '\0')));
}

}  // namespace
}  // namespace kt
