#pragma once

#include <cstdint>

// An open-addressing hash table of 1-based list positions, each stored with the hash of the
// name at that position. It holds no names: a caller that finds a position checks it against
// its own list, so a collision can never produce a wrong match.
struct NameSlot {
    uint32_t hash;
    int32_t position; // 0 marks a free slot
};

struct NameTable {
    NameSlot *slots;   // capacity slots, or null before the first reservation
    uint32_t capacity; // 0 or a power of two
    uint32_t count;
};

// Tells whether the record at `position` of the caller's list matches what the caller seeks.
using NameSlotMatch = int32_t (*)(const void *context, int32_t position);

// An empty table that has allocated no slots yet, or null when memory runs out.
NameTable *NameTableCreate();

// Frees the slots and the table. Accepts null.
void NameTableDestroy(NameTable *table);

// Makes room for `more` further positions, growing the slots when they would be more than
// three quarters full. 1 on success; 0 when memory runs out, the table unchanged.
int32_t NameTableReserve(NameTable *table, uint32_t more);

// Adds a position (greater than 0) under `hash`; NameTableReserve must have made room for it.
void NameTableInsert(NameTable *table, uint32_t hash, int32_t position);

// The smallest stored position under `hash` for which match(context, position) is nonzero,
// or 0 when there is none.
int32_t NameTableFind(const NameTable *table, uint32_t hash, NameSlotMatch match,
                      const void *context);
