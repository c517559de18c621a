/*
 * Spreads coroutines and delayed calls over frames, each one a task in a single list. A task keeps
 * its nested coroutines as a stack; Resume continues the innermost, which runs until a wait writes
 * its kind and frame into the task. BeginFrame has to come before Tick, since Tick passes over
 * routine waits begun in the current frame; EndFrame then serves the end-of-frame waits. Stopping
 * a task marks it, and Sweep frees marked and ended tasks once the busy count is back to zero.
 */
#include "platform/routine.h"

#include <algorithm>

namespace kt {

Scheduler* Scheduler::Instance = nullptr;

namespace {
// Frame times are float steps summed in double; a wait of exactly n frames must not miss by a
// rounding error.
constexpr double kTimeEpsilon = 1e-6;
// Counts rather than flags, because phases nest: a routine resumed by Tick may call Start, which
// resumes another. Sweep stays blocked until the outermost scope closes.
struct BusyScope {
  int& depth;
  explicit BusyScope(int& d) : depth(d) { ++depth; }
  ~BusyScope() { --depth; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
};

}  // namespace

// ---------------------------------------------------------------- Routine

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

// Pushing the child makes it the one the scheduler resumes from now on, while the parent stays
// suspended below it. Returning its handle starts it at once, without a nested resume call.
coro::coroutine_handle<> Routine::await_suspend(Handle parent) {
  RoutineTask* task = parent.promise().task;
  handle_.promise().task = task;
  task->stack.push_back(handle_);
  return handle_;
}

void Routine::await_resume() {
  if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
}

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    coro::coroutine_handle<promise_type> h) noexcept {
  RoutineTask* owner = h.promise().task;
  if (!owner) return coro::noop_coroutine();
  // With A awaiting B the stack is [A, B]: B's end leaves [A] and A continues; A's end leaves it
  // empty and the task is finished. The ended frame stays suspended, so its error can still be
  // read.
  if (!owner->stack.empty() && owner->stack.back() == h) owner->stack.pop_back();
  if (!owner->stack.empty()) return owner->stack.back();  // the caller carries on at once
  owner->finished = true;
  return coro::noop_coroutine();
}

// ---------------------------------------------------------------- waits

RoutineTask& Scheduler::TaskOf(Routine::Handle h) { return *h.promise().task; }

void WaitSeconds::await_suspend(Routine::Handle h) const {
  RoutineTask& t = Scheduler::TaskOf(h);
  t.wait = RoutineTask::Wait::SECONDS;
  t.until = t.scheduler->time_ + seconds;
  // WaitSeconds{0} begun in frame 5 is already due by time, but the recorded frame holds it back
  // until frame 6.
  t.frame = t.scheduler->frame_;
}

void NextFrame::await_suspend(Routine::Handle h) const {
  RoutineTask& t = Scheduler::TaskOf(h);
  t.wait = RoutineTask::Wait::NEXT_FRAME;
  t.frame = t.scheduler->frame_;
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
  RoutineTask& t = Scheduler::TaskOf(h);
  t.wait = RoutineTask::Wait::END_OF_FRAME;
  t.frame = t.scheduler->frame_;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
  RoutineTask& t = Scheduler::TaskOf(h);
  t.wait = RoutineTask::Wait::UNTIL;
  t.condition = condition;
  t.frame = t.scheduler->frame_;
}

// ---------------------------------------------------------------- Scheduler

Scheduler::Scheduler() { Instance = this; }

Scheduler::~Scheduler() {
  for (auto& t : tasks_) {
    t->cancelled = true;
    t->stack.clear();
    if (t->root) t->root.destroy();
  }
  tasks_.clear();
  if (Instance == this) Instance = nullptr;
}

RoutineId Scheduler::Start(Routine routine, const void* owner) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->root = h;
  task->stack.push_back(h);
  h.promise().task = task.get();
  RoutineTask& ref = *task;
  tasks_.push_back(std::move(task));
  // Runs up to the first wait before the id is returned; a routine that ends here stays listed
  // until the next Sweep.
  Resume(ref);
  return ref.id;
}

RoutineId Scheduler::Invoke(float delay, std::function<void()> fn, const void* owner) {
  auto task = std::make_unique<RoutineTask>();
  task->id = nextId_++;
  task->owner = owner;
  task->scheduler = this;
  task->wait = RoutineTask::Wait::DELAYED_CALL;
  task->until = time_ + delay;
  task->frame = frame_;
  task->call = std::move(fn);
  RoutineId id = task->id;
  tasks_.push_back(std::move(task));
  return id;
}

RoutineId Scheduler::Later(std::function<void()> fn, const void* owner) {
  RoutineId id = Invoke(0, std::move(fn), owner);
  tasks_.back()->thisFrame = true;
  return id;
}

void Scheduler::Resume(RoutineTask& task) {
  if (task.cancelled || task.finished || task.stack.empty()) return;
  // Cleared before resuming, because the routine stores its next wait in these fields while it
  // runs.
  task.wait = RoutineTask::Wait::NONE;
  task.condition = nullptr;
  task.running = true;
  {
    BusyScope busy(busy_);
    task.stack.back().resume();
  }
  task.running = false;
  if (task.finished) Finish(task);
}

void Scheduler::Finish(RoutineTask& task) {
  task.finished = true;
  if (!task.root) return;
  std::exception_ptr error = task.root.promise().error;
  if (error && onError && !task.cancelled) onError(error);
}

void Scheduler::Stop(RoutineId id) {
  for (auto& t : tasks_)
    if (t->id == id) t->cancelled = true;
  // Called from inside a phase this frees nothing yet; the mark already keeps the task from being
  // resumed, and Tick or EndFrame sweeps at its end.
  Sweep();
}

void Scheduler::StopAll(const void* owner) {
  // Null marks tasks that belong to no object, so it must not match them all.
  if (!owner) return;
  for (auto& t : tasks_)
    if (t->owner == owner) t->cancelled = true;
  Sweep();
}

bool Scheduler::IsRunning(RoutineId id) const {
  for (auto& t : tasks_)
    if (t->id == id) return !t->cancelled && !t->finished;
  return false;
}

size_t Scheduler::Count() const {
  size_t n = 0;
  for (auto& t : tasks_)
    if (!t->cancelled && !t->finished) ++n;
  return n;
}

void Scheduler::Sweep() {
  // Never while a routine runs or a frame phase walks the list: a routine that stopped itself or
  // its owner is freed once everything has returned here.
  if (busy_ > 0) return;
  for (auto it = tasks_.begin(); it != tasks_.end();) {
    if (((*it)->cancelled || (*it)->finished) && !(*it)->running) {
      // Unlinked before its frame is destroyed, so destructors run by that no longer find the task
      // in the list.
      std::unique_ptr<RoutineTask> dead = std::move(*it);
      it = tasks_.erase(it);
      // Destroying the root frame destroys the routines it awaits.
      dead->stack.clear();
      if (dead->root) dead->root.destroy();
    } else {
      ++it;
    }
  }
}

void Scheduler::BeginFrame(float dt) {
  dt_ = dt;
  time_ += dt;
  ++frame_;
}

void Scheduler::Tick() {
  {
    BusyScope busy(busy_);
    // Tasks added by a callback are not in this copy and wait for a later Tick. The pointers hold
    // because nothing is freed while busy_ is above zero.
    std::vector<RoutineTask*> snapshot;
    snapshot.reserve(tasks_.size());
    for (auto& t : tasks_) snapshot.push_back(t.get());
    for (RoutineTask* t : snapshot) {
      if (t->cancelled || t->finished || (t->frame >= frame_ && !t->thisFrame)) continue;
      switch (t->wait) {
        case RoutineTask::Wait::SECONDS:
          // A wait until 2.5 counts as reached at 2.4999995.
          if (time_ + kTimeEpsilon >= t->until) Resume(*t);
          break;
        case RoutineTask::Wait::NEXT_FRAME:
          Resume(*t);
          break;
        case RoutineTask::Wait::UNTIL:
          if (!t->condition || t->condition()) Resume(*t);
          break;
        case RoutineTask::Wait::DELAYED_CALL:
          if (time_ + kTimeEpsilon >= t->until) {
            // Marked and moved out first, so the call cannot run twice and IsRunning is already
            // false inside it.
            t->finished = true;
            auto fn = std::move(t->call);
            if (fn) fn();
          }
          break;
        case RoutineTask::Wait::END_OF_FRAME:
        case RoutineTask::Wait::NONE:
          break;
      }
    }
  }
  Sweep();
}

void Scheduler::EndFrame() {
  {
    BusyScope busy(busy_);
    std::vector<RoutineTask*> snapshot;
    // No frame check here: a wait begun in this frame's Tick ends in the same frame.
    for (auto& t : tasks_)
      if (t->wait == RoutineTask::Wait::END_OF_FRAME) snapshot.push_back(t.get());
    // Waits begun during this phase belong to the next frame's end.
    for (RoutineTask* t : snapshot)
      if (!t->cancelled && !t->finished && t->wait == RoutineTask::Wait::END_OF_FRAME) Resume(*t);
  }
  Sweep();
}

}  // namespace kt
