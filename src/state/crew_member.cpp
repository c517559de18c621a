/*
 * Rolls new actors and directors from the world's random generator and tables, and scales their
 * skills to whole numbers. CreateActor and CreateDirector both take name, portrait and colours
 * from CreateBasics, then roll skills, then work out a salary from a random base pay and the
 * company's reputation. The draws share one generator, so reordering them changes who comes out of
 * a given generator state.
 */
#include "state/crew_member.h"

#include <algorithm>

#include "platform/format.h"
#include "state/config_tables.h"
#include "state/world_rules.h"

namespace kt {

namespace {

constexpr float kShownSkillScale = 20;

// A random integer from `low` to `high`, both included.
int Between(Random& random, int low, int high) { return random.Range(low, high + 1); }

std::vector<uint8_t> Rgb(const PortraitDatabase::Rgba& c) { return {c[0], c[1], c[2]}; }

}  // namespace

bool IsBlank(const CrewMember& member) { return member.headSprite == -1; }

// Goes by list length alone, so the answer means something only once CreateActor or CreateDirector
// has filled the skills.
bool IsDirector(const CrewMember& member) {
  return member.skills.size() != static_cast<size_t>(kActorSkills);
}

void CreateBasics(CrewMember& member, bool male, std::string name,
                  const PortraitDatabase& portraits, Random& random) {
  member.crewName = std::move(name);
  member.headSprite = portraits.GetRandomID(PortraitDatabase::kHead, male, random);
  member.hairSprite = portraits.GetRandomID(PortraitDatabase::kHair, male, random);
  member.faceSprite = portraits.GetRandomID(PortraitDatabase::kFace, male, random);
  const auto& hair = portraits.hairColors;
  // Range leaves out its upper bound, so the index is valid as long as the list holds a colour.
  member.hairColor = Rgb(hair[static_cast<size_t>(random.Range(0, static_cast<int>(hair.size())))]);
  const auto& skin = portraits.skinColors;
  member.skinColor = Rgb(skin[static_cast<size_t>(random.Range(0, static_cast<int>(skin.size())))]);
}

void CreateActor(CrewMember& member, bool setMale, std::string name,
                 const PortraitDatabase& portraits, World& world) {
  Random& random = world.Rng();
  CreateBasics(member, setMale, std::move(name), portraits, random);
  member.male = setMale;
  const CrewConfig& k = world.tables.game.crew;
  member.skills.assign(kActorSkills, 1.0f);
  for (int step = 0; step < k.skillSteps; ++step) {
    const float r = random.Range(k.stepLow, k.stepHigh);
    // Each step moves r from one skill to another, so the total stays the same up to rounding;
    // drawing one skill twice cancels the step.
    member.skills[static_cast<size_t>(Between(random, 0, kActorSkills - 1))] += r;
    member.skills[static_cast<size_t>(Between(random, 0, kActorSkills - 1))] -= r;
  }
  const int a = Between(random, k.actorPay.low, k.actorPay.high);
  const float f = CrewReputationFactor(world);
  const float inflation = InflationAt(world.Game().time, world.tables.game.inflation);
  // Rounding comes before payStep, which keeps the salary a whole multiple of it: 12.3 with a
  // payStep of 50 gives 600.
  member.salary = RoundToInt(inflation * (f * static_cast<float>(a) * k.payScale)) * k.payStep;
}

void CreateDirector(CrewMember& member, bool setMale, std::string name,
                    const PortraitDatabase& portraits, World& world) {
  Random& random = world.Rng();
  const CrewConfig& k = world.tables.game.crew;
  member.male = setMale;
  CreateBasics(member, setMale, std::move(name), portraits, random);
  std::array<int, kDirectorGenres> genres{};
  for (int i = 0; i < kDirectorGenres; ++i) {
    const auto before = genres.begin() + i;
    // Redraws until this genre differs from those before it, which can end only if kGenreCount is
    // at least kDirectorGenres.
    do {
      genres[static_cast<size_t>(i)] = Between(random, 0, kGenreCount - 1);
    } while (std::find(genres.begin(), before, genres[static_cast<size_t>(i)]) != before);
  }
  member.skills.assign(kDirectorSkills, 0.0f);
  for (int g : genres) member.skills[static_cast<size_t>(g)] = 1.0f;
  for (int step = 0; step < k.skillSteps; ++step) {
    const float r = random.Range(k.stepLow, k.stepHigh);
    float& up =
        member.skills[static_cast<size_t>(genres[static_cast<size_t>(Between(random, 0, 2))])];
    // The gain is paid in full even when the loss stops at 0: with r 0.5, another skill at 0.2
    // drops to 0 and the total grows by 0.3.
    up += r;
    float& down =
        member.skills[static_cast<size_t>(genres[static_cast<size_t>(Between(random, 0, 2))])];
    // The steps can empty a skill; float rounding must not take it below 0.
    down = std::max(0.0f, down - r);
  }
  const int c = Between(random, k.directorPay.low, k.directorPay.high);
  member.salary =
      RoundToInt(CrewReputationFactor(world) * static_cast<float>(c) * k.payScale) * k.payStep;
}

float CrewReputationFactor(const World& world) {
  const CompanyPtr& company = world.Player().company;
  const ReputationConfig& c = world.tables.game.reputation;
  // With no player company, a default CompanyData supplies the factor.
  return company ? company->GetReputationFactor(c) : CompanyData().GetReputationFactor(c);
}

std::array<int32_t, kDirectorSkills> GetAbsoluteSkills(const CrewMember& member,
                                                       float reputationFactor) {
  std::array<int32_t, kDirectorSkills> shown{};
  // A shorter skills list leaves the remaining entries at 0.
  const size_t n = std::min(member.skills.size(), shown.size());
  for (size_t i = 0; i < n; ++i)
    shown[i] = RoundToInt(member.skills[i] * reputationFactor * kShownSkillScale);
  return shown;
}

}  // namespace kt
