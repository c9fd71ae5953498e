#pragma once

#include <cstdint>

// A hash table of names, each with the 1-based list position it stands at. A bucket holds the
// names whose hashes select it as a balanced search tree ordered by hash, then group, then the
// name comparison, so a lookup costs a logarithmic number of name comparisons even when every
// name hashes alike: crafted names cannot make loading quadratic.
struct NameNode {
    const char *name; // the caller's text, not owned; must outlive the table
    uintptr_t group;  // names of different groups never match (for example their section)
    uint32_t hash;
    int32_t position;
    uint32_t left;  // node numbers (1-based), 0 for none
    uint32_t right; //
    uint32_t level; // 1 for a leaf; a left child is one level lower, a right child at most
};

struct NameTable {
    uint32_t *buckets;     // capacity roots (node numbers, 0 for an empty bucket), or null
    uint32_t capacity;     // 0 or a power of two
    NameNode *nodes;       // room nodes, of which the first count are in use
    uint32_t count;        //
    uint32_t room;         //
    int32_t caseSensitive; // strcmp instead of CompareConfigNames
};

// An empty table for names compared as caseSensitive says that has allocated no room yet, or
// null when memory runs out.
NameTable *NameTableCreate(int32_t caseSensitive);

// Frees the buckets, the nodes and the table. Accepts null.
void NameTableDestroy(NameTable *table);

// Makes room for `more` further names. 1 on success; 0 when memory runs out, the table unchanged.
int32_t NameTableReserve(NameTable *table, uint32_t more);

// Adds `name` at `position` (greater than 0) under `hash` in `group`; NameTableReserve must have
// made room for it. A name already there under an equal name keeps the smaller position.
void NameTableInsert(NameTable *table, uint32_t hash, uintptr_t group, const char *name,
                     int32_t position);

// The position of the name in `group` that compares equal to `name` (the smallest inserted), or
// 0. `hash` must be the one the name was inserted with.
int32_t NameTableFind(const NameTable *table, uint32_t hash, uintptr_t group, const char *name);
