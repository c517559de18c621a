/*
 * Shows the genre and title of the player's movie and writes changes back through the production
 * commands. OnShown copies the movie's state to the screen; after that a genre button leads to
 * SelectGenre, and the rename button to ChangeMovieTitle and then EndEdit. A project with a movie
 * must exist before the screen is shown, since Movie throws without one.
 */
#include "production/movie_project_basics.h"

#include <stdexcept>

#include "commands/production_commands.h"
#include "shell/panel_manager.h"
#include "state/data_manager.h"

namespace kt {

namespace {
// Indexed by MovieGenre value, so the order must match the enum.
const char* const kGenreNames[kGenreCount] = {"Comedy",   "Western", "Romance", "Action", "Drama",
                                              "Thriller", "SciFi",   "Fantasy", "Horror"};
const Color kTabOff{0.37f, 0.37f, 0.37f, 1};
const Color kTabOn{0.7f, 0.27f, 0.16f, 1};

}  // namespace

// NONE is tested before the range, so it gets its name even if its value lies outside 0 to 8.
const char* GenreName(int genre) {
  if (genre == static_cast<int>(MovieGenre::NONE)) return "None";
  if (genre < 0 || genre >= kGenreCount) return nullptr;
  return kGenreNames[genre];
}

MovieProjectBasics::MovieProjectBasics(DataManager& data, PanelManager& panels,
                                       const MovieProjectBasicsObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      genreFrames(o.genreFrames),
      projectName(&Required(o.projectName, "title label")),
      selectedGenre(&Required(o.selectedGenre, "genre label")),
      data_(data),
      panels_(panels) {
  for (int g = 0; g < kGenreCount; ++g) {
    Required(genreFrames[static_cast<size_t>(g)], "genre frame").GetImage();
    taps_.push_back(
        Required(o.genreButtons[static_cast<size_t>(g)], "genre button").OnTap([this, g] {
          SelectGenre(g);
        }));
  }
  taps_.push_back(Required(o.renameButton, "rename button").OnTap([this] { ChangeMovieTitle(); }));
}

MovieData& MovieProjectBasics::Movie() const {
  const ProjectPtr& project = data_.world.Player().currentProject;
  if (!project || !project->movie) throw std::logic_error("the player has no movie project");
  return *project->movie;
}

// Opening the screen can change the project: a genre outside 0 to 8 is stored as 0, Comedy,
// through SelectGenre.
void MovieProjectBasics::OnShown() {
  const int genre = static_cast<int>(Movie().genre);
  // A genre outside the nine (a damaged save) is replaced like a missing one.
  SelectGenre(genre >= 0 && genre < kGenreCount ? genre : 0);
  ShowGenreLabel();
  projectName->GetText().text = Movie().movieTitle.str();
}

void MovieProjectBasics::SelectGenre(int index) {
  if (index < 0 || index >= kGenreCount) return;  // the buttons pass 0 to 8 only
  // All frames are reset first, so the previous choice need not be known.
  for (UiObject* frame : genreFrames) frame->GetImage().tint = kTabOff;
  genreFrames[static_cast<size_t>(index)]->GetImage().tint = kTabOn;
  DoSetProjectGenre(data_.world, index);
  ShowGenreLabel();
}

// A value without a name leaves the label as it was.
void MovieProjectBasics::ShowGenreLabel() {
  if (const char* name = GenreName(static_cast<int>(Movie().genre)))
    selectedGenre->GetText().text = name;
}

// The last argument tells the editor whether the movie still has its default title. The typed text
// comes back later through EndEdit.
void MovieProjectBasics::ChangeMovieTitle() {
  const std::string& title = projectName->GetText().text;
  panels_.EditName(
      title, [this](const std::string& input) { EndEdit(input); }, title == kDefaultMovieTitle);
}

void MovieProjectBasics::EndEdit(const std::string& input) {
  // Kept as typed; the overview counts the default title as not yet named.
  projectName->GetText().text = input;
  DoSetProjectTitle(data_.world, input);
}

}  // namespace kt
