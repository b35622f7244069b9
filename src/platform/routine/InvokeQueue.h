// Delayed calls by method name, ordered by due time and then by scheduling order. Internal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform {
class Behaviour;
class Component;
namespace detail {

class MethodEntry;

class InvokeQueue {
public:
    void Schedule(Behaviour& target, std::string_view name, double now, float delay, float repeatRate);
    void Cancel(const Component& target, std::optional<std::string_view> name);
    bool Pending(const Component& target, std::optional<std::string_view> name) const;
    // Fires the calls due at `now` that were scheduled before this call started.
    void FireDue(double now);
    void Clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Behaviour* target;
        const MethodEntry* method;
        std::int64_t dueMicros;
        std::int64_t rateMicros;  // 0: once
        std::uint64_t sequence;
    };
    void Insert(const Entry& entry);

    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

}  // namespace detail
}  // namespace platform
