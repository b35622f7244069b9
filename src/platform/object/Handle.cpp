/*
 * Gives each object a slot and that slot's current generation, the pair by which handles recognise
 * it. Its destructor changes the generation before it frees the slot. A later object may then
 * reuse the slot without reviving handles to the old one.
 */
#include "platform/object/Handle.h"

#include <string>

namespace platform {
namespace detail {
namespace {

// Slots whose object died, ready for reuse (their generation already moved on). Never freed.
std::vector<std::uint32_t>* gFreeSlots = nullptr;

}  // namespace

void ThrowMissingReference(const char* typeName) {
    throw MissingReference(std::string("read through an empty handle (its ") + typeName +
                           " was destroyed or never set)");
}

}  // namespace detail

Object::Object() {
    using detail::gFreeSlots;
    using detail::gSlotGenerations;
    if (gSlotGenerations == nullptr) {
        gSlotGenerations = new std::vector<std::uint32_t>();
        gFreeSlots = new std::vector<std::uint32_t>();
    }
    if (!gFreeSlots->empty()) {
        slot_ = gFreeSlots->back();
        gFreeSlots->pop_back();
    } else {
        slot_ = static_cast<std::uint32_t>(gSlotGenerations->size());
        // Generations start at 1, so the 0 in a handle that was never set matches no slot.
        gSlotGenerations->push_back(1);
    }
    generation_ = (*gSlotGenerations)[slot_];
}

Object::~Object() {
    std::uint32_t& generation = (*detail::gSlotGenerations)[slot_];
    ++generation;
    // Past 4294967295 the count wraps to 0, which is skipped for the same reason.
    if (generation == 0) generation = 1;
    detail::gFreeSlots->push_back(slot_);
}

}  // namespace platform
