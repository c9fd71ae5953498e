#include "tests/config/common/BumpHeap.h"

#include <cstring>
#include <map>

namespace {

constexpr size_t kArenaSize = size_t{8} << 20;

alignas(16) unsigned char arena[kArenaSize];
size_t used = 0;
std::map<const void *, size_t> liveBlocks; // start -> size asked for
BumpHeapCounts counts = {};

// The bytes a block takes in the arena; a block of 0 bytes takes some, to be a block of its own.
size_t Footprint(size_t size) {
    return size == 0 ? kBumpAlignment
                     : (size + kBumpAlignment - 1) / kBumpAlignment * kBumpAlignment;
}

// The arena's rest is a multiple of the alignment: fewer bytes than it leave room for the block.
void *Allocate(size_t size) {
    if (size >= kArenaSize - used) {
        return nullptr;
    }
    void *block = arena + used;
    used += Footprint(size);
    liveBlocks[block] = size;
    ++counts.live;
    return block;
}

} // namespace

BumpHeapCounts BumpHeapCountsNow() {
    return counts;
}

extern "C" void *QzHeapHookMalloc(size_t size) {
    return Allocate(size);
}

extern "C" void *QzHeapHookCalloc(size_t count, size_t size) {
    if (size != 0 && count > kArenaSize / size) {
        return nullptr;
    }
    void *block = Allocate(count * size);
    if (block != nullptr) {
        memset(block, 0, count * size);
    }
    return block;
}

// The last block grows or shrinks in place; any other moves to the arena's end.
extern "C" void *QzHeapHookRealloc(void *block, size_t size) {
    if (block == nullptr) {
        return Allocate(size);
    }
    auto found = liveBlocks.find(block);
    if (found == liveBlocks.end()) {
        ++counts.foreignFrees;
        return nullptr;
    }
    ++counts.reallocations;
    const size_t offset = static_cast<size_t>(static_cast<unsigned char *>(block) - arena);
    if (offset + Footprint(found->second) == used && size < kArenaSize - offset) {
        used = offset + Footprint(size);
        found->second = size;
        return block;
    }
    void *moved = Allocate(size);
    if (moved != nullptr) {
        memcpy(moved, block, found->second < size ? found->second : size);
        liveBlocks.erase(block);
        --counts.live;
    }
    return moved;
}

extern "C" void QzHeapHookFree(void *block) {
    if (block == nullptr) {
        return;
    }
    if (liveBlocks.erase(block) == 0) {
        ++counts.foreignFrees;
        return;
    }
    --counts.live;
}
