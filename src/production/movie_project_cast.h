#pragma once
// The cast step: two actors (role 1 and role 2) and a director, chosen from the project's own
// pools of twenty candidates each, made the first time the screen opens and kept with the
// project. How well the actors' skills and the director's genre suit the movie's genre gives
// the cast grade, "A" to "F".
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/event.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "production/fill_crew_member_item.h"
#include "production/fill_crew_portrait.h"
#include "shell/screen_list.h"
#include "state/crew_member.h"
#include "state/name_database.h"
#include "state/portrait_database.h"

namespace kt {

struct QualityConfig;

class DataManager;

inline constexpr int kCastRoles = 3;  // tabs: 0 role 1, 1 role 2, 2 director

struct MovieProjectCastObjects {
  UiObject* panel = nullptr;
  std::array<UiObject*, kCastRoles> catImages{};  // the tabs, tapped to pick the role
  std::array<UiObject*, kCastRoles> portraits{};  // the chosen members' portraits
  std::array<UiObject*, kCastRoles> roleNames{};  // and their names
  UiObject* gradeDisplay = nullptr;
  UiObject* memberList = nullptr;       // the scroll view
  UiObject* memberContainer = nullptr;  // its content
  const UiObject* memberTemplate = nullptr;
};

class MovieProjectCast : public ShownWatcher {
 public:
  // Weight of actor skill s for genre g: genreSkillMatrix[g][s].
  using GenreSkillMatrix = std::array<std::array<float, kActorSkills>, kGenreCount>;

  // The genre-fit table: a heading line and column, then one line per genre (COMEDY first)
  // with the weights of the six actor skills. TableError naming `table` for a missing line or
  // a cell that is not a number.
  static GenreSkillMatrix LoadGenreFit(std::string_view text, std::string_view table = "genreFit");
  // The cast's points for the movie's genre, or none while the genre or a role is missing.
  static std::optional<int> CastTotal(const MovieProjectData& project,
                                      const GenreSkillMatrix& weights, const QualityConfig& rules);
  static std::string GradeOf(int total, const QualityConfig& rules);

  MovieProjectCast(DataManager& data, Scheduler& routines, const PortraitDatabase& portraitParts,
                   const NameDatabase& names, GenreSkillMatrix weights,
                   const MovieProjectCastObjects& objects);
  ~MovieProjectCast() override;
  MovieProjectCast(const MovieProjectCast&) = delete;
  MovieProjectCast& operator=(const MovieProjectCast&) = delete;

  void OnShown() override;
  void CheckCrewPortraits();
  void SelectCategory(int which, bool scrollUp);
  void CategoryButtonPressed(int category);
  void SelectCrewMember(CrewPtr selected);
  void UpdateGenreGrade();

  std::array<UiObject*, kCastRoles> catImages;
  UiObject* memberContainer;
  std::vector<FillCrewPortrait> portraits;
  std::array<UiObject*, kCastRoles> roleNames;
  UiObject* gradeDisplay;
  ItemList<FillCrewMemberItem> createdMembers;
  int saveCategory = 0;
  GenreSkillMatrix genreSkillMatrix;

 private:
  MovieProjectData& Project() const;

  DataManager& data_;
  Scheduler& routines_;
  const PortraitDatabase& portraitParts_;
  const NameDatabase& names_;
  UiObject* memberList_;
  std::vector<Subscription> taps_;
};

}  // namespace kt
