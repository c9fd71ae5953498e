#include "config/NameTable.h"

#include "config/Heap.h"

#include <cstddef>

namespace {

constexpr uint32_t kFirstCapacity = 16;

// Linear probing from the slot that the hash selects; the capacity is a power of two.
uint32_t HomeSlot(const NameTable *table, uint32_t hash) {
    return hash & (table->capacity - 1);
}

void PlaceSlot(NameSlot *slots, uint32_t capacity, NameSlot slot) {
    uint32_t index = slot.hash & (capacity - 1);
    while (slots[index].position != 0) {
        index = (index + 1) & (capacity - 1);
    }
    slots[index] = slot;
}

int32_t Grow(NameTable *table) {
    uint32_t capacity = table->capacity == 0 ? kFirstCapacity : table->capacity * 2;
    if (capacity == 0 || static_cast<uint64_t>(capacity) * sizeof(NameSlot) > SIZE_MAX) {
        return 0;
    }
    NameSlot *slots = static_cast<NameSlot *>(HeapCalloc(capacity, sizeof(NameSlot)));
    if (slots == nullptr) {
        return 0;
    }
    for (uint32_t index = 0; index < table->capacity; ++index) {
        if (table->slots[index].position != 0) {
            PlaceSlot(slots, capacity, table->slots[index]);
        }
    }
    HeapFree(table->slots);
    table->slots = slots;
    table->capacity = capacity;
    return 1;
}

} // namespace

NameTable *NameTableCreate() {
    return static_cast<NameTable *>(HeapCalloc(1, sizeof(NameTable)));
}

void NameTableDestroy(NameTable *table) {
    if (table == nullptr) {
        return;
    }
    HeapFree(table->slots);
    HeapFree(table);
}

int32_t NameTableReserve(NameTable *table) {
    if (table == nullptr) {
        return 0;
    }
    // More than three quarters full makes the probe runs long; a full table would never end one.
    uint64_t needed = static_cast<uint64_t>(table->count) + 1;
    if (needed * 4 <= static_cast<uint64_t>(table->capacity) * 3) {
        return 1;
    }
    return Grow(table);
}

void NameTableInsert(NameTable *table, uint32_t hash, int32_t position) {
    PlaceSlot(table->slots, table->capacity, NameSlot{hash, position});
    table->count += 1;
}

int32_t NameTableFind(const NameTable *table, uint32_t hash, NameSlotMatch match,
                      const void *context) {
    if (table == nullptr || table->capacity == 0) {
        return 0;
    }
    int32_t best = 0;
    for (uint32_t index = HomeSlot(table, hash); table->slots[index].position != 0;
         index = (index + 1) & (table->capacity - 1)) {
        const NameSlot &slot = table->slots[index];
        if (slot.hash == hash && (best == 0 || slot.position < best) &&
            match(context, slot.position)) {
            best = slot.position;
        }
    }
    return best;
}
