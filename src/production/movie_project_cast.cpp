/*
 * Runs the cast screen: it generates candidates, lists those for the selected tab, puts a tapped
 * one into the role and grades the result. CheckCrewPortraits turns blank candidates into people
 * and must run before SelectCategory, which leaves blank ones out. A tap on a row is deferred
 * through the scheduler to SelectCrewMember, which changes the project, refreshes portraits and
 * grade, saves, and rebuilds the list. saveCategory remembers which role that tap is meant for.
 */
#include "production/movie_project_cast.h"

#include <stdexcept>
#include <utility>

#include "platform/format.h"
#include "state/config_tables.h"
#include "state/csv_reader.h"
#include "state/data_manager.h"

namespace kt {

namespace {

constexpr int kCandidates = 20;  // per pool in a new project
constexpr int kSexDraw = 100;    // a candidate is a man when the draw is below half
const std::string kNoGrade = "?";
const std::string kNobody = "-";

const Color kTabOff{0.37f, 0.37f, 0.37f, 1};
const Color kTabOn{0.7f, 0.27f, 0.16f, 1};

// A headSprite of -1 marks a blank member that has not been generated; an empty role counts the
// same.
bool Generated(const CrewPtr& member) { return member && member->headSprite != -1; }

// A skill missing from a short list counts as 0, so grading does not read past its end.
float Skill(const CrewMember& member, size_t i) {
  return i < member.skills.size() ? member.skills[i] : 0.0f;
}

}  // namespace

// Reads the weights into [genre][skill]. The + 1 on both indexes passes over the first line and
// the first column of the table.
MovieProjectCast::GenreSkillMatrix MovieProjectCast::LoadGenreFit(std::string_view text,
                                                                  std::string_view table) {
  const CsvGrid grid = CSVReader::SplitFile(text);
  GenreSkillMatrix weights{};
  for (int g = 0; g < kGenreCount; ++g)
    for (int s = 0; s < kActorSkills; ++s)
      weights[static_cast<size_t>(g)][static_cast<size_t>(s)] =
          ReadFloatCell(grid, s + 1, g + 1, table);
  return weights;
}

// Adds up how well the cast suits the movie's genre. There is no total without a movie, with a
// genre outside 0 to 8, or until all three roles hold generated members.
std::optional<int> MovieProjectCast::CastTotal(const MovieProjectData& p,
                                               const GenreSkillMatrix& weights,
                                               const QualityConfig& rules) {
  if (!p.movie) return std::nullopt;
  const int genre = static_cast<int>(p.movie->genre);
  if (genre < 0 || genre >= kGenreCount) return std::nullopt;
  if (!Generated(p.role1) || !Generated(p.role2) || !Generated(p.director)) return std::nullopt;
  const size_t g = static_cast<size_t>(genre);
  // Each product is rounded before it is added, which changes results: two products of 1.4 give 1
  // + 1 = 2, while their sum of 2.8 would round to 3.
  int total = 0;
  for (const CrewPtr& actor : {p.role1, p.role2})
    for (size_t s = 0; s < static_cast<size_t>(kActorSkills); ++s)
      total += RoundToInt(weights[g][s] * Skill(*actor, s));
  // A director without the movie's genre adds nothing.
  total += RoundToInt(Skill(*p.director, g) * rules.castDirectorWeight);
  return total;
}

std::string MovieProjectCast::GradeOf(int total, const QualityConfig& rules) {
  return GradeFor(rules.castGrades, total);
}

MovieProjectCast::MovieProjectCast(DataManager& data, Scheduler& routines,
                                   const PortraitDatabase& portraitParts, const NameDatabase& names,
                                   GenreSkillMatrix weights, const MovieProjectCastObjects& o)
    : ShownWatcher(Required(o.panel, "panel")),
      catImages(o.catImages),
      memberContainer(&Required(o.memberContainer, "member list")),
      roleNames(o.roleNames),
      gradeDisplay(&Required(o.gradeDisplay, "grade label")),
      createdMembers(*memberContainer, *o.memberTemplate),
      genreSkillMatrix(weights),
      data_(data),
      routines_(routines),
      portraitParts_(portraitParts),
      names_(names),
      memberList_(&Required(o.memberList, "member scroll view")) {
  if (!o.memberTemplate) throw std::invalid_argument("cast screen: no row template");
  // One index ties together a tab, its portrait and its name label. The portraits are appended in
  // this order, so portraits[2] is the director's.
  for (int c = 0; c < kCastRoles; ++c) {
    const size_t i = static_cast<size_t>(c);
    Required(catImages[i], "tab").GetImage();
    Required(roleNames[i], "role name");
    portraits.emplace_back(Required(o.portraits[i], "portrait"), portraitParts_);
    taps_.push_back(catImages[i]->OnTap([this, c] { CategoryButtonPressed(c); }));
  }
}

// A deferred selection holds `this`; stopping it here keeps it from running on a destroyed screen.
MovieProjectCast::~MovieProjectCast() { routines_.StopAll(this); }

MovieProjectData& MovieProjectCast::Project() const {
  const ProjectPtr& project = data_.world.Player().currentProject;
  if (!project || !project->movie) throw std::logic_error("the player has no movie project");
  return *project;
}

// The grade starts at "?" because UpdateGenreGrade leaves the label alone while the cast is
// incomplete. The candidates are generated before the list is built from them.
void MovieProjectCast::OnShown() {
  gradeDisplay->GetText().text = kNoGrade;
  CheckCrewPortraits();
  SelectCategory(0, true);
  UpdateGenreGrade();
}

// Generates what is still blank in both pools, then redraws the three roles. Members already
// generated stay as they are, so repeated calls are harmless to them and save nothing.
void MovieProjectCast::CheckCrewPortraits() {
  MovieProjectData& project = Project();
  World& world = data_.world;
  Random& random = world.Rng();
  bool made = false;
  for (List<CrewPtr>* pool : {&project.actorCandidates, &project.directorCandidates}) {
    const bool directors = pool == &project.directorCandidates;
    for (size_t i = 0; i < pool->size(); ++i) {
      // Drawn before the skip below, so a candidate that already exists uses up a draw as well.
      // Moving this line would change the random sequence.
      const bool male = random.Range(0, kSexDraw) < kSexDraw / 2;
      // A damaged save may hold an empty slot; it becomes a candidate like a blank one.
      if (!(*pool)[i]) pool->Set(i, std::make_shared<CrewMember>());
      CrewMember& candidate = *(*pool)[i];
      if (candidate.headSprite != -1) continue;
      std::string name = names_.GetName(male, random);
      if (directors)
        CreateDirector(candidate, male, std::move(name), portraitParts_, world);
      else
        CreateActor(candidate, male, std::move(name), portraitParts_, world);
      made = true;
    }
  }
  // The candidates the player has seen are the ones kept.
  if (made) data_.SaveState();
  // The same order as the tabs, since the index also picks the portrait and the label.
  const CrewPtr roles[kCastRoles] = {project.role1, project.role2, project.director};
  for (size_t i = 0; i < static_cast<size_t>(kCastRoles); ++i) {
    portraits[i].FillPortrait(roles[i], &project);
    roleNames[i]->GetText().text = Generated(roles[i]) ? roles[i]->crewName.str() : kNobody;
  }
}

// Marks the tab and rebuilds the candidate list for its role. Tabs 0 and 1 share the actor pool,
// each leaving out the actor who holds the other role; for the director `other` is null and nobody
// is left out on that account.
void MovieProjectCast::SelectCategory(int which, bool scrollUp) {
  if (which < 0 || which >= kCastRoles) return;  // the three tabs pass 0 to 2 only
  for (UiObject* tab : catImages) tab->GetImage().tint = kTabOff;
  catImages[static_cast<size_t>(which)]->GetImage().tint = kTabOn;
  const MovieProjectData& project = Project();
  const List<CrewPtr>& pool = which == 2 ? project.directorCandidates : project.actorCandidates;
  createdMembers.Clear();
  if (scrollUp) ScrollToTop(*memberList_);
  // The same actor cannot hold both roles.
  const CrewPtr& other = which == 0 ? project.role2 : which == 1 ? project.role1 : nullptr;
  for (const CrewPtr& candidate : pool) {
    if (!candidate || candidate->headSprite == -1) continue;
    if (other && candidate == other) continue;
    // The callback takes the member by value, so the deferred call still has it after this row is
    // gone.
    FillCrewMemberItem& row = createdMembers.Add(data_, portraitParts_, [this](CrewPtr member) {
      // The list is rebuilt after the tap, never under the row reporting it.
      routines_.Later([this, member] { SelectCrewMember(member); }, this);
    });
    row.FillMember(candidate);
  }
  // SelectCrewMember reads this to know which role a tapped candidate gets.
  saveCategory = which;
}

void MovieProjectCast::CategoryButtonPressed(int category) { SelectCategory(category, true); }

// Refuses an actor who already holds the other role, before anything is changed or saved.
void MovieProjectCast::SelectCrewMember(CrewPtr selected) {
  if (!selected) return;
  MovieProjectData& project = Project();
  switch (saveCategory) {
    case 0:
      if (selected == project.role2) return;
      project.role1 = std::move(selected);
      break;
    case 1:
      if (selected == project.role1) return;
      project.role2 = std::move(selected);
      break;
    default:
      project.director = std::move(selected);
      break;
  }
  CheckCrewPortraits();
  UpdateGenreGrade();
  // Saved after the grade, so the file never holds the new cast with the old grade.
  data_.SaveState();
  // Rebuilt without scrolling up, so the player stays at the same place in the list while the new
  // choice gets its mark.
  SelectCategory(saveCategory, false);
}

// With an incomplete cast both the label and the stored rating stay as they are; otherwise the two
// are set together and agree.
void MovieProjectCast::UpdateGenreGrade() {
  MovieProjectData& project = Project();
  const QualityConfig& rules = data_.world.tables.quality;
  const std::optional<int> total = CastTotal(project, genreSkillMatrix, rules);
  if (!total) return;
  const std::string grade = GradeOf(*total, rules);
  gradeDisplay->GetText().text = grade;
  project.crewFitRating = grade;
}

}  // namespace kt
