#pragma once
#include "platform/core/Clock.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace platform {

// A waiting routine: a coroutine that suspends with `co_await WaitSeconds{t}`
// or `co_await NextFrame{}`. Component::StartRoutine runs it at once up to its
// first wait; the engine resumes it after the frame's updates. Parameters are
// copied into the routine, so pass values, not references.
class Routine {
public:
    struct promise_type {
        // Game time and frame after which the engine may resume the routine.
        double resumeAt = 0;
        uint64_t resumeFrame = 0;
        // The clock of the runner that runs the routine, set when it starts.
        const Clock* clock = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over to its runner.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    void Reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Waits the given seconds of game time (at least until the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine so that its owner can stop it; 0 is none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

} // namespace platform
