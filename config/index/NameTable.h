#pragma once

#include <cstdint>

// A hash table of names, each with the 1-based position it stands at in a list of the caller's
// (its group, for example a section's entries). Most names take one slot of eight bytes (hash
// and position) in an open-addressing table; a name whose slot would lie more than a few steps
// from where its hash points goes into a balanced search tree ordered by hash, then group, then
// the name comparison instead. Many small groups can keep slots of their own beside one table
// whose tree takes the overflow of all of them, so that a lookup reads its own group's slots. So a
// lookup compares a bounded number of names plus a logarithmic number even when every name hashes
// alike, and the tree's comparisons never read again the start the wanted name is known to share
// with the names around it: a lookup reads about the name's length plus a logarithmic number of
// bytes there, however long the names' shared start.

// The name at `position` of the caller's list `group`, or null when that list has no such
// position. A slot holds no name: a lookup reads it from the list, so a slot of another group
// with an equal hash can never produce a wrong match.
using NameAt = const char *(*)(uintptr_t group, int32_t position);

struct NameSlot {
    uint32_t hash;
    // 0 marks a free slot; the top bit: a name whose hash points here is in the tree.
    uint32_t position;
};

struct NameNode {
    const char *name; // the caller's text, not owned; must outlive the table
    uintptr_t group;  // names of different groups never match
    uint32_t hash;
    int32_t position;
    uint32_t left;    // node numbers (1-based), 0 for none
    uint32_t right;   //
    uint32_t level;   // 1 for a leaf; a left child is one level lower, a right child at most
    uint32_t earlier; // the node added before it for the same slots, 0 for none
};

struct NameSlots {
    NameSlot *slots;   // capacity slots, or null before the first reservation
    uint32_t capacity; // 0 or a power of two
    uint32_t used;     // slots that hold a name
    uint32_t inTree;   // names that went to the tree instead
    uint32_t lastNode; // the node of those added last, 0 for none
};

struct NameTable {
    NameSlots own;         // the slots of the names added to the table itself
    NameNode *nodes;       // room nodes, of which the first count are in the tree
    uint32_t count;        //
    uint32_t room;         //
    uint32_t root;         // node number of the tree's top, 0 while it is empty
    int32_t caseSensitive; // strcmp instead of CompareConfigNames
    NameAt nameAt;
};

// An empty table for names compared as caseSensitive says, read from the caller's lists with
// nameAt, that has allocated no room yet; null when memory runs out.
NameTable *NameTableCreate(int32_t caseSensitive, NameAt nameAt);

// Frees the slots, the nodes and the table. Accepts null.
void NameTableDestroy(NameTable *table);

// The same for a table that lives in a block of the caller's: makes it empty (allocating
// nothing), and frees its slots and nodes but not the table.
void NameTableInit(NameTable *table, int32_t caseSensitive, NameAt nameAt);
void NameTableRelease(NameTable *table);

// Makes room for `more` further names, wherever they will go. 1 on success; 0 when memory runs
// out, the table unchanged.
int32_t NameTableReserve(NameTable *table, uint32_t more);

// Adds `name`, which stands at `position` (greater than 0) of the list `group`, under `hash`;
// NameTableReserve must have made room for it. `name` is the list's own text there (what nameAt
// gives), or null to have it read from the list, and only when the tree needs it: most names
// take a slot, which holds none. A list may change or take away the name at a position it gave:
// the old name is then found no more (what stands there now is what counts), and the new one is
// found once it is added.
void NameTableInsert(NameTable *table, uint32_t hash, uintptr_t group, const char *name,
                     int32_t position);

// The smallest position inserted for `group` whose name compares equal to `name`, or 0. `hash`
// must be the one the name was inserted with.
int32_t NameTableFind(const NameTable *table, uint32_t hash, uintptr_t group, const char *name);

// The same for names kept in `slots` of their own (zeroed before first use) beside the table,
// whose tree takes those that do not fit there: the table compares and reads them. Release frees
// the slots alone.
int32_t NameSlotsReserve(NameTable *table, NameSlots *slots, uint32_t more);
void NameSlotsInsert(NameTable *table, NameSlots *slots, uint32_t hash, uintptr_t group,
                     const char *name, int32_t position);
int32_t NameSlotsFind(const NameTable *table, const NameSlots *slots, uint32_t hash,
                      uintptr_t group, const char *name);
void NameSlotsRelease(NameSlots *slots);

// The positions of the names that went to the tree beside `slots` (whose text the tree reads),
// ascending, into `positions`, which holds room for slots->inTree of them.
void NameSlotsTreePositions(const NameTable *table, const NameSlots *slots, int32_t *positions);

// Frees the slot of the name at `position` inserted under `hash`: 1, or 0 when it holds none (the
// name went to the tree, where it stays and is found no more once its list changed it).
int32_t NameSlotsRemove(NameSlots *slots, uint32_t hash, int32_t position);
