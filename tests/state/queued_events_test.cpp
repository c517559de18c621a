/*
 * Checks that waiting news, premieres and ceremonies come back from the text they are written to.
 * EncodeEventGeneration turns the queue of one save, known by its fingerprint, into a block;
 * EncodeEventFile joins blocks, and DecodeEventFile returns the generations that FindGeneration
 * searches. A premiere is stored by movie ID alone, so ResolveEvents must then run against the
 * loaded game to find the record. Damaged text is refused with an EventFileError.
 */
#include "state/queued_events.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

QueuedEvent News(std::string title, std::string content, int bonus, bool crystal,
                 bool shown = false) {
  return {NewsEvent{std::move(title), std::move(content), bonus, crystal}, shown};
}

MoviePtr Movie(int32_t id) {
  auto m = std::make_shared<MovieData>();
  m->ID = id;
  return m;
}

TEST(QueuedEventFile, EveryKindComesBackAsItWasWithAnyTextInItsFields) {
  const QueuedEvent premiere{PremiereEvent{Movie(1004)}, true};
  const QueuedEvent ceremony{CeremonyEvent{1993}};
  const std::vector<QueuedEvent> events{
      News("Level 7!", "Ünïcode 100% \"quoted\"\nsecond line\r\ttab", 15000, true),
      News("Press", "", 0, false, true), premiere, ceremony};
  const EventBlock block = EncodeEventGeneration(0x0123456789abcdefull, events);
  // Percent sign, line feed, carriage return and tab are escaped, which keeps a field on one line;
  // quotes and UTF-8 bytes stay as they are. The expected literal is split before "code" because a
  // hex escape takes in every hex digit that follows, and c is one.
  const std::string file = EncodeEventFile({block});
  // The file's text, byte for byte (docs/event-queue-format.md): a queue kept by an earlier
  // version reads, and this one writes what an earlier version reads.
  EXPECT_EQ(file,
            "kinotrove-events 1\n"
            "save 0123456789abcdef 4\n"
            "news 15000 1 0\n"
            "title Level 7!\n"
            "content \xC3\x9Cn\xC3\xAF"
            "code 100%25 \"quoted\"%0Asecond line%0D%09tab\n"
            "news 0 0 1\n"
            "title Press\n"
            "content \n"
            "premiere 1004 1\n"
            "ceremony 1993\n"
            "end\n");
  std::vector<EventGeneration> read = DecodeEventFile(file);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].saveFingerprint, 0x0123456789abcdefull);
  EXPECT_EQ(read[0].text, block.text) << "written back unchanged";
  ASSERT_EQ(read[0].events.size(), 4u);
  const NewsEvent* news = read[0].events[0].event.News();
  ASSERT_TRUE(news);
  EXPECT_EQ(news->title, "Level 7!");
  EXPECT_EQ(news->content, events[0].News()->content);
  EXPECT_EQ(news->levelUpBonus, 15000);
  EXPECT_TRUE(news->crystalReward);
  EXPECT_FALSE(read[0].events[0].event.shown);
  ASSERT_TRUE(read[0].events[1].event.News());
  EXPECT_EQ(read[0].events[1].event.News()->content, "");
  EXPECT_TRUE(read[0].events[1].event.shown);
  // Decoding has no game to search, so the pointer stays null and the ID waits in premiereMovieID
  // for ResolveEvents.
  ASSERT_TRUE(read[0].events[2].event.Premiere());
  EXPECT_EQ(read[0].events[2].event.Premiere()->movie, nullptr) << "found when resolved";
  EXPECT_EQ(read[0].events[2].premiereMovieID, 1004);
  EXPECT_TRUE(read[0].events[2].event.shown);
  ASSERT_TRUE(read[0].events[3].event.Ceremony());
  EXPECT_EQ(read[0].events[3].event.Ceremony()->year, 1993);
}

TEST(QueuedEventFile, AnEmptyQueueAndABegunCeremonyWriteNothing) {
  // A ceremony line has no shown flag, unlike news and premiere lines: one already begun is left
  // out altogether, so a ceremony read back is still to come.
  const QueuedEvent begun{CeremonyEvent{1991}, true};  // its prizes are in the game already
  EXPECT_EQ(EncodeEventGeneration(1, {}).text, "");
  EXPECT_EQ(EncodeEventGeneration(1, {begun}).text, "");
  EXPECT_EQ(EncodeEventFile({{1, ""}, {2, ""}}), "kinotrove-events 1\nend\n");
  EXPECT_TRUE(DecodeEventFile("kinotrove-events 1\nend\n").empty());
}

TEST(QueuedEventFile, EachSaveFindsTheNewestQueueWrittenWithIt) {
  const EventBlock a1 = EncodeEventGeneration(7, {News("A", "", 100, false)});
  const EventBlock b = EncodeEventGeneration(8, {News("B", "", 200, false)});
  const EventBlock a2 = EncodeEventGeneration(7, {News("A", "", 100, false, true)});
  // Fingerprint 7 appears twice and the later block, a2, wins, so blocks must be passed oldest
  // first. The repeated b stays one generation.
  const std::vector<EventGeneration> g = DecodeEventFile(EncodeEventFile({a1, b, a2, b}));
  ASSERT_EQ(g.size(), 2u) << "an older queue of the same save gives way";
  ASSERT_NE(FindGeneration(g, 7), nullptr);
  EXPECT_TRUE(FindGeneration(g, 7)->events[0].event.shown);
  EXPECT_EQ(FindGeneration(g, 8)->events[0].event.News()->title, "B");
  EXPECT_EQ(FindGeneration(g, 9), nullptr);
  // Two saves alike byte for byte, the queue emptied between them: the queue is empty.
  const EventBlock emptied = EncodeEventGeneration(7, {});
  // A count of 0 is refused on reading, so the file cannot say that a queue is empty. The encoder
  // itself has to leave a1 out when a later block has its fingerprint.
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
      // Reached only if nothing was thrown. Another type of exception is not caught here and fails
      // the test too.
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
  // 1000 is both a bought film and a production, and the production must win. 77 is bought only,
  // so it is dropped like the unknown 4242. The ceremony needs no movie, hence -1, and is kept.
  const std::vector<StoredEvent> stored{{{PremiereEvent{}}, 1000},
                                        {{PremiereEvent{}}, 4242},
                                        {{CeremonyEvent{1995}}, -1},
                                        {{PremiereEvent{}}, 77}};
  std::vector<std::string> dropped;
  std::vector<QueuedEvent> events = ResolveEvents(stored, *game, dropped);
  ASSERT_EQ(events.size(), 2u);
  ASSERT_TRUE(events[0].Premiere());
  EXPECT_EQ(events[0].Premiere()->movie, project->movie) << "the very object, not a copy";
  ASSERT_TRUE(events[1].Ceremony());
  EXPECT_EQ(events[1].Ceremony()->year, 1995);
  EXPECT_EQ(dropped,
            (std::vector<std::string>{"the premiere of movie 4242", "the premiere of movie 77"}));
}

TEST(QueuedEventFile, TheFingerprintTellsSavesApart) {
  EXPECT_EQ(SaveFingerprint("abc"), SaveFingerprint("abc"));
  EXPECT_NE(SaveFingerprint("abc"), SaveFingerprint("abd"));
  // The string is built by count because a literal holding just a zero byte could be read as
  // empty. Zero bytes must count towards the fingerprint.
  EXPECT_NE(SaveFingerprint(""), SaveFingerprint(std::string(1, '\0')));
}

}  // namespace
}  // namespace kt
