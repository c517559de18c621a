#pragma once
// The first step of a production: the genre (nine framed buttons, the chosen one highlighted)
// and the title, renamed through the panel manager's hidden text field.
#include <array>
#include <string>
#include <vector>

#include "platform/event.h"
#include "platform/ui.h"
#include "shell/screen_list.h"
#include "state/game_data.h"

namespace kt {

class DataManager;
class PanelManager;

// The screen's name of a genre ("SciFi"), "None" for NONE, null for a value outside the enum.
const char* GenreName(int genre);

struct MovieProjectBasicsObjects {
  UiObject* panel = nullptr;
  std::array<UiObject*, kGenreCount> genreFrames{};   // tinted; by MovieGenre value
  std::array<UiObject*, kGenreCount> genreButtons{};  // "SelectGenre0" ... "SelectGenre8"
  UiObject* projectName = nullptr;                    // the title, inside the rename button
  UiObject* renameButton = nullptr;                   // "ChangeMovieTitle"
  UiObject* selectedGenre = nullptr;
};

class MovieProjectBasics : public ShownWatcher {
 public:
  MovieProjectBasics(DataManager& data, PanelManager& panels,
                     const MovieProjectBasicsObjects& objects);
  MovieProjectBasics(const MovieProjectBasics&) = delete;
  MovieProjectBasics& operator=(const MovieProjectBasics&) = delete;

  void OnShown() override;
  void SelectGenre(int index);
  void ShowGenreLabel();
  void ChangeMovieTitle();
  void EndEdit(const std::string& input);

  std::array<UiObject*, kGenreCount> genreFrames;
  UiObject* projectName;
  UiObject* selectedGenre;

 private:
  MovieData& Movie() const;

  DataManager& data_;
  PanelManager& panels_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
