#include "shell/event_manager.h"

#include <string>

#include "shell/movie_premiere.h"
#include "shell/news_paper.h"
#include "shell/panel_manager.h"
#include "shell/security_question_popup.h"

namespace kt {

EventManager::EventManager(PanelManager& panels, const UiObject* loadingPanel,
                           const SecurityQuestionPopup* dialog, NewsPaper& news,
                           MoviePremiere& premiere, Log* log)
    : panels_(panels),
      loadingPanel_(loadingPanel),
      dialog_(dialog),
      news_(news),
      premiere_(premiere),
      log_(log) {}

EventManager::~EventManager() {}

// An entry that fits no screen would sit at the head for good and hold back everything behind
// it, so such entries are refused with a warning.
void EventManager::QueueNews(const std::string& title, const std::string& content, int bonus,
                             bool crystal) {
  if (title.empty()) {
    if (log_) log_->Warning("QueueNews: news without a headline dropped: " + content);
    return;
  }
  EventData e;
  e.what = NewsEvent{title, content, bonus, crystal};
  queuedEvents.push_back(std::move(e));
}

void EventManager::QueueMoviePremiere(MoviePtr toShow) {
  if (!toShow) {
    if (log_) log_->Warning("QueueMoviePremiere: no movie");
    return;
  }
  EventData e;
  e.what = PremiereEvent{std::move(toShow)};
  queuedEvents.push_back(std::move(e));
}

void EventManager::QueueAwardCeremony(int year) {
  if (year == 0) {
    if (log_) log_->Warning("QueueAwardCeremony: no year");
    return;
  }
  // The clock queues a ceremony still due at start; the one kept from the last run comes first.
  for (const EventData& queued : queuedEvents)
    if (const CeremonyEvent* ceremony = queued.Ceremony(); ceremony && ceremony->year == year)
      return;
  EventData e;
  e.what = CeremonyEvent{year};
  queuedEvents.push_back(std::move(e));
}

std::vector<QueuedEvent> EventManager::Pending() const {
  return {queuedEvents.begin(), queuedEvents.end()};
}

void EventManager::Restore(std::vector<QueuedEvent> events) {
  // Before what was queued since, but behind an event already on screen.
  auto at = queuedEvents.begin() + (showingEvent && !queuedEvents.empty() ? 1 : 0);
  queuedEvents.insert(at, std::make_move_iterator(events.begin()),
                      std::make_move_iterator(events.end()));
}

void EventManager::EventClosedCallback() {
  if (!queuedEvents.empty()) queuedEvents.pop_front();
  showingEvent = false;
  if (save) save();
}

bool EventManager::ShowingCeremony() const {
  if (!showingEvent || queuedEvents.empty()) return false;
  const CeremonyEvent* ceremony = queuedEvents.front().Ceremony();
  return ceremony && ceremony->year != 0;
}

bool EventManager::CloseCover() {
  for (const Cover& c : covers) {
    if (c.panel && c.panel->ActiveSelf() && c.close) {
      c.close();
      return true;
    }
  }
  return false;
}

bool EventManager::TowerVisible() const {
  for (const Cover& c : covers)
    if (c.panel && c.panel->ActiveSelf()) return false;
  if (panels_.PanelOpen()) return false;
  if (loadingPanel_ && loadingPanel_->ActiveSelf()) return false;
  if (dialog_ && dialog_->Asking()) return false;
  return true;
}

void EventManager::Update(float dt) {
  checkDelay -= dt;
  if (checkDelay > 0) return;
  checkDelay = kCheckSeconds;
  if (queuedEvents.empty() || showingEvent || !TowerVisible()) return;

  // Each screen gets its own copy: the head may go while the screen still reads it.
  EventData head = queuedEvents.front();
  EventClosed closed = [this] { EventClosedCallback(); };
  if (!head.Showable()) {
    queuedEvents.pop_front();  // nothing to show: let the next one through
    return;
  }
  const CeremonyEvent* ceremony = head.Ceremony();
  if (ceremony && !startCeremony) {
    // No ceremony screen to show it on: waiting would hold back every later news and bonus
    // until a restart, which drops the queue anyway.
    if (log_)
      log_->Info("Award ceremony of " + std::to_string(ceremony->year) +
                 " skipped: no ceremony screen");
    queuedEvents.pop_front();
    return;
  }
  // Set first: a screen may close at once, from inside its show call. The head is marked shown
  // before its screen pays its reward, so the save that comes with the payment keeps the two
  // together.
  showingEvent = true;
  queuedEvents.front().shown = true;
  if (const NewsEvent* news = head.News())
    news_.ShowNews(*news, head.shown, closed);
  else if (const PremiereEvent* premiere = head.Premiere())
    premiere_.ShowPremiere(*premiere, closed);
  else
    startCeremony(*ceremony, closed);
}

}  // namespace kt
