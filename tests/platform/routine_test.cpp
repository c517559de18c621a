/*
 * Pins down on which frame a coroutine run by Scheduler resumes, and what ends it early. Start
 * runs a routine at once up to its first wait; a frame is then BeginFrame, Tick and EndFrame in
 * that order, and the frame count read inside a routine shows where it woke. Clock wraps those
 * three calls, while tests that need UI objects as owners go through Engine::Frame. Captures of a
 * lambda coroutine live in the closure, not in the coroutine frame, so the lambdas are kept in
 * named locals that outlast the frames being run.
 */
#include "platform/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/ui.h"

namespace kt {
namespace {

constexpr float kDt = 1.0f / 30.0f;

// Runs frames on a bare scheduler the way the engine does.
struct Clock {
  Scheduler s;
  void Frame(float dt = kDt) {
    s.BeginFrame(dt);
    s.Tick();
    s.EndFrame();
  }
  // Frames until `done`, returning the frame number it became true on (0 if never).
  template <typename F>
  uint64_t FrameWhen(F done, int limit = 1000) {
    // The limit turns a routine that never finishes into a failed comparison instead of a hang.
    // Frames count from 1, which leaves 0 free to mean never.
    for (int i = 0; i < limit; ++i) {
      Frame();
      if (done()) return s.FrameCount();
    }
    return 0;
  }
};

// The flag is held by reference across the wait, so the caller's bool must outlive the routine.
Routine WaitThenSet(float seconds, bool& flag) {
  co_await WaitSeconds{seconds};
  flag = true;
}

TEST(Routine, RunsAtOnceUpToItsFirstWait) {
  Clock c;
  std::vector<int> steps;
  auto r = [&]() -> Routine {
    steps.push_back(1);
    co_await NextFrame{};
    steps.push_back(2);
  };
  c.s.Start(r());
  EXPECT_EQ(steps, std::vector<int>{1});
  c.Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

struct WaitCase {
  float seconds;
  uint64_t frame;  // the frame on which the routine resumes, counting from 1
};

class WaitSecondsResumes : public ::testing::TestWithParam<WaitCase> {};

TEST_P(WaitSecondsResumes, OnTheFirstFrameAfterTheTimeHasPassed) {
  Clock c;
  bool done = false;
  c.s.Start(WaitThenSet(GetParam().seconds, done));
  EXPECT_EQ(c.FrameWhen([&] { return done; }), GetParam().frame);
}

// At 30 frames a second, 0.1 s is 3 frames and 2.3 s is 69. 1.01 s is 30.3 frames and so rounds up
// to 31. The whole multiples also check that adding up 1/30 does not slip a frame through
// rounding, and zero still costs one frame.
INSTANTIATE_TEST_SUITE_P(Table, WaitSecondsResumes,
                         ::testing::Values(WaitCase{0.0f, 1}, WaitCase{kDt, 1}, WaitCase{0.1f, 3},
                                           WaitCase{1.0f, 30}, WaitCase{2.3f, 69},
                                           WaitCase{1.01f, 31}));

TEST(Routine, NextFrameAndEndOfFrameOrder) {
  Scheduler s;
  std::vector<std::string> log;
  auto r = [&]() -> Routine {
    log.push_back("start");
    co_await EndOfFrame{};
    log.push_back("end of frame " + std::to_string(s.FrameCount()));
    co_await NextFrame{};
    log.push_back("next frame " + std::to_string(s.FrameCount()));
  };
  s.BeginFrame(kDt);
  s.Start(r());  // started during frame 1's updates
  // The routine is already waiting for the end of the frame, so this Tick must pass it by;
  // "render" is therefore logged before it wakes.
  s.Tick();
  log.push_back("render");
  // Wakes the routine in frame 1, where it begins to wait for the next frame; that wait must not
  // end within this same call.
  s.EndFrame();
  s.BeginFrame(kDt);
  s.Tick();
  EXPECT_EQ(log, (std::vector<std::string>{"start", "render", "end of frame 1", "next frame 2"}));
}

TEST(Routine, WaitUntilChecksOnLaterFramesOnly) {
  Clock c;
  int value = 5;
  bool done = false;
  auto r = [&]() -> Routine {
    co_await WaitUntil{[&] { return value >= 5; }};
    done = true;
  };
  c.s.Start(r());
  EXPECT_FALSE(done) << "a true condition still waits for the next frame";
  c.Frame();
  EXPECT_TRUE(done);

  done = false;
  value = 0;
  c.s.Start(r());
  for (int i = 0; i < 5; ++i) c.Frame();
  EXPECT_FALSE(done);
  // The change is noticed on the next frame, not at the assignment.
  value = 7;
  c.Frame();
  EXPECT_TRUE(done);
}

// Logs the frame numbers so that the caller can see whether nesting costs extra frames.
Routine Inner(std::vector<std::string>& log, Scheduler& s) {
  log.push_back("inner start " + std::to_string(s.FrameCount()));
  co_await WaitSeconds{0.1f};
  log.push_back("inner end " + std::to_string(s.FrameCount()));
}

TEST(Routine, AwaitingAnotherRoutineResumesWhenItEnds) {
  Clock c;
  std::vector<std::string> log;
  auto outer = [&]() -> Routine {
    log.push_back("outer start");
    co_await Inner(log, c.s);
    log.push_back("outer after " + std::to_string(c.s.FrameCount()));
    co_await Inner(log, c.s);
    log.push_back("outer done");
  };
  RoutineId id = c.s.Start(outer());
  for (int i = 0; i < 10; ++i) c.Frame();
  // 0.1 s is 3 frames, so the first inner ends on frame 3. The outer continues and starts the
  // second inner on that same frame, which ends on frame 6.
  EXPECT_EQ(
      log, (std::vector<std::string>{"outer start", "inner start 0", "inner end 3", "outer after 3",
                                     "inner start 3", "inner end 6", "outer done"}));
  EXPECT_FALSE(c.s.IsRunning(id));
}

TEST(Routine, AwaitingARoutineThatNeverWaitsContinuesAtOnce) {
  Clock c;
  int n = 0;
  auto quick = [&]() -> Routine {
    ++n;
    co_return;
  };
  auto outer = [&]() -> Routine {
    co_await quick();
    co_await quick();
    ++n;
  };
  c.s.Start(outer());
  // No frame has run: both inner calls and the final increment happen inside Start.
  EXPECT_EQ(n, 3);
}

TEST(Routine, EndsWithItsOwnerObject) {
  Engine engine;
  UiObject& owner = engine.Root().AddChild("owner");
  int ticks = 0;
  bool innerResumed = false;
  auto inner = [&]() -> Routine {
    co_await WaitSeconds{0.5f};
    innerResumed = true;
  };
  auto loop = [&]() -> Routine {
    for (;;) {
      ++ticks;
      co_await NextFrame{};
    }
  };
  // Only the outer routine is given the owner; the inner one must end because the routine awaiting
  // it does.
  auto waiting = [&]() -> Routine { co_await inner(); };
  engine.Routines().Start(loop(), &owner);
  RoutineId nested = engine.Routines().Start(waiting(), &owner);
  engine.Frame(kDt);
  engine.Frame(kDt);
  int before = ticks;
  owner.Destroy();
  EXPECT_FALSE(engine.Routines().IsRunning(nested));
  // 30 frames are a full second, well past the inner 0.5 s wait, so a surviving routine would
  // show.
  for (int i = 0; i < 30; ++i) engine.Frame(kDt);
  EXPECT_EQ(ticks, before);
  EXPECT_FALSE(innerResumed);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Routine, ARoutineMayStopItsOwnOwner) {
  Engine engine;
  UiObject& owner = engine.Root().AddChild("owner");
  bool after = false;
  auto r = [&]() -> Routine {
    co_await NextFrame{};
    // The routine is executing while its owner goes, and a running coroutine's frame cannot be
    // destroyed. It carries on to its next co_await and is never resumed from there.
    owner.Destroy();
    co_await NextFrame{};
    after = true;
  };
  engine.Routines().Start(r(), &owner);
  for (int i = 0; i < 5; ++i) engine.Frame(kDt);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST(Routine, StopAndOwnersAreIndependent) {
  Clock c;
  int a = 0, b = 0;
  // Owners are told apart by address; plain ints serve as well as UI objects.
  int ownerA = 0, ownerB = 0;
  auto count = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame{};
    }
  };
  c.s.Start(count(a), &ownerA);
  RoutineId idB = c.s.Start(count(b), &ownerB);
  c.Frame();
  c.s.StopAll(&ownerA);
  c.Frame();
  // One count at Start and one on the first frame; b gets a third because stopping ownerA leaves
  // it running.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  c.s.Stop(idB);
  c.Frame();
  EXPECT_EQ(b, 3);
}

TEST(DelayedCall, RunsOnceOnTheFirstFrameAfterItsDelay) {
  Clock c;
  int calls = 0;
  c.s.Invoke(0.8f, [&] { ++calls; });
  // 0.8 s at 30 frames a second is 24 frames, so 23 are still too few.
  for (int i = 0; i < 23; ++i) c.Frame();
  EXPECT_EQ(calls, 0);
  c.Frame();  // frame 24: 0.8 s
  EXPECT_EQ(calls, 1);
  for (int i = 0; i < 30; ++i) c.Frame();
  EXPECT_EQ(calls, 1);
}

TEST(DelayedCall, ZeroDelayWaitsForTheNextFrameAndEndsWithItsOwner) {
  Clock c;
  int calls = 0;
  int owner = 0;
  c.s.Invoke(0, [&] { ++calls; });
  EXPECT_EQ(calls, 0);
  c.Frame();
  EXPECT_EQ(calls, 1);
  c.s.Invoke(
      0.1f, [&] { ++calls; }, &owner);
  // Stopped before any frame, so the 10 frames below, over three times the delay, must not run the
  // call.
  c.s.StopAll(&owner);
  for (int i = 0; i < 10; ++i) c.Frame();
  EXPECT_EQ(calls, 1);
}

TEST(Routine, AnExceptionEndsTheRoutineAndReachesTheErrorHandler) {
  Clock c;
  std::string caught;
  // An exception_ptr cannot be inspected directly; rethrowing it is how the handler gets at the
  // message.
  c.s.onError = [&](std::exception_ptr e) {
    try {
      std::rethrow_exception(e);
    } catch (const std::exception& ex) {
      caught = ex.what();
    }
  };
  auto inner = []() -> Routine {
    co_await NextFrame{};
    throw std::runtime_error("broken table");
  };
  bool after = false;
  auto outer = [&]() -> Routine {
    co_await inner();
    after = true;
  };
  c.s.Start(outer());
  c.Frame();
  // The inner routine throws on frame 1. The error reaches the handler, the outer routine does not
  // continue past its co_await, and neither stays in the scheduler.
  EXPECT_EQ(caught, "broken table");
  EXPECT_FALSE(after);
  EXPECT_EQ(c.s.Count(), 0u);
}

}  // namespace
}  // namespace kt
