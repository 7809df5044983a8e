#pragma once
#include "platform/core/ObjectId.h"
#include "platform/routine/Routine.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Component;

// Runs the waiting routines and named schedules of every component, after the
// frame's updates. Each belongs to an owner component: a routine dies with the
// owner's destruction or its node's deactivation, a schedule with the owner.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component& owner);
    void Schedule(Component& owner, const std::string& operation, float delay);
    void CancelSchedules(const Component& owner);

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
        std::string operation;
        double dueAt;
        uint64_t afterFrame;
        bool cancelled = false;
    };
    void RunRoutines(double gameTime, uint64_t frame);
    void RunSchedules(double gameTime, uint64_t frame);
    void Sweep();

    std::vector<Entry> entries_;
    std::vector<Scheduled> scheduled_;
    uint64_t nextId_ = 1;
    int running_ = 0; // nesting of code that runs routines
};

} // namespace platform
