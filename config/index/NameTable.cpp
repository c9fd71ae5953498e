#include "config/index/NameTable.h"

#include "config/base/Heap.h"
#include "config/document/ConfigNameOrder.h"
#include "config/text/ConfigNameHash.h"
#include "config/text/ConfigStrings.h"

#include <algorithm>
#include <cstddef>

namespace {

constexpr uint32_t kFirstCapacity = 16;
constexpr uint32_t kFirstRoom = 16;
// How far from where its hash points a name may stand in the slots. At half full few names of
// random hashes stand further; names that hash alike (or nearly) go to the tree.
constexpr uint32_t kProbeBound = 16;
constexpr uint32_t kInTree = 0x80000000u;
constexpr uint32_t kPosition = 0x7FFFFFFFu;
static_assert(kFirstCapacity >= kProbeBound, "a probe never comes round to its start");

NameNode &Node(const NameTable *table, uint32_t number) {
    return table->nodes[number - 1];
}

// What a comparison of two names found: their order, and how many of their first bytes are
// known to agree in every name that orders between them.
struct Compared {
    int32_t order;
    size_t agreed;
};

// The names' order read from byte `from` on (CompareConfigKeysFrom): the bytes before it must be
// known to agree.
Compared CompareFrom(const NameTable *table, const char *name, const char *stored, size_t from) {
    Compared compared = {0, 0};
    compared.order =
        CompareConfigKeysFrom(table->caseSensitive, name, stored, from, &compared.agreed);
    return compared;
}

int32_t Compare(const NameTable *table, const char *name, const char *stored) {
    return CompareFrom(table, name, stored, 0).order;
}

// How far the wanted name agrees with the nearest nodes passed on each side while descending:
// every node below lies between them, so it agrees with the wanted name at least as far as the
// lesser of the two (of nodes of other hashes or groups nothing is known).
struct Bounds {
    size_t below; // the nearest node the wanted name orders after
    size_t above; // the nearest node it orders before
};

// Negative, zero or positive as the wanted name orders before, equal to or after the node's;
// `bounds` then says how far it agrees with the nodes on the side it goes on to.
int32_t Order(const NameTable *table, uint32_t hash, uintptr_t group, const char *name,
              const NameNode &node, Bounds *bounds) {
    Compared compared = {0, 0};
    if (hash != node.hash) {
        compared.order = hash < node.hash ? -1 : 1;
    } else if (group != node.group) {
        compared.order = group < node.group ? -1 : 1;
    } else {
        compared = CompareFrom(table, name, node.name, std::min(bounds->below, bounds->above));
    }
    if (compared.order < 0) {
        bounds->above = compared.agreed;
    } else if (compared.order > 0) {
        bounds->below = compared.agreed;
    }
    return compared.order;
}

// The two rebalancing steps of an AA tree (Andersson 1993): a left child on its parent's level
// is rotated to the right, two right children on one level are split by a rotation to the left.
uint32_t Skew(const NameTable *table, uint32_t top) {
    NameNode &node = Node(table, top);
    uint32_t left = node.left;
    if (left == 0 || Node(table, left).level != node.level) {
        return top;
    }
    node.left = Node(table, left).right;
    Node(table, left).right = top;
    return left;
}

uint32_t Split(const NameTable *table, uint32_t top) {
    NameNode &node = Node(table, top);
    uint32_t right = node.right;
    if (right == 0 || Node(table, right).right == 0 ||
        Node(table, Node(table, right).right).level != node.level) {
        return top;
    }
    node.right = Node(table, right).left;
    Node(table, right).left = top;
    Node(table, right).level += 1;
    return right;
}

// Whether the node's name is still the one its list holds at its position: a name that the
// list has since changed (or taken away) names nothing, though it keeps its place in the tree.
bool Holds(const NameTable *table, const NameNode &node) {
    return table->nameAt(node.group, node.position) == node.name;
}

// Links node `added` into the tree under `top`; the new top. The depth is at most about twice
// the logarithm of the tree's size, so the recursion stays shallow. Of equal names the tree
// keeps one node, with the smaller position among the names still held.
uint32_t Link(const NameTable *table, uint32_t top, uint32_t added, Bounds bounds) {
    if (top == 0) {
        return added;
    }
    const NameNode &node = Node(table, added);
    int32_t order = Order(table, node.hash, node.group, node.name, Node(table, top), &bounds);
    if (order == 0) {
        NameNode &kept = Node(table, top);
        if (node.position < kept.position || !Holds(table, kept)) {
            kept.position = node.position;
            kept.name = node.name;
        }
        return top;
    }
    if (order < 0) {
        Node(table, top).left = Link(table, Node(table, top).left, added, bounds);
    } else {
        Node(table, top).right = Link(table, Node(table, top).right, added, bounds);
    }
    return Split(table, Skew(table, top));
}

// Puts the name into the first free slot within kProbeBound steps of where its hash points;
// false when all of those are taken, or when a name of the same hash holds one: of names that
// hash alike (which with a secret key only a test makes happen) the slots keep one, so that a
// lookup there compares at most one name in full, and the tree orders the others.
bool Place(NameSlot *slots, uint32_t capacity, uint32_t hash, uint32_t position) {
    uint32_t index = hash & (capacity - 1);
    for (uint32_t step = 0; step < kProbeBound; ++step) {
        NameSlot &slot = slots[index];
        if ((slot.position & kPosition) == 0) {
            slot.hash = hash;
            slot.position |= position;
            return true;
        }
        if (slot.hash == hash) {
            return false;
        }
        index = (index + 1) & (capacity - 1);
    }
    return false;
}

// Past half full the probe runs grow long enough to send many names of a large section to the
// tree, where they stay after the slots grow; a full table would never end a run.
bool Fits(uint64_t count, uint64_t capacity) {
    return count * 2 <= capacity;
}

int32_t GrowNodes(NameTable *table, uint64_t needed) {
    if (needed <= table->room) {
        return 1;
    }
    uint64_t room = table->room == 0 ? kFirstRoom : table->room;
    while (room < needed) {
        room *= 2;
    }
    if (room > (uint64_t{1} << 31) || room * sizeof(NameNode) > SIZE_MAX) {
        return 0;
    }
    auto *nodes = static_cast<NameNode *>(
        HeapRealloc(table->nodes, static_cast<size_t>(room) * sizeof(NameNode)));
    if (nodes == nullptr) {
        return 0;
    }
    table->nodes = nodes;
    table->room = static_cast<uint32_t>(room);
    return 1;
}

// Moves the names into twice (or more) the slots. Taken in the old order from just behind a
// free slot, no name should end up further from where its hash points than it stood before (a
// name can only be pushed on by names that stood between its hash's slot and it); should one
// find no slot all the same, the table stays as it was and growing fails.
// The slot a hash points to says whether a name of that hash may be in the tree.
void MarkInTree(NameSlot *slots, uint32_t capacity, uint32_t hash) {
    slots[hash & (capacity - 1)].position |= kInTree;
}

// The nodes of slots that share a tree are not told apart: growing marks the slots of every
// node's hash, and a mark another group's node left costs a lookup there one descent.
int32_t GrowSlots(NameSlots *table, const NameTable *tree, uint64_t needed) {
    if (table->capacity != 0 && Fits(needed, table->capacity)) {
        return 1;
    }
    uint64_t capacity = table->capacity == 0 ? kFirstCapacity : table->capacity;
    while (!Fits(needed, capacity)) {
        capacity *= 2;
    }
    if (capacity > (uint64_t{1} << 31) || capacity * sizeof(NameSlot) > SIZE_MAX) {
        return 0;
    }
    auto *slots =
        static_cast<NameSlot *>(HeapCalloc(static_cast<size_t>(capacity), sizeof(NameSlot)));
    if (slots == nullptr) {
        return 0;
    }
    auto newCapacity = static_cast<uint32_t>(capacity);
    uint32_t start = 0;
    while (start < table->capacity && (table->slots[start].position & kPosition) != 0) {
        ++start;
    }
    for (uint32_t step = 0; step < table->capacity; ++step) {
        const NameSlot &old = table->slots[(start + step) & (table->capacity - 1)];
        if ((old.position & kPosition) != 0 &&
            !Place(slots, newCapacity, old.hash, old.position & kPosition)) {
            HeapFree(slots);
            return 0;
        }
    }
    for (uint32_t number = 1; table->inTree != 0 && number <= tree->count; ++number) {
        MarkInTree(slots, newCapacity, Node(tree, number).hash);
    }
    HeapFree(table->slots);
    table->slots = slots;
    table->capacity = newCapacity;
    return 1;
}

} // namespace

void NameTableInit(NameTable *table, int32_t caseSensitive, NameAt nameAt) {
    *table = NameTable{};
    table->caseSensitive = caseSensitive;
    table->nameAt = nameAt;
}

void NameTableRelease(NameTable *table) {
    NameSlotsRelease(&table->own);
    HeapFree(table->nodes);
    table->nodes = nullptr;
}

NameTable *NameTableCreate(int32_t caseSensitive, NameAt nameAt) {
    auto *table = static_cast<NameTable *>(HeapMalloc(sizeof(NameTable)));
    if (table != nullptr) {
        NameTableInit(table, caseSensitive, nameAt);
    }
    return table;
}

void NameTableDestroy(NameTable *table) {
    if (table == nullptr) {
        return;
    }
    NameTableRelease(table);
    HeapFree(table);
}

int32_t NameTableReserve(NameTable *table, uint32_t more) {
    return table != nullptr ? NameSlotsReserve(table, &table->own, more) : 0;
}

void NameTableInsert(NameTable *table, uint32_t hash, uintptr_t group, const char *name,
                     int32_t position) {
    NameSlotsInsert(table, &table->own, hash, group, name, position);
}

int32_t NameTableFind(const NameTable *table, uint32_t hash, uintptr_t group, const char *name) {
    return table != nullptr ? NameSlotsFind(table, &table->own, hash, group, name) : 0;
}

int32_t NameSlotsReserve(NameTable *table, NameSlots *slots, uint32_t more) {
    if (more == 0) {
        return 1;
    }
    // Each new name takes a slot or a node. The nodes first: a failure to grow the slots then
    // leaves only unused room behind.
    return GrowNodes(table, static_cast<uint64_t>(table->count) + more) &&
           GrowSlots(slots, table, static_cast<uint64_t>(slots->used) + more);
}

void NameSlotsInsert(NameTable *table, NameSlots *slots, uint32_t hash, uintptr_t group,
                     const char *name, int32_t position) {
    if (Place(slots->slots, slots->capacity, hash, static_cast<uint32_t>(position))) {
        slots->used += 1;
        return;
    }
    slots->inTree += 1;
    MarkInTree(slots->slots, slots->capacity, hash);
    table->count += 1;
    NameNode &node = Node(table, table->count);
    node.name = name ? name : table->nameAt(group, position);
    node.group = group;
    node.hash = hash;
    node.position = position;
    node.left = 0;
    node.right = 0;
    node.level = 1;
    node.earlier = slots->lastNode;
    slots->lastNode = table->count;
    table->root = Link(table, table->root, table->count, Bounds{0, 0});
}

int32_t NameSlotsFind(const NameTable *table, const NameSlots *slots, uint32_t hash,
                      uintptr_t group, const char *name) {
    if (slots->capacity == 0) {
        return 0;
    }
    int32_t best = 0;
    uint32_t index = hash & (slots->capacity - 1);
    for (uint32_t step = 0; step < kProbeBound; ++step) {
        const NameSlot &slot = slots->slots[index];
        auto position = static_cast<int32_t>(slot.position & kPosition);
        if (position == 0) {
            break;
        }
        if (slot.hash == hash && (best == 0 || position < best)) {
            const char *stored = table->nameAt(group, position);
            if (stored != nullptr && Compare(table, name, stored) == 0) {
                best = position;
            }
        }
        index = (index + 1) & (slots->capacity - 1);
    }
    if ((slots->slots[hash & (slots->capacity - 1)].position & kInTree) == 0) {
        return best;
    }
    uint32_t number = table->root;
    Bounds bounds = {0, 0};
    while (number != 0) {
        const NameNode &node = Node(table, number);
        int32_t order = Order(table, hash, group, name, node, &bounds);
        if (order == 0) {
            bool better = Holds(table, node) && (best == 0 || node.position < best);
            return better ? node.position : best;
        }
        number = order < 0 ? node.left : node.right;
    }
    return best;
}

int32_t NameSlotsRemove(NameSlots *slots, uint32_t hash, int32_t position) {
    if (slots->capacity == 0) {
        return 0;
    }
    const uint32_t mask = slots->capacity - 1;
    uint32_t hole = hash & mask;
    for (uint32_t step = 0;; ++step) {
        const NameSlot &slot = slots->slots[hole];
        uint32_t held = slot.position & kPosition;
        if (held == 0 || step == kProbeBound) {
            return 0;
        }
        if (slot.hash == hash && held == static_cast<uint32_t>(position)) {
            break;
        }
        hole = (hole + 1) & mask;
    }
    // Each name behind the hole that may stand in it moves back, so that no probe ends early and
    // none grows longer; the marks stay with their slots, for they belong to where a hash points.
    for (uint32_t next = (hole + 1) & mask;; next = (next + 1) & mask) {
        const NameSlot &slot = slots->slots[next];
        uint32_t held = slot.position & kPosition;
        if (held == 0) {
            break;
        }
        if (((next - (slot.hash & mask)) & mask) >= ((next - hole) & mask)) {
            NameSlot &moved = slots->slots[hole];
            moved.hash = slot.hash;
            moved.position = (moved.position & kInTree) | held;
            hole = next;
        }
    }
    slots->slots[hole].position &= kInTree;
    slots->used -= 1;
    return 1;
}

void NameSlotsRelease(NameSlots *slots) {
    HeapFree(slots->slots);
    slots->slots = nullptr;
}

void NameSlotsTreePositions(const NameTable *table, const NameSlots *slots, int32_t *positions) {
    uint32_t count = 0;
    for (uint32_t number = slots->lastNode; number != 0 && count < slots->inTree;
         number = Node(table, number).earlier) {
        positions[count++] = Node(table, number).position;
    }
    std::sort(positions, positions + count);
}
