#pragma once

#include <cstdint>

// A resizable, zero-filled heap block with its size.
struct ByteBlock {
    unsigned char *data;
    uint32_t size;
};

// A block of `size` zero bytes, or null when memory runs out (nothing stays allocated).
ByteBlock *ByteBlockCreate(uint32_t size);

// Resizes the block to `size` bytes; bytes that are added are zero. 1 on success; 0 on failure,
// with the block unchanged. Resizing to 0 releases the data (data becomes null).
int32_t ByteBlockResize(ByteBlock *block, uint32_t size);

// Frees the data, then the handle. Accepts null.
void ByteBlockDestroy(ByteBlock *block);
