/** @file HandleTable.h Small numeric handles into a slot table, so stale handles are caught rather than followed. */
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// A handle packs the slot number (plus one, so 0 stays "none") with the slot's
// generation: a freed and reused slot never answers to an old handle.
template <typename T>
class HandleTable {
public:
    static constexpr uint32_t kIndexBits = 20;
    static constexpr uint32_t kIndexMask = (1u << kIndexBits) - 1;
    static constexpr uint32_t kMaxSlots = kIndexMask - 1;

    // 0 when the table is full.
    uint32_t Add(std::unique_ptr<T> item)
    {
        uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            if (slots.size() >= kMaxSlots) {
                return 0;
            }
            index = static_cast<uint32_t>(slots.size());
            slots.push_back({});
        }
        Slot& slot = slots[index];
        slot.generation = (slot.generation + 1) & ((1u << (32 - kIndexBits)) - 1);
        if (slot.generation == 0) {
            slot.generation = 1;
        }
        slot.item = std::move(item);
        return (slot.generation << kIndexBits) | (index + 1);
    }

    T* Get(uint32_t handle) const
    {
        const uint32_t index = (handle & kIndexMask) - 1;
        if (handle == 0 || index >= slots.size()) {
            return nullptr;
        }
        const Slot& slot = slots[index];
        if (slot.generation != (handle >> kIndexBits)) {
            return nullptr;
        }
        return slot.item.get();
    }

    std::unique_ptr<T> Remove(uint32_t handle)
    {
        if (!Get(handle)) {
            return nullptr;
        }
        const uint32_t index = (handle & kIndexMask) - 1;
        freeSlots.push_back(index);
        return std::move(slots[index].item);
    }

    template <typename F>
    void ForEach(F&& f)
    {
        for (Slot& slot : slots) {
            if (slot.item) {
                f(*slot.item);
            }
        }
    }

    void Clear()
    {
        slots.clear();
        freeSlots.clear();
    }

private:
    struct Slot {
        uint32_t generation = 0;
        std::unique_ptr<T> item;
    };
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
};
