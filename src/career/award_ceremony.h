#pragma once
// The yearly award show: when the queue hands over a ceremony, the title, then the categories
// one by one, each behind an envelope the player opens; the company's movies of the year compete
// with the catalogue's, and every award won pays a prize and is marked on the project.
#include <string>
#include <vector>

#include "platform/routine.h"
#include "platform/ui.h"
#include "production/fill_crew_portrait.h"
#include "shell/event_manager.h"
#include "sim/awards.h"
#include "state/config_tables.h"
#include "state/data_manager.h"
#include "state/movie_data_base.h"

namespace kt {

// "1st", "2nd", "3rd", "4th", "11th", "12th", "13th", "21st", "111th", ...
std::string Ordinal(int n);

// What the layout built for the show.
struct AwardObjects {
  UiObject* awardPanel = nullptr;
  UiObject* closedStage = nullptr;  // the curtain over the title
  UiObject* awardTitle = nullptr;
  UiObject* categoryTitle = nullptr;
  UiObject* categoryImage = nullptr;
  UiObject* envelope = nullptr;
  UiObject* portrait = nullptr;
  UiObject* itemName = nullptr;
  UiObject* movieTitle = nullptr;
  UiObject* rewardAmount = nullptr;
  UiObject* hint = nullptr;  // "Tap the envelope"; optional
};

class AwardCeremony {
 public:
  using EventClosed = EventManager::EventClosed;

  static constexpr float kTitleSeconds = 1.5f;
  static constexpr float kRevealSeconds = 2.5f;
  static constexpr const char* kShowName = "Brass Lantern Awards";

  AwardCeremony(DataManager& data, Scheduler& routines,
                const std::vector<AwardCategoryItem>& awards, const MovieDataBase& catalogue,
                const PortraitDatabase& portraits, const NameDatabase& names,
                const AwardObjects& objects);
  ~AwardCeremony();
  AwardCeremony(const AwardCeremony&) = delete;
  AwardCeremony& operator=(const AwardCeremony&) = delete;

  // Called by the event queue with the ceremony's event; `callback` when the show is over.
  void StartCeremony(const CeremonyEvent& ceremony, EventClosed callback);
  // Bound to the envelope: reveals the current winner.
  void OpenEnvelope();
  // Back during the show: ends it at once. Nothing is lost, as the show settles every award
  // when it starts.
  void SkipToEnd();
  AwardWinner GetWinner(const AwardCategoryItem& forCategory, int currentYear);

  bool Running() const { return running_; }

  UiObject* awardPanel;
  UiObject* closedStage;
  UiObject* awardTitle;
  UiObject* categoryTitle;
  UiObject* categoryImage;
  UiObject* envelope;
  UiObject* itemName;
  UiObject* movieTitle;
  UiObject* rewardAmount;
  UiObject* hint;
  UiObject* portraitFrame;
  FillCrewPortrait portrait;
  bool waitForClick = false;

 private:
  Routine ShowAnimation(int currentYear);
  // Draws every category's winner and books the ceremony, the flags and the prizes in one save,
  // so a show cut short (Back, or the game closed) neither loses a prize nor pays one twice.
  void Settle(int currentYear);
  void Finish();
  // The top bar counts the prizes in as they are revealed: it shows the balance less `dollars`.
  void HoldBack(int64_t dollars);

  DataManager& data_;
  Scheduler& routines_;
  const std::vector<AwardCategoryItem>& awards_;
  const MovieDataBase& catalogue_;
  const PortraitDatabase& portraits_;
  const NameDatabase& names_;
  EventClosed saveCallback_;
  std::vector<AwardWinner> winners_;  // of this show, per category
  std::vector<int64_t> prizes_;       // paid per category; 0 where a rival won
  int64_t heldBack_ = 0;              // prizes paid but not revealed yet
  RoutineId show_ = 0;
  bool running_ = false;
};

}  // namespace kt
