#pragma once

#include "config/base/ConfigStatus.h"

#include <cstdint>
#include <cstdio>

// Reads up to `wanted` bytes of `stream` into `buffer` and stores the number read in *got;
// returns kConfigOk or kConfigErrRead.
using LineReadFunction = ConfigStatus (*)(FILE *stream, uint32_t wanted, uint32_t *got,
                                          void *buffer);

constexpr uint32_t kLineReaderChunkSize = 2084;

// The chunk of a reader of a known number of bytes: one read of it costs a system call, so few
// and large ones, but never more room than the bytes to read.
constexpr uint32_t kLineReaderLargestChunk = 32768;

// Splits a stream into lines ended by CR, LF or NUL. A line end right after another of a
// different kind is the second half of one end and is skipped (CR LF, LF CR, CR NUL, NUL CR,
// LF NUL, NUL LF); the same byte twice, or a third one, ends an empty line. The last terminator
// starts as NUL, so a CR or LF that is the stream's first byte is skipped too, and a NUL there
// ends an empty first line.
struct LineReader {
    FILE *stream;           // not owned
    LineReadFunction read;  // ReadFileChunk unless replaced
    unsigned char *chunk;   // kLineReaderChunkSize bytes, in the reader's own block
    uint32_t chunkSize;     // bytes of the chunk
    int32_t remaining;      // unconsumed bytes of the chunk
    unsigned char *cursor;  // next unconsumed byte
    int32_t linesCompleted; // stops at INT32_MAX
    uint32_t totalRead;     // stops at UINT32_MAX
    int32_t lastTerminator; // byte that ended the previous line, 0 at first
    int32_t continuing;     // the previous call stopped with the room full
    uint64_t unreadLimit;   // bytes it may still read: where the stream ends for the reader
    int32_t lastStored;     // bytes the last call stored, so that the caller need not count them
};

// No end but the stream's own.
constexpr uint64_t kLineReaderNoLimit = UINT64_MAX;

// The standard chunk reader: fread of single bytes, kConfigErrRead when ferror says so.
ConfigStatus ReadFileChunk(FILE *stream, uint32_t wanted, uint32_t *got, void *buffer);

// A reader at the stream's current position, without a limit, or null when memory runs out.
LineReader *LineReaderCreate(FILE *stream);

// A reader at the stream's current position that reads no more than `limit` bytes, in chunks of
// up to kLineReaderLargestChunk bytes and never larger than `limit`; null when memory runs out.
LineReader *LineReaderCreateBounded(FILE *stream, uint64_t limit);

// Frees the reader with its chunk; the stream stays open. Accepts null.
void LineReaderDestroy(LineReader *reader);

// Reads the next line (or the rest of an unfinished one) into `destination`, which must hold
// room + 1 bytes, and always NUL-terminates it. *lineComplete is 1 when a line ended; *endOfStream
// is 1 when the stream ended before any byte was stored; both are 0 when `room` bytes were
// stored and the line goes on: call again with the destination on the NUL and more room.
// Returns kConfigOk or the read function's failure.
ConfigStatus LineReaderReadLine(LineReader *reader, char *destination, int32_t room,
                                int32_t *endOfStream, int32_t *lineComplete);

// The first bytes of the stream, before any line is read: reads them into the chunk (so that a
// look at the start costs no read of its own; reads that come back short are followed by more
// until `wanted` bytes are there or the stream ends) and points *bytes at up to `wanted` of them,
// *count saying how many. kConfigOk or the read's failure. Later calls read nothing.
ConfigStatus LineReaderPeek(LineReader *reader, uint32_t wanted, const unsigned char **bytes,
                            uint32_t *count);

// Passes over `count` of the bytes that LineReaderPeek gave, as if the stream began behind them.
void LineReaderSkip(LineReader *reader, uint32_t count);
