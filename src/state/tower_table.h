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
    float slowestPace = 0;  // of a template's speed; a visitor walks at a drawn pace up to 1
    // A visit, in draws from 0 to 99 and in seconds: after a ride a visitor above the lobby goes
    // down to leave on a draw below groundFloorChance; behind a door it stays [min, max], or
    // [shortMin, shortMax] on a draw below shortChance (and always behind a theatre's door
    // outside a show's start).
    struct Stay {
      int32_t groundFloorChance = 0;
      int32_t shortChance = 0;
      int32_t min = 0;
      int32_t max = 0;
      int32_t shortMin = 0;
      int32_t shortMax = 0;
    } stay;
    // Coming out, a draw below chance drops money: one of the game table's amounts x factor x a
    // spread drawn in [spreadLow, spreadHigh], rounded, in whole steps of dollars.
    struct Drop {
      int32_t chance = 0;
      float factor = 0;
      float spreadLow = 0;
      float spreadHigh = 0;
      int32_t step = 0;
    } drop;
  } visitors;
};

}  // namespace kt
