#pragma once
// The queue of pop-up events over the tower (news, premieres, award ceremonies): first in, first
// out, one at a time, and only while the player looks at the bare tower.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/services.h"
#include "platform/ui.h"
#include "state/game_data.h"
#include "state/game_ports.h"

namespace kt {

class PanelManager;
class NewsPaper;
class MoviePremiere;
class SecurityQuestionPopup;

class EventManager : public Component, public EventQueue {
 public:
  using EventClosed = std::function<void()>;

  // One queued event; exactly one kind is filled in. It is the model's record, so the data
  // manager can keep the queue beside the save.
  using EventData = QueuedEvent;
  using CeremonyStarter = std::function<void(const CeremonyEvent& ceremony, EventClosed callback)>;

  static constexpr float kCheckSeconds = 0.05f;
  static constexpr float kFirstCheckSeconds = 1;

  // What may hide the tower: a panel, the loading panel (may be null) and the dialog (may be null).
  EventManager(PanelManager& panels, const UiObject* loadingPanel,
               const SecurityQuestionPopup* dialog, NewsPaper& news, MoviePremiere& premiere,
               Log* log = nullptr);
  ~EventManager() override;
  EventManager(const EventManager&) = delete;
  EventManager& operator=(const EventManager&) = delete;

  void QueueNews(const std::string& title, const std::string& content, int bonus,
                 bool crystal) override;
  void QueueMoviePremiere(MoviePtr toShow) override;
  // A year whose ceremony is queued already is not queued again.
  void QueueAwardCeremony(int year) override;
  std::vector<QueuedEvent> Pending() const override;
  void Restore(std::vector<QueuedEvent> events) override;
  // Handed to every event screen: the shown event is done.
  void EventClosedCallback();

  void Update(float dt) override;

  std::deque<EventData> queuedEvents;  // the head stays while it is shown
  float checkDelay = kFirstCheckSeconds;
  bool showingEvent = false;
  // Where the award ceremony screen hooks in: it shows the ceremony and calls the callback when
  // it ends. While no screen has set it, a ceremony at the head is skipped with a log line.
  CeremonyStarter startCeremony;
  // Saves the game with the queue once an event is done (the data manager's SaveState); the
  // events queued come with saves of their own.
  std::function<void()> save;
  // Where Back goes while the ceremony shows; set with `startCeremony`.
  std::function<void()> skipCeremony;
  bool ShowingCeremony() const;

  // A pop-up of another module that comes before every queued event (what happened while the
  // game was away): while its panel shows, the queue waits. `close` is what Back does to it.
  struct Cover {
    const UiObject* panel = nullptr;
    std::function<void()> close;
  };
  std::vector<Cover> covers;
  // Closes the first cover that shows; false when none does.
  bool CloseCover();

 private:
  bool TowerVisible() const;

  PanelManager& panels_;
  const UiObject* loadingPanel_;
  const SecurityQuestionPopup* dialog_;
  NewsPaper& news_;
  MoviePremiere& premiere_;
  Log* log_;
};

}  // namespace kt
