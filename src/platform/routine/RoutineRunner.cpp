/*
 * Keeps coroutines and delayed calls in two lists and lets them go on once both their time and
 * their frame have come. A wait writes its deadline into the coroutine's promise, using the clock
 * that Start put there, and Run compares it with the current time and frame. Stopping or
 * cancelling marks an entry; Sweep later erases marked entries and those of dead owners. Sweeping
 * waits until running_ is back to 0, so no coroutine is freed while it executes.
 */
#include "platform/routine/RoutineRunner.h"

#include "platform/core/Object.h"
#include "platform/core/ObjectRegistry.h"

#include <algorithm>

namespace platform {

// Waits are compared with this slack so that 30 frames of 1/60 s make 0.5 s.
static constexpr double kTimeSlack = 1e-6;

// Half a second asked for at game time 2.0 in frame 120 gives resumeAt 2.5 and resumeFrame 121.
// The frame bound makes even a wait of 0 last until the next frame.
void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = *h.promise().clock;
    h.promise().resumeAt = clock.gameTime + double(seconds);
    h.promise().resumeFrame = clock.frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    const Clock& clock = *h.promise().clock;
    h.promise().resumeAt = clock.gameTime;
    h.promise().resumeFrame = clock.frameCount + 1;
}

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries_)
        e.coroutine.destroy();
}

RoutineHandle RoutineRunner::Start(const Object& owner, Routine routine) {
    if (routine.Done())
        return {};
    uint64_t id = nextId_++;
    Routine::Handle h = routine.Release();
    // Must be set before the first resume, because the awaiters dereference it as soon as the
    // routine waits.
    h.promise().clock = &clock_;
    entries_.push_back({id, owner.Id(), h});
    // The first stretch runs inside the call, up to the first wait; no sweep
    // may free a coroutine while it runs.
    ++running_;
    h.resume();
    --running_;
    // A routine that finished in its first stretch still returns its id; stopping that id later
    // has no effect.
    if (h.done())
        Stop({id});
    else if (!running_)
        Sweep();
    return {id};
}

// A routine that stops itself runs on to its next wait and is not resumed after it. Handle 0
// matches no entry, as ids start at 1.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (Entry& e : entries_)
        if (e.id == handle.id)
            e.stopped = true;
    if (!running_)
        Sweep();
}

void RoutineRunner::StopAll(const Object& owner) {
    for (Entry& e : entries_)
        if (e.owner == owner.Id())
            e.stopped = true;
    if (!running_)
        Sweep();
}

void RoutineRunner::Schedule(const Object& owner, std::function<void()> call, float delay) {
    scheduled_.push_back({owner.Id(), std::move(call), clock_.gameTime + double(delay), clock_.frameCount});
}

void RoutineRunner::CancelSchedules(const Object& owner) {
    for (Scheduled& s : scheduled_)
        if (s.owner == owner.Id())
            s.cancelled = true;
}

static Object* LiveOwner(ObjectId id) {
    Object* o = ObjectRegistry::Resolve(id);
    return o && !o->IsDestroyed() ? o : nullptr;
}

void RoutineRunner::RunRoutines(double gameTime, uint64_t frame) {
    // Index loop: routines started by a routine are appended and wait their turn.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].stopped)
            continue;
        if (!LiveOwner(entries_[i].owner)) {
            entries_[i].stopped = true;
            continue;
        }
        // Copied because the resumed code may start routines and reallocate entries_; afterwards
        // the entry is reached by index again.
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
        const Scheduled& due = scheduled_[i];
        // A call scheduled in frame 10 runs in frame 11 at the earliest, even with delay 0.
        if (due.cancelled || frame <= due.afterFrame || gameTime + kTimeSlack < due.dueAt)
            continue;
        // Marked before the call, so a nested Run cannot fire it twice.
        scheduled_[i].cancelled = true;
        // A copy: the call may schedule more, which can move the list.
        std::function<void()> call = due.call;
        if (LiveOwner(due.owner))
            call();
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
            // The handle does not own its coroutine frame, so erasing the entry alone would leak
            // it.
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
