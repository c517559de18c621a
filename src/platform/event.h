#pragma once
// Multicast callbacks. Subscribing returns a handle that unsubscribes when destroyed, so a
// component that keeps its handles as members is unsubscribed with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace kt {

class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> unsubscribe) : unsubscribe_(std::move(unsubscribe)) {}
  Subscription(Subscription&& o) noexcept : unsubscribe_(std::move(o.unsubscribe_)) {
    o.unsubscribe_ = nullptr;
  }
  Subscription& operator=(Subscription&& o) noexcept {
    if (this != &o) {
      Reset();
      unsubscribe_ = std::move(o.unsubscribe_);
      o.unsubscribe_ = nullptr;
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { Reset(); }
  void Reset() {
    if (unsubscribe_) {
      auto fn = std::move(unsubscribe_);
      unsubscribe_ = nullptr;
      fn();
    }
  }

 private:
  std::function<void()> unsubscribe_;
};

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The handle holds only a weak link, so it may outlive the event.
  [[nodiscard]] Subscription Subscribe(Handler h) {
    uint64_t id = state_->nextId++;
    state_->handlers.push_back({id, std::make_shared<Handler>(std::move(h))});
    std::weak_ptr<State> weak = state_;
    return Subscription([weak, id] {
      if (auto s = weak.lock()) s->Remove(id);
    });
  }

  // Handlers added while raising wait for the next raise; removed ones are skipped at once.
  // A handler may destroy the event's owner: the state is held here until the raise ends.
  void Raise(Args... args) const {
    std::shared_ptr<State> state = state_;
    auto snapshot = state->handlers;
    for (auto& [id, fn] : snapshot) {
      if (state->Has(id)) (*fn)(args...);
    }
  }
  void operator()(Args... args) const { Raise(args...); }

  size_t Count() const { return state_->handlers.size(); }
  void Clear() { state_->handlers.clear(); }

 private:
  struct State {
    std::vector<std::pair<uint64_t, std::shared_ptr<Handler>>> handlers;
    uint64_t nextId = 1;
    bool Has(uint64_t id) const {
      for (auto& h : handlers)
        if (h.first == id) return true;
      return false;
    }
    void Remove(uint64_t id) {
      for (auto it = handlers.begin(); it != handlers.end(); ++it)
        if (it->first == id) {
          handlers.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<State> state_;
};

}  // namespace kt
