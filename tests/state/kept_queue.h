#pragma once
// The pop-up queue as the data manager sees it, without screens: what it holds, and what a start
// gave back.
#include <string>
#include <vector>

#include "state/game_ports.h"

namespace kt {

struct KeptQueue : EventQueue {
  std::vector<QueuedEvent> events;
  std::vector<QueuedEvent> restored;
  int restores = 0;
  void QueueNews(const std::string& title, const std::string& content, int bonus,
                 bool crystal) override {
    QueuedEvent e;
    e.what = NewsEvent{title, content, bonus, crystal};
    events.push_back(std::move(e));
  }
  void QueueMoviePremiere(MoviePtr) override {}
  void QueueAwardCeremony(int) override {}
  std::vector<QueuedEvent> Pending() const override { return events; }
  void Restore(std::vector<QueuedEvent> kept) override {
    ++restores;
    restored = kept;
    events.insert(events.begin(), kept.begin(), kept.end());
  }
};

}  // namespace kt
