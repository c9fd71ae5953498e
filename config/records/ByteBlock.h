#pragma once

#include <cstdint>

// A resizable, zero-filled heap block with its size. `allocated` is what the heap block really
// holds: `size` itself, unless ByteBlockGrow left room ahead. `behind` is 1 while the data stands
// in its owner's block behind the handle (ByteBlockInitBehind), where no heap block of its own
// starts; an address alone cannot tell, for a heap may put the next block right there. The two
// share a word, so that a handle stays three words: a block holds at most kByteBlockMaxSize bytes.
struct ByteBlock {
    unsigned char *data;
    uint32_t size;
    uint32_t allocated : 31;
    uint32_t behind : 1;
};

static_assert(sizeof(ByteBlock) == sizeof(unsigned char *) + 2 * sizeof(uint32_t),
              "a handle is three words");

constexpr uint32_t kByteBlockMaxSize = 0x7FFFFFFFu;

// A block of `size` zero bytes, or null when memory runs out or `size` exceeds kByteBlockMaxSize
// (nothing stays allocated).
ByteBlock *ByteBlockCreate(uint32_t size);

// Makes `block`, a handle inside a heap block of its owner's, hold `size` zero bytes in the `room`
// bytes that stand right behind the handle there (at least `size`, at most kByteBlockMaxSize): a
// small block needs no heap block of its own until it grows past them.
void ByteBlockInitBehind(ByteBlock *block, uint32_t size, uint32_t room);

// Resizes the block to `size` bytes; bytes that are added are zero. 1 on success; 0 on failure
// (no memory, or a size past kByteBlockMaxSize), with the block unchanged. Resizing to 0 releases
// the data (data becomes null). The heap block is reallocated to exactly `size` bytes, so shrinking
// gives memory back.
int32_t ByteBlockResize(ByteBlock *block, uint32_t size);

// Like ByteBlockResize for a block that only ever grows, a little at a time (a record list):
// when the heap block is too small it is reallocated to twice the room it had (at least
// `size`), so n growths cost about log n reallocations instead of n copies. `size` says exactly
// what the caller asked for; the room ahead is zeroed as it is handed out.
int32_t ByteBlockGrow(ByteBlock *block, uint32_t size);

// Frees the data of a block made by ByteBlockInitBehind (unless it still stands behind the
// handle); the handle stays its owner's, empty.
void ByteBlockRelease(ByteBlock *block);

// Frees the data, then the handle. Accepts null.
void ByteBlockDestroy(ByteBlock *block);
