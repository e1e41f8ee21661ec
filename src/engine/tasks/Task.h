#pragma once
// Resumable tasks as C++20 coroutines. A task is started on a component, waits with co_await on
// scaled game time (WaitSeconds) or on any condition (WaitUntil), is resumed by the world once per
// frame on the main thread, and is destroyed with its component: destroying a task releases
// everything its frame holds.

#include <coroutine>
#include <functional>
#include <utility>

namespace qf {

struct GameTime;

class Task {
 public:
  struct promise_type {
    Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    std::function<bool()> ready;     ///< what the task waits for; empty: resume next frame
    const GameTime* time = nullptr;  ///< the clock its waits count on, set when started
  };

  Task() = default;
  Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  ~Task() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  /// Binds the task to a clock and runs it to its first wait.
  void start(const GameTime& time);
  /// Resumes the task when what it waits for has come; returns true while it is not finished.
  bool poll();

 private:
  explicit Task(std::coroutine_handle<promise_type> h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  std::coroutine_handle<promise_type> handle_;
};

/// co_await WaitSeconds{s}: resumes in the first frame at which s seconds of scaled game time
/// have passed since the wait began.
struct WaitSeconds {
  double seconds = 0.0;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// co_await WaitUntil{pred}: resumes in the first frame at which pred() is true.
struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) {
    h.promise().ready = std::move(condition);
  }
  void await_resume() const noexcept {}
};

/// co_await NextFrame{}: resumes in the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Task::promise_type> h) const { h.promise().ready = nullptr; }
  void await_resume() const noexcept {}
};

}  // namespace qf
