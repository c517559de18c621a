#pragma once
// The pop-up events still waiting to be shown (news, level-ups, premieres, ceremonies), and their
// file beside the save. The file holds one generation of the queue per save file on the disk,
// each tagged with a fingerprint of that save's text, so the queue read at start is always the
// one that goes with the save that was loaded: a reward is neither lost nor paid twice, wherever
// a kill cut the writes of the two files apart. docs/event-queue-format.md describes the file.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "state/game_data.h"

namespace kt {

// A news page; a level-up's carries its bonus and maybe a crystal.
struct NewsEvent {
  std::string title;
  std::string content;
  int levelUpBonus = 0;
  bool crystalReward = false;
};
// The premiere of one of the company's productions.
struct PremiereEvent {
  MoviePtr movie;
};
// The award ceremony of the year that ended.
struct CeremonyEvent {
  int year = 0;
};

// One queued event, of one of the three kinds.
struct QueuedEvent {
  std::variant<NewsEvent, PremiereEvent, CeremonyEvent> what;
  // Its screen has opened: a news's bonus and crystal are paid, a ceremony's prizes too. News
  // shown again after a restart pay nothing more; a ceremony that began is not kept at all.
  bool shown = false;

  const NewsEvent* News() const { return std::get_if<NewsEvent>(&what); }
  const PremiereEvent* Premiere() const { return std::get_if<PremiereEvent>(&what); }
  const CeremonyEvent* Ceremony() const { return std::get_if<CeremonyEvent>(&what); }
  // Whether it has something to show: a headline, a movie, a year.
  bool Showable() const;
};

// A damaged queue file: what is wrong, with its line.
class EventFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Identifies a save's text (64-bit FNV-1a): which generation of the queue belongs to it.
uint64_t SaveFingerprint(std::string_view saveText);

// An event as the file holds it: a premiere names its movie by ID (its movie is null until
// ResolveEvents finds it).
struct StoredEvent {
  QueuedEvent event;
  int32_t premiereMovieID = -1;
};

// The queue as it was when the save with `saveFingerprint` was written; `text` is its block of
// the file, written back unchanged while that save is on the disk.
struct EventGeneration {
  uint64_t saveFingerprint = 0;
  std::vector<StoredEvent> events;
  std::string text;
};

// One generation's block of the file, for the save with `saveFingerprint`; an empty text is an
// empty queue (a save without a block has an empty queue).
struct EventBlock {
  uint64_t saveFingerprint = 0;
  std::string text;
};
EventBlock EncodeEventGeneration(uint64_t saveFingerprint, const std::vector<QueuedEvent>& events);
// The whole file from the generations, oldest first. A generation gives way to a later one of
// the same save (two saves can be alike byte for byte while the queue changed), so the newest
// queue of each save is the one kept, even an empty one.
std::string EncodeEventFile(const std::vector<EventBlock>& generations);
// Reads a file written by EncodeEventFile; throws EventFileError when it is damaged.
std::vector<EventGeneration> DecodeEventFile(std::string_view text);
// The newest generation written with the save `saveFingerprint`; null when there is none.
const EventGeneration* FindGeneration(const std::vector<EventGeneration>& generations,
                                      uint64_t saveFingerprint);

// The stored events with their premieres' movies found among the productions of `game`; a
// premiere whose movie is not there is left out and named in `dropped`.
std::vector<QueuedEvent> ResolveEvents(const std::vector<StoredEvent>& stored, const GameData& game,
                                       std::vector<std::string>& dropped);

}  // namespace kt
