/*
 * Keeps delayed method calls in one vector sorted by due time and fires those that have come due.
 * Schedule resolves the name to a method up front, so firing needs no lookup. Entries hold plain
 * pointers to their targets, so a target's calls must be cancelled before it dies.
 */
#include "platform/routine/InvokeQueue.h"

#include <algorithm>
#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Methods.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform::detail {

void LogMethodProblemOnce(const Component& target, std::string_view name, const char* problem);

void InvokeQueue::Schedule(Behaviour& target, std::string_view name, double now, float delay, float repeatRate) {
    const MethodEntry* method = Methods::Resolve(target, name);
    if (method == nullptr) {
        LogMethodProblemOnce(target, name, "is not a registered method; the delayed call is ignored");
        return;
    }
    if (method->kind() != ArgKind::None) {
        LogMethodProblemOnce(target, name, "takes an argument; a delayed call can only call a method without one");
        return;
    }
    // A positive rate is kept at 1 or more, because 0 marks a single call and a tiny rate could
    // round down to it.
    const std::int64_t rate = repeatRate > 0.f ? std::max<std::int64_t>(1, Micros(repeatRate)) : 0;
    Insert({&target, method, Micros(now + std::max(0.f, delay)), rate, nextSequence_++});
}

void InvokeQueue::Insert(const Entry& entry) {
    // After every entry due at the same moment or earlier: equal times keep scheduling order.
    const auto at = std::upper_bound(entries_.begin(), entries_.end(), entry.dueMicros,
                                     [](std::int64_t due, const Entry& other) { return due < other.dueMicros; });
    entries_.insert(at, entry);
}

void InvokeQueue::Cancel(const Component& target, std::optional<std::string_view> name) {
    std::erase_if(entries_, [&](const Entry& entry) {
        return entry.target == &target && (!name || entry.method->name() == *name);
    });
}

bool InvokeQueue::Pending(const Component& target, std::optional<std::string_view> name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.target == &target && (!name || entry.method->name() == *name);
    });
}

void InvokeQueue::FireDue(double now) {
    const std::int64_t nowMicros = Micros(now);
    const std::uint64_t limit = nextSequence_;  // calls scheduled from here on wait for the next frame
    for (;;) {
        // Searched again from the front for every call, since the method just called may have
        // added or removed entries.
        std::size_t i = 0;
        while (i < entries_.size() && entries_[i].dueMicros <= nowMicros && entries_[i].sequence >= limit) ++i;
        if (i == entries_.size() || entries_[i].dueMicros > nowMicros) return;
        Entry entry = entries_[i];
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        if (entry.rateMicros > 0) {
            // Rescheduled before the call, so that the call can see and cancel its own repetition.
            Entry next = entry;
            // Counted from the old due time, so late frames cause no drift: due at 1.0 s with a
            // rate of 0.5 s and fired at 1.2 s, it is next due at 1.5 s.
            next.dueMicros += entry.rateMicros;
            // The fresh number is not below the limit, so a repetition that is already due still
            // waits for the next FireDue.
            next.sequence = nextSequence_++;
            Insert(next);
        }
        Methods::Call(*entry.target, *entry.method);
    }
}

}  // namespace platform::detail
