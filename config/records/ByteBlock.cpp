#include "config/records/ByteBlock.h"

#include "config/base/Heap.h"

#include <cstring>

namespace {

// Reallocates the data to `room` bytes (moving it to a heap block of its own when it stands behind
// the handle) and sets the size to `size` (at most room), zeroing what the size gains. 0 with the
// block unchanged when the heap refuses.
int32_t Reallocate(ByteBlock *block, uint32_t size, uint32_t room) {
    unsigned char *data = nullptr;
    if (!block->behind) {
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
    *block = ByteBlock{data, size, room, 0};
    return 1;
}

} // namespace

ByteBlock *ByteBlockCreate(uint32_t size) {
    if (size > kByteBlockMaxSize) {
        return nullptr;
    }
    ByteBlock *block = static_cast<ByteBlock *>(HeapCalloc(1, sizeof(ByteBlock)));
    // One byte at least, so that an empty block is told apart from a failed allocation.
    uint32_t room = size != 0 ? size : 1;
    unsigned char *data = static_cast<unsigned char *>(HeapCalloc(room, 1));
    if (block == nullptr || data == nullptr) {
        HeapFree(data);
        HeapFree(block);
        return nullptr;
    }
    *block = ByteBlock{data, size, room, 0};
    return block;
}

void ByteBlockInitBehind(ByteBlock *block, uint32_t size, uint32_t room) {
    unsigned char *data = reinterpret_cast<unsigned char *>(block + 1);
    memset(data, 0, size);
    *block = ByteBlock{data, size, room > size ? room : size, 1};
}

int32_t ByteBlockResize(ByteBlock *block, uint32_t size) {
    if (block == nullptr) {
        return 0;
    }
    if (size == block->size) {
        return 1;
    }
    if (size > kByteBlockMaxSize) {
        return 0;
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
    const uint32_t allocated = block->allocated;
    if (size <= allocated) {
        memset(block->data + block->size, 0, size - block->size);
        block->size = size;
        return 1;
    }
    if (size > kByteBlockMaxSize) {
        return 0;
    }
    // Doubling on the heaps of both platforms: a block that cannot grow in place is copied, and
    // copying it on every small growth made loading quadratic when many lists grow in turn.
    uint32_t room = allocated > kByteBlockMaxSize / 2 ? kByteBlockMaxSize : allocated * 2;
    return Reallocate(block, size, room > size ? room : size);
}

void ByteBlockRelease(ByteBlock *block) {
    if (!block->behind) {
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
