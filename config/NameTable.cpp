#include "config/NameTable.h"

#include "config/ConfigNameHash.h"
#include "config/ConfigNameOrder.h"
#include "config/Heap.h"

#include <cstddef>

namespace {

constexpr uint32_t kFirstCapacity = 16;
constexpr uint32_t kFirstRoom = 16;

NameNode &Node(const NameTable *table, uint32_t number) {
    return table->nodes[number - 1];
}

// Negative, zero or positive as the wanted name orders before, equal to or after the node's.
int32_t Order(const NameTable *table, uint32_t hash, uintptr_t group, const char *name,
              const NameNode &node) {
    if (hash != node.hash) {
        return hash < node.hash ? -1 : 1;
    }
    if (group != node.group) {
        return group < node.group ? -1 : 1;
    }
    CountNameComparison();
    return CompareConfigKeys(table->caseSensitive, name, node.name);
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

// Links node `added` into the tree under `top`; the new top. The depth is at most about twice
// the logarithm of the tree's size, so the recursion stays shallow.
uint32_t Link(const NameTable *table, uint32_t top, uint32_t added) {
    if (top == 0) {
        return added;
    }
    const NameNode &node = Node(table, added);
    int32_t order = Order(table, node.hash, node.group, node.name, Node(table, top));
    if (order == 0) {
        NameNode &kept = Node(table, top);
        if (node.position < kept.position) {
            kept.position = node.position;
        }
        return top;
    }
    if (order < 0) {
        Node(table, top).left = Link(table, Node(table, top).left, added);
    } else {
        Node(table, top).right = Link(table, Node(table, top).right, added);
    }
    return Split(table, Skew(table, top));
}

void LinkIntoBucket(NameTable *table, uint32_t number) {
    NameNode &node = Node(table, number);
    node.left = 0;
    node.right = 0;
    node.level = 1;
    uint32_t &root = table->buckets[node.hash & (table->capacity - 1)];
    root = Link(table, root, number);
}

// More names than three quarters of the buckets make the trees more than a node or two deep.
bool Fits(uint64_t count, uint64_t capacity) {
    return count * 4 <= capacity * 3;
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

int32_t GrowBuckets(NameTable *table, uint64_t needed) {
    if (table->capacity != 0 && Fits(needed, table->capacity)) {
        return 1;
    }
    uint64_t capacity = table->capacity == 0 ? kFirstCapacity : table->capacity;
    while (!Fits(needed, capacity)) {
        capacity *= 2;
    }
    if (capacity > (uint64_t{1} << 31) || capacity * sizeof(uint32_t) > SIZE_MAX) {
        return 0;
    }
    auto *buckets =
        static_cast<uint32_t *>(HeapCalloc(static_cast<size_t>(capacity), sizeof(uint32_t)));
    if (buckets == nullptr) {
        return 0;
    }
    HeapFree(table->buckets);
    table->buckets = buckets;
    table->capacity = static_cast<uint32_t>(capacity);
    // In insertion order, so that of equal names the same one is kept as before.
    for (uint32_t number = 1; number <= table->count; ++number) {
        LinkIntoBucket(table, number);
    }
    return 1;
}

} // namespace

NameTable *NameTableCreate(int32_t caseSensitive) {
    auto *table = static_cast<NameTable *>(HeapCalloc(1, sizeof(NameTable)));
    if (table != nullptr) {
        table->caseSensitive = caseSensitive;
    }
    return table;
}

void NameTableDestroy(NameTable *table) {
    if (table == nullptr) {
        return;
    }
    HeapFree(table->buckets);
    HeapFree(table->nodes);
    HeapFree(table);
}

int32_t NameTableReserve(NameTable *table, uint32_t more) {
    if (table == nullptr) {
        return 0;
    }
    uint64_t needed = static_cast<uint64_t>(table->count) + more;
    // The nodes first: a failure to grow the buckets then leaves only unused room behind.
    return GrowNodes(table, needed) && GrowBuckets(table, needed);
}

void NameTableInsert(NameTable *table, uint32_t hash, uintptr_t group, const char *name,
                     int32_t position) {
    table->count += 1;
    NameNode &node = Node(table, table->count);
    node.name = name;
    node.group = group;
    node.hash = hash;
    node.position = position;
    LinkIntoBucket(table, table->count);
}

int32_t NameTableFind(const NameTable *table, uint32_t hash, uintptr_t group, const char *name) {
    if (table == nullptr || table->capacity == 0) {
        return 0;
    }
    uint32_t number = table->buckets[hash & (table->capacity - 1)];
    while (number != 0) {
        const NameNode &node = Node(table, number);
        int32_t order = Order(table, hash, group, name, node);
        if (order == 0) {
            return node.position;
        }
        number = order < 0 ? node.left : node.right;
    }
    return 0;
}
