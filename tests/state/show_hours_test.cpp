#include "state/show_hours.h"

#include <gtest/gtest.h>

namespace kt {
namespace {

// Every hour of a day: the slot starting then, whether a show is on, and the clock's step to the
// next hour it has to look at.
TEST(ShowHours, EachHourOfTheDay) {
  struct Hour {
    int slot;
    bool running;
    int step;
  };
  const Hour day[24] = {
      {-1, true, 1},  {-1, false, 1}, {-1, false, 1}, {-1, false, 1}, {-1, false, 1},
      {-1, false, 1}, {-1, false, 1}, {-1, false, 1}, {-1, false, 1}, {-1, false, 1},
      {0, true, 3},   {-1, true, 1},  {-1, false, 1}, {1, true, 3},   {-1, true, 1},
      {-1, false, 1}, {2, true, 4},   {-1, true, 1},  {-1, false, 1}, {-1, false, 1},
      {3, true, 3},   {-1, true, 1},  {-1, false, 1}, {4, true, 11},
  };
  for (int h = 0; h < 24; ++h) {
    SCOPED_TRACE(h);
    EXPECT_EQ(ShowSlotOfHour(h), day[h].slot);
    EXPECT_EQ(IsShowHour(h), day[h].slot >= 0);
    EXPECT_EQ(ShowRunningAt(h), day[h].running);
    EXPECT_EQ(HoursToNextShow(h), day[h].step);
  }
}

}  // namespace
}  // namespace kt
