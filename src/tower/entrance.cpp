/*
 * Lets visitors into the tower and runs them until they leave. A routine ticks at random intervals
 * and adds a visitor while spawnCount is below the limit for the game hour, and Update moves the
 * visitors, removes those who have left and keeps the sky in step with the clock. A leaving
 * visitor reports back through the personLeaves callback, which frees its place.
 */
#include "tower/entrance.h"

#include <algorithm>
#include <utility>

#include "sim/time_manager.h"
#include "state/data_manager.h"

namespace kt {

Entrance::Entrance(Person::Surroundings& surroundings, std::vector<PersonTemplate> templates,
                   Vec2 at, UiObject& sky, std::array<std::string, 2> sprites, Tuning tune)
    : spawnTemplates(std::move(templates)),
      spawnParent(&surroundings.layer),
      entrancePosition(at),
      skyImage(&sky),
      skySprites(std::move(sprites)),
      tuning(tune),
      world_(surroundings) {
  world_.personLeaves = [this] { PersonLeaves(); };
}

// The routine and the callback both hold this object, while the surroundings live on, so both are
// cut here.
Entrance::~Entrance() {
  world_.routines.StopAll(this);
  world_.personLeaves = nullptr;
}

void Entrance::Start() {
  lastTemplate = -1;
  world_.routines.Start(SpawnPeople(), this);
}

void Entrance::PersonLeaves() { spawnCount = std::max(0, spawnCount - 1); }

int Entrance::GameHour() const {
  const GameData* game = world_.dataManager.data.get();
  return TimeManager::GetSpecificTime(game ? game->time : 0).hour;
}

int Entrance::SpawnLimit(int hour) const {
  // The quiet hours wrap past midnight, hence the "or": 23 and 0 to 6 get the night limit, 22 and
  // 7 the day limit.
  return hour > kQuietAfter || hour <= kQuietUntil ? tuning.nightMaxSpawn : tuning.maxSpawn;
}

bool Entrance::IsNight(int hour) { return hour > kNightAfter || hour <= kNightUntil; }

Routine Entrance::SpawnPeople() {
  co_await WaitSeconds{kFirstSpawnSeconds};
  for (;;) {
    Tick();
    co_await WaitSeconds{world_.random.Range(tuning.spawnMin, tuning.spawnMax)};
  }
}

void Entrance::Tick() {
  UpdateSky();
  const int hour = GameHour();
  if (spawnCount < SpawnLimit(hour)) Spawn();
}

void Entrance::UpdateSky() {
  // Until a game is loaded there is no hour to show; the loading panel covers the sky.
  if (!world_.dataManager.data) return;
  const bool night = IsNight(GameHour());
  // nightTime starts false, so nothing is written before the first night hour; the sky object must
  // start out with the day sprite.
  if (night == nightTime) return;
  skyImage->GetImage().sprite = skySprites[night ? 1 : 0];
  nightTime = night;
}

void Entrance::Spawn() {
  const int n = static_cast<int>(spawnTemplates.size());
  if (n == 0) return;
  int pick = 0;
  // With several figures the same one never comes twice in a row. A single figure must skip the
  // loop, which would otherwise never end from the second visitor on.
  if (n > 1) {
    do {
      pick = world_.random.Range(0, n);
    } while (pick == lastTemplate);
  }
  const PersonTemplate& t = spawnTemplates[static_cast<size_t>(pick)];
  UiObject& figure = t.figure->Instantiate(spawnParent);
  figure.name = "visitor";
  figure.SetSiblingIndex(0);  // behind the visitors already inside
  figure.rect.anchoredPosition = entrancePosition;
  figure.Show();
  people.push_back(std::make_unique<Person>(world_, figure, t.baseSpeed, t.yOffset));
  people.back()->Start();
  ++spawnCount;
  lastTemplate = pick;
}

void Entrance::Update(float dt) {
  // Every frame, not with the visitors' spawning: a game opened at night never shows the day.
  UpdateSky();
  for (size_t i = 0; i < people.size(); ++i) people[i]->Update(dt);
  // Removal waits until here because personLeaves is called from inside the visitor's own routine,
  // and destroying the visitor there would pull that routine away while it runs.
  people.erase(
      std::remove_if(people.begin(), people.end(), [](const auto& p) { return p->Left(); }),
      people.end());
}

}  // namespace kt
