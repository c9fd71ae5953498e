#include "config/ByteBlock.h"

#include "config/Heap.h"

#include <cstring>

ByteBlock *ByteBlockCreate(uint32_t size) {
    ByteBlock *block = static_cast<ByteBlock *>(HeapCalloc(1, sizeof(ByteBlock)));
    // One byte at least, so that an empty block is told apart from a failed allocation.
    unsigned char *data = static_cast<unsigned char *>(HeapCalloc(size != 0 ? size : 1, 1));
    if (block == nullptr || data == nullptr) {
        HeapFree(data);
        HeapFree(block);
        return nullptr;
    }
    block->data = data;
    block->size = size;
    return block;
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
        HeapFree(block->data);
        block->data = nullptr;
        block->size = 0;
        return 1;
    }
    unsigned char *data = static_cast<unsigned char *>(HeapRealloc(block->data, size));
    if (data == nullptr) {
        return 0;
    }
    if (size > block->size) {
        memset(data + block->size, 0, size - block->size);
    }
    block->data = data;
    block->size = size;
    return 1;
}

void ByteBlockDestroy(ByteBlock *block) {
    if (block == nullptr) {
        return;
    }
    HeapFree(block->data);
    HeapFree(block);
}
