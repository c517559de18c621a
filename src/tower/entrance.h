#pragma once
// Where visitors come in: the entrance lets a new one in every few seconds while the tower has
// room for more (fewer late at night), and turns the sky to night and back to day.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "tower/person.h"

namespace kt {

class Entrance : public Component {
 public:
  // Late at night (23:00 to 06:59) only a few visitors come; the sky is dark from 19:00 to 05:59.
  static constexpr int kQuietAfter = 22, kQuietUntil = 6;
  static constexpr int kNightAfter = 18, kNightUntil = 5;
  static constexpr float kFirstSpawnSeconds = 1;

  struct Tuning {
    float spawnMin = 2;
    float spawnMax = 6;
    int maxSpawn = 10;
    int nightMaxSpawn = 2;
  };

  // `surroundings.personLeaves` is set here. `entrancePosition`: where visitors appear, in the
  // layer. `skySprites`: day, then night.
  Entrance(Person::Surroundings& surroundings, std::vector<PersonTemplate> spawnTemplates,
           Vec2 entrancePosition, UiObject& skyImage, std::array<std::string, 2> skySprites,
           Tuning tuning);
  ~Entrance() override;
  Entrance(const Entrance&) = delete;
  Entrance& operator=(const Entrance&) = delete;

  // Starts the spawning.
  void Start();
  void PersonLeaves();
  // Every visitor's per-frame step; visitors who have left are removed.
  void Update(float dt) override;

  // The most visitors at this game hour, and whether it is night.
  int SpawnLimit(int hour) const;
  static bool IsNight(int hour);
  // One tick of the spawning: the sky, then a new visitor if there is room for one.
  void Tick();
  void UpdateSky();  // day or night sky for the game's hour

  std::vector<PersonTemplate> spawnTemplates;
  UiObject* spawnParent;
  Vec2 entrancePosition;
  UiObject* skyImage;
  std::array<std::string, 2> skySprites;
  Tuning tuning;
  int spawnCount = 0;
  int lastTemplate = -1;
  bool nightTime = false;
  std::vector<std::unique_ptr<Person>> people;

 private:
  Routine SpawnPeople();
  void Spawn();
  int GameHour() const;

  Person::Surroundings& world_;
};

}  // namespace kt
