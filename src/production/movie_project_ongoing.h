#pragma once
// The production in progress: the title and the time left to the release, kept current while
// the screen is open, and the control that cancels the production.
#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"

namespace kt {

class DataManager;
class MovieProjectOverview;
class PanelManager;

struct MovieProjectOngoingObjects {
  UiObject* panel = nullptr;
  UiObject* movieTitle = nullptr;
  UiObject* movieReleaseLeft = nullptr;
  UiObject* cancelButton = nullptr;  // "CancelMovieProduction"
};

class MovieProjectOngoing : public ShownWatcher {
 public:
  MovieProjectOngoing(DataManager& data, PanelManager& panels, MovieProjectOverview& overview,
                      const MovieProjectOngoingObjects& objects);
  MovieProjectOngoing(const MovieProjectOngoing&) = delete;
  MovieProjectOngoing& operator=(const MovieProjectOngoing&) = delete;

  void OnShown() override { ShowProgress(); }
  // The countdown follows the clock while the screen is open; once the movie is out the
  // screen hands back to the overview of the next project.
  void Update(float dt) override;
  void ShowProgress();

  UiObject* movieTitle;
  UiObject* movieReleaseLeft;

 private:
  DataManager& data_;
  PanelManager& panels_;
  Subscription cancelTap_;
};

}  // namespace kt
