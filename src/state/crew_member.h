#pragma once
// Making a project's cast candidates out of blank members: an actor has six skills around 1.0,
// a director one skill per genre of which three (his genres) are set; both get a random name,
// portrait and salary. Skills are stored relative; the player sees them scaled by the company's
// reputation.
#include <array>
#include <string>

#include "state/game_data.h"
#include "state/portrait_database.h"
#include "state/world.h"

namespace kt {

inline constexpr int kActorSkills = 6;  // Versatility, Charisma, Fitness, Acting, Looks, Humor
inline constexpr int kDirectorSkills = kGenreCount;
inline constexpr int kDirectorGenres = 3;

// Not generated yet.
bool IsBlank(const CrewMember& member);
// Told apart from actors by the number of skills.
bool IsDirector(const CrewMember& member);

// Name, portrait parts (drawn in the order head, hair, face) and colours (hair, then skin).
void CreateBasics(CrewMember& member, bool male, std::string name,
                  const PortraitDatabase& portraits, Random& random);
void CreateActor(CrewMember& member, bool setMale, std::string name,
                 const PortraitDatabase& portraits, World& world);
void CreateDirector(CrewMember& member, bool setMale, std::string name,
                    const PortraitDatabase& portraits, World& world);

// The company's reputation factor; a game without a company counts as a new one.
float CrewReputationFactor(const World& world);
// round(skill x factor x 20) for each skill the member has, 0 for the rest.
std::array<int32_t, kDirectorSkills> GetAbsoluteSkills(const CrewMember& member,
                                                       float reputationFactor);

}  // namespace kt
