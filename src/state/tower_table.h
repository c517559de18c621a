#pragma once
// What each storey of the tower holds (tower.json).
#include <cstdint>
#include <string>
#include <vector>

namespace kt {

struct TowerConfig {
  struct Storey {
    int32_t theatreID = -1;          // a theatre's storey; -1: a storey of doors
    std::vector<std::string> doors;  // panel names, left to right
    int32_t lockedMonths = 0;        // game months from the start before it opens; 0: open
    std::string lockText;            // the sign on the storey while it is locked
  };
  std::vector<Storey> storeys;
  // The life in the tower: the elevator's pace, the visitors and how often they come.
  struct VisitorTemplate {
    std::string sprite;   // the standing frame; "<sprite>_walk1", "_walk2" and "_left" mirrors
    float baseSpeed = 0;  // units per second
    float yOffset = 0;    // how far the feet sit above the floor line
  };
  struct Visitors {
    int32_t elevatorStartFloor = 0;
    float floorSeconds = 1;     // the car's time from one floor to the next
    float doorSeconds = 0.35f;  // its doors' time to open, and again to close
    float spawnMin = 0;         // seconds between two visitors coming in, from
    float spawnMax = 0;         // ... to
    int32_t maxSpawn = 0;       // visitors in the tower from 07:00 to 22:59
    int32_t nightMaxSpawn = 0;  // ... and late at night
    float queueSpacing = 0;     // units between visitors waiting for the car
    float moneyFloatStep = 0;   // units a collected amount rises per step
    std::vector<VisitorTemplate> templates;
  } visitors;
};

}  // namespace kt
