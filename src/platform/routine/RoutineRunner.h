#pragma once
#include "platform/core/ObjectId.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct Clock;
class Object;

// Runs the waiting routines and scheduled calls of every component, after the
// frame's updates, by the given clock. Each belongs to an owner object: a routine
// dies with the owner's destruction or its node's deactivation, a schedule with the owner.
class RoutineRunner {
public:
    explicit RoutineRunner(const Clock& clock) : clock_(clock) {}
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(const Object& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Object& owner);
    // Calls call after delay seconds of game time (at the earliest in the next frame) while the owner lives.
    void Schedule(const Object& owner, std::function<void()> call, float delay);
    void CancelSchedules(const Object& owner);

    // Resumes the routines and runs the schedules whose time has come.
    void Run(double gameTime, uint64_t frame);
    size_t RoutineCount() const;

private:
    struct Entry {
        uint64_t id;
        ObjectId owner;
        Routine::Handle coroutine;
        bool stopped = false;
    };
    struct Scheduled {
        ObjectId owner;
        std::function<void()> call;
        double dueAt;
        uint64_t afterFrame;
        bool cancelled = false;
    };
    void RunRoutines(double gameTime, uint64_t frame);
    void RunSchedules(double gameTime, uint64_t frame);
    void Sweep();

    const Clock& clock_;
    std::vector<Entry> entries_;
    std::vector<Scheduled> scheduled_;
    uint64_t nextId_ = 1;
    int running_ = 0; // nesting of code that runs routines
};

} // namespace platform
