#pragma once
// Routines spread over frames: C++20 coroutines resumed by one scheduler per scene.
//
//   Routine Blink(UiObject& o) {
//     for (;;) { o.Hide(); co_await WaitSeconds{0.5f}; o.Show(); co_await NextFrame{}; }
//   }
//   scheduler.Start(Blink(obj), &obj);  // ends when obj is destroyed
//
// A started routine runs at once up to its first wait. Every wait resumes in a later frame's
// routine phase: WaitSeconds on the first frame after the time has passed, NextFrame on the next
// frame, WaitUntil on the first later frame whose check is true, EndOfFrame after that frame's
// render. Awaiting another Routine starts it and resumes the caller as soon as it ends.
#if __has_include(<coroutine>)
#include <coroutine>
namespace kt::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
}  // namespace kt::coro
#else
// Older libc++ (the browser build's) keeps them in std::experimental.
#include <experimental/coroutine>
namespace kt::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
}  // namespace kt::coro
#endif
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace kt {

class Scheduler;
struct RoutineTask;

class Routine {
 public:
  struct promise_type {
    RoutineTask* task = nullptr;
    std::exception_ptr error;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Awaiting a routine from inside another one.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  coro::coroutine_handle<> await_suspend(Handle parent);
  void await_resume();

  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_{};
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Identifies a running routine or delayed call; stays valid (and harmless) after it ends.
using RoutineId = uint64_t;

struct RoutineTask {
  enum class Wait { NONE, SECONDS, NEXT_FRAME, END_OF_FRAME, UNTIL, DELAYED_CALL };
  RoutineId id = 0;
  const void* owner = nullptr;
  Scheduler* scheduler = nullptr;
  Routine::Handle root{};              // owned: destroyed when the task goes
  std::vector<Routine::Handle> stack;  // root first, innermost routine last
  Wait wait = Wait::NONE;
  double until = 0;    // scheduler time for SECONDS and DELAYED_CALL
  uint64_t frame = 0;  // the frame in which the wait began
  std::function<bool()> condition;
  std::function<void()> call;  // DELAYED_CALL
  bool thisFrame = false;      // a delayed call that runs in the frame that asked for it
  bool finished = false;
  bool cancelled = false;
  bool running = false;
};

class Scheduler {
 public:
  static Scheduler* Instance;

  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // Starts `routine` owned by `owner` (any object address; null: owned by the scene).
  RoutineId Start(Routine routine, const void* owner = nullptr);
  // Calls `fn` once, on the first frame at least `delay` seconds from now.
  RoutineId Invoke(float delay, std::function<void()> fn, const void* owner = nullptr);
  // Calls `fn` later in this frame, with the routines: what a tap asks to rebuild is rebuilt
  // after the tap has been handled, never under the finger.
  RoutineId Later(std::function<void()> fn, const void* owner = nullptr);
  void Stop(RoutineId id);
  void StopAll(const void* owner);
  bool IsRunning(RoutineId id) const;
  size_t Count() const;

  // Frame clock. BeginFrame advances time; Tick resumes due routines and delayed calls;
  // EndFrame resumes routines waiting for the end of the frame.
  void BeginFrame(float dt);
  void Tick();
  void EndFrame();

  double Time() const { return time_; }
  float DeltaTime() const { return dt_; }
  uint64_t FrameCount() const { return frame_; }

  // An exception escaping a routine is handed here (the app logs it); the routine ends.
  std::function<void(std::exception_ptr)> onError;

 private:
  friend struct WaitSeconds;
  friend struct NextFrame;
  friend struct EndOfFrame;
  friend struct WaitUntil;
  friend class Routine;

  void Resume(RoutineTask& task);
  void Finish(RoutineTask& task);
  void Sweep();
  static RoutineTask& TaskOf(Routine::Handle h);

  std::list<std::unique_ptr<RoutineTask>> tasks_;
  RoutineId nextId_ = 1;
  double time_ = 0;
  float dt_ = 0;
  uint64_t frame_ = 0;
  int busy_ = 0;
};

}  // namespace kt
