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

// More than three quarters full makes the probe runs long; a full table would never end one.
bool Fits(uint64_t count, uint64_t capacity) {
    return count * 4 <= capacity * 3;
}

int32_t Grow(NameTable *table, uint64_t needed) {
    uint64_t capacity = table->capacity == 0 ? kFirstCapacity : table->capacity;
    while (!Fits(needed, capacity)) {
        capacity *= 2;
    }
    if (capacity > (uint64_t{1} << 31) || capacity * sizeof(NameSlot) > SIZE_MAX) {
        return 0;
    }
    NameSlot *slots =
        static_cast<NameSlot *>(HeapCalloc(static_cast<size_t>(capacity), sizeof(NameSlot)));
    if (slots == nullptr) {
        return 0;
    }
    for (uint32_t index = 0; index < table->capacity; ++index) {
        if (table->slots[index].position != 0) {
            PlaceSlot(slots, static_cast<uint32_t>(capacity), table->slots[index]);
        }
    }
    HeapFree(table->slots);
    table->slots = slots;
    table->capacity = static_cast<uint32_t>(capacity);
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

int32_t NameTableReserve(NameTable *table, uint32_t more) {
    if (table == nullptr) {
        return 0;
    }
    uint64_t needed = static_cast<uint64_t>(table->count) + more;
    if (table->capacity != 0 && Fits(needed, table->capacity)) {
        return 1;
    }
    return Grow(table, needed);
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
