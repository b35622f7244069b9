// Every live instance of a class, in creation order, with a creation number for stable sorting
// (cameras, canvases). Contract: main thread; instances add themselves when made and remove themselves
// when destroyed, so the list never holds a dead pointer.
#pragma once

#include <vector>

namespace platform::detail {

template <class T>
class InstanceList {
public:
    // Adds `item` and returns its creation number (increasing, never reused).
    static unsigned long long Add(T* item) {
        Items().push_back(item);
        return ++LastNumber();
    }
    static void Remove(T* item) { std::erase(Items(), item); }
    static const std::vector<T*>& All() { return Items(); }

private:
    static std::vector<T*>& Items() {
        static std::vector<T*> items;
        return items;
    }
    static unsigned long long& LastNumber() {
        static unsigned long long last = 0;
        return last;
    }
};

}  // namespace platform::detail
