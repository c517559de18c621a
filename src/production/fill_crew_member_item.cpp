/*
 * Binds one candidate row to its named parts and writes a crew member into it. The constructor
 * looks the parts up once and subscribes to the row's tap. FillMember can then be called
 * repeatedly: it keeps the member in saveMember, and a tap passes that member to the callback
 * through SelectMember. Actors and directors share the row, so each fill also hides or empties the
 * parts the other kind uses.
 */
#include "production/fill_crew_member_item.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/format.h"
#include "production/movie_project_basics.h"
#include "state/data_manager.h"

namespace kt {

namespace {

// A bar is full at the highest skill five steps can give (1.0 + 5 x 0.2).
constexpr float kFullBar = 2.0f;
const char* const kRowSprite = "ui/row";
const char* const kChosenRowSprite = "ui/row_selected";

// Turns a skill into a share of the bar: 1.2 / 2.0 fills 0.6 of it. Anything above 2.0 stays at
// full and anything below zero at empty. The bar must have a "fill" child, which the constructor
// checks for every bar.
void SetBar(UiObject* bar, float skill) {
  bar->Find("fill")->GetImage().fillAmount = std::clamp(skill / kFullBar, 0.0f, 1.0f);
}

}  // namespace

FillCrewMemberItem::FillCrewMemberItem(UiObject& r, const DataManager& data,
                                       const PortraitDatabase& parts, MemberSelected onSelect)
    : row(&r),
      memberName(&RequiredPart(r, "memberName")),
      memberSkills{&RequiredPart(r, "memberSkills0"), &RequiredPart(r, "memberSkills1")},
      skillBars{},
      directorContainer(&RequiredPart(r, "directorContainer")),
      directorGenres{},
      genreImages{},
      genreBars{},
      genreNames{},
      memberCost(&RequiredPart(r, "memberCost")),
      portrait(*&RequiredPart(r, "portrait"), parts),
      data_(data),
      onSelect_(std::move(onSelect)) {
  // The names carry the skill's index, so skillBars[i] belongs to skills[i]. A missing "fill" is
  // reported here, when the row is made, because SetBar uses it without a test.
  for (size_t i = 0; i < skillBars.size(); ++i) {
    skillBars[i] = &RequiredPart(r, "skillBar" + std::to_string(i));
    if (!skillBars[i]->Find("fill")) throw std::logic_error("skill bar without \"fill\"");
  }
  for (size_t i = 0; i < static_cast<size_t>(kDirectorGenres); ++i) {
    directorGenres[i] = &RequiredPart(*directorContainer, "directorGenre" + std::to_string(i));
    genreImages[i] = &RequiredPart(*directorContainer, "genreImage" + std::to_string(i));
    genreBars[i] = &RequiredPart(*directorContainer, "genreBar" + std::to_string(i));
    genreNames[i] = &RequiredPart(*directorContainer, "genreName" + std::to_string(i));
    if (!genreBars[i]->Find("fill")) throw std::logic_error("genre bar without \"fill\"");
  }
  // The handler holds `this`, so the object must stay where it is while the subscription lives;
  // the class cannot be copied for that reason.
  tap_ = row->OnTap([this] { SelectMember(); });
}

void FillCrewMemberItem::FillMember(CrewPtr toFill) {
  if (!toFill) throw std::invalid_argument("FillCrewMemberItem::FillMember without a member");
  // Kept for SelectMember, so the tap reports the very object shown and not a copy of it.
  saveMember = std::move(toFill);
  const CrewMember& m = *saveMember;
  const MovieProjectData* project = data_.world.Player().currentProject.get();
  // The numbers come from these values, which take the company-wide reputation factor into
  // account, while the bars below are drawn from the member's own skills.
  const auto shown = GetAbsoluteSkills(m, CrewReputationFactor(data_.world));
  memberName->GetText().text = m.crewName.str();
  if (!IsDirector(m)) {
    memberSkills[0]->GetText().text = "Versatility: " + std::to_string(shown[0]) +
                                      "\nCharisma: " + std::to_string(shown[1]) +
                                      "\nFitness: " + std::to_string(shown[2]);
    memberSkills[1]->GetText().text = "Acting: " + std::to_string(shown[3]) +
                                      "\nLooks: " + std::to_string(shown[4]) +
                                      "\nHumor: " + std::to_string(shown[5]);
    for (size_t s = 0; s < skillBars.size(); ++s) {
      skillBars[s]->Show();
      SetBar(skillBars[s], m.skills[s]);
    }
    directorContainer->Hide();
  } else {
    directorContainer->Show();
    for (UiObject* label : memberSkills) label->GetText().text.clear();
    for (UiObject* bar : skillBars) bar->Hide();
    size_t next = 0;
    const size_t genres = std::min(m.skills.size(), static_cast<size_t>(kGenreCount));
    for (size_t j = 0; j < genres && next < directorGenres.size(); ++j) {
      if (m.skills[j] <= 0) continue;
      genreImages[next]->GetImage().sprite = data_.genreIcons.at(j);
      genreImages[next]->Show();
      directorGenres[next]->GetText().text = ": " + std::to_string(shown[j]);
      genreBars[next]->Show();
      SetBar(genreBars[next], m.skills[j]);
      genreNames[next]->GetText().text = GenreName(static_cast<int>(j));
      ++next;
    }
    // A director with fewer genres (one emptied by the skill steps) shows only those.
    for (; next < directorGenres.size(); ++next) {
      genreImages[next]->Hide();
      directorGenres[next]->GetText().text.clear();
      genreBars[next]->Hide();
      genreNames[next]->GetText().text.clear();
    }
  }
  portrait.FillPortrait(saveMember, project);
  memberCost->GetText().text = "Salary:\n" + FormatMoney(static_cast<int64_t>(m.salary));
  // Without a project nobody is chosen, and InCast is not called. The sprite is set both ways, so
  // a row filled again loses an old mark.
  const bool chosen = project && InCast(*project, saveMember.get());
  row->GetImage().sprite = chosen ? kChosenRowSprite : kRowSprite;
}

// Does nothing before the first FillMember or without a callback.
void FillCrewMemberItem::SelectMember() {
  if (onSelect_ && saveMember) onSelect_(saveMember);
}

}  // namespace kt
