#include "platform/routine/RoutineRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectRegistry.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"

#include <algorithm>

namespace platform {

// Waits are compared with this slack so that 30 frames of 1/60 s make 0.5 s.
static constexpr double kTimeSlack = 1e-6;

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = Engine::Current().GetClock();
    h.promise().resumeAt = clock.gameTime + double(seconds);
    h.promise().resumeFrame = clock.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = Engine::Current().GetClock();
    h.promise().resumeAt = clock.gameTime;
    h.promise().resumeFrame = clock.frameCount + 1;
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        e.coroutine.destroy();
}

RoutineHandle RoutineRunner::Start(Component& owner, Routine routine) {
    if (routine.Done())
        return {};
    uint64_t id = nextId_++;
    Routine::Handle h = routine.Release();
    entries_.push_back({id, owner.Id(), h});
    // The first stretch runs inside the call, up to the first wait; no sweep
    // may free a coroutine while it runs.
    ++running_;
    h.resume();
    --running_;
    if (h.done())
        Stop({id});
    else if (!running_)
        Sweep();
    return {id};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id)
            e.stopped = true;
    if (!running_)
        Sweep();
}

void RoutineRunner::StopAll(const Component& owner) {
    for (Entry& e : entries_)
        if (e.owner == owner.Id())
            e.stopped = true;
    if (!running_)
        Sweep();
}

void RoutineRunner::Schedule(Component& owner, const std::string& operation, float delay) {
    const Clock& clock = Engine::Current().GetClock();
    scheduled_.push_back({owner.Id(), operation, clock.gameTime + double(delay), clock.frameCount});
}

void RoutineRunner::CancelSchedules(const Component& owner) {
    for (Scheduled& s : scheduled_)
        if (s.owner == owner.Id())
            s.cancelled = true;
}

static Component* LiveOwner(ObjectId id) {
    Object* o = ObjectRegistry::Resolve(id);
    return o && !o->IsDestroyed() ? static_cast<Component*>(o) : nullptr;
}

void RoutineRunner::RunRoutines(double gameTime, uint64_t frame) {
    // Index loop: routines started by a routine are appended and wait their turn.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped)
            continue;
        Component* owner = LiveOwner(entries_[i].owner);
        if (!owner) {
            entries_[i].stopped = true;
            continue;
        }
        Routine::Handle h = entries_[i].coroutine;
        const auto& p = h.promise();
        if (frame < p.resumeFrame || gameTime + kTimeSlack < p.resumeAt)
            continue;
        h.resume();
        if (h.done())
            entries_[i].stopped = true;
    }
}

void RoutineRunner::RunSchedules(double gameTime, uint64_t frame) {
    for (size_t i = 0; i < scheduled_.size(); ++i) {
        Scheduled s = scheduled_[i];
        if (s.cancelled || frame <= s.afterFrame || gameTime + kTimeSlack < s.dueAt)
            continue;
        scheduled_[i].cancelled = true;
        if (Component* owner = LiveOwner(s.owner)) {
            const Operation* op = owner->Type().FindOperation(s.operation);
            if (op)
                op->Call(*owner, {});
            else
                Log::Error("No operation '" + s.operation + "' on " + owner->Type().Name());
        }
    }
}

void RoutineRunner::Run(double gameTime, uint64_t frame) {
    ++running_;
    RunRoutines(gameTime, frame);
    RunSchedules(gameTime, frame);
    --running_;
    if (!running_)
        Sweep();
}

void RoutineRunner::Sweep() {
    std::erase_if(entries_, [](Entry& e) {
        if (e.stopped || !LiveOwner(e.owner)) {
            e.coroutine.destroy();
            return true;
        }
        return false;
    });
    std::erase_if(scheduled_, [](const Scheduled& s) { return s.cancelled || !LiveOwner(s.owner); });
}

size_t RoutineRunner::RoutineCount() const {
    return size_t(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

} // namespace platform
