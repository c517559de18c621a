#pragma once
// One candidate of the cast screen: portrait, name, salary, and the skills as numbers and bars
// (an actor's six, or a director's three genres with their icons). Tapped, it reports the
// member to the cast screen.
#include <array>
#include <functional>

#include "platform/event.h"
#include "platform/ui.h"
#include "production/fill_crew_portrait.h"
#include "state/crew_member.h"

namespace kt {

class DataManager;

class FillCrewMemberItem {
 public:
  using MemberSelected = std::function<void(CrewPtr)>;

  FillCrewMemberItem(UiObject& row, const DataManager& data, const PortraitDatabase& parts,
                     MemberSelected onSelect);
  FillCrewMemberItem(const FillCrewMemberItem&) = delete;
  FillCrewMemberItem& operator=(const FillCrewMemberItem&) = delete;

  void FillMember(CrewPtr toFill);
  void SelectMember();

  UiObject* row;
  UiObject* memberName;
  std::array<UiObject*, 2> memberSkills;  // skills 0-2 and 3-5, three lines each
  std::array<UiObject*, kActorSkills> skillBars;
  UiObject* directorContainer;
  std::array<UiObject*, kDirectorGenres> directorGenres;
  std::array<UiObject*, kDirectorGenres> genreImages;
  std::array<UiObject*, kDirectorGenres> genreBars;
  std::array<UiObject*, kDirectorGenres> genreNames;  // the genre's name beside its icon
  UiObject* memberCost;
  FillCrewPortrait portrait;
  CrewPtr saveMember;

 private:
  const DataManager& data_;
  MemberSelected onSelect_;
  Subscription tap_;
};

}  // namespace kt
