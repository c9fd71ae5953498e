#include "config/records/ByteBlock.h"

#include "config/base/Heap.h"

#include <cstring>

namespace {

// Where the data of a block made by ByteBlockInitBehind starts. No heap block of its own starts
// there: a heap block never begins right at the end of another one, the handle's.
unsigned char *StorageBehind(ByteBlock *block) {
    return reinterpret_cast<unsigned char *>(block + 1);
}

bool OwnsData(ByteBlock *block) {
    return block->data != StorageBehind(block);
}

// Reallocates the data to `room` bytes (moving it to a heap block of its own when it stands behind
// the handle) and sets the size to `size` (at most room), zeroing what the size gains. 0 with the
// block unchanged when the heap refuses.
int32_t Reallocate(ByteBlock *block, uint32_t size, uint32_t room) {
    unsigned char *data = nullptr;
    if (OwnsData(block)) {
        data = static_cast<unsigned char *>(HeapRealloc(block->data, room));
    } else if ((data = static_cast<unsigned char *>(HeapMalloc(room))) != nullptr) {
        memcpy(data, block->data, block->size < room ? block->size : room);
    }
    if (data == nullptr) {
        return 0;
    }
    if (size > block->size) {
        memset(data + block->size, 0, size - block->size);
    }
    block->data = data;
    block->size = size;
    block->allocated = room;
    return 1;
}

} // namespace

ByteBlock *ByteBlockCreate(uint32_t size) {
    ByteBlock *block = static_cast<ByteBlock *>(HeapCalloc(1, sizeof(ByteBlock)));
    // One byte at least, so that an empty block is told apart from a failed allocation.
    uint32_t room = size != 0 ? size : 1;
    unsigned char *data = static_cast<unsigned char *>(HeapCalloc(room, 1));
    if (block == nullptr || data == nullptr) {
        HeapFree(data);
        HeapFree(block);
        return nullptr;
    }
    block->data = data;
    block->size = size;
    block->allocated = room;
    return block;
}

void ByteBlockInitBehind(ByteBlock *block, uint32_t size, uint32_t room) {
    unsigned char *data = StorageBehind(block);
    memset(data, 0, size);
    *block = ByteBlock{data, size, room > size ? room : size};
}

int32_t ByteBlockResize(ByteBlock *block, uint32_t size) {
    if (block == nullptr) {
        return 0;
    }
    if (size == block->size) {
        return 1;
    }
    if (size == 0) {
        // realloc to 0 bytes is implementation-defined; release the data explicitly.
        ByteBlockRelease(block);
        return 1;
    }
    return Reallocate(block, size, size);
}

int32_t ByteBlockGrow(ByteBlock *block, uint32_t size) {
    if (block == nullptr) {
        return 0;
    }
    if (size <= block->size) {
        return ByteBlockResize(block, size);
    }
    if (size <= block->allocated) {
        memset(block->data + block->size, 0, size - block->size);
        block->size = size;
        return 1;
    }
    // Doubling on the heaps of both platforms: a block that cannot grow in place is copied, and
    // copying it on every small growth made loading quadratic when many lists grow in turn.
    uint32_t room = block->allocated > UINT32_MAX / 2 ? UINT32_MAX : block->allocated * 2;
    return Reallocate(block, size, room > size ? room : size);
}

void ByteBlockRelease(ByteBlock *block) {
    if (OwnsData(block)) {
        HeapFree(block->data);
    }
    *block = ByteBlock{};
}

void ByteBlockDestroy(ByteBlock *block) {
    if (block == nullptr) {
        return;
    }
    ByteBlockRelease(block);
    HeapFree(block);
}
