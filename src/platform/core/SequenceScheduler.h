#pragma once

#include <vector>

#include "platform/core/Sequence.h"

namespace platform {

class Component;

// Pending delayed sequences of one scene, resumed once a frame after update().
class SequenceScheduler {
public:
    SequenceScheduler() = default;
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;
    ~SequenceScheduler() { clear(); }

    // Runs the body up to its first wait at once; `now` is the game clock.
    void start(Component& owner, Sequence sequence, double now);
    // Resumes every sequence whose wait has ended by `now`; sequences that a
    // resumed body starts wait at least until the next call.
    void resume_due(double now);
    void stop_all_of(const Component& owner);
    void clear();
    std::size_t pending() const;

private:
    struct Entry {
        Component* owner;
        Sequence::Handle handle;
        double wake_at;
    };
    // Steps the coroutine once; false when it finished (its frame is gone).
    bool step(Entry& entry, double now);

    // Sequences whose body is running right now (one starts another inside
    // its body); a stop_all_of for their owner ends them at their next wait.
    struct Running {
        const Component* owner;
        bool stopped;
    };

    std::vector<Entry> entries_;
    std::vector<Running> running_;
};

}  // namespace platform
